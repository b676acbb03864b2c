#pragma once

#include "Platform/Freedesktop/DesktopEntries.h"
#include "Platform/Interfaces/Workspace.h"

#include <QFuture>
#include <QHash>

#include <memory>

// The desktop as an EWMH window manager describes it on the X display named by DISPLAY, over a
// connection of its own. Without a window manager no window counts as active. The installed
// desktop entries are read once, in the background from construction on; an application
// installed later is named by its window class.
class X11Workspace final : public Workspace {
public:
    X11Workspace();
    ~X11Workspace() override;
    X11Workspace(const X11Workspace &) = delete;
    X11Workspace &operator=(const X11Workspace &) = delete;

    std::optional<RunningApplication> frontmostApplication() const override;

    // The window the window manager names active: whether there is one, and its application
    // (none when it is one of this application's own).
    struct ActiveWindow {
        bool exists = false;
        std::optional<RunningApplication> application;
    };
    ActiveWindow activeWindow() const;

    // An application as a window names it, by its desktop id or its window class, with the
    // name its desktop entry shows.
    RunningApplication application(
        const std::optional<QString> &desktopId, const std::optional<QString> &windowClass) const;

private:
    struct Connection;

    // The name in the desktop entry of a window's application, looked for once per desktop id
    // and window class.
    std::optional<QString> desktopName(
        const std::optional<QString> &desktopId, const std::optional<QString> &windowClass) const;

    std::unique_ptr<Connection> m_connection;
    QFuture<DesktopEntries> m_entries;
    // Desktop entries are looked for once per application: the frontmost application is asked
    // for on the main thread at every copy.
    mutable QHash<QString, std::optional<QString>> m_desktopNames;
};
