#include "TestSupport/FakeDesktopAppearance.h"
#include "TestSupport/HistoryFixture.h"
#include "TestSupport/XvfbTestMain.h"
#include "UI/Detail/NoticeWindowController.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QRasterWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

// The notice window on an X server with a window manager and no compositing manager, beside a
// stand-in for the history panel that holds the focus: where it maps, that it is override-redirect
// and never takes the focus or a click, and when it maps and unmaps.
class tst_X11NoticeWindow : public QObject {
    Q_OBJECT

public:
    explicit tst_X11NoticeWindow(XvfbSession &session)
        : m_session(session)
    {
    }

private Q_SLOTS:
    void initTestCase();
    void placesAboveThePanel_data();
    void placesAboveThePanel();
    void mapsAboveTheFocusedPanel();
    void clicksReachThePanel();
    void goesWhenTheNoticeTimesOut();
    void sameNoticeTwiceMapsOnce();

private:
    XvfbSession &m_session;
    QQmlEngine m_engine;
};

namespace {

template<typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

const HistoryNotice kMoved {
    QStringLiteral("The files were moved or deleted"), QStringLiteral("“Quarterly report.pdf”")};

// The history panel as the notice sees it: a focused, frameless tool window that counts the
// presses it gets.
class PanelStandIn final : public QRasterWindow {
public:
    explicit PanelStandIn(const QRect &frame)
    {
        setFlags(Qt::Tool | Qt::FramelessWindowHint);
        setGeometry(frame);
    }

    int presses = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(QRect(QPoint(), size()), Qt::darkGray);
    }
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

bool showFocused(PanelStandIn &panel)
{
    panel.show();
    panel.requestActivate();
    return QTest::qWaitForWindowActive(&panel);
}

struct WindowState {
    bool viewable = false;
    bool overrideRedirect = false;
};

WindowState stateOf(WId window)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, xcb_window_t(window)), nullptr),
        &std::free);
    WindowState state;
    if (attributes) {
        state.viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        state.overrideRedirect = attributes->override_redirect != 0;
    }
    xcb_disconnect(connection);
    return state;
}

// Counts the times a window is mapped, as any other client of the server sees it.
class MapCounter {
public:
    MapCounter()
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
    }
    ~MapCounter() { xcb_disconnect(m_connection); }

    int mapsOf(WId window)
    {
        // A round trip, so that every event the server sent before it has arrived.
        Reply<xcb_get_input_focus_reply_t>(
            xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr),
            &std::free);
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY
                && reinterpret_cast<xcb_map_notify_event_t *>(event)->window == window)
                ++m_maps;
            std::free(event);
        }
        return m_maps;
    }

private:
    xcb_connection_t *m_connection;
    int m_maps = 0;
};

} // namespace

Q_DECLARE_METATYPE(std::optional<QRect>)

void tst_X11NoticeWindow::initTestCase()
{
    QVERIFY2(m_session.startWindowManager(), qPrintable(m_session.error()));
    m_engine.addImportPath(QStringLiteral("qrc:/"));
    // Without a compositing manager, as this server has none; the glass draws no texture either,
    // which Qt's scene graph would keep until the process ends and LeakSanitizer report.
    auto *desktop = new FakeDesktopAppearance(&m_engine);
    desktop->setCompositing(false);
    desktop->setReduceTransparency(true);
}

void tst_X11NoticeWindow::placesAboveThePanel_data()
{
    QTest::addColumn<QRect>("panel");
    QTest::addColumn<std::optional<QRect>>("available");
    QTest::addColumn<QPoint>("origin");

    const QRect screen(0, 0, 1280, 800);
    // A 300-wide window: 84 high, so its bottom edge lies 4 below the panel's top.
    QTest::addRow("above the panel")
        << QRect(190, 150, 900, 604) << std::optional(screen) << QPoint(490, 70);
    QTest::addRow("near the screen's top")
        << QRect(190, 20, 900, 604) << std::optional(screen) << QPoint(490, -8);
    QTest::addRow("below a top bar")
        << QRect(190, 40, 900, 604) << std::optional(QRect(0, 28, 1280, 772)) << QPoint(490, 20);
    QTest::addRow("no screen known")
        << QRect(190, 20, 900, 604) << std::optional<QRect>() << QPoint(490, -60);
    QTest::addRow("half points round away from zero")
        << QRect(191, 150, 900, 604) << std::optional(screen) << QPoint(491, 70);
}

void tst_X11NoticeWindow::placesAboveThePanel()
{
    QFETCH(QRect, panel);
    QFETCH(std::optional<QRect>, available);
    QFETCH(QPoint, origin);

    QCOMPARE(NoticeWindowController::origin(QSize(300, 84), panel, available), origin);
}

void tst_X11NoticeWindow::mapsAboveTheFocusedPanel()
{
    PanelStandIn panel(QRect(190, 200, 900, 604));
    QVERIFY(showFocused(panel));
    NoticeWindowController notice(m_engine);
    notice.show(kMoved, panel.geometry(), panel.screen());

    QQuickWindow *window = notice.window();
    QVERIFY(window);
    QTRY_VERIFY(stateOf(window->winId()).viewable);
    QVERIFY(stateOf(window->winId()).overrideRedirect);
    const auto found = m_session.run(QStringLiteral("xdotool"),
        {QStringLiteral("search"), QStringLiteral("--name"),
            QStringLiteral("^Sorrelwick notice$")});
    QCOMPARE(found.value_or(QByteArray()).trimmed(), QByteArray::number(window->winId()));

    const QRect frame = window->geometry();
    QCOMPARE(frame.height(), 84);
    QCOMPARE(frame.y() + frame.height(), panel.y() + 4);
    QVERIFY(qAbs(frame.center().x() - panel.geometry().center().x()) <= 1);

    QTest::qWait(200);
    QCOMPARE(QGuiApplication::focusWindow(), &panel);
    const auto focus = m_session.run(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")});
    QCOMPARE(focus.value_or(QByteArray()).trimmed(), QByteArray::number(panel.winId()));
}

void tst_X11NoticeWindow::clicksReachThePanel()
{
    // Close to the screen's top the capsule comes down over the panel.
    PanelStandIn panel(QRect(190, 20, 900, 604));
    QVERIFY(showFocused(panel));
    NoticeWindowController notice(m_engine);
    notice.show(kMoved, panel.geometry(), panel.screen());
    QTRY_VERIFY(stateOf(notice.window()->winId()).viewable);

    // The capsule's middle, 34 from the screen's top, lies over the panel.
    const QPoint capsule(notice.window()->geometry().center().x(), 12 + 22);
    QVERIFY(panel.geometry().contains(capsule));
    QVERIFY(m_session.run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(capsule.x()),
            QString::number(capsule.y()), QStringLiteral("click"), QStringLiteral("1")}));
    QTRY_COMPARE(panel.presses, 1);
    QVERIFY(stateOf(notice.window()->winId()).viewable);
}

void tst_X11NoticeWindow::goesWhenTheNoticeTimesOut()
{
    PanelStandIn panel(QRect(190, 200, 900, 604));
    QVERIFY(showFocused(panel));
    NoticeWindowController notice(m_engine);
    // The panel controller's relay of the model's notice.
    HistoryViewModel::Callbacks callbacks;
    callbacks.onNoticeChange = [&](const std::optional<HistoryNotice> &current) {
        if (current)
            notice.show(*current, panel.geometry(), panel.screen());
        else
            notice.hide();
    };
    HistoryFixture fixture;
    const auto model = fixture.makeModel(HistoryViewModel::Timing::desktop(), callbacks);

    QElapsedTimer clock;
    clock.start();
    model->showNotice(kMoved.message, kMoved.detail);
    QTRY_VERIFY(stateOf(notice.window()->winId()).viewable);
    QTest::qWait(int(4500 - clock.elapsed()));
    QVERIFY(stateOf(notice.window()->winId()).viewable);
    QTRY_VERIFY_WITH_TIMEOUT(!stateOf(notice.window()->winId()).viewable, 2000);
    QVERIFY(clock.elapsed() >= 5000);
}

void tst_X11NoticeWindow::sameNoticeTwiceMapsOnce()
{
    PanelStandIn panel(QRect(190, 200, 900, 604));
    QVERIFY(showFocused(panel));
    NoticeWindowController notice(m_engine);
    MapCounter maps;

    notice.show(kMoved, panel.geometry(), panel.screen());
    const WId window = notice.window()->winId();
    QTRY_VERIFY(stateOf(window).viewable);
    notice.show(kMoved, panel.geometry(), panel.screen());
    QTest::qWait(200);
    QCOMPARE(maps.mapsOf(window), 1);

    // After hiding, the same notice shows again.
    notice.hide();
    QTRY_VERIFY(!stateOf(window).viewable);
    notice.show(kMoved, panel.geometry(), panel.screen());
    QTRY_VERIFY(stateOf(window).viewable);
    QCOMPARE(maps.mapsOf(window), 2);
}

int main(int argc, char **argv)
{
    // The xcb platform's accessibility bridge looks for the session bus; "disabled:" fails at once
    // where an unset address would make libdbus try to autolaunch one.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    return runOnXvfb<tst_X11NoticeWindow>(argc, argv);
}

#include "tst_x11noticewindow.moc"
