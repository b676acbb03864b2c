#pragma once

#include <QObject>

#include <chrono>
#include <functional>

class SettingsModel;

// Keeps the Settings model's disk-use figure current while the window exists: a measurement
// at once while the model has no figure, and after a change of the history one measurement
// 600 ms after the last of a burst of changes, the old figure shown meanwhile. A measurement
// that ends after a later one has stored its figure is dropped, so an old figure never replaces
// a newer one. Main thread only.
class SettingsDiskUse final : public QObject {
    Q_OBJECT

public:
    // Runs run once delay has passed on a monotonic clock (QTimer in the application; tests run
    // it by hand). A later schedule does not cancel an earlier one: the waits know their turn.
    using Schedule
        = std::function<void(std::chrono::milliseconds delay, std::function<void()> run)>;

    static constexpr std::chrono::milliseconds quietTime {600};

    SettingsDiskUse(SettingsModel &model, Schedule schedule, QObject *parent = nullptr);

    // A QTimer single shot bound to context.
    static Schedule timerSchedule(QObject *context);

    // Starts the first run; later runs follow the history's revision.
    void start();

private:
    void run();
    void measure();

    SettingsModel &m_model;
    Schedule m_schedule;
    // Raised by every run: a wait whose run is no longer the latest does nothing.
    quint64 m_runs = 0;
    // Numbers the measurements; the figure of one started before the last stored is dropped.
    quint64 m_measurementsStarted = 0;
    quint64 m_lastStored = 0;
    bool m_started = false;
};
