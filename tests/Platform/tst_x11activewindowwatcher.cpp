#include "Platform/X11/X11ActiveWindowWatcher.h"
#include "Platform/X11/X11ClientConnection.h"
#include "TestSupport/XvfbTestMain.h"

#include <QSignalSpy>
#include <QWindow>

#include <cstring>
#include <unistd.h>

// The active window on a private X server, with the test writing _NET_ACTIVE_WINDOW on the root
// window as a window manager does, over windows of another client and of this process.
class tst_X11ActiveWindowWatcher : public QObject {
    Q_OBJECT

public:
    explicit tst_X11ActiveWindowWatcher(XvfbSession &) { }

    enum class Active { otherClient, ourProcessId, ourQtWindow, none };
    Q_ENUM(Active)

private Q_SLOTS:
    void reportsOnlyAnotherApplicationsWindow_data();
    void reportsOnlyAnotherApplicationsWindow();

private:
    xcb_atom_t atom(const char *name) const;
    // Another client's top-level window; with ourPid, it names this process in _NET_WM_PID.
    xcb_window_t createOtherWindow(bool ourPid);
    void setActiveWindow(xcb_window_t window);

    X11ClientConnection m_manager;
};

xcb_atom_t tst_X11ActiveWindowWatcher::atom(const char *name) const
{
    xcb_connection_t *xcb = m_manager.get();
    const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        xcb, xcb_intern_atom(xcb, false, uint16_t(std::strlen(name)), name), nullptr));
    return reply->atom;
}

xcb_window_t tst_X11ActiveWindowWatcher::createOtherWindow(bool ourPid)
{
    xcb_connection_t *xcb = m_manager.get();
    const xcb_window_t window = xcb_generate_id(xcb);
    xcb_create_window(xcb, XCB_COPY_FROM_PARENT, window, m_manager.root(), 0, 0, 100, 100, 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    const uint32_t pid = ourPid ? uint32_t(getpid()) : uint32_t(getpid()) + 1;
    xcb_change_property(
        xcb, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1, &pid);
    m_manager.sync();
    return window;
}

void tst_X11ActiveWindowWatcher::setActiveWindow(xcb_window_t window)
{
    xcb_change_property(m_manager.get(), XCB_PROP_MODE_REPLACE, m_manager.root(),
        atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 32, 1, &window);
    m_manager.sync();
}

void tst_X11ActiveWindowWatcher::reportsOnlyAnotherApplicationsWindow_data()
{
    QTest::addColumn<Active>("active");
    QTest::addColumn<bool>("reported");
    QTest::addRow("another client's window") << Active::otherClient << true;
    QTest::addRow("a window naming our process") << Active::ourProcessId << false;
    QTest::addRow("one of our Qt windows") << Active::ourQtWindow << false;
    QTest::addRow("no window") << Active::none << false;
}

void tst_X11ActiveWindowWatcher::reportsOnlyAnotherApplicationsWindow()
{
    QFETCH(Active, active);
    QFETCH(bool, reported);
    QWindow ours;
    ours.setFlags(Qt::Tool | Qt::FramelessWindowHint);
    ours.setGeometry(0, 0, 100, 100);
    ours.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ours));
    const xcb_window_t other = createOtherWindow(false);
    const xcb_window_t windows[]
        = {other, createOtherWindow(true), xcb_window_t(ours.winId()), XCB_NONE};
    X11ActiveWindowWatcher watcher;
    QSignalSpy activated(&watcher, &ActiveWindowWatcher::otherApplicationActivated);
    QVERIFY(watcher.start());

    setActiveWindow(windows[int(active)]);
    if (reported) {
        QTRY_COMPARE(activated.size(), 1);
        return;
    }
    // The server sent the change before it answered the sync, so the watcher mostly reads it
    // here already: a wrong report shows now.
    QCoreApplication::processEvents();
    QVERIFY(activated.isEmpty());
}

int main(int argc, char **argv)
{
    return runOnXvfb<tst_X11ActiveWindowWatcher>(argc, argv);
}

#include "tst_x11activewindowwatcher.moc"
