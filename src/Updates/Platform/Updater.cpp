/*
 * Runs an update cycle from the check to the user's answer. Manual and scheduled checks both enter
 * beginCycle(), which fetches the feed; the newest suitable release is then presented, and
 * answer() skips it, dismisses it, opens its page or starts the download. m_cycle is set only
 * while a cycle runs, and m_cycleNumber tells cycles apart, so whileCycle() can drop late
 * callbacks. Outcomes go through endCycle(), which stops the transfers, informs the delegate and
 * plans the next scheduled check.
 */
#include "Updates/Platform/Updater.h"

#include "Platform/Interfaces/DesktopOpener.h"
#include "Platform/Process/Defaults.h"
#include "Platform/Support/Async.h"
#include "Platform/Support/Logging.h"
#include "Platform/Support/OffMainThread.h"
#include "Support/FilePaths.h"
#include "Support/Preferences.h"
#include "Updates/Platform/UpdateFeed.h"
#include "Updates/Platform/UpdateTransfer.h"
#include "Updates/Platform/UpdaterDelegate.h"
#include "Updates/Platform/UserDriver.h"
#include "Updates/Platform/VersionLayout.h"

#include <QNetworkAccessManager>

#include <algorithm>

namespace {

const QString checkFailedTitle = QStringLiteral("Could not check for updates");
const QString unreadableFeed = QStringLiteral("The update feed could not be read.");

// Makes a transfer's reason fit for a dialog: "the connection timed out" becomes "The connection
// timed out." An empty text becomes a lone full stop.
QString sentence(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text.endsWith(u'.') ? text : text + u'.';
}

// Failures as warnings; the outcomes nobody has to act on as information.
void log(const UpdateError &error)
{
    switch (error.code) {
    case UpdateError::Code::cancelled:
        return;
    case UpdateError::Code::notAvailable:
    case UpdateError::Code::refused:
        qCInfo(lcUpdates, "%s: %s", qPrintable(error.title), qPrintable(error.line));
        return;
    case UpdateError::Code::checkFailed:
    case UpdateError::Code::updateFailed:
        qCWarning(lcUpdates, "%s: %s", qPrintable(error.title), qPrintable(error.line));
        return;
    }
}

// Disconnects first, so the receiver hears nothing more, then cancels, so nothing more is written
// into a sink that may be about to go. Deletion waits for the event loop because the caller may be
// inside the transfer's own finished(). A null transfer is accepted.
void discard(QPointer<UpdateTransfer> &transfer, QObject *receiver)
{
    if (!transfer)
        return;
    transfer->disconnect(receiver);
    transfer->cancel();
    transfer->deleteLater();
    transfer.clear();
}

} // namespace

// The install kind is computed from m_setup, not from the parameter, which has been moved from by
// then. This relies on m_setup being declared before m_installKind.
Updater::Updater(Setup setup, QObject *parent)
    : QObject(parent)
    , m_setup(std::move(setup))
    , m_installKind(
          m_setup.layout.kind(m_setup.configuration.build, m_setup.configuration.selfUpdate))
{
    m_wakeTimer.setSingleShot(true);
    connect(&m_wakeTimer, &QTimer::timeout, this, &Updater::scheduledCheckDue);
}

Updater::~Updater()
{
    // Before the network they use and the archive file they write into.
    qDeleteAll(findChildren<UpdateTransfer *>(Qt::FindDirectChildrenOnly));
}

std::optional<QString> Updater::start()
{
    if (m_started)
        return std::nullopt;
    // The caller logs the problem it gets back; a line here too would report it twice.
    if (auto problem = m_setup.configuration.problem())
        return problem;
    // Set even for a copy that cannot update itself, so that a manual check can still open a cycle
    // and show why. Only the cleanup and the schedule depend on isAvailable().
    m_started = true;
    Q_EMIT canCheckForUpdatesChanged();
    if (isAvailable()) {
        Async::runInBackground(Async::Priority::utility,
            [layout = VersionLayout(m_setup.layout.dataFolder)] { layout.removeLeftovers(); });
        startSchedule();
    }
    return std::nullopt;
}

void Updater::checkForUpdates()
{
    if (!m_started)
        return;
    if (m_cycle) {
        m_setup.driver.showUpdateInFocus();
        return;
    }
    beginCycle(UpdateCheckKind::userInitiated);
}

bool Updater::canCheckForUpdates() const
{
    return m_started && !m_cycle;
}

QString Updater::unavailableReason() const
{
    const auto error = unavailability();
    return error ? error->line : QString();
}

bool Updater::isAvailable() const
{
    return !unavailability();
}

std::optional<UpdateError> Updater::unavailability() const
{
    const auto notAvailable = [](const QString &title, const QString &line) {
        return UpdateError {UpdateError::Code::notAvailable, title, line};
    };
    const QString doesNotUpdate = QStringLiteral("This copy does not update itself");
    // The order decides which reason is given: a packaged copy is sent to its package manager even
    // if it has no feed either.
    if (m_installKind == InstallKind::packaged)
        return notAvailable(QStringLiteral("Updates come from your package manager"),
            QStringLiteral("Update Sorrelwick with your system's software updates."));
    if (!m_setup.configuration.hasFeed())
        return notAvailable(doesNotUpdate, QStringLiteral("It was built without an update feed."));
    if (m_installKind == InstallKind::notInstalled)
        return notAvailable(doesNotUpdate,
            QStringLiteral("It runs from %1. Install Sorrelwick to get updates.")
                .arg(FilePaths::abbreviatingWithTilde(m_setup.layout.executableFolder())));
    return std::nullopt;
}

void Updater::beginCycle(UpdateCheckKind kind)
{
    // Raised before any callback of the new cycle is made. Callbacks of the previous cycle carry
    // the old number and stay silent, although m_cycle is set again.
    ++m_cycleNumber;
    // A scheduled cycle starts unseen, so its failures up to an install answer reach the log and
    // the delegate but no dialog.
    m_cycle = std::make_unique<Cycle>(
        Cycle {.kind = kind, .shown = kind == UpdateCheckKind::userInitiated});
    Q_EMIT canCheckForUpdatesChanged();
    if (const auto unavailable = unavailability()) {
        fail(unavailable->code, unavailable->title, unavailable->line);
        return;
    }
    if (m_setup.delegate) {
        if (const auto veto = m_setup.delegate->mayPerform(kind)) {
            endCycle(
                UpdateError {UpdateError::Code::refused, QStringLiteral("Check refused"), *veto});
            return;
        }
    }
    if (m_cycle->shown)
        m_setup.driver.showChecking(cancelling());
    fetchFeed();
}

void Updater::endCycle(const std::optional<UpdateError> &error)
{
    // Moved out first, so m_cycle is already null when the signal and the delegate run:
    // canCheckForUpdates() is true again, and remaining whileCycle() callbacks do nothing. The
    // local keeps the archive file until this method returns, after the transfer writing into it
    // has been cancelled.
    const std::unique_ptr<Cycle> cycle = std::move(m_cycle);
    discard(cycle->transfer, this);
    discard(cycle->notes, this);
    if (error)
        log(*error);
    Q_EMIT canCheckForUpdatesChanged();
    // A manual check leaves m_due as it was; only a scheduled cycle moves it.
    if (cycle->kind == UpdateCheckKind::scheduled)
        scheduleAfter(error);
    if (m_setup.delegate)
        m_setup.delegate->didFinishCycle(cycle->kind, error);
    // The archive file goes with the cycle, whatever its outcome.
}

void Updater::fail(UpdateError::Code code, const QString &title, const QString &line)
{
    // The dialog comes before endCycle(), which takes m_cycle away. Callers must return after
    // fail() and not touch the cycle again.
    if (m_cycle->shown)
        m_setup.driver.showProblem(title, line);
    endCycle(UpdateError {code, title, line});
}

// The line has to be a whole sentence with its full stop, since another is appended: "The download
// has the wrong size. Nothing was changed."
void Updater::failUpdate(const QString &line)
{
    fail(UpdateError::Code::updateFailed, QStringLiteral("The update failed"),
        line + QStringLiteral(" Nothing was changed."));
}

std::function<void()> Updater::cancelling()
{
    return whileCycle([this] { endCycle(UpdateError {UpdateError::Code::cancelled, {}, {}}); });
}

void Updater::fetchFeed()
{
    // The maximum is only a limit here, as the length of the feed is not known beforehand. Without
    // a sink the body stays in memory for data().
    m_cycle->transfer
        = startTransfer(m_setup.configuration.feed(), UpdateFeed::maximumBytes, false, nullptr);
    connect(
        m_cycle->transfer, &UpdateTransfer::finished, this, whileCycle([this] { feedArrived(); }));
}

void Updater::feedArrived()
{
    const UpdateTransfer &transfer = *m_cycle->transfer;
    if (transfer.failure() != UpdateTransfer::Failure::none) {
        // Only a network failure has its reason shown, such as "The server answered 404 Not
        // Found." A refused, stalled or oversized feed gets the general text.
        const bool qtSaysWhy = transfer.failure() == UpdateTransfer::Failure::network;
        fail(UpdateError::Code::checkFailed, checkFailedTitle,
            qtSaysWhy ? sentence(transfer.reason()) : unreadableFeed);
        return;
    }
    // Parsed before discard(), because the data lives in the transfer's own buffer.
    const auto releases = UpdateFeed::parse(transfer.data(), m_setup.architecture);
    discard(m_cycle->transfer, this);
    if (!releases) {
        fail(UpdateError::Code::checkFailed, checkFailedTitle, unreadableFeed);
        return;
    }
    // A build installed earlier waits in "current" for a relaunch: the feed has to beat it, not
    // the running build, or the same build is offered and downloaded again.
    runOffMainThread(
        this, [layout = VersionLayout(m_setup.layout.dataFolder)] { return layout.currentBuild(); },
        whileCycle([this, releases = *releases](std::optional<qint64> installed) {
            // With build 100 running and build 120 installed earlier, 120 is the one to beat.
            // Where no installed build is found, the 0 leaves the running build to decide.
            offerNewest(releases, std::max(m_setup.configuration.build, installed.value_or(0)));
        }));
}

void Updater::offerNewest(const QList<UpdateRelease> &releases, qint64 installedBuild)
{
    // Only a scheduled check passes on the skipped build; a manual one passes none. The stored
    // value is tested first, so that a missing setting is not read as a build number.
    const bool passesSkipped = m_cycle->kind == UpdateCheckKind::scheduled
        && m_setup.defaults.hasStoredValue(Preferences::skippedUpdateBuild);
    const auto offer = UpdateFeed::offer(releases, installedBuild,
        passesSkipped ? std::optional(m_setup.defaults.integer(Preferences::skippedUpdateBuild))
                      : std::nullopt);
    if (!offer) {
        if (m_cycle->shown)
            m_setup.driver.showUpToDate(m_setup.configuration.version);
        endCycle(std::nullopt);
        return;
    }
    present(*offer);
}

void Updater::present(const UpdateRelease &release)
{
    m_setup.driver.showUpdateFound(
        release, whileCycle([this, release](UpdateAnswer choice) { answer(release, choice); }));
    // The driver may answer while showUpdateFound() still runs, which can end the cycle or start
    // the download. Both are therefore checked before notes are fetched.
    if (!release.notesLink.isEmpty() && m_cycle && !m_cycle->answered)
        fetchNotes(release.notesLink);
}

void Updater::fetchNotes(const QUrl &link)
{
    m_cycle->notes = startTransfer(link, UpdateFeed::maximumBytes, false, nullptr);
    // Notes have a transfer of their own beside the main one, and a failure there goes only to the
    // driver; it does not end the cycle.
    connect(m_cycle->notes, &UpdateTransfer::finished, this, whileCycle([this] {
        const UpdateTransfer &notes = *m_cycle->notes;
        if (notes.failure() == UpdateTransfer::Failure::none)
            m_setup.driver.showReleaseNotes(notes.data());
        else
            m_setup.driver.showReleaseNotesFailed(notes.reason());
        // The cycle may have ended during the driver call above, and endCycle() has then discarded
        // the notes already.
        if (m_cycle)
            discard(m_cycle->notes, this);
    }));
}

void Updater::answer(const UpdateRelease &release, UpdateAnswer choice)
{
    // Only the first answer counts, so a second one cannot start another download or end the cycle
    // midway.
    if (m_cycle->answered)
        return;
    m_cycle->answered = true;
    // Notes still on their way are stopped, so they cannot reach the driver after the answer.
    discard(m_cycle->notes, this);
    switch (choice) {
    case UpdateAnswer::skip:
        m_setup.defaults.setInteger(Preferences::skippedUpdateBuild, release.build);
        endCycle(std::nullopt);
        return;
    case UpdateAnswer::dismiss:
        // Nothing is stored, unlike for skip, so dismissing does not keep a later check from
        // presenting this release. Ending without an error makes a scheduled check wait its whole
        // interval.
        endCycle(std::nullopt);
        return;
    case UpdateAnswer::install:
        // Set before the next step, so that fail() shows its problem even when the cycle began as
        // a scheduled one.
        m_cycle->shown = true;
        if (release.isInformationOnly())
            openInfoLink(release.infoLink);
        else
            download(release);
        return;
    }
}

void Updater::openInfoLink(const QUrl &link)
{
    if (m_setup.opener.openUrl(link)) {
        endCycle(std::nullopt);
        return;
    }
    fail(UpdateError::Code::updateFailed, QStringLiteral("The release page did not open"),
        QStringLiteral("No application opens %1.").arg(link.toDisplayString()));
}

// The network manager is made on first use and shared by later transfers. Each transfer becomes a
// direct child of the updater, which is how the destructor finds those still left.
UpdateTransfer *Updater::startTransfer(const QUrl &url, qint64 maximum, bool exact, QIODevice *sink)
{
    if (!m_network)
        m_network = std::make_unique<QNetworkAccessManager>();
    return new UpdateTransfer(*m_network, url, {maximum, exact}, m_setup.stallTimeout, sink, this);
}
