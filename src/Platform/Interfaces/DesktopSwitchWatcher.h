#pragma once

#include "Platform/Interfaces/DesktopWatcher.h"

// Reports the user switching to another virtual desktop (workspace), which takes a drop-down
// panel's context away. Main thread only.
class DesktopSwitchWatcher : public DesktopWatcher {
    Q_OBJECT

public:
    using DesktopWatcher::DesktopWatcher;

Q_SIGNALS:
    // The current desktop changed.
    void switched();
};
