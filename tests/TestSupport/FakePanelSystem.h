#pragma once

#include "Panel/HistoryPanelController.h"
#include "Platform/Interfaces/ActiveWindowWatcher.h"
#include "Platform/Interfaces/ClickOutsideWatcher.h"
#include "Platform/Interfaces/FloatingWindow.h"
#include "Platform/Interfaces/WindowActivation.h"
#include "TestSupport/RecordingDesktopOpener.h"

#include <QSet>
#include <QStringList>

#include <chrono>

// Clicks elsewhere as a test makes them; starting and stopping are noted in calls.
class FakeClickOutsideWatcher final : public ClickOutsideWatcher {
    Q_OBJECT

public:
    explicit FakeClickOutsideWatcher(QStringList &calls)
        : m_calls(calls)
    {
    }
    bool start() override
    {
        m_calls << QStringLiteral("watch");
        m_watching = true;
        return true;
    }
    void stop() override
    {
        if (m_watching)
            m_calls << QStringLiteral("stopWatching");
        m_watching = false;
    }
    bool isWatching() const override { return m_watching; }
    // A click somewhere else, as the desktop reports it.
    void click() { Q_EMIT clickedOutside(); }

private:
    QStringList &m_calls;
    bool m_watching = false;
};

// Another application's window becoming active as a test makes it.
class FakeActiveWindowWatcher final : public ActiveWindowWatcher {
    Q_OBJECT

public:
    bool start() override
    {
        m_watching = true;
        return true;
    }
    void stop() override { m_watching = false; }
    bool isWatching() const override { return m_watching; }
    void activateOther() { Q_EMIT otherApplicationActivated(); }

private:
    bool m_watching = false;
};

// The desktop of a floating panel as a test sets and reads it: which window is active and which
// are gone, whether synthetic input is trusted, the monotonic time, what was opened, and one log
// of the calls the panel made, in order ("activeWindow", "prepareToShow", "takeFocus",
// "holdKeyboard", "releaseKeyboard", "activate 7", "watch", "stopWatching", "promptForTrust").
class FakePanelSystem final {
public:
    class Activation final : public WindowActivation {
    public:
        explicit Activation(FakePanelSystem &system)
            : m_system(system)
        {
        }
        std::optional<Handle> activeWindow() const override
        {
            m_system.calls << QStringLiteral("activeWindow");
            return m_system.active;
        }
        bool isActive(Handle window) const override { return m_system.active == window; }
        bool activate(Handle window) override
        {
            m_system.calls << QStringLiteral("activate %1").arg(window.window);
            if (m_system.closed.contains(window.window))
                return false;
            m_system.active = window;
            return true;
        }

    private:
        FakePanelSystem &m_system;
    };

    class Floating final : public FloatingWindow {
    public:
        explicit Floating(FakePanelSystem &system)
            : m_system(system)
        {
        }
        void prepareToShow(QWindow &) override { m_system.note(QStringLiteral("prepareToShow")); }
        void takeFocus(QWindow &) override { m_system.note(QStringLiteral("takeFocus")); }
        void holdKeyboard(QWindow &) override { m_system.note(QStringLiteral("holdKeyboard")); }
        void releaseKeyboard() override { m_system.note(QStringLiteral("releaseKeyboard")); }

    private:
        FakePanelSystem &m_system;
    };

    // The window that is active; nothing for none.
    std::optional<WindowActivation::Handle> active;
    // Windows that were closed: activating them fails.
    QSet<uint32_t> closed;
    bool trusted = false;
    // Whether the paste keystroke reaches a window the panel opened over.
    std::function<bool(const std::optional<WindowActivation::Handle> &target)> reaches
        = [](const std::optional<WindowActivation::Handle> &) { return true; };
    mutable QStringList calls;
    // Run at each call of the floating window, to look at the state the panel is in then.
    std::function<void(const QString &call)> onFloatingCall;
    // The application the fake desktop names as having the keyboard.
    std::optional<QString> frontmost;

    Activation activation {*this};
    Floating floating {*this};
    FakeClickOutsideWatcher clickOutside {calls};
    FakeActiveWindowWatcher activeWindow;
    RecordingDesktopOpener opener;

    HistoryPanelController::System system()
    {
        return {activation, floating, clickOutside, activeWindow, [this] { return trusted; },
            [this] {
                calls << QStringLiteral("promptForTrust");
                return trusted;
            },
            opener,
            [this](
                const std::optional<WindowActivation::Handle> &target) { return reaches(target); },
            [this] { return frontmost; }};
    }

private:
    void note(const QString &call)
    {
        calls << call;
        if (onFloatingCall)
            onFloatingCall(call);
    }
};
