#pragma once

#include "MenuBar/MenuBarPanelController.h"
#include "Platform/Interfaces/DesktopSwitchWatcher.h"
#include "TestSupport/FakePanelSystem.h"

#include <QPoint>

#include <chrono>

// Desktop switches as a test makes them; starting and stopping are noted in calls.
class FakeDesktopSwitchWatcher final : public DesktopSwitchWatcher {
    Q_OBJECT

public:
    explicit FakeDesktopSwitchWatcher(QStringList &calls)
        : m_calls(calls)
    {
    }
    bool start() override
    {
        m_calls << QStringLiteral("watchDesktops");
        m_watching = true;
        return true;
    }
    void stop() override
    {
        if (m_watching)
            m_calls << QStringLiteral("stopWatchingDesktops");
        m_watching = false;
    }
    bool isWatching() const override { return m_watching; }
    // The user switches to another desktop.
    void switchDesktop() { Q_EMIT switched(); }

private:
    QStringList &m_calls;
    bool m_watching = false;
};

// The desktop of the tray panel as a test sets and reads it: the floating panel's desktop with
// its one call log, desktop switches, the pointer and the monotonic time.
class FakeMenuBarSystem final {
public:
    FakePanelSystem panel;
    FakeDesktopSwitchWatcher desktopSwitch {panel.calls};
    QPoint pointer;
    std::chrono::nanoseconds now {0};

    MenuBarPanelController::System system()
    {
        return {panel.activation, panel.floating, panel.clickOutside, desktopSwitch,
            [this] { return pointer; }, [this] { return now; }};
    }
};
