/*
 * Passes requests down to the updater and turns its callbacks and signals into stored state,
 * announced only when it changes. A user's check raises the checking flag in checkForUpdates();
 * didFinishCycle() lowers it, after recording the time if the feed was asked. Scheduled checks can
 * be refused through mayPerform().
 */
#include "Updates/UpdateService.h"

#include "Platform/Process/Defaults.h"
#include "Platform/Support/Logging.h"
#include "Support/Preferences.h"

namespace {

const QString vetoLine
    = QStringLiteral("Skipped a scheduled update check while the history was open.");

// Cycles that never asked the feed: the service's own veto, and a copy that does not update
// itself.
bool checkedTheFeed(const std::optional<UpdateError> &error)
{
    // Any other error still counts as a check, so the last check's time moves on after a failed
    // one too.
    return !error
        || (error->code != UpdateError::Code::refused
            && error->code != UpdateError::Code::notAvailable);
}

} // namespace

UpdateService::UpdateService(Updater::Setup setup, QObject *parent)
    : SoftwareUpdates(parent)
    , m_defaults(setup.defaults)
    , m_version(setup.configuration.version)
    , m_build(setup.configuration.build)
    , m_lastCheck(m_defaults.date(Preferences::lastUpdateCheck))
{
    // Set before the move, which hands the whole setup to the updater.
    setup.delegate = this;
    m_updater = std::make_unique<Updater>(std::move(setup));
    connect(m_updater.get(), &Updater::canCheckForUpdatesChanged, this,
        &UpdateService::followUpdaterReadiness);
    connect(m_updater.get(), &Updater::relaunchRequested, this, &UpdateService::relaunchRequested);
    // The signal tells only of later changes, so the readiness at construction is read once here.
    followUpdaterReadiness();
}

UpdateService::~UpdateService() = default;

void UpdateService::start()
{
    if (const std::optional<QString> problem = m_updater->start())
        qCWarning(lcUpdates, "Updater failed to start: %s", qPrintable(*problem));
}

void UpdateService::checkForUpdates()
{
    if (m_isChecking || !m_updaterIsReady)
        return;
    // Raised before the call, so that a cycle ending within it would still leave the flag lowered.
    setIsChecking(true);
    // The window the check shows raises itself and asks for focus.
    m_updater->checkForUpdates();
}

QString UpdateService::currentVersion() const
{
    return m_version.isEmpty() ? QStringLiteral("unknown") : m_version;
}

QString UpdateService::currentBuild() const
{
    return m_build > 0 ? QString::number(m_build) : QStringLiteral("unknown");
}

QString UpdateService::unavailableReason() const
{
    return m_updater->unavailableReason();
}

void UpdateService::setIsPanelOpen(std::function<bool()> isPanelOpen)
{
    m_isPanelOpen = std::move(isPanelOpen);
}

std::optional<QString> UpdateService::mayPerform(UpdateCheckKind kind)
{
    // The panel is asked about scheduled checks only; a check of the user's goes ahead even while
    // it is open.
    if (kind == UpdateCheckKind::scheduled && m_isPanelOpen())
        return vetoLine;
    return std::nullopt;
}

void UpdateService::didFinishCycle(UpdateCheckKind, const std::optional<UpdateError> &error)
{
    if (checkedTheFeed(error)) {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        m_defaults.setDate(Preferences::lastUpdateCheck, now);
        setLastCheck(now);
    }
    // Done whatever the error, or checkForUpdates() would turn away every later request. After a
    // scheduled cycle the flag is normally down already and nothing is emitted.
    setIsChecking(false);
}

void UpdateService::setIsChecking(bool isChecking)
{
    if (m_isChecking == isChecking)
        return;
    m_isChecking = isChecking;
    Q_EMIT isCheckingChanged();
    Q_EMIT changed();
}

void UpdateService::setLastCheck(const QDateTime &lastCheck)
{
    if (m_lastCheck == lastCheck)
        return;
    m_lastCheck = lastCheck;
    Q_EMIT lastCheckChanged();
    Q_EMIT changed();
}

void UpdateService::followUpdaterReadiness()
{
    const bool ready = m_updater->canCheckForUpdates();
    if (m_updaterIsReady == ready)
        return;
    m_updaterIsReady = ready;
    Q_EMIT updaterIsReadyChanged();
    Q_EMIT changed();
}
