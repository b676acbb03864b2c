#pragma once

#include "Platform/Interfaces/PasteKeystroke.h"
#include "Platform/Session/DesktopSession.h"

// The paste keystroke of this desktop session, chosen for each keystroke by the window that
// receives it: an X11 window (every window of an X11 session) gets the X11 keystroke; a native
// Wayland window gets the compositor's virtual keyboard where it offers one, else the desktop
// portal's keyboard where the user granted it; without either no keystroke reaches it, and the
// choice only copies.
class SessionPasteKeystroke final : public PasteKeystroke {
public:
    struct Keystrokes {
        PasteKeystroke &x11;
        // The compositor's virtual keyboard; nullptr outside a Wayland session.
        PasteKeystroke *virtualKeyboard = nullptr;
        // The desktop portal's keyboard; nullptr where there is none.
        PasteKeystroke *portal = nullptr;
    };

    // activation tells, at each keystroke, which window has the focus.
    SessionPasteKeystroke(
        DesktopSession session, Keystrokes keystrokes, const WindowActivation &activation);

    // Whether a keystroke reaches some window: the X11 one, or a native one. In a Wayland
    // session whose portal can still grant its keyboard, only once it has.
    bool isTrusted() const override;
    // The same, where the portal can ask the user to grant its keyboard.
    bool isTrustedWithPrompt() override;
    bool reaches(const std::optional<WindowActivation::Handle> &target) const override;

protected:
    bool post() override;

private:
    // The keystroke that reaches target, or nullptr when none does.
    PasteKeystroke *keystrokeFor(const std::optional<WindowActivation::Handle> &target) const;
    PasteKeystroke *nativeKeystroke() const;

    DesktopSession m_session;
    Keystrokes m_keystrokes;
    const WindowActivation &m_activation;
};
