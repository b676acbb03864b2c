#include "Platform/Freedesktop/TerminalApplications.h"

namespace TerminalApplications {

namespace {

// The WM_CLASS classes of terminals whose stock key bindings paste only the PRIMARY selection
// (Shift+Insert), the lower-case forms being their desktop-entry ids.
const QSet<QString> &primaryPasting()
{
    static const QSet<QString> terminals {
        QStringLiteral("XTerm"),
        QStringLiteral("xterm"),
        QStringLiteral("Rxvt"),
        QStringLiteral("rxvt"),
        QStringLiteral("URxvt"),
        QStringLiteral("urxvt"),
    };
    return terminals;
}

} // namespace

const QSet<QString> &identifiers()
{
    static const QSet<QString> terminals {
        // The macOS bundle identifiers of terminals; no X11 window reports one of these.
        QStringLiteral("com.apple.Terminal"),
        QStringLiteral("com.googlecode.iterm2"),
        QStringLiteral("dev.warp.Warp-Stable"),
        QStringLiteral("co.zeit.hyper"),
        QStringLiteral("io.alacritty"),
        QStringLiteral("net.kovidgoyal.kitty"),
        QStringLiteral("com.github.wez.wezterm"),
        QStringLiteral("com.mitchellh.ghostty"),
        // Desktop-entry ids that GTK and KDE windows announce.
        QStringLiteral("org.gnome.Terminal"),
        QStringLiteral("org.gnome.Console"),
        QStringLiteral("org.kde.konsole"),
        QStringLiteral("com.gexperts.Tilix"),
        QStringLiteral("org.wezfurlong.wezterm"),
        // WM_CLASS classes of windows that announce no desktop entry. GTK capitalises the
        // program name for the class; the lower-case forms are the desktop-entry ids.
        QStringLiteral("kitty"),
        QStringLiteral("Alacritty"),
        QStringLiteral("foot"),
        QStringLiteral("konsole"),
        QStringLiteral("Terminator"),
        QStringLiteral("terminator"),
        QStringLiteral("Xfce4-terminal"),
        QStringLiteral("xfce4-terminal"),
    };
    static const QSet<QString> all = terminals + primaryPasting();
    return all;
}

PasteKey pasteKey(const std::optional<QString> &identifier)
{
    if (!identifier || !identifiers().contains(*identifier))
        return PasteKey::controlV;
    return primaryPasting().contains(*identifier) ? PasteKey::shiftInsertFromPrimary
                                                  : PasteKey::controlShiftV;
}

} // namespace TerminalApplications
