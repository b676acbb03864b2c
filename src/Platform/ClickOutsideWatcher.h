#pragma once

#include <QObject>

// Reports mouse clicks that land outside every window of this application, wherever they go:
// the one way a panel learns that the user went on elsewhere (losing the focus is not one:
// switching windows by keyboard must not close a panel). Main thread only.
class ClickOutsideWatcher : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Starts reporting; harmless while watching. False when the desktop cannot report clicks.
    virtual bool start() = 0;
    virtual void stop() = 0;
    virtual bool isWatching() const = 0;

Q_SIGNALS:
    // A watched mouse button went down over a window that is not one of ours.
    void clickedOutside();
};
