#pragma once

#include "Platform/Interfaces/ActiveWindowWatcher.h"
#include "Platform/X11/X11RootPropertyWatch.h"

// The active window from the root window's _NET_ACTIVE_WINDOW, watched for PropertyNotify on a
// connection of our own. At each change the property is read again; a window that is none of
// this application's windows counts as another application's. Without a window manager that
// keeps the property nothing is ever reported.
class X11ActiveWindowWatcher final : public ActiveWindowWatcher {
    Q_OBJECT

public:
    explicit X11ActiveWindowWatcher(QObject *parent = nullptr);
    ~X11ActiveWindowWatcher() override;

    bool start() override;
    void stop() override;
    bool isWatching() const override { return m_activeWindow.isOpen(); }

private:
    void readEvents();

    X11RootPropertyWatch m_activeWindow;
};
