#pragma once

#include "Support/SoftwareUpdates.h"
#include "Updates/Platform/Updater.h"
#include "Updates/Platform/UpdaterDelegate.h"

#include <QDateTime>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

// The application's one face of the software updater: starts it at launch, runs the checks the
// user asks for, refuses scheduled checks while the history panel is on screen, records when the
// last check ended, and publishes what the tray panel and Settings show of it. Owns the updater;
// the driver, installer and opener it is given outlive it. Main thread only.
//
// Each property has its own signal, and changed() follows any of them once the new value is
// stored, so a listener of changed() reads every value already current.
class UpdateService final : public SoftwareUpdates, public UpdaterDelegate {
    Q_OBJECT
    Q_PROPERTY(bool isChecking READ isChecking NOTIFY isCheckingChanged FINAL)
    Q_PROPERTY(QDateTime lastCheck READ lastCheckOrInvalid NOTIFY lastCheckChanged FINAL)
    Q_PROPERTY(bool updaterIsReady READ updaterIsReady NOTIFY updaterIsReadyChanged FINAL)
    Q_PROPERTY(QString currentVersion READ currentVersion CONSTANT FINAL)
    Q_PROPERTY(QString currentBuild READ currentBuild CONSTANT FINAL)
    Q_PROPERTY(QString unavailableReason READ unavailableReason CONSTANT FINAL)

public:
    // The updater's setup; its delegate is the service.
    explicit UpdateService(Updater::Setup setup, QObject *parent = nullptr);
    ~UpdateService() override;

    // Starts the updater; a failure is logged and nothing is retried.
    void start() override;
    // A check the user asked for; nothing at all while one runs or the updater is not ready.
    Q_INVOKABLE void checkForUpdates() override;

    bool isChecking() const override { return m_isChecking; }
    std::optional<QDateTime> lastCheck() const override { return m_lastCheck; }
    bool updaterIsReady() const override { return m_updaterIsReady; }
    QString currentVersion() const override;
    QString currentBuild() const override;
    QString unavailableReason() const override;

    void setIsPanelOpen(std::function<bool()> isPanelOpen) override;

    std::optional<QString> mayPerform(UpdateCheckKind kind) override;
    void didFinishCycle(UpdateCheckKind kind, const std::optional<UpdateError> &error) override;

Q_SIGNALS:
    void isCheckingChanged();
    void lastCheckChanged();
    void updaterIsReadyChanged();

private:
    QDateTime lastCheckOrInvalid() const { return m_lastCheck.value_or(QDateTime()); }
    void setIsChecking(bool isChecking);
    void setLastCheck(const QDateTime &lastCheck);
    void followUpdaterReadiness();

    Defaults &m_defaults;
    QString m_version;
    qint64 m_build = 0;
    bool m_isChecking = false;
    std::optional<QDateTime> m_lastCheck;
    bool m_updaterIsReady = false;
    std::function<bool()> m_isPanelOpen = [] { return false; };
    std::unique_ptr<Updater> m_updater;
};
