#pragma once

#include "MenuBar/MenuBarPanelModel.h"
#include "MenuBar/MenuBarPanelPlacement.h"
#include "Platform/Interfaces/WindowActivation.h"
#include "Platform/Keyboard/Shortcut.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class ClickOutsideWatcher;
class Compositing;
class Defaults;
class DesktopSwitchWatcher;
class FileCheck;
class FloatingWindow;
class HistoryStore;
class MenuBarPanelWindow;
class NotificationCenter;
class PasteService;
class QKeyEvent;
class QQmlEngine;
class QQuickItem;
class QScreen;
class ThumbnailCache;
class SoftwareUpdates;

// The one owner of the tray panel: its model, its window (made on the first showing and kept),
// the placement under the tray icon, the height that follows the card, and, while the panel
// shows, the keys, the clicks elsewhere and the closing observers. It carries out what the model
// asks: copying a recent item, sending application commands, quitting.
//
// The panel takes the keyboard focus while it shows and remembers the window that was active;
// closing by a key and every action give that window the focus back first, so that a copied item
// pastes there at once and a history panel opened from here targets it. A click elsewhere or
// the focus moving away closes without that: the user chose another window.
//
// Bound to the main thread. Every callback holds the controller weakly.
class MenuBarPanelController final : public QObject {
    Q_OBJECT

public:
    // What the panel needs of the application besides the store, the paste service and the
    // update service.
    struct Services {
        Defaults &defaults;
        NotificationCenter &notifications;
        FileCheck &fileCheck;
        std::shared_ptr<ThumbnailCache> thumbnails;
        // The shortcut bound to open the history; nothing while none is bound.
        std::function<std::optional<Shortcut>()> boundShortcut;
        // Ends the application through its quit path, which lets pending database writes finish.
        std::function<void()> quit;
    };

    // The desktop the panel runs on; the live X11 one, or substitutes in tests.
    struct System {
        WindowActivation &activation;
        FloatingWindow &floating;
        ClickOutsideWatcher &clickOutside;
        DesktopSwitchWatcher &desktopSwitch;
        // Where the pointer is, for a tray that does not say where its icon is.
        std::function<QPoint()> pointer;
        // A monotonic clock, for the reopen guard.
        std::function<std::chrono::nanoseconds()> clock;
    };

    MenuBarPanelController(HistoryStore &history, PasteService &paste, SoftwareUpdates &updates,
        const Services &services, const System &system, QObject *parent = nullptr);
    ~MenuBarPanelController() override;

    MenuBarPanelModel &model() const { return *m_model; }
    // The engine of the panel's views; a test may give it a desktop appearance as a child before
    // the panel is made.
    QQmlEngine &engine() const { return *m_engine; }
    // Nothing until the first showing.
    MenuBarPanelWindow *panel() const { return m_panel.get(); }
    bool isVisible() const;

    // The tray icon's action: shows the panel against the icon (iconGeometry, empty where the
    // tray does not say; the pointer stands in) when it is closed, else closes it. An activation
    // right after a click elsewhere or a focus loss closed the panel is that same click on the
    // icon, and leaves it closed.
    void toggle(const QRect &iconGeometry);
    // Refreshes the model, places the panel against the icon, fades it in and starts watching.
    void show(const QRect &iconGeometry);
    // Closes the panel when it shows; nothing otherwise. The focus stays where it is.
    void close();

    // The caps of a shortcut, modifiers first ("⌃", "⌘", "V"); none for no shortcut.
    static QStringList keycaps(const std::optional<Shortcut> &shortcut);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Why the panel closed, which decides the focus and the reopen guard.
    enum class Closing { plain, givingFocusBack, byTheUser };

    void refreshModel();
    MenuBarPanelWindow &ensurePanel();
    void place(const QRect &iconGeometry);
    void followContentHeight();
    void takeFocusOnceExposed();
    void installMonitors();
    void removeMonitors();
    void watchScreen(QScreen *screen);
    // Whether it asked for the remembered window to get the focus back.
    bool closeFor(Closing closing);
    void run(const MenuBarPanelModel::Action &action);
    void carryOut(const MenuBarPanelModel::Action &action);
    // Runs then once the remembered window has the focus again, or after a short wait at most.
    void afterFocusReturns(std::function<void()> then, int triesLeft = 30);
    void updateCanCheck();
    // Keyboard, in MenuBarPanelController+Keyboard.cpp: true consumes the event.
    bool handle(const QKeyEvent &event);
    bool handleCommandKey(const QKeyEvent &event);

    PasteService &m_paste;
    SoftwareUpdates &m_updates;
    Services m_services;
    System m_system;
    std::unique_ptr<MenuBarPanelModel> m_model;
    std::unique_ptr<QQmlEngine> m_engine;
    // The kit's view of the desktop, made over the engine's appearance with the panel.
    std::unique_ptr<Compositing> m_compositing;
    std::unique_ptr<MenuBarPanelWindow> m_panel;
    QPointer<QQuickItem> m_content;
    std::optional<MenuBarPanelPlacement> m_placement;
    qreal m_contentHeight = 0;
    std::optional<WindowActivation::Handle> m_previousWindow;
    QList<QMetaObject::Connection> m_observers;
    bool m_monitorsInstalled = false;
    bool m_focusPending = false;
    bool m_wasActive = false;
    // When a click elsewhere or a focus loss last closed the panel, on the monotonic clock.
    std::optional<std::chrono::nanoseconds> m_closedByUserAt;
};
