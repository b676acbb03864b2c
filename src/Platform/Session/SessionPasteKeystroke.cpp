#include "Platform/Session/SessionPasteKeystroke.h"

#include "Platform/Support/Logging.h"

SessionPasteKeystroke::SessionPasteKeystroke(
    DesktopSession session, Keystrokes keystrokes, const WindowActivation &activation)
    : m_session(session)
    , m_keystrokes(keystrokes)
    , m_activation(activation)
{
}

bool SessionPasteKeystroke::isTrusted() const
{
    if (nativeKeystroke())
        return true;
    // Where the desktop's portal grants pasting into native windows, that grant is the
    // permission to paste: until the user gives it, pasting waits for it.
    const bool portalAwaitsGrant = m_keystrokes.portal && m_keystrokes.portal->awaitsGrant();
    return m_keystrokes.x11.isTrusted() && (m_session == DesktopSession::x11 || !portalAwaitsGrant);
}

bool SessionPasteKeystroke::isTrustedWithPrompt()
{
    if (isTrusted())
        return true;
    return m_session != DesktopSession::x11 && m_keystrokes.portal
        && m_keystrokes.portal->isTrustedWithPrompt();
}

bool SessionPasteKeystroke::reaches(const std::optional<WindowActivation::Handle> &target) const
{
    const PasteKeystroke *keystroke = keystrokeFor(target);
    return keystroke && keystroke->isTrusted();
}

bool SessionPasteKeystroke::post()
{
    PasteKeystroke *keystroke = keystrokeFor(m_activation.activeWindow());
    if (!keystroke) {
        qCInfo(lcPaste,
            "Skipping the paste keystroke: no keyboard of ours reaches the window "
            "that has the focus.");
        return false;
    }
    return keystroke->send();
}

PasteKeystroke *SessionPasteKeystroke::keystrokeFor(
    const std::optional<WindowActivation::Handle> &target) const
{
    // In a Wayland session no active X11 window means a native one has the keyboard.
    if (m_session == DesktopSession::x11 || (target && !target->isNative()))
        return &m_keystrokes.x11;
    return nativeKeystroke();
}

PasteKeystroke *SessionPasteKeystroke::nativeKeystroke() const
{
    if (m_session == DesktopSession::x11)
        return nullptr;
    for (PasteKeystroke *keystroke : {m_keystrokes.virtualKeyboard, m_keystrokes.portal}) {
        if (keystroke && keystroke->isTrusted())
            return keystroke;
    }
    return nullptr;
}
