#pragma once

#include "Platform/Interfaces/GlobalShortcuts.h"
#include "Platform/X11/X11KeyGrabs.h"

#include <QAbstractNativeEventFilter>
#include <QHash>

#include <memory>

// Global shortcuts as passive key grabs on the root window of Qt's own X connection. The key
// presses arrive through Qt's native event filter, so handlers run on the main thread. Outside an
// X11 session (Wayland without XWayland, offscreen) nothing is grabbed and isAvailable() is false.
// Made after the QGuiApplication and destroyed before it, whose connection it uses.
class X11GlobalShortcuts final : public GlobalShortcuts, private QAbstractNativeEventFilter {
    Q_OBJECT

public:
    explicit X11GlobalShortcuts(GlobalShortcutBindings &bindings, QObject *parent = nullptr);
    ~X11GlobalShortcuts() override;

    bool isAvailable() const override;
    void onKeyDown(const ShortcutName &name, Handler handler) override;
    std::optional<Shortcut> shortcut(const ShortcutName &name) override;
    void setShortcut(const ShortcutName &name, const Shortcut &shortcut) override;
    void turnOff(const ShortcutName &name) override;
    void reset(const ShortcutName &name) override;
    void disable(const ShortcutName &name) override;
    void enable(const ShortcutName &name) override;
    bool isActive(const ShortcutName &name) const override;
    bool isTaken(const Shortcut &shortcut) override;

private:
    struct Entry {
        Handler handler;
        bool enabled = true;
        X11KeyGrabs::Grabs grabs;
    };

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
    bool handleKeyPress(const xcb_key_press_event_t *event);
    void handleKeyRelease(const xcb_key_release_event_t *event);
    void handleMappingChange(xcb_mapping_notify_event_t *event);

    Entry &declare(const ShortcutName &name);
    void rebind(const QString &name);
    void release(Entry &entry);
    void fire(const QString &name);

    GlobalShortcutBindings &m_bindings;
    std::unique_ptr<X11KeyGrabs> m_keyGrabs;
    QHash<QString, Entry> m_entries;
    // The key of the last combination that went down. The server repeats a held key as
    // release-and-press pairs with one timestamp (or, for clients that asked, as presses alone);
    // neither may fire the handler again.
    struct LastKey {
        xcb_keycode_t keycode;
        bool down;
        xcb_timestamp_t releasedAt;
    };
    std::optional<LastKey> m_lastKey;
};
