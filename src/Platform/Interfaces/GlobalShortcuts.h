#pragma once

#include "Platform/Keyboard/GlobalShortcutBindings.h"

#include <QObject>

#include <functional>
#include <optional>

// Named key combinations that reach the application whichever application is active.
//
// Every operation first declares the name, so a name's default is stored the first time any of
// them meets it. A name's combination is taken from the desktop only while the name has a
// handler and is enabled. Bindings live in GlobalShortcutBindings; a binding written there
// directly is followed as well.
class GlobalShortcuts : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<void()>;

    using QObject::QObject;

    // Whether this desktop lets the application take key combinations system-wide at all.
    virtual bool isAvailable() const = 0;

    // Runs handler on the main thread each time the name's combination goes down. One handler
    // per name; a later call replaces the earlier one.
    virtual void onKeyDown(const ShortcutName &name, Handler handler) = 0;

    // The name's combination; nothing when none is stored or the entry is unreadable.
    virtual std::optional<Shortcut> shortcut(const ShortcutName &name) = 0;
    virtual void setShortcut(const ShortcutName &name, const Shortcut &shortcut) = 0;
    // Leaves the name without a combination, also after a restart.
    virtual void turnOff(const ShortcutName &name) = 0;
    // Binds the name to its default again.
    virtual void reset(const ShortcutName &name) = 0;

    // Pauses the name: its combination is released to other applications until enable().
    // Not stored; a new process starts with every name enabled.
    virtual void disable(const ShortcutName &name) = 0;
    virtual void enable(const ShortcutName &name) = 0;

    // Whether the name's combination currently reaches its handler.
    virtual bool isActive(const ShortcutName &name) const = 0;

    // Whether another application holds the combination, so that no name could take it.
    // A combination one of our own names holds does not count as taken.
    virtual bool isTaken(const Shortcut &shortcut) = 0;

Q_SIGNALS:
    // The name's combination could not be taken because another application holds it.
    void shortcutTaken(const QString &name, const Shortcut &shortcut);
};
