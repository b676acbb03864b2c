#pragma once

#include "Platform/Interfaces/DesktopWatcher.h"

// Reports mouse clicks that land outside every window of this application, wherever they go:
// how a panel learns that the user clicked elsewhere. Losing the focus is not reported: the tray
// panel stays while the user switches windows by keyboard (the history panel also watches the
// active window, ActiveWindowWatcher). Main thread only.
class ClickOutsideWatcher : public DesktopWatcher {
    Q_OBJECT

public:
    using DesktopWatcher::DesktopWatcher;

Q_SIGNALS:
    // A watched mouse button went down over a window that is not one of ours.
    void clickedOutside();
};
