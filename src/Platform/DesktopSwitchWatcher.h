#pragma once

#include <QObject>

// Reports the user switching to another virtual desktop (workspace), which takes a drop-down
// panel's context away. Main thread only.
class DesktopSwitchWatcher : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Starts reporting; harmless while watching. False when the desktop cannot report switches.
    virtual bool start() = 0;
    virtual void stop() = 0;
    virtual bool isWatching() const = 0;

Q_SIGNALS:
    // The current desktop changed.
    void switched();
};
