#pragma once

#include "Platform/Freedesktop/TerminalApplications.h"
#include "Platform/Interfaces/WindowActivation.h"

#include <QString>

#include <functional>
#include <optional>

// The synthetic paste keystroke that hands the clipboard to the window the user works in.
class PasteKeystroke {
public:
    // The window that receives the keystroke, as far as the chord depends on it.
    struct Target {
        // The identifier of the application whose window receives the keystroke, asked at each
        // keystroke.
        std::function<std::optional<QString>()> application;
        // Gives PRIMARY what the clipboard holds; whether PRIMARY took it.
        std::function<bool()> copyClipboardToPrimary;

        // The key that pastes into the application there (TerminalApplications::pasteKey), with
        // PRIMARY given the clipboard's contents for a terminal that pastes only PRIMARY; none
        // when PRIMARY did not take them.
        std::optional<TerminalApplications::PasteKey> pasteKey() const;
    };

    virtual ~PasteKeystroke() = default;

    // Whether this session lets the application post synthetic input.
    virtual bool isTrusted() const = 0;
    // The same question where the desktop can ask the user to grant access first.
    virtual bool isTrustedWithPrompt() = 0;
    // Whether a keystroke reaches target (none: no window was active) once it has the focus
    // again.
    virtual bool reaches(const std::optional<WindowActivation::Handle> &target) const
    {
        (void)target;
        return isTrusted();
    }
    // Whether the desktop offers a grant of this keystroke that the user has not given (yet):
    // pasting waits for it rather than counting as allowed without it.
    virtual bool awaitsGrant() const { return false; }

    // Posts the paste keystroke to the focused window, or, without trust, logs that it skips it.
    // False when nothing was posted.
    bool send();

protected:
    // Posts the keystroke; false when the server or the keyboard map cannot carry it.
    virtual bool post() = 0;
};
