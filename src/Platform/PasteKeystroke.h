#pragma once

// The synthetic paste keystroke that hands the clipboard to the window the user works in.
class PasteKeystroke {
public:
    virtual ~PasteKeystroke() = default;

    // Whether this session lets the application post synthetic input.
    virtual bool isTrusted() const = 0;
    // The same question where the desktop can ask the user to grant access first.
    virtual bool isTrustedWithPrompt() = 0;

    // Posts the paste keystroke to the focused window, or, without trust, logs that it skips it.
    // False when nothing was posted.
    bool send();

protected:
    // Posts the keystroke; false when the server or the keyboard map cannot carry it.
    virtual bool post() = 0;
};
