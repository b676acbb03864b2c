#include "Platform/X11/X11ClientConnection.h"
#include "Platform/X11/X11DesktopSwitchWatcher.h"
#include "TestSupport/XvfbTestMain.h"

#include <QSignalSpy>

// Desktop switches on a private X server, with the test writing _NET_CURRENT_DESKTOP on the root
// window as a window manager does.
class tst_X11DesktopSwitchWatcher : public QObject {
    Q_OBJECT

public:
    explicit tst_X11DesktopSwitchWatcher(XvfbSession &) { }

private Q_SLOTS:
    void reportsEachSwitchWhileWatching();

private:
    void setCurrentDesktop(uint32_t desktop)
    {
        xcb_connection_t *xcb = m_manager.get();
        const char name[] = "_NET_CURRENT_DESKTOP";
        const XcbReply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
            xcb, xcb_intern_atom(xcb, false, sizeof(name) - 1, name), nullptr));
        xcb_change_property(xcb, XCB_PROP_MODE_REPLACE, m_manager.root(), atom->atom,
            XCB_ATOM_CARDINAL, 32, 1, &desktop);
        m_manager.sync();
    }

    X11ClientConnection m_manager;
};

void tst_X11DesktopSwitchWatcher::reportsEachSwitchWhileWatching()
{
    setCurrentDesktop(0);
    X11DesktopSwitchWatcher watcher;
    QSignalSpy switched(&watcher, &DesktopSwitchWatcher::switched);
    QVERIFY(watcher.start());
    QVERIFY(watcher.start());

    setCurrentDesktop(1);
    QTRY_COMPARE(switched.size(), 1);
    // The same desktop written again is no switch; the next real one is.
    setCurrentDesktop(1);
    setCurrentDesktop(2);
    QTRY_COMPARE(switched.size(), 2);
    QTest::qWait(100);
    QCOMPARE(switched.size(), 2);

    watcher.stop();
    QVERIFY(!watcher.isWatching());
    setCurrentDesktop(0);
    QTest::qWait(100);
    QCOMPARE(switched.size(), 2);
}

int main(int argc, char **argv)
{
    return runOnXvfb<tst_X11DesktopSwitchWatcher>(argc, argv);
}

#include "tst_x11desktopswitchwatcher.moc"
