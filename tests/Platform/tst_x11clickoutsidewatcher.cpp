/*
 * Clicks with xdotool and checks whether the watcher reports the click and which window has the
 * input focus then and afterwards. Each row starts from the same layout: our focused window covers
 * x 0 to 300 and another client's covers x 400 to 600, both at y 100 to 300. The handler notes the
 * focus and then hides our window, so a click on the other window passes only if the focus moved
 * before the report. Focus is asked of the server, not of Qt.
 */
#include "Platform/X11/X11ClickOutsideWatcher.h"
#include "Platform/X11/X11ClientConnection.h"
#include "TestSupport/XvfbTestMain.h"

#include <QSignalSpy>
#include <QWindow>

// Clicks on a private X server without a window manager: a window of ours holds the focus, as a
// shown panel does, beside another client's window that never asks for the focus itself.
class tst_X11ClickOutsideWatcher : public QObject {
    Q_OBJECT

public:
    explicit tst_X11ClickOutsideWatcher(XvfbSession &session)
        : m_session(session)
    {
    }

private Q_SLOTS:
    void clicksAreReportedAndHandTheFocusOver_data();
    void clicksAreReportedAndHandTheFocusOver();

private:
    // Another client's top-level window at (400, 100), 200 × 200, mapped.
    static xcb_window_t mapOtherWindow(const X11ClientConnection &other);
    static xcb_window_t focusedWindow();
    bool click(int x, int y, const QString &button);

    XvfbSession &m_session;
};

xcb_window_t tst_X11ClickOutsideWatcher::mapOtherWindow(const X11ClientConnection &other)
{
    const xcb_window_t window = xcb_generate_id(other.get());
    xcb_create_window(other.get(), XCB_COPY_FROM_PARENT, window, other.root(), 400, 100, 200, 200,
        0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_map_window(other.get(), window);
    // Makes sure the server has mapped the window before a click is aimed at it.
    other.sync();
    return window;
}

xcb_window_t tst_X11ClickOutsideWatcher::focusedWindow()
{
    const X11ClientConnection connection;
    const XcbReply<xcb_get_input_focus_reply_t> focus(xcb_get_input_focus_reply(
        connection.get(), xcb_get_input_focus(connection.get()), nullptr));
    // A failed request gives XCB_NONE, which matches neither window.
    return focus ? focus->focus : XCB_NONE;
}

bool tst_X11ClickOutsideWatcher::click(int x, int y, const QString &button)
{
    return m_session
        .run(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QString::number(x), QString::number(y),
                QStringLiteral("click"), button})
        .has_value();
}

void tst_X11ClickOutsideWatcher::clicksAreReportedAndHandTheFocusOver_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("reported");
    QTest::addColumn<bool>("otherFocused");
    QTest::addRow("left on the other window") << QPoint(500, 200) << "1" << true << true;
    QTest::addRow("right on the other window") << QPoint(500, 200) << "3" << true << true;
    // Button 4 is a wheel step: it must neither count as a click outside nor move the focus.
    QTest::addRow("wheel on the other window") << QPoint(500, 200) << "4" << false << false;
    QTest::addRow("left on our window") << QPoint(100, 200) << "1" << false << false;
    // Outside both windows: the click is reported, but there is no other window to hand the focus
    // to.
    QTest::addRow("left on the bare root") << QPoint(1000, 700) << "1" << true << false;
}

void tst_X11ClickOutsideWatcher::clicksAreReportedAndHandTheFocusOver()
{
    QFETCH(QPoint, at);
    QFETCH(QString, button);
    QFETCH(bool, reported);
    QFETCH(bool, otherFocused);
    // Must live as long as the test, since the server destroys a client's windows when its
    // connection closes.
    const X11ClientConnection other;
    const xcb_window_t otherWindow = mapOtherWindow(other);
    QWindow ours;
    ours.setFlags(Qt::Tool | Qt::FramelessWindowHint);
    ours.setGeometry(0, 100, 300, 200);
    ours.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ours));
    const auto ourWindow = xcb_window_t(ours.winId());
    {
        const X11ClientConnection connection;
        // The server refuses the focus to a window that is not viewable, hence the wait for
        // exposure above. Once our window is hidden, the focus reverts to its parent.
        xcb_set_input_focus(connection.get(), XCB_INPUT_FOCUS_PARENT, ourWindow, XCB_CURRENT_TIME);
        connection.sync();
    }
    QCOMPARE(focusedWindow(), ourWindow);

    X11ClickOutsideWatcher watcher;
    QVERIFY(watcher.start());
    // Where the focus is when the click is reported: the panel hides at that moment.
    std::optional<xcb_window_t> focusAtReport;
    connect(&watcher, &ClickOutsideWatcher::clickedOutside, this, [&] {
        // Read before hiding, because hiding moves the focus by itself.
        focusAtReport = focusedWindow();
        ours.hide();
    });
    QVERIFY(click(at.x(), at.y(), button));
    if (reported) {
        QTRY_VERIFY(focusAtReport);
        QCOMPARE(*focusAtReport == otherWindow, otherFocused);
        QCOMPARE(focusedWindow() == otherWindow, otherFocused);
    } else {
        // A missing report can only be shown by waiting; the event loop runs meanwhile, so a wrong
        // one would be delivered.
        QTest::qWait(300);
        QVERIFY(!focusAtReport);
        QCOMPARE(focusedWindow(), ourWindow);
    }
}

int main(int argc, char **argv)
{
    return runOnXvfb<tst_X11ClickOutsideWatcher>(argc, argv);
}

#include "tst_x11clickoutsidewatcher.moc"
