#pragma once

#include "Updates/Platform/Installer.h"
#include "Updates/Platform/VersionLayout.h"

#include <QObject>

#include <chrono>

// Installs a verified archive beside the running version: unpacks it into a partial folder off
// the main thread, asks the new executable for its build (--build-info, within a time limit),
// then renames the folder into place and switches "current" to it atomically. Nothing from the
// archive runs but --build-info; any failure leaves "current" as it was.
class SideBySideInstaller final : public QObject, public Installer {
    Q_OBJECT

public:
    struct Setup {
        QString dataFolder;
        qint64 runningBuild = 0;
        std::chrono::milliseconds buildInfoTimeout = std::chrono::seconds(10);
        // The switch itself; tests replace it to stop between unpacking and switching.
        std::function<std::optional<QString>(const VersionLayout &, qint64 build)> switchTo
            = [](const VersionLayout &layout, qint64 build) { return layout.switchTo(build); };
    };

    explicit SideBySideInstaller(Setup setup, QObject *parent = nullptr);

    void install(const QString &archivePath, const UpdateRelease &release,
        std::function<void(std::optional<QString> failure)> done) override;

private:
    using Done = std::function<void(std::optional<QString>)>;

    void checkBuild(qint64 build, Done done);
    void switchTo(qint64 build, Done done);
    void discard(qint64 build, const QString &failure, Done done);

    Setup m_setup;
    VersionLayout m_layout;
};
