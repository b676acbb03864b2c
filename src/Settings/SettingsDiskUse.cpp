/*
 * Each history revision leads to run, which measures at once or hands the schedule a wait that
 * ends in measure. Two sets of numbers sort out overlaps: one among the waits, the other among the
 * measurements, which run asynchronously and may finish out of order.
 */
#include "Settings/SettingsDiskUse.h"

#include "Platform/Support/Async.h"
#include "Services/HistoryStore.h"
#include "Settings/SettingsLogging.h"
#include "Settings/SettingsModel.h"

#include <QPointer>
#include <QTimer>

SettingsDiskUse::SettingsDiskUse(SettingsModel &model, Schedule schedule, QObject *parent)
    : QObject(parent)
    , m_model(model)
    , m_schedule(std::move(schedule))
{
}

SettingsDiskUse::Schedule SettingsDiskUse::timerSchedule(QObject *context)
{
    return [context](std::chrono::milliseconds delay, std::function<void()> run) {
        QTimer::singleShot(delay, Qt::PreciseTimer, context, std::move(run));
    };
}

void SettingsDiskUse::start()
{
    if (m_started)
        return;
    m_started = true;
    connect(&m_model.history(), &HistoryStore::revisionChanged, this, &SettingsDiskUse::run);
    run();
}

void SettingsDiskUse::run()
{
    // Counted before the branch, so an immediate measurement also outdates a wait that is still
    // pending.
    const quint64 turn = ++m_runs;
    if (!m_model.diskUse()) {
        measure();
        return;
    }
    m_schedule(quietTime, [self = QPointer(this), turn] {
        if (self && self->m_runs == turn)
            self->measure();
    });
}

void SettingsDiskUse::measure()
{
    const quint64 number = ++m_measurementsStarted;
    Async::onMainThread(
        [self = QPointer(this), number]() -> QCoro::Task<> {
            const std::optional<qint64> bytes = co_await self->m_model.services().diskUse();
            // The object may have gone during the await, so self is tested before its members. If
            // measurement 2 finishes before 1, m_lastStored is 2 and 1 is dropped, as 1 < 2.
            if (!self || number < self->m_lastStored)
                co_return;
            self->m_lastStored = number;
            self->m_model.setDiskUse(bytes);
        },
        lcSettings());
}
