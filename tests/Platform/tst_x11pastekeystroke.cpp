/*
 * Checks which key combination a focused window receives when a paste is requested, and which keys
 * the X server has down afterwards. Except for the case with no server, each test starts its own
 * Xvfb session, and the cases that look at typed keys add a window manager and a target window
 * that reports the keys and text it gets. The helpers in the first namespace take no connection:
 * they open their own to whatever DISPLAY names, ask or change one thing, and close it. Order
 * matters in the main test: clipboard filled, target focused, keyboard state prepared, then the
 * keystroke sent.
 */
#include "Platform/X11/X11PasteKeystroke.h"

#include "TestSupport/TargetWindow.h"
#include "TestSupport/XvfbSession.h"

#include <QProcess>
#include <QTest>

#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xinput.h>
#include <xcb/xtest.h>

#include <memory>
#include <optional>

namespace {

// xcb hands out replies allocated with malloc, so they must go back through std::free. The deleter
// is a plain function pointer, which is why each use has to pass it along.
template<typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The keyboard state that prepare() sets up on the server before the keystroke is sent.
enum class Before {
    nothing,
    altHeldThroughXTest,
    altHeldOnTheKeyboard,
    dvorakLayout,
};

// The symbol table is built anew on each call, so the answer follows a layout changed earlier in
// the test. When several keys produce keysym the first is taken; 0 means none does, and is no
// valid key since X keycodes start at 8.
xcb_keycode_t keycodeOf(xcb_connection_t *connection, xcb_keysym_t keysym)
{
    xcb_key_symbols_t *symbols = xcb_key_symbols_alloc(connection);
    // The list is an allocation of its own, so it stays readable after the symbol table is freed
    // on the next line.
    const Reply<xcb_keycode_t> keycodes(xcb_key_symbols_get_keycode(symbols, keysym), &std::free);
    xcb_key_symbols_free(symbols);
    return keycodes ? *keycodes : 0;
}

// The server's own keyboard device, which stands for the keyboard the user types on; XTEST
// posts through a device of its own.
std::optional<uint8_t> keyboardDevice(xcb_connection_t *connection)
{
    // The client announces its version of the extension first; the reply is waited for and
    // dropped, as nothing in it is needed. 15 is the length of the extension's name.
    Reply<xcb_input_get_extension_version_reply_t>(
        xcb_input_get_extension_version_reply(connection,
            xcb_input_get_extension_version(connection, 15, "XInputExtension"), nullptr),
        &std::free);
    const Reply<xcb_input_list_input_devices_reply_t> list(
        xcb_input_list_input_devices_reply(
            connection, xcb_input_list_input_devices(connection), nullptr),
        &std::free);
    if (!list)
        return std::nullopt;
    // Devices and names are two parallel lists in the reply: the nth name belongs to the nth
    // device, so the loop has to advance both iterators together.
    xcb_input_device_info_iterator_t device
        = xcb_input_list_input_devices_devices_iterator(list.get());
    xcb_str_iterator_t name = xcb_input_list_input_devices_names_iterator(list.get());
    for (; device.rem > 0; xcb_input_device_info_next(&device), xcb_str_next(&name)) {
        // The name is counted, not NUL-terminated, so its length has to be passed.
        const QByteArray deviceName(xcb_str_name(name.data), xcb_str_name_length(name.data));
        // The use value leaves out pointers and the core keyboard. XTEST's own keyboard has the
        // same use as the one wanted, so only its name tells them apart.
        if (device.data->device_use == XCB_INPUT_DEVICE_USE_IS_X_EXTENSION_KEYBOARD
            && !deviceName.contains("XTEST"))
            return device.data->device_id;
    }
    return std::nullopt;
}

// Holds down the key of keysym on the keyboard device, as the user's finger would.
bool holdOnTheKeyboard(xcb_keysym_t keysym)
{
    // No release is ever posted, so the key stays down after this connection closes; the row with
    // Alt held on the keyboard depends on that. The result is whether a keyboard device was found.
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const xcb_query_extension_reply_t *input = xcb_get_extension_data(connection, &xcb_input_id);
    const std::optional<uint8_t> device = keyboardDevice(connection);
    if (device && input && input->present) {
        // An extension's event codes start at a base the server assigns, so the code of a device
        // key press has to be worked out from first_event at run time.
        const uint8_t deviceKeyPress = input->first_event + XCB_INPUT_DEVICE_KEY_PRESS;
        xcb_test_fake_input(connection, deviceKeyPress, keycodeOf(connection, keysym),
            XCB_CURRENT_TIME, XCB_NONE, 0, 0, *device);
        // A round trip whose answer does not matter: once the reply is here, the server has
        // handled the key press. xcb_disconnect does not send what is still buffered, so without
        // this the press could be lost.
        Reply<xcb_get_input_focus_reply_t>(
            xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr),
            &std::free);
    }
    xcb_disconnect(connection);
    return device.has_value();
}

// Whether the server has the key that produces keysym down now.
bool keyIsDown(xcb_keysym_t keysym)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const xcb_keycode_t keycode = keycodeOf(connection, keysym);
    const Reply<xcb_query_keymap_reply_t> keymap(
        xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr), &std::free);
    // The keymap holds one bit per keycode, eight to a byte: keycode 37 is bit 5 of byte 4. A
    // keysym on no key, or a missing reply, counts as not down.
    const bool down = keycode && keymap && (keymap->keys[keycode / 8] & (1 << (keycode % 8)));
    xcb_disconnect(connection);
    return down;
}

// Tells only that some client owns the clipboard, not which one or with what contents;
// putOnClipboard() checks the contents afterwards.
bool clipboardHasOwner()
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const char name[] = "CLIPBOARD";
    const Reply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr),
        &std::free);
    const Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(
            connection, xcb_get_selection_owner(connection, atom ? atom->atom : 0), nullptr),
        &std::free);
    const bool owned = owner && owner->owner != XCB_NONE;
    xcb_disconnect(connection);
    return owned;
}

// Owns the clipboard with text until the session ends.
bool putOnClipboard(XvfbSession &session, const QByteArray &text)
{
    // With -quiet xclip stays in the foreground, so the process started here is itself the owner
    // and goes on serving the text.
    QProcess *owner = session.startClient(QStringLiteral("xclip"),
        {QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
            QStringLiteral("-i")});
    owner->write(text);
    // xclip reads its input to the end before it takes the selection; without closing the channel
    // the wait below would run out.
    owner->closeWriteChannel();
    if (!QTest::qWaitFor(clipboardHasOwner))
        return false;
    // Reading the text back through a second client shows that the owner really serves it. A run
    // that yields no output object compares unequal, so it counts as a failure too.
    return session.run(QStringLiteral("xclip"),
               {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o")})
        == text;
}

// Returns false when the state could not be set up, so that the test stops there and does not
// blame the keystroke.
bool prepare(XvfbSession &session, Before before)
{
    switch (before) {
    case Before::nothing:
        return true;
    case Before::altHeldThroughXTest:
        // xdotool presses the key through XTEST and no keyup follows, so Alt is still held when
        // the keystroke is sent.
        return session
            .run(QStringLiteral("xdotool"), {QStringLiteral("keydown"), QStringLiteral("alt")})
            .has_value();
    case Before::altHeldOnTheKeyboard:
        return holdOnTheKeyboard(XK_Alt_L);
    case Before::dvorakLayout:
        return session
            .run(QStringLiteral("setxkbmap"),
                {QStringLiteral("-layout"), QStringLiteral("us"), QStringLiteral("-variant"),
                    QStringLiteral("dvorak")})
            .has_value();
    }
    // Reached only with a value outside the enumerators; each case above returns by itself.
    return false;
}

} // namespace

// Lets the test table's columns carry these types. The macro has to stand at global scope, which
// is why the unnamed namespace is closed before it and opened again after it.
Q_DECLARE_METATYPE(Before)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Gives the target window the focus; whether it reported having it. openbox, just started on a
// busy machine, at times lets an activation request go unanswered: the request is made again.
bool activate(XvfbSession &session, TargetWindow &target)
{
    const QString id = target.windowId();
    if (id.isEmpty())
        return false;
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Both have to hold: the tool's run succeeds, and the target itself reports "active"
        // within 5 seconds. After three attempts without that the caller gets false.
        if (session.run(QStringLiteral("xdotool"),
                {QStringLiteral("windowactivate"), QStringLiteral("--sync"), id})
            && target.waitForLine("active", std::chrono::seconds(5)))
            return true;
    }
    return false;
}

// A target for tests in which no key should arrive or none is sent: it knows no application, and
// its second function, which stands for copying the clipboard to PRIMARY, reports failure.
X11PasteKeystroke::Target untargeted()
{
    return {[] { return std::optional<QString>(); }, [] { return false; }};
}

} // namespace

// What a keystroke without XTEST logs.
constexpr auto kNotAvailable = "Skipping the paste keystroke: automatic pasting is not available "
                               "(no XTEST).";

// The servers are started inside the tests, so none has to be running when the program starts.
class TestX11PasteKeystroke : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs an application and a keyboard state with what must follow: the key line the
    // target prints, whether the clip arrives as text, whether Alt is down at the end, and how
    // often PRIMARY was filled.
    void focusedWindowReceivesThePasteKeystroke_data()
    {
        QTest::addColumn<std::optional<QString>>("application");
        QTest::addColumn<Before>("before");
        QTest::addColumn<QByteArray>("expectedKey");
        QTest::addColumn<bool>("pastes");
        QTest::addColumn<bool>("altDownAfter");
        QTest::addColumn<int>("primaryCopies");

        const std::optional<QString> editor = QStringLiteral("org.gnome.TextEditor");
        QTest::addRow("Ctrl+V pastes")
            << editor << Before::nothing << QByteArray("key Ctrl+V") << true << false << 0;
        QTest::addRow("Ctrl+V without a known application")
            << std::optional<QString>() << Before::nothing << QByteArray("key Ctrl+V") << true
            << false << 0;
        // Were Alt left down, the target would see it along with Ctrl+V. The expected key line
        // shows that it was lifted, and altDownAfter that it was pressed again.
        QTest::addRow("Alt held through XTest is lifted around it and pressed again")
            << editor << Before::altHeldThroughXTest << QByteArray("key Ctrl+V") << true << true
            << 0;
        QTest::addRow("Alt held on the keyboard is lifted around it and pressed again")
            << editor << Before::altHeldOnTheKeyboard << QByteArray("key Ctrl+V") << true << true
            << 0;
        // A Dvorak layout has V on the key that types a full stop on a US keyboard, and K where V
        // was. A keycode fixed for the US layout would therefore arrive as Ctrl+K.
        QTest::addRow("V is found where the keyboard map puts it")
            << editor << Before::dvorakLayout << QByteArray("key Ctrl+V") << true << false << 0;
        // The target does not paste on this combination, so pastes is false and only the key line
        // is checked.
        QTest::addRow("a terminal gets Ctrl+Shift+V")
            << std::optional(QStringLiteral("org.gnome.Terminal")) << Before::nothing
            << QByteArray("key Ctrl+Shift+V") << false << false << 0;
        // The target field pastes the clipboard with Shift+Insert, as the terminal pastes
        // PRIMARY with it.
        QTest::addRow("xterm gets Shift+Insert, PRIMARY first")
            << std::optional(QStringLiteral("XTerm")) << Before::nothing
            << QByteArray("key Shift+Ins") << true << false << 1;
        QTest::addRow("urxvt gets Shift+Insert, PRIMARY first")
            << std::optional(QStringLiteral("URxvt")) << Before::nothing
            << QByteArray("key Shift+Ins") << true << false << 1;
    }

    void focusedWindowReceivesThePasteKeystroke()
    {
        QFETCH(std::optional<QString>, application);
        QFETCH(Before, before);
        QFETCH(QByteArray, expectedKey);
        QFETCH(bool, pastes);
        QFETCH(bool, altDownAfter);
        QFETCH(int, primaryCopies);

        XvfbSession session;
        QVERIFY2(session.start(), qPrintable(session.error()));
        QVERIFY2(session.startWindowManager(), qPrintable(session.error()));
        const QByteArray clip = "pasted through XTest";
        QVERIFY(putOnClipboard(session, clip));

        TargetWindow target(session, QStringLiteral("PasteTarget"));
        QVERIFY(activate(session, target));
        // Done last, so that a held Alt or another layout does not interfere with getting the
        // target focused.
        QVERIFY(prepare(session, before));

        // Declared before the keystroke, whose callback holds a reference to it.
        int copies = 0;
        X11PasteKeystroke keystroke({[application] { return application; },
            [&copies] {
                ++copies;
                return true;
            }});
        QVERIFY(keystroke.isTrusted());
        QVERIFY(keystroke.send());
        // Compared straight after send(), without waiting: the copy to PRIMARY has to be done by
        // the time send() returns.
        QCOMPARE(copies, primaryCopies);

        QVERIFY2(target.waitForLine(expectedKey), target.lines().join('|').constData());
        // The key line shows only that the combination arrived; the text line shows that the
        // clipboard's contents came with it.
        if (pastes)
            QVERIFY2(target.waitForLine("text " + clip), target.lines().join('|').constData());
        // Asked of the server, not of the target, because a modifier left down would affect
        // whatever the user types next.
        QCOMPARE(keyIsDown(XK_Alt_L), altDownAfter);
        QVERIFY(!keyIsDown(XK_Control_L));
        QVERIFY(!keyIsDown(XK_Shift_L));
    }

    // Shift+Insert into a terminal that pastes PRIMARY would paste whatever was selected last:
    // without the clipboard's contents there, nothing is typed.
    void nothingIsTypedWhenPrimaryRefusesTheContents()
    {
        XvfbSession session;
        QVERIFY2(session.start(), qPrintable(session.error()));
        QVERIFY2(session.startWindowManager(), qPrintable(session.error()));
        TargetWindow target(session, QStringLiteral("PrimaryTarget"));
        QVERIFY(activate(session, target));

        X11PasteKeystroke keystroke(
            {[] { return std::optional(QStringLiteral("XTerm")); }, [] { return false; }});
        QVERIFY(!keystroke.send());
        // That nothing arrives can only be shown by waiting a while: half a second without the key
        // line counts as nothing typed.
        QVERIFY2(!target.waitForLine("key Shift+Ins", std::chrono::milliseconds(500)),
            target.lines().join('|').constData());
        QVERIFY(!keyIsDown(XK_Shift_L));
    }

    // A session that offers no synthetic input (as under Wayland): untrusted, and nothing reaches
    // the focused window.
    void withoutXTestNothingIsTyped()
    {
        XvfbSession session;
        QVERIFY2(session.start({QStringLiteral("-extension"), QStringLiteral("XTEST")}),
            qPrintable(session.error()));
        QVERIFY2(session.startWindowManager(), qPrintable(session.error()));
        TargetWindow target(session, QStringLiteral("UntrustedTarget"));
        QVERIFY(activate(session, target));

        X11PasteKeystroke keystroke(untargeted());
        QVERIFY(!keystroke.isTrusted());
        QVERIFY(!keystroke.isTrustedWithPrompt());
        // Has to be set before send(). QTest also fails the test when an announced message never
        // comes, so this checks the log line as well.
        QTest::ignoreMessage(QtInfoMsg, kNotAvailable);
        QVERIFY(!keystroke.send());
        QVERIFY2(!target.waitForLine("key Ctrl+V", std::chrono::milliseconds(500)),
            target.lines().join('|').constData());
    }

    // The answer is the server's at the first question: asked again after the server has gone, it
    // stays, so a view that asks every second opens no connection each time.
    void trustIsReadOnce()
    {
        XvfbSession session;
        QVERIFY2(session.start(), qPrintable(session.error()));
        X11PasteKeystroke keystroke(untargeted());
        // This first question has to come while the server is still running, since its answer is
        // the one that must last beyond stop().
        QVERIFY(keystroke.isTrusted());
        session.stop();
        QVERIFY(keystroke.isTrusted());
        QVERIFY(keystroke.isTrustedWithPrompt());
    }

    void withoutAnXServerNothingIsPosted()
    {
        const QByteArray display = qgetenv("DISPLAY");
        qputenv("DISPLAY", ":65000");
        X11PasteKeystroke keystroke(untargeted());
        QTest::ignoreMessage(QtInfoMsg, kNotAvailable);
        // The results are kept and checked only after DISPLAY is restored: a failing QVERIFY
        // returns at once and would leave the wrong display set for whatever runs later.
        const bool sent = keystroke.send();
        const bool trustedWithPrompt = keystroke.isTrustedWithPrompt();
        if (display.isEmpty())
            qunsetenv("DISPLAY");
        else
            qputenv("DISPLAY", display);
        QVERIFY(!sent);
        QVERIFY(!trustedWithPrompt);
    }
};

QTEST_GUILESS_MAIN(TestX11PasteKeystroke)
#include "tst_x11pastekeystroke.moc"
