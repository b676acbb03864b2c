#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// What the tray panel, the Settings window and the application delegate see of software updates,
// whether this build has an updater (UpdateService) or leaves updating to the package manager:
// the state they show, the check the user asks for, and the start at launch. Main thread only;
// changed() follows any change of the state once the new value is stored.
class SoftwareUpdates : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Starts checking on schedule; a failure is logged and nothing is retried.
    virtual void start() = 0;
    // A check the user asked for; nothing at all while one runs or no check can start.
    virtual void checkForUpdates() = 0;

    virtual bool isChecking() const = 0;
    virtual std::optional<QDateTime> lastCheck() const = 0;
    virtual bool updaterIsReady() const = 0;
    virtual QString currentVersion() const = 0;
    virtual QString currentBuild() const = 0;
    // Why this copy does not update itself, for the Updates page; empty when it does.
    virtual QString unavailableReason() const = 0;

    // Whether the history panel exists and is visible; asked before each scheduled check.
    virtual void setIsPanelOpen(std::function<bool()> isPanelOpen) = 0;

Q_SIGNALS:
    void changed();
    // The user chose to start the installed version now.
    void relaunchRequested();
};
