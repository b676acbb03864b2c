#include "Platform/X11/X11PasteKeystroke.h"

#include "TestSupport/TargetWindow.h"
#include "TestSupport/XvfbSession.h"

#include <QProcess>
#include <QTest>

#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <memory>

namespace {

// Whether the server has the key that produces keysym down now.
bool keyIsDown(xcb_keysym_t keysym)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    xcb_key_symbols_t *symbols = xcb_key_symbols_alloc(connection);
    const std::unique_ptr<xcb_keycode_t, decltype(&std::free)> keycodes(
        xcb_key_symbols_get_keycode(symbols, keysym), &std::free);
    const std::unique_ptr<xcb_query_keymap_reply_t, decltype(&std::free)> keymap(
        xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr), &std::free);
    const xcb_keycode_t keycode = keycodes ? *keycodes : 0;
    const bool down = keycode && keymap && (keymap->keys[keycode / 8] & (1 << (keycode % 8)));
    xcb_key_symbols_free(symbols);
    xcb_disconnect(connection);
    return down;
}

bool clipboardHasOwner()
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const char name[] = "CLIPBOARD";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr),
        &std::free);
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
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
    QProcess *owner = session.startClient(QStringLiteral("xclip"),
        {QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
            QStringLiteral("-i")});
    owner->write(text);
    owner->closeWriteChannel();
    if (!QTest::qWaitFor(clipboardHasOwner))
        return false;
    return session.run(QStringLiteral("xclip"),
               {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o")})
        == text;
}

} // namespace

class TestX11PasteKeystroke : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void focusedWindowReceivesThePasteKeystroke_data()
    {
        QTest::addColumn<bool>("terminal");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QByteArray>("expectedKey");
        QTest::addColumn<bool>("pastes");
        QTest::addColumn<bool>("altDownAfter");

        const QStringList nothing;
        const QStringList holdAlt {
            QStringLiteral("xdotool"), QStringLiteral("keydown"), QStringLiteral("alt")};
        const QStringList dvorak {QStringLiteral("setxkbmap"), QStringLiteral("-layout"),
            QStringLiteral("us"), QStringLiteral("-variant"), QStringLiteral("dvorak")};
        QTest::addRow("Ctrl+V pastes")
            << false << nothing << QByteArray("key Ctrl+V") << true << false;
        QTest::addRow("a held Alt is lifted around it and pressed again")
            << false << holdAlt << QByteArray("key Ctrl+V") << true << true;
        QTest::addRow("V is found where the keyboard map puts it")
            << false << dvorak << QByteArray("key Ctrl+V") << true << false;
        QTest::addRow("a terminal gets Ctrl+Shift+V")
            << true << nothing << QByteArray("key Ctrl+Shift+V") << false << false;
    }

    void focusedWindowReceivesThePasteKeystroke()
    {
        QFETCH(bool, terminal);
        QFETCH(QStringList, before);
        QFETCH(QByteArray, expectedKey);
        QFETCH(bool, pastes);
        QFETCH(bool, altDownAfter);

        XvfbSession session;
        QVERIFY2(session.start(), qPrintable(session.error()));
        QVERIFY2(session.startWindowManager(), qPrintable(session.error()));
        const QByteArray clip = "pasted through XTest";
        QVERIFY(putOnClipboard(session, clip));

        TargetWindow target(session, QStringLiteral("PasteTarget"));
        const QString id = target.windowId();
        QVERIFY(!id.isEmpty());
        QVERIFY(session.run(QStringLiteral("xdotool"),
            {QStringLiteral("windowactivate"), QStringLiteral("--sync"), id}));
        QVERIFY(target.waitForLine("active"));
        if (!before.isEmpty())
            QVERIFY(session.run(before.first(), before.mid(1)));

        X11PasteKeystroke keystroke([terminal] { return terminal; });
        QVERIFY(keystroke.isTrusted());
        QVERIFY(keystroke.send());

        QVERIFY2(target.waitForLine(expectedKey), target.lines().join('|').constData());
        if (pastes)
            QVERIFY2(target.waitForLine("text " + clip), target.lines().join('|').constData());
        QCOMPARE(keyIsDown(XK_Alt_L), altDownAfter);
        QVERIFY(!keyIsDown(XK_Control_L));
        QVERIFY(!keyIsDown(XK_Shift_L));
    }

    void withoutAnXServerNothingIsPosted()
    {
        const QByteArray display = qgetenv("DISPLAY");
        qputenv("DISPLAY", ":65000");
        X11PasteKeystroke keystroke([] { return false; });
        QTest::ignoreMessage(QtInfoMsg, "Skipping auto-paste: no Accessibility access.");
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
