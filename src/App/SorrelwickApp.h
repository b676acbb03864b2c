#pragma once

#include "Platform/Freedesktop/NotificationCenter.h"
#include "Platform/Keyboard/GlobalShortcutBindings.h"
#include "Platform/Portal/PortalGlobalShortcuts.h"
#include "Platform/Portal/PortalPasteKeystroke.h"
#include "Platform/Process/Defaults.h"
#include "Platform/Session/KWinActiveWindow.h"
#include "Platform/Session/SessionPasteKeystroke.h"
#include "Platform/Session/SessionPasteboard.h"
#include "Platform/Session/SessionWindowActivation.h"
#include "Platform/Session/SessionWorkspace.h"
#include "Platform/Wayland/WaylandPasteKeystroke.h"
#include "Platform/X11/X11ActiveWindowWatcher.h"
#include "Platform/X11/X11ClickOutsideWatcher.h"
#include "Platform/X11/X11DesktopSwitchWatcher.h"
#include "Platform/X11/X11FloatingWindow.h"
#include "Platform/X11/X11GlobalShortcuts.h"
#include "Platform/X11/X11PasteKeystroke.h"
#include "Services/ClipDatabase.h"

#include <QObject>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

class AppDelegate;

// The running application: the live desktop services (user defaults, notification centre,
// global shortcuts, clipboard, frontmost window, paste keystroke, window activation, floating
// panels, clicks elsewhere), the history database and the AppDelegate that
// owns everything else. Made once, after the QApplication; the history database lives in
// QStandardPaths' data folder and the defaults in its config folder.
class SorrelwickApp final : public QObject {
    Q_OBJECT

public:
    // opening, when given, is the history database's opening started ahead; else launch() starts
    // it.
    explicit SorrelwickApp(
        std::optional<ClipDatabase::Opening> opening = std::nullopt, QObject *parent = nullptr);
    ~SorrelwickApp() override;

    // Opens the history database without blocking the main thread, then makes the delegate, runs
    // its launch sequence and hands it the URLs the process was started with. Emits launched().
    QCoro::Task<> launch(QStringList urls);

    // URLs a later process handed over; kept until the delegate exists.
    void open(const QStringList &urls);

    // Nothing until launched.
    AppDelegate *delegate() const { return m_delegate.get(); }

    // For the end of the process, after the event loop: waits for a launch in progress, stops
    // recording and lets the database queue finish what is pending, running the event loop for at
    // most bound. Whether everything finished in time; when it did not, work is still running
    // and destroying this object would wait for it.
    bool finish(std::chrono::milliseconds bound);

Q_SIGNALS:
    void launched();
    // The user chose to start the installed update now: the process ends and starts it.
    void relaunchRequested();

private:
    QCoro::Task<> settle();
    // The window a paste keystroke goes to, as the X11 and the Wayland keystroke ask it.
    PasteKeystroke::Target pasteTarget();
    std::unique_ptr<PortalPasteKeystroke> makePortalKeystroke();
    // The shortcut bound through the desktop's portal, following the user's setting.
    void bindShortcutAtTheDesktop();
    static std::unique_ptr<KWinActiveWindow> makeKWinActiveWindow();
    // Tells the delegate whether the focused native application can be told, as the
    // compositor's and KWin's answers come.
    void followFocusedApplication();

    Defaults m_defaults;
    NotificationCenter m_notifications;
    GlobalShortcutBindings m_shortcutBindings;
    X11GlobalShortcuts m_shortcuts;
    // Only in a Wayland session, where the X11 grab sees the keys of X11 windows only.
    std::unique_ptr<PortalGlobalShortcuts> m_shortcutPortal;
    SessionPasteboard m_pasteboard;
    // Only in a Wayland session: KWin's report of its active window, where the compositor names
    // no native window otherwise.
    std::unique_ptr<KWinActiveWindow> m_kwinActiveWindow;
    SessionWorkspace m_workspace;
    SessionWindowActivation m_activation;
    X11PasteKeystroke m_x11Keystroke;
    WaylandPasteKeystroke m_waylandKeystroke;
    // Only in a Wayland session: the desktop portal's keyboard, for native windows where the
    // compositor offers no virtual keyboard.
    std::unique_ptr<PortalPasteKeystroke> m_portalKeystroke;
    SessionPasteKeystroke m_keystroke;
    X11FloatingWindow m_floating;
    X11ClickOutsideWatcher m_clickOutside;
    X11ActiveWindowWatcher m_activeWindow;
    X11ClickOutsideWatcher m_menuBarClickOutside {{1, 2, 3}};
    X11DesktopSwitchWatcher m_desktopSwitch;
    std::optional<ClipDatabase::Opening> m_opening;
    std::shared_ptr<ClipDatabase> m_database;
    std::unique_ptr<AppDelegate> m_delegate;
    QStringList m_pendingUrls;
    bool m_isLaunched = false;
    bool m_isFinishing = false;
    bool m_saidFocusUnknown = false;
};
