/*
 * Checks that the watch notices a compositing manager which starts, leaves or was there first. The
 * manager is no more than an X connection owning the selection that announces one, so its lifetime
 * is that of the connection returned by startManager(): destroying the object ends the manager.
 */
#include "Platform/X11/X11ClientConnection.h"
#include "Platform/X11/X11CompositingWatch.h"
#include "TestSupport/XvfbTestMain.h"

#include <QSignalSpy>

#include <memory>

// A compositing manager on a private X server, played by a client that owns _NET_WM_CM_S0.
class tst_X11CompositingWatch : public QObject {
    Q_OBJECT

public:
    explicit tst_X11CompositingWatch(XvfbSession &) { }

private Q_SLOTS:
    void followsTheManagerComingAndGoing();
    void seesAManagerAlreadyRunning();

private:
    static std::unique_ptr<X11ClientConnection> startManager();
};

std::unique_ptr<X11ClientConnection> tst_X11CompositingWatch::startManager()
{
    auto manager = std::make_unique<X11ClientConnection>();
    if (!manager->isOpen())
        return nullptr;
    xcb_connection_t *connection = manager->get();
    const xcb_window_t window = xcb_generate_id(connection);
    // Never mapped or drawn; a selection merely needs a window as its owner.
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, manager->root(), 0, 0, 1, 1, 0,
        XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    // The selection is named per screen: screen 0 gives _NET_WM_CM_S0.
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(manager->screenNumber());
    const XcbReply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(connection,
        xcb_intern_atom(connection, false, uint16_t(name.size()), name.constData()), nullptr));
    xcb_set_selection_owner(connection, window, atom->atom, XCB_CURRENT_TIME);
    // The ownership must be in force on return, because seesAManagerAlreadyRunning() checks
    // without waiting.
    manager->sync();
    return manager;
}

void tst_X11CompositingWatch::followsTheManagerComingAndGoing()
{
    X11CompositingWatch watch;
    QSignalSpy changed(&watch, &X11CompositingWatch::activeChanged);
    QVERIFY(!watch.isActive());

    auto manager = startManager();
    QVERIFY(manager);
    QTRY_VERIFY(watch.isActive());
    // Exactly one signal for each change of state, so the count is 1 here and 2 after the exit.
    QCOMPARE(changed.count(), 1);

    // A manager that exits (or crashes) gives up the selection with its connection.
    manager.reset();
    QTRY_VERIFY(!watch.isActive());
    QCOMPARE(changed.count(), 2);
}

void tst_X11CompositingWatch::seesAManagerAlreadyRunning()
{
    const auto manager = startManager();
    QVERIFY(manager);
    const X11CompositingWatch watch;
    // Not retried: the state has to be known as soon as the constructor returns.
    QVERIFY(watch.isActive());
}

int main(int argc, char **argv)
{
    return runOnXvfb<tst_X11CompositingWatch>(argc, argv);
}

#include "tst_x11compositingwatch.moc"
