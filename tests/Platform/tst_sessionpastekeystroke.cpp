// The session's paste keystroke chooses for each keystroke the keyboard that reaches the window
// receiving it: the X11 keystroke for X11 windows, else the compositor's virtual keyboard, else
// the desktop portal's; with none of them a native window is not reached.

#include "Platform/Session/SessionPasteKeystroke.h"

#include "TestSupport/FakePasteKeystroke.h"

#include <QTest>

namespace {

using Handle = WindowActivation::Handle;
using OptionalHandle = std::optional<Handle>;

// The desktop as the keystroke sees it: which window has the focus.
class FocusedWindow final : public WindowActivation {
public:
    OptionalHandle focused;

    std::optional<Handle> activeWindow() const override { return focused; }
    bool isActive(Handle window) const override { return focused == window; }
    bool activate(Handle window) override
    {
        focused = window;
        return true;
    }
};

enum class Posted { none, x11, virtualKeyboard, portal };

const Handle x11Window {7};
const Handle nativeWindow {.toplevel = 3};

} // namespace

Q_DECLARE_METATYPE(OptionalHandle)
Q_DECLARE_METATYPE(Posted)

class TestSessionPasteKeystroke : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void choosesTheKeyboardThatReachesTheTarget_data()
    {
        QTest::addColumn<DesktopSession>("session");
        QTest::addColumn<OptionalHandle>("target");
        // Which keyboards work: X11 (XTEST), the virtual keyboard, the portal's (nullptr: none).
        QTest::addColumn<bool>("x11");
        QTest::addColumn<bool>("virtualKeyboard");
        QTest::addColumn<bool>("portal");
        QTest::addColumn<Posted>("posted");

        const auto x11 = DesktopSession::x11;
        const auto wayland = DesktopSession::xwayland;
        const OptionalHandle none;
        QTest::addRow("X11 session, a window")
            << x11 << OptionalHandle(x11Window) << true << false << false << Posted::x11;
        QTest::addRow("X11 session, no window named")
            << x11 << none << true << true << true << Posted::x11;
        QTest::addRow("X11 session without XTEST")
            << x11 << OptionalHandle(x11Window) << false << true << true << Posted::none;
        QTest::addRow("Wayland, an X11 window")
            << wayland << OptionalHandle(x11Window) << true << true << true << Posted::x11;
        QTest::addRow("Wayland, a native window, virtual keyboard")
            << wayland << OptionalHandle(nativeWindow) << true << true << true
            << Posted::virtualKeyboard;
        QTest::addRow("Wayland, a native window, portal only")
            << wayland << OptionalHandle(nativeWindow) << true << false << true << Posted::portal;
        QTest::addRow("Wayland, a native window, neither")
            << wayland << OptionalHandle(nativeWindow) << true << false << false << Posted::none;
        QTest::addRow("Wayland, no window named, virtual keyboard")
            << wayland << none << true << true << false << Posted::virtualKeyboard;
        QTest::addRow("Wayland, no window named, neither")
            << wayland << none << true << false << false << Posted::none;
    }

    void choosesTheKeyboardThatReachesTheTarget()
    {
        QFETCH(DesktopSession, session);
        QFETCH(OptionalHandle, target);
        QFETCH(bool, x11);
        QFETCH(bool, virtualKeyboard);
        QFETCH(bool, portal);
        QFETCH(Posted, posted);
        FakePasteKeystroke x11Keystroke;
        FakePasteKeystroke virtualKeystroke;
        FakePasteKeystroke portalKeystroke;
        x11Keystroke.trusted = x11;
        virtualKeystroke.trusted = virtualKeyboard;
        portalKeystroke.trusted = portal;
        FocusedWindow focus;
        focus.focused = target;
        SessionPasteKeystroke keystroke(
            session, {x11Keystroke, &virtualKeystroke, &portalKeystroke}, focus);

        QCOMPARE(keystroke.reaches(target), posted != Posted::none);
        QCOMPARE(keystroke.send(), posted != Posted::none);
        QCOMPARE(x11Keystroke.posted, posted == Posted::x11 ? 1 : 0);
        QCOMPARE(virtualKeystroke.posted, posted == Posted::virtualKeyboard ? 1 : 0);
        QCOMPARE(portalKeystroke.posted, posted == Posted::portal ? 1 : 0);
    }

    // Settings and the guide show pasting as possible when any keyboard reaches some window;
    // the portal, which asks the user, is asked only when nothing else works.
    void trustIsAnyKeyboardThatWorks()
    {
        FakePasteKeystroke x11Keystroke;
        FakePasteKeystroke virtualKeystroke;
        FocusedWindow focus;
        SessionPasteKeystroke wayland(
            DesktopSession::xwayland, {x11Keystroke, &virtualKeystroke, nullptr}, focus);
        SessionPasteKeystroke x11(
            DesktopSession::x11, {x11Keystroke, &virtualKeystroke, nullptr}, focus);
        QVERIFY(!wayland.isTrusted());
        virtualKeystroke.trusted = true;
        QVERIFY(wayland.isTrusted());
        QVERIFY(wayland.isTrustedWithPrompt());
        QVERIFY(!x11.isTrusted());
        x11Keystroke.trusted = true;
        QVERIFY(x11.isTrusted());
    }

    // Where the portal's grant is what lets the application paste into native windows, that
    // grant is the permission: X11 windows alone do not count as allowed, and asking asks the
    // portal, once nothing else reaches a native window.
    void aPortalThatCanGrantIsThePermission()
    {
        FakePasteKeystroke x11Keystroke;
        FakePasteKeystroke virtualKeystroke;
        FakePasteKeystroke portalKeystroke;
        x11Keystroke.trusted = true;
        portalKeystroke.grantable = true;
        FocusedWindow focus;
        SessionPasteKeystroke wayland(
            DesktopSession::xwayland, {x11Keystroke, &virtualKeystroke, &portalKeystroke}, focus);
        QVERIFY(!wayland.isTrusted());
        QVERIFY(!wayland.isTrustedWithPrompt());
        QCOMPARE(portalKeystroke.prompts, 1);

        portalKeystroke.trusted = true;
        QVERIFY(wayland.isTrusted());

        // A desktop without that portal leaves X11 windows to paste into.
        portalKeystroke.trusted = portalKeystroke.grantable = false;
        QVERIFY(wayland.isTrusted());
        // With the compositor's keyboard, the portal is never asked.
        portalKeystroke.grantable = true;
        virtualKeystroke.trusted = true;
        QVERIFY(wayland.isTrustedWithPrompt());
        QCOMPARE(portalKeystroke.prompts, 1);
    }
};

QTEST_GUILESS_MAIN(TestSessionPasteKeystroke)

#include "tst_sessionpastekeystroke.moc"
