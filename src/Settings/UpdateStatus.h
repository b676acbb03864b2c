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
    // What the Updates page shows of it.
    Q_PROPERTY(QString versionTitle READ versionTitle FINAL)
    Q_PROPERTY(QString versionDetail READ versionDetail FINAL)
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

    // "Sorrelwick 1.4", and the build with where updates come from.
    QString versionTitle() const;
    QString versionDetail() const;
    // What a check is doing, or when the last one ended, in the locale's abbreviated date and
    // short time.
    QString lastCheckDetail() const;
    // "Checking…" while a check runs, else "Check now".
    QString checkButtonTitle() const;

    friend bool operator==(const UpdateStatus &, const UpdateStatus &) = default;
};
