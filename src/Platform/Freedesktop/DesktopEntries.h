#pragma once

#include <QList>
#include <QString>

#include <optional>

// The freedesktop desktop entries that describe installed applications, as found in the
// applications folders of the XDG data directories when they were read.
class DesktopEntries final {
public:
    // Reads which entries there are and the window class each declares; reads every entry, so
    // better off the main thread. Safe on any thread.
    static DesktopEntries installed();

    // The name that the entry of the application a window belongs to shows, in the default
    // locale's language when the entry has a translation; none when no entry is found or it has
    // no name. Ids and classes are compared ignoring case, in this order:
    //   1. the entry whose id is the desktop id the window names (its GTK application id or the
    //      desktop file KDE windows announce);
    //   2. the entry whose id is the window's class;
    //   3. the entry whose StartupWMClass is the window's class;
    //   4. an entry with a reverse-DNS id whose last part is the window's class
    //      ("org.kde.kwrite" for the class "kwrite").
    // Reads only the entry it finds.
    std::optional<QString> nameForWindow(
        const std::optional<QString> &desktopId, const std::optional<QString> &windowClass) const;

private:
    struct Entry {
        QString id; // the desktop-file id: the path below its folder, "/" read as "-"
        QString path;
        QString startupWMClass;
    };

    std::optional<QString> entryPath(
        const std::optional<QString> &desktopId, const std::optional<QString> &windowClass) const;

    QList<Entry> m_entries; // those of the folders that come first in the search order first
};
