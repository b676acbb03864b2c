#pragma once

#include "App/AppUpdates.h"
#include "Platform/Freedesktop/FreedesktopOpener.h"
#include "Platform/Session/SessionCapabilities.h"
#include "Services/ClipboardMonitor.h"
#include "Services/FileCheck.h"
#include "Services/HistoryStore.h"
#include "Support/AppCommand.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>

class ActiveWindowWatcher;
class ClickOutsideWatcher;
class ClipDatabase;
class Defaults;
class DesktopSwitchWatcher;
class FloatingWindow;
class GlobalShortcuts;
class HistoryPanelController;
class MenuBarPanelController;
class NotificationCenter;
class Pasteboard;
class PasteKeystroke;
class PortalPasteKeystroke;
class PasteService;
class PortalGlobalShortcuts;
class SettingsWindowController;
class SetupGuideController;
class StatusItem;
class ThumbnailCache;
class WindowActivation;
class Workspace;

// The composition root: owns the history store, the clipboard monitor and the tray icon for the
// life of the process, starts them in order and carries out what the command bus, the recording
// switch, the global shortcut and the application's URLs ask for.
//
// Bound to the main thread. Callbacks that reach back into the delegate hold it weakly (the
// notification observers end with it). It must outlive its start-up job, whose first step waits
// on the database queue: whoever ends the process lets the queue finish first (prepareToQuit).
class AppDelegate final : public QObject {
    Q_OBJECT

public:
    // The desktop the delegate runs on; the live X11 one, or substitutes in tests.
    struct Platform {
        Defaults &defaults;
        NotificationCenter &notifications;
        GlobalShortcuts &shortcuts;
        Pasteboard &pasteboard;
        const Workspace &workspace;
        PasteKeystroke &keystroke;
        WindowActivation &activation;
        FloatingWindow &floating;
        ClickOutsideWatcher &clickOutside;
        ActiveWindowWatcher &activeWindow;
        // The tray panel's own: it closes on any button, the history panel on two.
        ClickOutsideWatcher &menuBarClickOutside;
        DesktopSwitchWatcher &desktopSwitch;
        // Whether the compositor's data-control protocol serves the clipboard (a Wayland
        // session's pasteboard); the texts about copies follow it.
        bool dataControl = false;
        // Whether the compositor's virtual keyboard, on the same connection, types the paste key
        // into native windows; the texts about pasting follow it.
        bool virtualKeyboard = false;
        // The shortcut bound through the desktop's portal, in a Wayland session; none elsewhere.
        // The X11 key grab stays beside it for X11 windows.
        PortalGlobalShortcuts *shortcutPortal = nullptr;
        // The desktop portal's keyboard for native windows, in a Wayland session; none elsewhere.
        PortalPasteKeystroke *pastePortal = nullptr;
        // Whether the compositor hands every native copy to XWayland as it is made; the texts
        // about copies follow it where there is no data control.
        bool nativeCopiesAtOnce = false;
    };

    // The history database is opened before the delegate (opening must not block the main
    // thread, and the store cannot exist without it).
    AppDelegate(std::shared_ptr<ClipDatabase> database, const Platform &platform,
        QObject *parent = nullptr);
    ~AppDelegate() override;

    HistoryStore &history() { return m_history; }
    // The compositor's clipboard stopped serving us (or started): the texts about copies and
    // pasting follow.
    void setDataControl(bool dataControl);
    // Whether the focused native application can be told came to be known, or changed: the texts
    // about sources and terminals follow.
    void setKnowsFocusedApplication(bool knows);
    ClipboardMonitor &monitor() { return m_monitor; }
    // Made on first use.
    PasteService &paste();
    HistoryPanelController &panelController();
    SettingsWindowController &settingsWindow();
    MenuBarPanelController &menuBarPanel();
    SoftwareUpdates &updateService() { return m_updates.service(); }

    // The launch sequence; returns once the start-up job has begun, which ends with
    // startUpFinished().
    void applicationDidFinishLaunching();
    // The application's own URLs, each in the order given; any other URL is skipped.
    void open(const QStringList &urls);
    void perform(AppCommand command);
    // Starts or stops the clipboard monitor from the "recordingEnabled" default.
    void startMonitoringIfEnabled();
    // The tray icon's action.
    void toggleMenuBarPanel();

    // Stops recording for good and waits until the database queue has run every operation that
    // joined it so far. Never throws.
    QCoro::Task<> prepareToQuit();

Q_SIGNALS:
    void startUpFinished();
    // The user chose to start an installed update now.
    void relaunchRequested();

private:
    void toggleHistoryPanel();
    bool isHistoryPanelOpen() const;
    void observeNotifications();
    void observeShortcutPortal();
    void observePastePortal();
    QCoro::Task<> runStartUpJob();

    // Declared in the order they are made.
    std::unique_ptr<StatusItem> m_statusItem;
    std::shared_ptr<ClipDatabase> m_database;
    Defaults &m_defaults;
    NotificationCenter &m_notifications;
    GlobalShortcuts &m_shortcuts;
    const Workspace &m_workspace;
    PasteKeystroke &m_keystroke;
    WindowActivation &m_activation;
    FloatingWindow &m_floating;
    ClickOutsideWatcher &m_clickOutside;
    ActiveWindowWatcher &m_activeWindow;
    ClickOutsideWatcher &m_menuBarClickOutside;
    DesktopSwitchWatcher &m_desktopSwitch;
    // What the session lets the application do, as the windows built from now on say it.
    SessionCapabilities m_session;
    PortalGlobalShortcuts *m_shortcutPortal;
    PortalPasteKeystroke *m_pastePortal;
    HistoryStore m_history;
    ClipboardMonitor m_monitor;
    // Shared by every view that asks whether copied files still exist, and by every picture of
    // an image item.
    FileCheck m_fileCheck;
    std::shared_ptr<ThumbnailCache> m_thumbnails;
    // Links, files and folders for the panel and the update windows.
    FreedesktopOpener m_opener;
    std::unique_ptr<PasteService> m_paste;
    std::unique_ptr<HistoryPanelController> m_panelController;
    std::unique_ptr<MenuBarPanelController> m_menuBarPanel;
    AppUpdates m_updates;
    // Image files older than this were left by an earlier run.
    QDateTime m_startedAt;
    std::unique_ptr<SettingsWindowController> m_settingsWindow;
    std::unique_ptr<SetupGuideController> m_setupGuide;
    bool m_isQuitting = false;
};
