#include "Platform/TerminalApplications.h"

namespace TerminalApplications {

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
        QStringLiteral("XTerm"),
        QStringLiteral("kitty"),
        QStringLiteral("Alacritty"),
        QStringLiteral("foot"),
        QStringLiteral("konsole"),
        QStringLiteral("Terminator"),
        QStringLiteral("terminator"),
        QStringLiteral("Xfce4-terminal"),
        QStringLiteral("xfce4-terminal"),
    };
    return terminals;
}

} // namespace TerminalApplications
