#pragma once

#include <QObject>

// Reports when the desktop's active window becomes a window of another application, however
// that came about (a new window, Alt+Tab, a click): the way a panel learns that the user went
// on elsewhere by keyboard. Windows of this application (the panel itself, its menus) and no
// active window at all do not count. Main thread only.
class ActiveWindowWatcher : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Starts reporting; harmless while watching. False when the desktop cannot report it.
    virtual bool start() = 0;
    virtual void stop() = 0;
    virtual bool isWatching() const = 0;

Q_SIGNALS:
    void otherApplicationActivated();
};
