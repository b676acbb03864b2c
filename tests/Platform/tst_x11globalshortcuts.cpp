/*
 * Presses keys with xdotool on a private X server and counts how often the handler of one
 * shortcut, openHistory, runs. Each test gets a fresh chain: Defaults over an ini file,
 * GlobalShortcutBindings over that, and X11GlobalShortcuts, which grabs the bound combination once
 * listen() registers a handler. Whether a combination is free is checked from outside, by a second
 * X client that tries to grab it. A press that must do nothing is followed by one that must fire,
 * so the final count covers both.
 */
#include "Platform/Keyboard/GlobalShortcutBindings.h"
#include "Platform/Process/Defaults.h"
#include "Platform/X11/X11GlobalShortcuts.h"
#include "Services/ShortcutNames.h"
#include "TestSupport/TargetWindow.h"
#include "TestSupport/XvfbTestMain.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// For Latin letters the keysym equals the character code; the lower-case one is what an unshifted
// key carries.
constexpr xcb_keysym_t kKeysymV = 'v';
// Typed below as alt+shift+b, which shares neither key nor modifiers with the default
// ctrl+super+v.
constexpr Shortcut kOptionShiftB {0x0B, Shortcut::option | Shortcut::shift};

// Another application: its own connection with a passive grab of one exact combination.
class ForeignGrab {
public:
    ForeignGrab(xcb_keysym_t keysym, std::uint16_t modifiers)
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        // The check waits for the server's answer, so the result is settled when the constructor
        // ends. The server refuses the grab if another client already holds this key with these
        // modifiers.
        xcb_generic_error_t *error = xcb_request_check(m_connection,
            xcb_grab_key_checked(m_connection, false, root, modifiers, keycodeOf(keysym),
                XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        m_grabbed = error == nullptr;
        free(error);
    }
    // Closing the connection gives up the grab, so a temporary ForeignGrab probes a combination
    // and lets go of it within one statement.
    ~ForeignGrab() { xcb_disconnect(m_connection); }

    bool grabbed() const { return m_grabbed; }

private:
    xcb_keycode_t keycodeOf(xcb_keysym_t keysym)
    {
        const xcb_setup_t *setup = xcb_get_setup(m_connection);
        // Both ends count: key codes 8 to 255 make 248.
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t *mapping = xcb_get_keyboard_mapping_reply(m_connection,
            xcb_get_keyboard_mapping(m_connection, setup->min_keycode, count), nullptr);
        const xcb_keysym_t *symbols = xcb_get_keyboard_mapping_keysyms(mapping);
        xcb_keycode_t found = 0;
        for (int index = 0; index < count && found == 0; ++index) {
            // The mapping is one flat array with a fixed number of keysyms for each key code; only
            // the first, unshifted one is compared.
            if (symbols[index * mapping->keysyms_per_keycode] == keysym)
                found = xcb_keycode_t(setup->min_keycode + index);
        }
        free(mapping);
        // 0 if no key carries the keysym; real key codes start at 8.
        return found;
    }

    xcb_connection_t *m_connection;
    bool m_grabbed = false;
};

// Moves a key to a spare key code, as a change of keyboard layout does, and puts it back on
// destruction.
class MovedKey {
public:
    explicit MovedKey(xcb_keysym_t keysym)
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        const xcb_setup_t *setup = xcb_get_setup(m_connection);
        m_first = setup->min_keycode;
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t *mapping = xcb_get_keyboard_mapping_reply(
            m_connection, xcb_get_keyboard_mapping(m_connection, m_first, count), nullptr);
        m_perKeycode = mapping->keysyms_per_keycode;
        const xcb_keysym_t *symbols = xcb_get_keyboard_mapping_keysyms(mapping);
        // The whole mapping is kept, not just the two rows that change, so the destructor can
        // write it back as it was.
        m_original.assign(symbols, symbols + count * m_perKeycode);
        free(mapping);

        std::vector<xcb_keysym_t> moved = m_original;
        // The first keysym of a key code's row: with 7 keysyms per key code, row 3 starts at entry
        // 21.
        const auto row = [&](int index) { return moved.begin() + index * m_perKeycode; };
        int from = -1;
        int to = -1;
        for (int index = 0; index < count; ++index) {
            // The first key code with the keysym is taken, while below the last wholly empty row
            // wins.
            if (from < 0 && *row(index) == keysym)
                from = index;
            if (std::all_of(
                    row(index), row(index) + m_perKeycode, [](xcb_keysym_t s) { return s == 0; }))
                to = index;
        }
        // Without the key or a spare row nothing is changed, moved() stays false and the
        // destructor leaves the mapping alone.
        if (from < 0 || to < 0)
            return;
        // Swapping with an empty row leaves the old key code without any symbol, so the letter can
        // only be typed on the new one.
        std::swap_ranges(row(from), row(from) + m_perKeycode, row(to));
        apply(moved);
        m_moved = true;
    }
    ~MovedKey()
    {
        if (m_moved)
            apply(m_original);
        xcb_disconnect(m_connection);
    }

    bool moved() const { return m_moved; }

private:
    void apply(const std::vector<xcb_keysym_t> &symbols)
    {
        // Fits in eight bits, as there are at most 248 key codes.
        const auto count = std::uint8_t(symbols.size() / m_perKeycode);
        // Waits until the server has handled the change. An error is only freed, and freeing null
        // on success does nothing.
        free(xcb_request_check(m_connection,
            xcb_change_keyboard_mapping_checked(
                m_connection, count, m_first, m_perKeycode, symbols.data())));
    }

    xcb_connection_t *m_connection;
    xcb_keycode_t m_first = 0;
    std::uint8_t m_perKeycode = 0;
    std::vector<xcb_keysym_t> m_original;
    bool m_moved = false;
};

// Collects what is logged while it lives, with the category of each message.
class LogCapture {
public:
    LogCapture()
    {
        // Set before the handler is installed and cleared after it is removed, so handle(), a
        // plain function without an object, always finds its capture. Only one capture may live at
        // a time.
        s_current = this;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }

    QStringList lines() const { return m_lines; }

private:
    static void handle(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        // The message is kept here and not passed on to the previous handler.
        s_current->m_lines << QString::fromLatin1(context.category) + QStringLiteral(": ")
                + message;
    }

    static inline LogCapture *s_current = nullptr;
    QtMessageHandler m_previous;
    QStringList m_lines;
};

} // namespace

class TestX11GlobalShortcuts : public QObject {
    Q_OBJECT

public:
    explicit TestX11GlobalShortcuts(XvfbSession &session)
        : m_session(session)
    {
    }

private:
    XvfbSession &m_session;
    QTemporaryDir m_dir;
    // Each of these three is built on the one before it, so they are created in this order and
    // released in reverse.
    std::unique_ptr<Defaults> m_defaults;
    std::unique_ptr<GlobalShortcutBindings> m_bindings;
    std::unique_ptr<X11GlobalShortcuts> m_shortcuts;
    int m_fired = 0;

    const ShortcutName &name() const { return ShortcutNames::openHistory(); }

    void listen()
    {
        // The grab is attempted within this call: isActive() can be checked right after it, and a
        // combination held elsewhere is reported before it returns.
        m_shortcuts->onKeyDown(name(), [this] { ++m_fired; });
    }

    // Runs xdotool's key commands; they reach the server before this returns, so events that a
    // later press makes arrive after all of theirs.
    void type(const QStringList &commands)
    {
        // A failure here leaves only this helper: it is recorded, but the calling test runs on.
        QVERIFY(m_session.run(QStringLiteral("xdotool"), commands));
    }

    void press(const QString &keys) { type({QStringLiteral("key"), keys}); }

private Q_SLOTS:
    void init()
    {
        m_fired = 0;
        // A file for each test function, so a shortcut stored by one test is not read by another.
        m_defaults = std::make_unique<Defaults>(
            m_dir.filePath(QStringLiteral("%1.ini").arg(QTest::currentTestFunction())));
        m_bindings = std::make_unique<GlobalShortcutBindings>(*m_defaults);
        m_shortcuts = std::make_unique<X11GlobalShortcuts>(*m_bindings);
        QVERIFY(m_shortcuts->isAvailable());
    }

    void cleanup()
    {
        m_shortcuts.reset();
        m_bindings.reset();
        m_defaults.reset();
    }

    void defaultBindingFiresWhateverTheLocks_data()
    {
        QTest::addColumn<QString>("lock");
        QTest::addRow("no lock") << QString();
        QTest::addRow("caps lock") << QStringLiteral("Caps_Lock");
        QTest::addRow("num lock") << QStringLiteral("Num_Lock");
    }

    void defaultBindingFiresWhateverTheLocks()
    {
        QFETCH(QString, lock);
        listen();
        QVERIFY(m_shortcuts->isActive(name()));
        // A lock key toggles, so it is pressed again after the shortcut. That happens before the
        // count is checked, because a failed check leaves the function and the lock would stay on
        // for later tests.
        if (!lock.isEmpty())
            press(lock);
        press(QStringLiteral("ctrl+super+v"));
        if (!lock.isEmpty())
            press(lock);
        QTRY_COMPARE(m_fired, 1);
    }

    void otherCombinationsDoNotFire_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addRow("ctrl+v") << QStringLiteral("ctrl+v");
        QTest::addRow("super+v") << QStringLiteral("super+v");
        QTest::addRow("with shift") << QStringLiteral("ctrl+super+shift+v");
        QTest::addRow("with alt") << QStringLiteral("ctrl+super+alt+v");
        QTest::addRow("other key") << QStringLiteral("ctrl+super+b");
    }

    void otherCombinationsDoNotFire()
    {
        QFETCH(QString, keys);
        listen();
        press(keys);
        // The default comes last as a marker: once it has fired, the events of the wrong
        // combination have arrived too.
        press(QStringLiteral("ctrl+super+v"));
        QTRY_COMPARE(m_fired, 1);
        // The count could pass through 1 on its way to 2, so it is looked at again a little later.
        QTest::qWait(50);
        QCOMPARE(m_fired, 1);
    }

    void heldCombinationFiresOnce()
    {
        listen();
        // Long enough for the server's auto-repeat to start.
        type({QStringLiteral("keydown"), QStringLiteral("ctrl+super+v"), QStringLiteral("sleep"),
            QStringLiteral("1"), QStringLiteral("keyup"), QStringLiteral("v+super+ctrl")});
        press(QStringLiteral("ctrl+super+v"));
        // One for the held combination and one for the press after it; a repeat taken for a new
        // press would make it more.
        QTRY_COMPARE(m_fired, 2);
        QTest::qWait(50);
        QCOMPARE(m_fired, 2);
    }

    // A hand-edited file binding the plain letter V must not take the letter from every
    // application: the default is grabbed instead, and typing goes on.
    void aStoredPlainLetterLeavesTypingAlone()
    {
        // init() has already built the objects over another file; they are dropped and built again
        // over this one, written and closed first so that its content is read.
        cleanup();
        const QString file = m_dir.filePath(QStringLiteral("plain-letter.ini"));
        QFile ini(file);
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // The value is JSON inside a quoted ini string, hence the two levels of escaping.
        // Modifiers of 0 make it a plain letter.
        ini.write("[globalShortcuts]\n"
                  "openHistory=\"{\\\"carbonKeyCode\\\":9,\\\"carbonModifiers\\\":0}\"\n");
        ini.close();
        m_defaults = std::make_unique<Defaults>(file);
        m_bindings = std::make_unique<GlobalShortcutBindings>(*m_defaults);
        m_shortcuts = std::make_unique<X11GlobalShortcuts>(*m_bindings);
        listen();

        TargetWindow target(m_session, QStringLiteral("Typing target"));
        const QString id = target.windowId();
        QVERIFY(!id.isEmpty());
        // The letters go to the focused window, so the focus is set and the target's own word for
        // it awaited before typing.
        type({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id});
        QVERIFY(target.waitForLine("active"));
        type({QStringLiteral("type"), QStringLiteral("vv")});
        QVERIFY2(target.waitForLine("text vv"), target.lines().join('|').constData());
        QCOMPARE(m_fired, 0);
        press(QStringLiteral("ctrl+super+v"));
        QTRY_COMPARE(m_fired, 1);
    }

    void setMovesTheGrabToTheNewCombination()
    {
        listen();
        m_shortcuts->setShortcut(name(), kOptionShiftB);
        QCOMPARE(m_bindings->shortcut(name().rawValue), kOptionShiftB);
        QCOMPARE(m_shortcuts->shortcut(name()), kOptionShiftB);

        // Must no longer count: the 1 below comes from alt+shift+b alone.
        press(QStringLiteral("ctrl+super+v"));
        // Succeeds only if the old grab is really gone. The temporary lets go at the end of the
        // statement, so the default can be grabbed again by the reset below.
        QVERIFY(ForeignGrab(kKeysymV, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_4).grabbed());
        press(QStringLiteral("alt+shift+b"));
        QTRY_COMPARE(m_fired, 1);

        m_shortcuts->reset(name());
        QCOMPARE(m_shortcuts->shortcut(name()), name().defaultShortcut);
        press(QStringLiteral("alt+shift+b"));
        press(QStringLiteral("ctrl+super+v"));
        // One from before the reset and one from the default; alt+shift+b, pressed again in
        // between, adds none.
        QTRY_COMPARE(m_fired, 2);
        QTest::qWait(50);
        QCOMPARE(m_fired, 2);
    }

    void bindingWrittenElsewhereIsFollowed()
    {
        listen();
        // Changed in the store behind the back of X11GlobalShortcuts, which has to move its grab
        // on its own.
        m_bindings->setShortcut(name().rawValue, kOptionShiftB);
        press(QStringLiteral("alt+shift+b"));
        QTRY_COMPARE(m_fired, 1);
    }

    void disableReleasesTheCombinationUntilEnable()
    {
        listen();
        m_shortcuts->disable(name());
        QVERIFY(!m_shortcuts->isActive(name()));
        press(QStringLiteral("ctrl+super+v"));
        QVERIFY(ForeignGrab(kKeysymV, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_4).grabbed());

        // The handler outlives disable(): no second listen() is needed for the press below to
        // fire.
        m_shortcuts->enable(name());
        QVERIFY(m_shortcuts->isActive(name()));
        press(QStringLiteral("ctrl+super+v"));
        QTRY_COMPARE(m_fired, 1);
        QTest::qWait(50);
        QCOMPARE(m_fired, 1);
    }

    void combinationHeldByAnotherClientIsReportedAsTaken()
    {
        // Must exist before listen(), which emits the signal while it runs.
        QSignalSpy taken(m_shortcuts.get(), &GlobalShortcuts::shortcutTaken);
        {
            // The other client holds the combination until this block ends.
            ForeignGrab other(kKeysymV, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_4);
            QVERIFY(other.grabbed());
            LogCapture log;
            listen();
            QCOMPARE(log.lines(),
                QStringList {
                    QStringLiteral("io.quillhaven.Sorrelwick.shortcuts: The shortcut "
                                   "Ctrl+Super+V for openHistory is held by another application")});
            QCOMPARE(taken.size(), 1);
            QCOMPARE(taken.first().at(0).toString(), name().rawValue);
            QVERIFY(!m_shortcuts->isActive(name()));
            // Asked about the combination, not the name: the default is taken, while one nobody
            // holds is not.
            QVERIFY(m_shortcuts->isTaken(*name().defaultShortcut));
            QVERIFY(!m_shortcuts->isTaken(kOptionShiftB));
        }
        // Once the other application lets go, enabling the name takes the combination.
        QTRY_VERIFY(!m_shortcuts->isTaken(*name().defaultShortcut));
        m_shortcuts->enable(name());
        QVERIFY(m_shortcuts->isActive(name()));
        press(QStringLiteral("ctrl+super+v"));
        QTRY_COMPARE(m_fired, 1);
    }

    void ownCombinationIsNotTakenAndStaysGrabbed()
    {
        listen();
        // Our own grab must not count as another application's, and asking must not drop it, which
        // the checks below confirm.
        QVERIFY(!m_shortcuts->isTaken(*name().defaultShortcut));
        QVERIFY(m_shortcuts->isActive(name()));
        press(QStringLiteral("ctrl+super+v"));
        QTRY_COMPARE(m_fired, 1);
    }

    void keyboardMappingChangeMovesTheGrab()
    {
        listen();
        // Lives to the end of the test and then restores the mapping for the tests that follow.
        MovedKey moved(kKeysymV);
        QVERIFY(moved.moved());
        // The grab follows once the change notice has reached this process; xdotool then types
        // V on the key code that now carries it.
        QTest::qWait(200);
        press(QStringLiteral("ctrl+super+v"));
        QTRY_COMPARE(m_fired, 1);
    }

    void destroyingReleasesTheCombination()
    {
        listen();
        m_shortcuts.reset();
        // The foreign client can only get the combination if the destructor released it. cleanup()
        // resets the empty pointer once more, which does nothing.
        QVERIFY(ForeignGrab(kKeysymV, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_4).grabbed());
    }
};

int main(int argc, char **argv)
{
    return runOnXvfb<TestX11GlobalShortcuts>(argc, argv);
}

#include "tst_x11globalshortcuts.moc"
