#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// What the Settings window shows of the update service, rebuilt from the service's state each
// time it changes.
struct UpdateStatus {
    Q_GADGET
    QML_VALUE_TYPE(updateStatus)
    Q_PROPERTY(QString version MEMBER version FINAL)
    Q_PROPERTY(QString build MEMBER build FINAL)
    Q_PROPERTY(bool isChecking MEMBER isChecking FINAL)
    Q_PROPERTY(bool canCheck MEMBER canCheck FINAL)
    Q_PROPERTY(bool updatesItself READ updatesItself FINAL)
    // What the Updates page shows of it.
    Q_PROPERTY(QString versionTitle READ versionTitle FINAL)
    Q_PROPERTY(QString versionDetail READ versionDetail FINAL)
    Q_PROPERTY(QString pageSubtitle READ pageSubtitle FINAL)
    Q_PROPERTY(QString automaticChecksDetail READ automaticChecksDetail FINAL)
    Q_PROPERTY(QString lastCheckDetail READ lastCheckDetail FINAL)
    Q_PROPERTY(QString checkButtonTitle READ checkButtonTitle FINAL)

public:
    // The application's short version and its build number.
    QString version;
    QString build;
    // When the last update check ended; nothing before the first.
    std::optional<QDateTime> lastCheck;
    bool isChecking = false;
    // No check is running and the updater is ready to start one.
    bool canCheck = false;
    // Why this copy does not update itself; empty when it does.
    QString unavailableReason;

    bool updatesItself() const { return unavailableReason.isEmpty(); }

    // "Sorrelwick 1.4", and the build with where updates come from (when they do).
    QString versionTitle() const;
    QString versionDetail() const;
    // The page's line under its title: how updates come, or that this copy does not update
    // itself and why.
    QString pageSubtitle() const;
    // What automatic checks do; in a copy that does not update itself, that they are off.
    QString automaticChecksDetail() const;
    // What a check is doing, or when the last one ended, in the locale's abbreviated date and
    // short time; in a copy that does not update itself, that it never checks.
    QString lastCheckDetail() const;
    // "Checking…" while a check runs, else "Check now".
    QString checkButtonTitle() const;

    friend bool operator==(const UpdateStatus &, const UpdateStatus &) = default;
};
