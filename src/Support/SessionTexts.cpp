/*
 * Turns the session's capabilities, with the allowed, trusted and autoPaste flags where they
 * matter, into finished sentences for the windows. Nothing is stored between calls, so a text is
 * only as current as the capabilities passed in. A few private predicates name the limited kinds
 * of session, and the Permissions cards and the setup guide both branch on them, which keeps the
 * two in agreement. The longer functions are ladders of early returns whose order matters: a later
 * branch relies on the earlier ones having dealt with their sessions.
 */
#include "Support/SessionTexts.h"

namespace SessionTexts {

namespace {

// Copies made in native Wayland applications reach XWayland only when an X11 window next takes
// the focus, and of several such copies only the last.
bool readsX11CopiesOnly(const SessionCapabilities &session)
{
    // The three reads... predicates exclude one another. Without data control, nativeCopiesAtOnce
    // picks this one or the next; with data control only the third can hold.
    return session.isWayland() && !session.dataControl && !session.nativeCopiesAtOnce;
}

// Every copy arrives as it is made, but a native one without the application it came from.
bool readsNativeCopiesWithoutSource(const SessionCapabilities &session)
{
    return session.isWayland() && !session.dataControl && session.nativeCopiesAtOnce;
}

// Copies made in native Wayland applications come through the compositor's clipboard, but
// nothing tells which application had the focus.
bool readsNativeCopiesWithoutFocus(const SessionCapabilities &session)
{
    // A Wayland session with data control and a known focused application matches none of the
    // three, and so falls through to the texts without a limitation.
    return session.isWayland() && session.dataControl && !session.knowsFocusedApplication;
}

// Ctrl+V goes to native windows without knowing their application, terminals included.
bool pastesWithoutKnowingNativeWindows(const SessionCapabilities &session)
{
    // Callers test trusted first, so this only chooses the wording once keystrokes can be posted.
    return session.pastesIntoNativeWindows() && !session.knowsFocusedApplication;
}

// Pasting waits for the grant of the desktop portal's keyboard, not for a missing extension.
bool awaitsPortalGrant(const SessionCapabilities &session)
{
    // Both callers pair this with !trusted, so a session that can already post keystrokes is not
    // told to ask for the grant.
    return session.isWayland() && session.portalKeyboardAwaitsGrant;
}

} // namespace

QString desktopCommand()
{
    return QStringLiteral("sorrelwick sorrelwick://history");
}

QString generalShortcutDetail(const SessionCapabilities &session)
{
    if (session.shortcutWorksEverywhere())
        return QStringLiteral("Works in every app. Change it under Shortcut.");
    return QStringLiteral("Works in X11 apps. Shortcut says how to reach the others.");
}

QString shortcutPageSubtitle(const SessionCapabilities &session)
{
    // Comes before the shortcutWorksEverywhere() test, because on X11 the combination is changed
    // on this page; the other way round, an X11 session whose shortcut works everywhere would be
    // sent to the desktop's settings.
    if (session.desktop == DesktopSession::x11)
        return QStringLiteral("Press a new combination to change it. It works in every app.");
    if (session.shortcutWorksEverywhere())
        return session.canConfigureShortcut
            ? QStringLiteral("Your desktop keeps this shortcut for every app: change it there.")
            : QStringLiteral("Your desktop keeps this shortcut for every app: change it in its "
                             "keyboard settings.");
    return QStringLiteral("Press a new combination to change it. It works in X11 apps only.");
}

QString shortcutReach(const SessionCapabilities &session)
{
    // The portal case goes first because only its sentences use the trigger. A trigger of
    // "Ctrl+Alt+V" gives "Your desktop runs it as Ctrl+Alt+V in every app."; an empty one would
    // leave a gap in that sentence, so it gets its own.
    if (session.shortcutThroughPortal()) {
        if (session.shortcutTrigger.isEmpty())
            return QStringLiteral("Your desktop holds it for every app but has given it no key "
                                  "yet; set one in its keyboard settings.");
        return QStringLiteral("Your desktop runs it as %1 in every app.")
            .arg(session.shortcutTrigger);
    }
    if (session.shortcutWorksEverywhere())
        return QStringLiteral("Brings up your copies in any app.");
    return QStringLiteral("Brings up your copies in X11 apps.");
}

QString desktopBindingHint(const SessionCapabilities &session)
{
    if (session.shortcutWorksEverywhere())
        return {};
    // Ends in a colon and does not contain the command: the text is meant to be followed by
    // desktopCommand().
    return QStringLiteral("Your desktop lets no app take a key in Wayland apps. To open the "
                          "history from any app, bind this command to a key in your desktop’s "
                          "keyboard settings:");
}

QString pasteSwitchDetail(const SessionCapabilities &session)
{
    // The isWayland() test keeps the XWayland wording away from other sessions, whatever
    // pastesIntoNativeWindows() says there.
    if (session.isWayland() && !session.pastesIntoNativeWindows())
        return QStringLiteral("Press Ctrl+V for you in apps that run through XWayland after you "
                              "pick a copy. Off, Return only copies, and you paste.");
    return QStringLiteral(
        "Press Ctrl+V for you after you pick a copy. Off, Return only copies, and you paste.");
}

Card clipboardCard(bool allowed, const SessionCapabilities &session)
{
    // Must come first: the predicates below look only at how copies arrive, not at whether any can
    // be read, and could otherwise promise copies that never come.
    if (!allowed)
        return {QStringLiteral("Sorrelwick cannot read the clipboard: it is not running on X11. "
                               "In a Wayland session it needs XWayland (start it with "
                               "QT_QPA_PLATFORM=xcb)."),
            QStringLiteral("Unavailable"), true};
    // The last field is needsYou. It is set here because copies can be missed: of two made in a
    // Wayland app before an X11 window takes the focus, only the second arrives. The cards below
    // lack at most the source's name and leave it off.
    if (readsX11CopiesOnly(session))
        return {QStringLiteral("Sorrelwick sees what you copy in X11 apps. A copy made in a "
                               "Wayland app reaches it only when an X11 window next takes the "
                               "focus."),
            QStringLiteral("X11 apps only"), true};
    if (readsNativeCopiesWithoutSource(session))
        return {QStringLiteral("Lets Sorrelwick see what you copy in every app. Your desktop "
                               "passes on a copy made in a Wayland app at once, but not which "
                               "app it came from."),
            QStringLiteral("Allowed"), false};
    if (readsNativeCopiesWithoutFocus(session))
        return {QStringLiteral("Lets Sorrelwick see what you copy in every app. Your desktop does "
                               "not say which Wayland app a copy came from."),
            QStringLiteral("Allowed"), false};
    // Only Wayland sessions with data control and a known focused application are left here, so
    // the text can name the compositor's clipboard without a caveat.
    if (session.isWayland())
        return {QStringLiteral("Lets Sorrelwick see what you copy in every app, through your "
                               "compositor’s clipboard."),
            QStringLiteral("Allowed"), false};
    return {QStringLiteral("Lets Sorrelwick see what you copy."), QStringLiteral("Allowed"), false};
}

Card pastingCard(bool trusted, const SessionCapabilities &session)
{
    // Has to precede the plain !trusted branch, which would call pasting unavailable although the
    // user can still grant it.
    if (!trusted && awaitsPortalGrant(session))
        return {QStringLiteral("Only for Paste automatically. Turn it on (off and on to ask "
                               "again) and allow Sorrelwick to use your keyboard when your "
                               "desktop asks (Remote Desktop)."),
            QStringLiteral("Not allowed yet"), true};
    if (!trusted)
        return {QStringLiteral("Only for Paste automatically. This session lets no app press "
                               "keys for another (no XTEST), so Return copies and you paste."),
            QStringLiteral("Unavailable"), true};
    // From here on trusted holds. The status matches the clipboard card's "X11 apps only", but
    // needsYou stays false: Return still copies, so nothing is lost elsewhere.
    if (session.isWayland() && !session.pastesIntoNativeWindows())
        return {QStringLiteral("Only for Paste automatically. Under Wayland, Sorrelwick can press "
                               "Ctrl+V only in apps that run through XWayland; elsewhere Return "
                               "copies and you paste."),
            QStringLiteral("X11 apps only"), false};
    if (pastesWithoutKnowingNativeWindows(session))
        return {QStringLiteral("Only for Paste automatically. Your desktop does not say which "
                               "Wayland app you are in, so a terminal there gets Ctrl+V, not "
                               "Ctrl+Shift+V."),
            QStringLiteral("Allowed"), false};
    // A Wayland session gets this far only when keystrokes reach native windows and the focused
    // application is known.
    return {QStringLiteral("Only for Paste automatically, so Sorrelwick can press Ctrl+V in the "
                           "app you were using."),
        QStringLiteral("Allowed"), false};
}

QString guideSessionLine(const SessionCapabilities &session)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // here when DesktopSession grows; the return after the switch gives an empty line for any
    // other value.
    switch (session.desktop) {
    case DesktopSession::x11:
        return QStringLiteral("X11 session");
    case DesktopSession::xwayland:
        return session.dataControl
            ? QStringLiteral("Wayland session, through your compositor’s clipboard")
            : QStringLiteral("Wayland session, through XWayland");
    case DesktopSession::notX11:
        return QStringLiteral("Not running on X11");
    }
    return {};
}

QString guideLaunchAtLoginDetail(const SessionCapabilities &session)
{
    // Where a Wayland session keeps the shortcut from some apps, "always works" would be untrue,
    // so the reason given is the history instead.
    if (session.isWayland() && !session.shortcutWorksEverywhere())
        return QStringLiteral("Start Sorrelwick when you log in, so your history is kept from "
                              "the start.");
    return QStringLiteral("Start Sorrelwick when you log in, so the shortcut always works.");
}

QString guideShortcutHint(const SessionCapabilities &session)
{
    if (session.shortcutWorksEverywhere())
        return QStringLiteral("Press this in any app to open your history.");
    return QStringLiteral("Press this in an X11 app to open your history.");
}

Line guideClipboardStatus(bool allowed, const SessionCapabilities &session)
{
    // Follows the order of clipboardCard, so the guide and the Permissions page change together; a
    // new case there needs its counterpart here.
    if (!allowed)
        return {QStringLiteral("Sorrelwick is not running on X11, so nothing is recorded. In a "
                               "Wayland session it needs XWayland."),
            Tone::needsYou};
    if (readsX11CopiesOnly(session))
        return {QStringLiteral("Copies made in X11 apps fill in your history. A copy made in a "
                               "Wayland app arrives only when an X11 window next takes the "
                               "focus."),
            Tone::needsYou};
    // Two cases with separate cards share one line, since the user notices the same thing in both:
    // the app's name is missing.
    if (readsNativeCopiesWithoutSource(session) || readsNativeCopiesWithoutFocus(session))
        return {QStringLiteral("Allowed. Your history fills in as you copy; a copy made in a "
                               "Wayland app comes without the app’s name."),
            Tone::success};
    return {QStringLiteral("Allowed. Your history fills in as you copy."), Tone::success};
}

Line guideAutoPasteStatus(bool trusted, bool autoPaste, const SessionCapabilities &session)
{
    // Without permission, autoPaste decides the tone: a missing grant matters only to someone who
    // wants pasting. With the switch on, the line asks to turn it off and on and is needsYou; with
    // it off, it says to turn it on and is muted.
    if (!trusted && awaitsPortalGrant(session))
        return {autoPaste ? QStringLiteral("Your desktop has not let Sorrelwick use your keyboard "
                                           "yet (Remote Desktop). Turn this off and on to ask "
                                           "again.")
                          : QStringLiteral("Turn this on and allow Sorrelwick to use your "
                                           "keyboard when your desktop asks (Remote Desktop)."),
            autoPaste ? Tone::needsYou : Tone::muted};
    if (!trusted)
        return {QStringLiteral("This session cannot press keys for Sorrelwick (no XTEST)."),
            autoPaste ? Tone::needsYou : Tone::muted};
    // Once trusted, autoPaste is no longer looked at: these lines say what the session can do,
    // even while the switch is off.
    if (session.isWayland() && !session.pastesIntoNativeWindows())
        return {QStringLiteral("Automatic pasting works in apps that run through XWayland."),
            Tone::success};
    if (pastesWithoutKnowingNativeWindows(session))
        return {QStringLiteral("Automatic pasting works, but your desktop does not say which "
                               "Wayland app you are in: a terminal there gets Ctrl+V, not "
                               "Ctrl+Shift+V."),
            Tone::success};
    return {QStringLiteral("Automatic pasting works in this session."), Tone::success};
}

QString copiedOnlyNotice(TerminalApplications::PasteKey key)
{
    switch (key) {
    case TerminalApplications::PasteKey::controlShiftV:
        return QStringLiteral("Copied. Paste it with Ctrl+Shift+V.");
    case TerminalApplications::PasteKey::shiftInsertFromPrimary:
        // These terminals bind no key to the clipboard, only to the selection.
        return QStringLiteral("Copied to the clipboard.");
    // Leaves the switch for the final return, so a key without a case of its own is also announced
    // as Ctrl+V.
    case TerminalApplications::PasteKey::controlV:
        break;
    }
    return QStringLiteral("Copied. Paste it with Ctrl+V.");
}

} // namespace SessionTexts
