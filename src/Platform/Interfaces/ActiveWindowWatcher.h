#pragma once

#include "Platform/Interfaces/DesktopWatcher.h"

// Reports when the desktop's active window becomes a window of another application, however
// that came about (a new window, Alt+Tab, a click): the way a panel learns that the user went
// on elsewhere by keyboard. Windows of this application (the panel itself, its menus) and no
// active window at all do not count. Main thread only.
class ActiveWindowWatcher : public DesktopWatcher {
    Q_OBJECT

public:
    using DesktopWatcher::DesktopWatcher;

Q_SIGNALS:
    void otherApplicationActivated();
};
