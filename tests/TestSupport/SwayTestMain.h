#pragma once

#include "TestSupport/SwaySession.h"

#include <QGuiApplication>
#include <QTest>

// Runs body(session) inside an application whose windows go to the XWayland of a private sway
// session, with WAYLAND_DISPLAY naming the compositor, as the application runs in a Wayland
// session: the compositor must exist before the application connects. argc is the application's
// own, left as it leaves it for body. Returns what body returns, or 1 when sway could not start.
template<typename Body>
int runInSwaySession(int &argc, char **argv, Body body)
{
    SwaySession session;
    if (!session.start()) {
        qCritical("%s", qPrintable(session.error()));
        return 1;
    }
    session.exportToThisProcess();
    QGuiApplication application(argc, argv);
    return body(session);
}

// Runs a QtTest object so; the test object gets the session to run clients on it.
template<typename Test>
int runOnSway(int argc, char **argv)
{
    return runInSwaySession(argc, argv, [&](SwaySession &session) {
        Test test(session);
        return QTest::qExec(&test, argc, argv);
    });
}
