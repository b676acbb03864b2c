#pragma once

#include "TestSupport/SwaySession.h"

#include <QGuiApplication>
#include <QTest>

// Runs a QtTest object inside an application whose windows go to the XWayland of a private sway
// session, with WAYLAND_DISPLAY naming the compositor, as the application runs in a Wayland
// session. The test object gets the session to run clients on it.
template<typename Test>
int runOnSway(int argc, char **argv)
{
    SwaySession session;
    if (!session.start()) {
        qCritical("%s", qPrintable(session.error()));
        return 1;
    }
    session.exportToThisProcess();
    QGuiApplication application(argc, argv);
    Test test(session);
    return QTest::qExec(&test, argc, argv);
}
