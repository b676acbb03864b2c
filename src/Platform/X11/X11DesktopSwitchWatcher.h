#pragma once

#include "Platform/Interfaces/DesktopSwitchWatcher.h"
#include "Platform/X11/X11RootPropertyWatch.h"

// Desktop switches from the EWMH _NET_CURRENT_DESKTOP property of the root window, followed
// through PropertyNotify events on a connection of our own that exists only while watching. A
// window manager that writes the same desktop again reports no switch.
class X11DesktopSwitchWatcher final : public DesktopSwitchWatcher {
    Q_OBJECT

public:
    explicit X11DesktopSwitchWatcher(QObject *parent = nullptr);
    ~X11DesktopSwitchWatcher() override;

    bool start() override;
    void stop() override;
    bool isWatching() const override { return m_currentDesktop.isOpen(); }

private:
    void readEvents();
    // The current desktop's number; -1 when the window manager publishes none.
    int64_t currentDesktop() const;

    X11RootPropertyWatch m_currentDesktop;
    int64_t m_desktop = -1;
};
