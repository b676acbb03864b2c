#pragma once

#include "TestSupport/XvfbSession.h"

#include <QGuiApplication>
#include <QTest>

// Runs a QtTest object inside an application that is connected to a private Xvfb: the server
// must exist before the application connects, so it starts ahead of QTest's usual main. The
// test object gets the session to run X clients on it. serverArguments go to the server (such as
// "-extension XTEST").
template<typename Test, typename Application = QGuiApplication>
int runOnXvfb(int argc, char **argv, const QStringList &serverArguments = {})
{
    XvfbSession session;
    if (!session.start(serverArguments)) {
        qCritical("%s", qPrintable(session.error()));
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    Application application(argc, argv);
    Test test(session);
    return QTest::qExec(&test, argc, argv);
}
