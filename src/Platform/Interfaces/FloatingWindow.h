#pragma once

class QWindow;

// What makes one of our panels float over the user's work: on every workspace, above other
// windows, with no taskbar or pager entry, and holding the keyboard while the application the
// user works in stays the one a paste goes to. Main thread only.
class FloatingWindow {
public:
    virtual ~FloatingWindow() = default;

    // Marks the window, which must not be shown, for its next showing; called before each one,
    // since the desktop forgets the marks when a window is hidden.
    virtual void prepareToShow(QWindow &window) = 0;
    // Gives the shown window the keyboard focus as of now.
    virtual void takeFocus(QWindow &window) = 0;
    // Takes the keyboard for the window, shown or about to be, until it has the focus: keys
    // typed meanwhile reach it, in order, and not the window the user came from. Called before
    // each showing.
    virtual void holdKeyboard(QWindow &window) = 0;
    // Gives back a keyboard still held; called when the window hides.
    virtual void releaseKeyboard() = 0;
};
