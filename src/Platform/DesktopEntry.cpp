/*
 * Finds the display name of the application behind a window by matching the window's identifiers
 * against the installed desktop entries. nameForWindow() lists the entries, entryPath() picks one
 * by trying looser and looser matches, and localizedName() reads the name from that entry's main
 * group. Nothing is kept between calls: each one walks the application folders again and so sees
 * entries installed since the last.
 */
#include "Platform/DesktopEntry.h"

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

namespace DesktopEntry {

namespace {

struct Entry {
    QString id; // the desktop-file id: the path below its folder, "/" read as "-", no extension
    QString path;
};

constexpr QLatin1String kExtension(".desktop");

// The keys of the main group, as "key" or "key[locale]", with their values.
QHash<QString, QString> mainGroup(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QHash<QString, QString> entries;
    // Keys before the first header or under another one, such as an action's own Name, must not
    // count as the application's.
    bool inMainGroup = false;
    QTextStream stream(&file);
    QString line;
    while (stream.readLineInto(&line)) {
        if (line.startsWith(u'[')) {
            inMainGroup = line == u"[Desktop Entry]";
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inMainGroup || line.startsWith(u'#') || equals < 0)
            continue;
        // Split at the first "=", so a value may hold more of them: "Exec=env A=1 app" gives the
        // key "Exec" and the value "env A=1 app". A repeated key keeps its last value.
        entries.insert(line.first(equals).trimmed(), line.sliced(equals + 1).trimmed());
    }
    return entries;
}

// Every installed entry, those of the folders that come first in the search order first; an id
// found again in a later folder is hidden by the earlier one.
QList<Entry> installedEntries()
{
    QList<Entry> entries;
    QSet<QString> seen;
    for (const QString &folder :
        QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
        QList<Entry> inFolder;
        const QDir base(folder);
        QDirIterator files(folder, {QStringLiteral("*.desktop")}, QDir::Files,
            QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        while (files.hasNext()) {
            const QString path = files.next();
            // Below the folder, "kde/viewer.desktop" becomes "kde-viewer": the extension's 8
            // characters go first, then the slashes are replaced.
            QString id = base.relativeFilePath(path);
            id.chop(kExtension.size());
            id.replace(u'/', u'-');
            if (!seen.contains(id))
                inFolder.append({id, path});
        }
        // Directory order is the file system's; sorted, a tie always goes the same way.
        std::sort(inFolder.begin(), inFolder.end(),
            [](const Entry &a, const Entry &b) { return a.id < b.id; });
        // Ids are marked as seen only once the folder is done, so this folder hides entries of
        // later folders but none of its own.
        for (const Entry &entry : inFolder)
            seen.insert(entry.id);
        entries += inFolder;
    }
    return entries;
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isReverseDnsOf(QStringView id, QStringView windowClass)
{
    // For "org.example.Viewer" the last dot is at 11, and "Viewer" matches the class "viewer". An
    // id without a dot gives -1 and never matches here.
    const qsizetype dot = id.lastIndexOf(u'.');
    return dot > 0 && sameName(id.sliced(dot + 1), windowClass);
}

std::optional<QString> localizedName(const QHash<QString, QString> &group)
{
    // For the locale "de_DE" the keys tried are "Name[de_DE]", "Name[de]" and "Name"; an empty
    // value counts as missing.
    const QString locale = QLocale().name();
    const QString language = locale.section(u'_', 0, 0);
    for (const QString &key : {QStringLiteral("Name[%1]").arg(locale),
             QStringLiteral("Name[%1]").arg(language), QStringLiteral("Name")}) {
        const QString name = group.value(key);
        if (!name.isEmpty())
            return name;
    }
    return std::nullopt;
}

// Each rule is tried over all entries before the next, looser one, so a weak match early in the
// list cannot beat a strong one further down. Within a rule the first entry wins, which keeps the
// folder order.
std::optional<QString> entryPath(const QList<Entry> &entries,
    const std::optional<QString> &desktopId, const std::optional<QString> &windowClass)
{
    const auto first = [&entries](const std::function<bool(const Entry &)> &matches) {
        const auto found = std::find_if(entries.cbegin(), entries.cend(), matches);
        return found == entries.cend() ? std::nullopt : std::optional(found->path);
    };
    std::optional<QString> path;
    if (desktopId)
        path = first([&](const Entry &entry) { return sameName(entry.id, *desktopId); });
    if (path || !windowClass)
        return path;
    path = first([&](const Entry &entry) { return sameName(entry.id, *windowClass); });
    // This pass opens the entry files one by one until a match, whereas the other rules compare
    // ids already in memory.
    if (!path)
        path = first([&](const Entry &entry) {
            return sameName(
                mainGroup(entry.path).value(QStringLiteral("StartupWMClass")), *windowClass);
        });
    if (!path)
        path = first([&](const Entry &entry) { return isReverseDnsOf(entry.id, *windowClass); });
    return path;
}

} // namespace

std::optional<QString> nameForWindow(
    const std::optional<QString> &desktopId, const std::optional<QString> &windowClass)
{
    const std::optional<QString> path = entryPath(installedEntries(), desktopId, windowClass);
    // An entry that matches but has no usable name also gives nothing; no further entry is tried.
    return path ? localizedName(mainGroup(*path)) : std::nullopt;
}

} // namespace DesktopEntry
