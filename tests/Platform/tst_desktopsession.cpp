/*
 * Checks how a session is told apart from Qt's platform name and the environment: a plain X11
 * session, an X11 client inside a Wayland session, or no X11 client at all. Each row fills an
 * environment object of its own, so the variables of the desktop running the test have no say in
 * the result.
 */
#include "Platform/Session/DesktopSession.h"

#include <QTest>

class tst_DesktopSession : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void classify_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("waylandDisplay");
        QTest::addColumn<QString>("sessionType");
        QTest::addColumn<DesktopSession>("session");
        QTest::addRow("xcb in an X11 session") << "xcb"
                                               << ""
                                               << "x11" << DesktopSession::x11;
        QTest::addRow("xcb without a session type") << "xcb"
                                                    << ""
                                                    << "" << DesktopSession::x11;
        // One sign of Wayland is enough: here the display without a session type, in the next row
        // the session type without a display.
        QTest::addRow("xcb beside a Wayland display") << "xcb"
                                                      << "wayland-0"
                                                      << "" << DesktopSession::xwayland;
        QTest::addRow("xcb in a Wayland session") << "xcb"
                                                  << ""
                                                  << "wayland" << DesktopSession::xwayland;
        QTest::addRow("Qt's own Wayland plugin") << "wayland"
                                                 << "wayland-0"
                                                 << "wayland" << DesktopSession::notX11;
        // The platform name goes first: a session type of x11 does not make an offscreen run an
        // X11 client.
        QTest::addRow("offscreen") << "offscreen"
                                   << ""
                                   << "x11" << DesktopSession::notX11;
    }

    void classify()
    {
        QFETCH(QString, platform);
        QFETCH(QString, waylandDisplay);
        QFETCH(QString, sessionType);
        QFETCH(DesktopSession, session);
        QProcessEnvironment environment;
        // An empty column leaves its variable out altogether, so the rows cover an unset variable,
        // not one set to an empty text.
        if (!waylandDisplay.isEmpty())
            environment.insert(QStringLiteral("WAYLAND_DISPLAY"), waylandDisplay);
        if (!sessionType.isEmpty())
            environment.insert(QStringLiteral("XDG_SESSION_TYPE"), sessionType);
        QCOMPARE(DesktopSessions::classify(platform, environment), session);
    }
};

QTEST_GUILESS_MAIN(tst_DesktopSession)

#include "tst_desktopsession.moc"
