#pragma once

#include "Updates/Platform/InstallKind.h"
#include "Updates/Platform/UpdateConfiguration.h"
#include "Updates/Platform/UpdateError.h"
#include "Updates/Platform/UpdateRelease.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTemporaryFile>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class Defaults;
class DesktopOpener;
class Installer;
class QNetworkAccessManager;
class UpdateTransfer;
class UpdaterDelegate;
class UserDriver;

// The software updater: checks the feed on a schedule and when the user asks, offers a newer
// release through its user driver, and downloads, verifies and hands over what the user chose
// to install. One update cycle runs at a time, and each ends with one report to the delegate.
// Main thread only.
class Updater final : public QObject {
    Q_OBJECT
    Q_PROPERTY(
        bool canCheckForUpdates READ canCheckForUpdates NOTIFY canCheckForUpdatesChanged FINAL)

public:
    // The clock of the schedule; tests replace it.
    struct Timing {
        std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };
        // Calls due once at the given time, replacing the earlier wake-up; none cancels it.
        // Empty: a timer of the updater's own.
        std::function<void(std::optional<QDateTime> at, std::function<void()> due)> wakeAt;
    };

    struct Setup {
        UpdateConfiguration configuration;
        InstallLayout layout;
        Defaults &defaults;
        UserDriver &driver;
        Installer &installer;
        DesktopOpener &opener;
        UpdaterDelegate *delegate = nullptr;
        QString architecture;
        std::chrono::milliseconds stallTimeout = std::chrono::seconds(30);
        Timing timing;
    };

    explicit Updater(Setup setup, QObject *parent = nullptr);
    ~Updater() override;

    // Starts the updater: scheduled checks while automatic checks are on, and manual checks.
    // The reason when the configured feed or key cannot be used; nothing runs then.
    std::optional<QString> start();
    // A check the user asked for; while a cycle runs, its driver brings it to the front.
    void checkForUpdates();

    // Started and no cycle running.
    bool canCheckForUpdates() const;
    // The line the not-available dialog shows, empty where this copy updates itself.
    QString unavailableReason() const;

Q_SIGNALS:
    void canCheckForUpdatesChanged();
    // The user chose to start the installed version now.
    void relaunchRequested();

private:
    struct Cycle {
        UpdateCheckKind kind;
        // The status dialog shows the cycle's steps: the user asked for it, or answered install.
        bool shown = false;
        bool answered = false;
        QPointer<UpdateTransfer> transfer;
        QPointer<UpdateTransfer> notes;
        std::unique_ptr<QTemporaryFile> archive;
    };

    bool isAvailable() const;
    std::optional<UpdateError> unavailability() const;

    void beginCycle(UpdateCheckKind kind);
    void endCycle(const std::optional<UpdateError> &error);
    void fail(UpdateError::Code code, const QString &title, const QString &line);
    void failUpdate(const QString &line);
    std::function<void()> cancelling();
    // Keeps callbacks of an ended cycle from acting on a later one.
    template<typename Callback>
    auto whileCycle(Callback callback);

    void fetchFeed();
    void feedArrived();
    void offerNewest(const QList<UpdateRelease> &releases, qint64 installedBuild);
    void present(const UpdateRelease &release);
    void fetchNotes(const QUrl &link);
    void answer(const UpdateRelease &release, UpdateAnswer answer);
    void openInfoLink(const QUrl &link);

    void download(const UpdateRelease &release);
    void downloadArrived(const UpdateRelease &release);
    void verify(const UpdateRelease &release);
    void install(const UpdateRelease &release);

    void startSchedule();
    void automaticChecksChanged();
    void wakeAt(std::optional<QDateTime> at);
    void scheduledCheckDue();
    void scheduleAfter(const std::optional<UpdateError> &error);

    UpdateTransfer *startTransfer(const QUrl &url, qint64 maximum, bool exact, QIODevice *sink);

    Setup m_setup;
    InstallKind m_installKind = InstallKind::notInstalled;
    bool m_started = false;
    std::unique_ptr<Cycle> m_cycle;
    quint64 m_cycleNumber = 0;
    std::unique_ptr<QNetworkAccessManager> m_network;
    QTimer m_wakeTimer;
    std::optional<QDateTime> m_due;
};

template<typename Callback>
auto Updater::whileCycle(Callback callback)
{
    return [self = QPointer(this), number = m_cycleNumber, callback = std::move(callback)](
               auto &&...arguments) {
        if (self && self->m_cycle && self->m_cycleNumber == number)
            callback(std::forward<decltype(arguments)>(arguments)...);
    };
}
