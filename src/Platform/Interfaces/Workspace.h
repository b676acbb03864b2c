#pragma once

#include <QString>

#include <optional>

// An application with a window on the desktop, as far as its window tells.
struct RunningApplication {
    std::optional<QString> identifier; // its desktop entry's id, else its window class
    std::optional<QString> name; // the name its desktop entry shows, else its window class

    friend bool operator==(const RunningApplication &, const RunningApplication &) = default;
};

// The user's desktop, seen from this application.
class Workspace {
public:
    virtual ~Workspace() = default;

    // The application whose window is active; none when no window is active or when the
    // active window is one of this application's own.
    virtual std::optional<RunningApplication> frontmostApplication() const = 0;
};
