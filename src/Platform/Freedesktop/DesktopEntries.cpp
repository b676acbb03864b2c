/*
 * Scans the applications folders into a list and finds the entry and name for a window in it.
 * installed() builds the list in search order, keeping just the id, path and declared class of an
 * entry. nameForWindow lets entryPath choose a path, trying exact ids before looser matches, then
 * reads that file again for its name. The list is a snapshot: entries added later are found only
 * after another call of installed().
 */
#include "Platform/Freedesktop/DesktopEntries.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QSet>
#include <QStandardPaths>
#include <QTextStream>

#include <algorithm>
#include <functional>

namespace {

constexpr QLatin1String kExtension(".desktop");

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty and so simply has no keys.
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? file.readAll() : QByteArray();
}

// The keys of the main group, as "key" or "key[locale]", with their values.
QHash<QString, QString> mainGroup(const QByteArray &contents)
{
    QHash<QString, QString> entries;
    bool inMainGroup = false;
    QTextStream stream(contents);
    QString line;
    while (stream.readLineInto(&line)) {
        if (line.startsWith(u'[')) {
            // Other groups, such as "[Desktop Action new-window]", can have a Name of their own,
            // which would replace the entry's name in the hash.
            inMainGroup = line == u"[Desktop Entry]";
            continue;
        }
        // Splitting at the first "=" leaves later ones in the value: "Exec=app --x=1" gives "Exec"
        // and "app --x=1".
        const qsizetype equals = line.indexOf(u'=');
        if (!inMainGroup || line.startsWith(u'#') || equals < 0)
            continue;
        entries.insert(line.first(equals).trimmed(), line.sliced(equals + 1).trimmed());
    }
    return entries;
}

// The class an entry declares for its windows. Few entries declare one: only those that name
// the key are parsed.
QString startupWMClass(const QString &path)
{
    const QByteArray key("StartupWMClass");
    const QByteArray contents = contentsOf(path);
    // The byte search is only a cheap filter. The key may also stand in a comment or another
    // group, so the parsed main group decides.
    return contents.contains(key) ? mainGroup(contents).value(QString::fromLatin1(key)) : QString();
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isReverseDnsOf(QStringView id, QStringView windowClass)
{
    const qsizetype dot = id.lastIndexOf(u'.');
    // For "org.kde.kwrite" the last dot is at 7 and the part from 8 on is "kwrite". An id without
    // a dot gives -1 and never matches.
    return dot > 0 && sameName(id.sliced(dot + 1), windowClass);
}

std::optional<QString> localizedName(const QHash<QString, QString> &group)
{
    const QString locale = QLocale().name();
    const QString language = locale.section(u'_', 0, 0);
    // For the locale "de_AT" this tries "Name[de_AT]", "Name[de]" and "Name". An empty translation
    // counts as missing and falls through to the next key.
    for (const QString &key : {QStringLiteral("Name[%1]").arg(locale),
             QStringLiteral("Name[%1]").arg(language), QStringLiteral("Name")}) {
        const QString name = group.value(key);
        if (!name.isEmpty())
            return name;
    }
    return std::nullopt;
}

} // namespace

DesktopEntries DesktopEntries::installed()
{
    // An id found again in a later folder is hidden by the earlier one.
    DesktopEntries installed;
    // Grows only once a folder has been read completely, so ids hide those of later folders but
    // not each other within one folder.
    QSet<QString> seen;
    for (const QString &folder :
        QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        QList<Entry> inFolder;
        const QDir base(folder);
        QDirIterator files(folder, {QStringLiteral("*.desktop")}, QDir::Files,
            QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        while (files.hasNext()) {
            const QString path = files.next();
            // Below its folder, "kde/okular.desktop" becomes the id "kde-okular".
            QString id = base.relativeFilePath(path);
            id.chop(kExtension.size());
            id.replace(u'/', u'-');
            if (!seen.contains(id))
                inFolder.append({id, path, startupWMClass(path)});
        }
        // Directory order is the file system's; sorted, a tie always goes the same way.
        std::sort(inFolder.begin(), inFolder.end(),
            [](const Entry &a, const Entry &b) { return a.id < b.id; });
        for (const Entry &entry : inFolder)
            seen.insert(entry.id);
        installed.m_entries += inFolder;
    }
    return installed;
}

std::optional<QString> DesktopEntries::entryPath(
    const std::optional<QString> &desktopId, const std::optional<QString> &windowClass) const
{
    // The first match wins, so among equal matches the list's order gives precedence to the
    // earlier folder.
    const auto first = [this](const std::function<bool(const Entry &)> &matches) {
        const auto found = std::find_if(m_entries.cbegin(), m_entries.cend(), matches);
        return found == m_entries.cend() ? std::nullopt : std::optional(found->path);
    };
    std::optional<QString> path;
    if (desktopId)
        path = first([&](const Entry &entry) { return sameName(entry.id, *desktopId); });
    // A desktop id that matches no entry does not end the search; the window's class is still
    // tried if there is one.
    if (path || !windowClass)
        return path;
    path = first([&](const Entry &entry) { return sameName(entry.id, *windowClass); });
    if (!path)
        path = first([&](const Entry &entry) {
            // Without the emptiness check, an empty window class would match the first entry that
            // declares no class.
            return !entry.startupWMClass.isEmpty() && sameName(entry.startupWMClass, *windowClass);
        });
    if (!path)
        path = first([&](const Entry &entry) { return isReverseDnsOf(entry.id, *windowClass); });
    return path;
}

std::optional<QString> DesktopEntries::nameForWindow(
    const std::optional<QString> &desktopId, const std::optional<QString> &windowClass) const
{
    const std::optional<QString> path = entryPath(desktopId, windowClass);
    // If the file has vanished since the scan, it reads as empty and the result is none.
    return path ? localizedName(mainGroup(contentsOf(*path))) : std::nullopt;
}
