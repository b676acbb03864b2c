#pragma once

#include <QObject>

// Something of the desktop that a panel watches while it shows and that reports by its own
// signals. Main thread only.
class DesktopWatcher : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Starts reporting; harmless while watching. False when the desktop cannot report it.
    virtual bool start() = 0;
    virtual void stop() = 0;
    virtual bool isWatching() const = 0;
};
