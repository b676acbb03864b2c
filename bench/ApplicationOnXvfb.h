#pragma once

#include "TestSupport/XvfbSession.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <optional>

// The application object as the application makes it, on a private Xvfb with openbox and with a
// configuration folder of its own, for the benchmarks that drive the running application.
struct ApplicationOnXvfb {
    XvfbSession session;
    QTemporaryDir home;
    std::optional<QApplication> application;

    // Starts the server, the application object and the window manager; false, with the reason
    // logged, when one did not start.
    bool start(int &argc, char **argv)
    {
        if (!session.start()) {
            qCritical("%s", qPrintable(session.error()));
            return false;
        }
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
        qputenv("QT_QPA_PLATFORM", "xcb");
        application.emplace(argc, argv);
        QApplication::setOrganizationName(QStringLiteral("io.quillhaven"));
        QApplication::setApplicationName(QStringLiteral("Sorrelwick"));
        QApplication::setQuitOnLastWindowClosed(false);
        QLoggingCategory::setFilterRules(QStringLiteral("io.quillhaven.Sorrelwick.*.info=false"));
        if (!session.startWindowManager()) {
            qCritical("%s", qPrintable(session.error()));
            return false;
        }
        return true;
    }
};
