/*
 * Decides when scheduled checks run. m_due holds the time of the next one; startSchedule() sets it
 * and scheduleAfter() moves it. wakeAt() arms one wake-up, which leads to scheduledCheckDue() and
 * from there to a new cycle or another wait. Switching automatic checks off cancels the wake-up
 * but keeps m_due, so switching them on again resumes the same schedule.
 */
#include "Updates/Platform/Updater.h"

#include "Platform/Process/Defaults.h"
#include "Support/Preferences.h"

#include <algorithm>
#include <climits>

namespace {

// The first check waits for the desktop to settle after login.
constexpr qint64 settleSeconds = 60;
// A refused or failed check is tried again sooner than the interval.
constexpr qint64 retrySeconds = 60 * 60;

} // namespace

void Updater::startSchedule()
{
    const qint64 interval = m_setup.configuration.checkInterval.count();
    QDateTime first = m_setup.timing.now().addSecs(std::min(settleSeconds, interval));
    // The later time wins. With an interval of 24 hours, a check 20 hours ago puts the next one 4
    // hours ahead, and one 30 hours ago leaves the settling time.
    if (const auto last = m_setup.defaults.date(Preferences::lastUpdateCheck))
        first = std::max(first, last->addSecs(interval));
    m_due = first;
    connect(&m_setup.defaults, &Defaults::changed, this, [this](const QString &key) {
        if (key == Preferences::automaticUpdateChecks)
            automaticChecksChanged();
    });
    automaticChecksChanged();
}

void Updater::automaticChecksChanged()
{
    // m_due must be set before this runs. A time that passed while checks were off becomes now.
    if (Preferences::automaticUpdateChecksOn(m_setup.defaults))
        wakeAt(std::max(*m_due, m_setup.timing.now()));
    else
        wakeAt(std::nullopt);
}

void Updater::wakeAt(std::optional<QDateTime> at)
{
    if (m_setup.timing.wakeAt) {
        m_setup.timing.wakeAt(at, [self = QPointer(this)] {
            if (self)
                self->scheduledCheckDue();
        });
        return;
    }
    m_wakeTimer.stop();
    if (!at)
        return;
    // A timer cannot wait longer than INT_MAX ms; it then wakes early and waits again.
    const qint64 wait = std::clamp<qint64>(m_setup.timing.now().msecsTo(*at), 0, INT_MAX);
    m_wakeTimer.start(static_cast<int>(wait));
}

void Updater::scheduledCheckDue()
{
    if (!Preferences::automaticUpdateChecksOn(m_setup.defaults))
        return;
    // An early wake-up, such as one from a wait cut to INT_MAX ms (nearly 25 days), only arms the
    // rest.
    if (m_setup.timing.now() < *m_due) {
        wakeAt(m_due);
        return;
    }
    // The running cycle is left alone, and the check moves on by the retry time.
    if (m_cycle) {
        scheduleAfter(UpdateError {UpdateError::Code::refused, {}, {}});
        return;
    }
    beginCycle(UpdateCheckKind::scheduled);
}

void Updater::scheduleAfter(const std::optional<UpdateError> &error)
{
    const qint64 interval = m_setup.configuration.checkInterval.count();
    // Success and cancelling wait the whole interval. Other errors wait an hour, or the interval
    // if that is shorter.
    const bool retry = error && error->code != UpdateError::Code::cancelled;
    m_due = m_setup.timing.now().addSecs(retry ? std::min(retrySeconds, interval) : interval);
    automaticChecksChanged();
}
