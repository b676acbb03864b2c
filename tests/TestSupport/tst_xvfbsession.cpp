/*
 * Checks XvfbSession from outside, through separate xcb connections and xdotool. ProbeWindow is
 * the client under observation: it connects to whatever DISPLAY names, so a session must be
 * started before one is made. The X window id is the common value by which xdotool's answers are
 * matched to it.
 */
#include "TestSupport/XvfbSession.h"

#include <QTest>

#include <xcb/xcb.h>

#include <cstring>

namespace {

// A bare X client with one visible, named window, as another application would have.
class ProbeWindow {
public:
    explicit ProbeWindow(const char *name)
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        // xcb_connect() returns an object even on failure, so the error state tells; m_window then
        // stays XCB_NONE and the destructor still has a connection to release.
        if (xcb_connection_has_error(m_connection))
            return;
        xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 10, 10, 200,
            100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_window, XCB_ATOM_WM_NAME,
            XCB_ATOM_STRING, 8, std::strlen(name), name);
        xcb_map_window(m_connection, m_window);
        xcb_flush(m_connection);
    }
    ~ProbeWindow() { xcb_disconnect(m_connection); }

    bool connected() const { return xcb_connection_has_error(m_connection) == 0; }
    xcb_window_t id() const { return m_window; }

private:
    xcb_connection_t *m_connection;
    xcb_window_t m_window = XCB_NONE;
};

bool serverAnswers()
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

} // namespace

class TestXvfbSession : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void mappedWindowIsSeenByAnotherClient()
    {
        XvfbSession session;
        QVERIFY2(session.start(), qPrintable(session.error()));
        QCOMPARE(qgetenv("DISPLAY"), session.display().toLatin1());

        ProbeWindow window("SorrelwickProbe");
        QVERIFY(window.connected());
        const auto found = session.run(QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                QStringLiteral("--name"), QStringLiteral("SorrelwickProbe")});
        QVERIFY(found);
        // xdotool prints the id in decimal with a newline, for instance "2097153\n"; a second
        // match would add another line and fail the conversion, which then gives 0.
        QCOMPARE(found->trimmed().toUInt(), window.id());
    }

    void windowManagerActivatesWindows()
    {
        XvfbSession session;
        QVERIFY2(session.start(), qPrintable(session.error()));
        QVERIFY2(session.startWindowManager(), qPrintable(session.error()));

        ProbeWindow window("SorrelwickActive");
        const QString id = QString::number(window.id());
        // The manager maps the window on its own time; activate it once it shows.
        QVERIFY(session.run(QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                QStringLiteral("--name"), QStringLiteral("SorrelwickActive")}));
        // Needs the window manager: xdotool asks it through a message to the root window, and
        // --sync returns once the window is active.
        QVERIFY(session.run(QStringLiteral("xdotool"),
            {QStringLiteral("windowactivate"), QStringLiteral("--sync"), id}));
        const auto active
            = session.run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")});
        QVERIFY(active);
        QCOMPARE(active->trimmed(), id.toLatin1());
    }

    void stopEndsTheServerAndRestoresDisplay()
    {
        const QByteArray before = qgetenv("DISPLAY");
        QString display;
        {
            XvfbSession session;
            QVERIFY2(session.start(), qPrintable(session.error()));
            // Copied out, because the session and its server end with this block and the address
            // is tried again afterwards.
            display = session.display();
            QVERIFY(serverAnswers());
        }
        QCOMPARE(qgetenv("DISPLAY"), before);
        // Points at the ended server on purpose: with DISPLAY restored, the check would ask the
        // caller's server, if there is one.
        qputenv("DISPLAY", display.toLatin1());
        QVERIFY(!serverAnswers());
        if (before.isEmpty())
            qunsetenv("DISPLAY");
        else
            qputenv("DISPLAY", before);
    }
};

// No GUI application here: it would connect to a display before any test had started one.
QTEST_GUILESS_MAIN(TestXvfbSession)
#include "tst_xvfbsession.moc"
