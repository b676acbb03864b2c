#pragma once

#include "Platform/Session/DesktopSession.h"

#include <QMetaType>
#include <QString>

// What the running desktop session lets the application do beyond what its kind of display
// says: in a Wayland session the compositor's clipboard protocol and the desktop's portals
// reach native windows, which XWayland does not.
struct SessionCapabilities {
    DesktopSession desktop = DesktopSession::x11;
    // The compositor's data-control protocol serves the clipboard, so copies made in native
    // Wayland applications are read and written directly. Only meaningful in a Wayland session.
    bool dataControl = false;
    // The desktop's GlobalShortcuts portal has bound the shortcut for every window.
    bool shortcutPortal = false;
    // The trigger the portal reports for it, in the desktop's words; empty when it gave none.
    QString shortcutTrigger {};
    // Whether the portal can open the desktop's own dialog to change the binding.
    bool canConfigureShortcut = false;
    // The compositor's virtual keyboard types the paste key into native Wayland windows.
    bool virtualKeyboard = false;
    // The desktop portal's keyboard (RemoteDesktop), granted by the user, does so.
    bool portalKeyboard = false;
    // That portal is there but the user has not granted its keyboard (yet): pasting waits for
    // the grant rather than going on without it.
    bool portalKeyboardAwaitsGrant = false;
    // Without data control: the compositor hands every copy made in a native Wayland application
    // to XWayland as it is made, without the application it came from (mutter does). Others hand
    // over only the last one, when an X11 window next takes the focus.
    bool nativeCopiesAtOnce = false;
    // Which native Wayland application has the focus can be told (the compositor's
    // foreign-toplevel management, or KWin's report of its active window): a native copy then
    // keeps the application it came from, and a native terminal gets the key it pastes with.
    // False once neither tells; true until then, and wherever X11 names the window.
    bool knowsFocusedApplication = true;

    bool isWayland() const { return desktop == DesktopSession::xwayland; }
    // Whether the desktop, not an X11 grab, brings the shortcut's keys from every window.
    bool shortcutThroughPortal() const { return desktop != DesktopSession::x11 && shortcutPortal; }
    // Whether the shortcut reaches the application whatever window has the keyboard.
    bool shortcutWorksEverywhere() const
    {
        return desktop == DesktopSession::x11 || shortcutThroughPortal();
    }

    // Whether automatic pasting reaches native Wayland windows as well as X11 ones.
    bool pastesIntoNativeWindows() const
    {
        return isWayland() && (virtualKeyboard || portalKeyboard);
    }

    friend bool operator==(const SessionCapabilities &, const SessionCapabilities &) = default;
};

Q_DECLARE_METATYPE(SessionCapabilities)
