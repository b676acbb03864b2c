#include "Platform/DesktopEntry.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QStandardPaths>
#include <QTextStream>

namespace DesktopEntry {

namespace {

// The keys of the main group, as "key" or "key[locale]", with their values.
QHash<QString, QString> mainGroup(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QHash<QString, QString> entries;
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
        entries.insert(line.first(equals).trimmed(), line.sliced(equals + 1).trimmed());
    }
    return entries;
}

} // namespace

std::optional<QString> localizedName(const QString &desktopId)
{
    const QString path = QStandardPaths::locate(
        QStandardPaths::ApplicationsLocation, desktopId + QStringLiteral(".desktop"));
    if (path.isEmpty())
        return std::nullopt;
    const QHash<QString, QString> entries = mainGroup(path);
    const QString locale = QLocale().name();
    const QString language = locale.section(u'_', 0, 0);
    for (const QString &key : {QStringLiteral("Name[%1]").arg(locale),
             QStringLiteral("Name[%1]").arg(language), QStringLiteral("Name")}) {
        const QString name = entries.value(key);
        if (!name.isEmpty())
            return name;
    }
    return std::nullopt;
}

} // namespace DesktopEntry
