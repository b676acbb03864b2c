/*
 * Turns starting at login on and off by writing or deleting one desktop entry, and reads the state
 * back from that file. No state is cached: reading, writing and removing all go through
 * entryPath(), so a change made by another program shows at the next isOn(). The executable path
 * passes through quotedArgument and then escapedValue before entryText puts it into the Exec line.
 */
#include "Platform/Freedesktop/LoginItem.h"

#include "Platform/Freedesktop/AutostartFolder.h"
#include "Platform/Freedesktop/DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString entryName = QStringLiteral("sorrelwick.desktop");

// Inside double quotes these four keep their meaning unless a backslash precedes them.
QString quotedArgument(const QString &argument)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        // The backslash is itself in the set, so one already in the path cannot swallow the
        // character after it.
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    return quoted + u'"';
}

// The escapes of a string value, applied after the quoting; "%" would start a field code.
QString escapedValue(const QString &text)
{
    QString escaped;
    for (const QChar c : text) {
        switch (c.unicode()) {
        // Backslashes added by the quoting are doubled here too: /a$b is quoted as "/a\$b" and
        // stored as "/a\\$b", and a single backslash in a path ends up as four.
        case u'\\':
            escaped += QStringLiteral("\\\\");
            break;
        case u'\n':
            escaped += QStringLiteral("\\n");
            break;
        case u'\t':
            escaped += QStringLiteral("\\t");
            break;
        case u'\r':
            escaped += QStringLiteral("\\r");
            break;
        case u'%':
            escaped += QStringLiteral("%%");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// Whether the [Desktop Entry] group sets key to value; the entry is tiny, read whole.
bool setsKey(const QByteArray &entry, QByteArrayView key, QByteArrayView value)
{
    bool inMainGroup = false;
    for (const QByteArray &rawLine : entry.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith('[')) {
            // Each group header switches the flag again, so a key in a later group, such as an
            // action's, does not count.
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        // Spaces around the equals sign and a trailing carriage return are trimmed away, but the
        // comparison is case-sensitive: "Hidden = true" matches, "Hidden=True" does not. A line
        // starting with the equals sign has no key and is passed over.
        if (inMainGroup && equals > 0 && line.left(equals).trimmed() == key
            && line.mid(equals + 1).trimmed() == value)
            return true;
    }
    return false;
}

QByteArray entryText(const QString &executable)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Sorrelwick\n"
                          "Comment=Keeps every copy and puts an earlier one back\n"
                          "Exec=%1\n"
                          "Icon=sorrelwick\n"
                          "Terminal=false\n"
                          "StartupNotify=false\n")
        .arg(LoginItem::execValue(executable))
        .toUtf8();
}

} // namespace

LoginItem::LoginItem(QString autostartFolder, QString executable)
    : m_folder(std::move(autostartFolder))
    , m_executable(std::move(executable))
{
}

LoginItem LoginItem::ofThisProcess()
{
    return LoginItem(
        AutostartFolder::path(), DataFolder::launcherFor(QCoreApplication::applicationFilePath()));
}

QString LoginItem::entryPath() const
{
    return QDir(m_folder).filePath(entryName);
}

bool LoginItem::isOn() const
{
    QFile entry(entryPath());
    if (!entry.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = entry.readAll();
    // An entry that has neither key counts as on, which is the form entryText writes.
    return !setsKey(text, "Hidden", "true") && !setsKey(text, "X-GNOME-Autostart-enabled", "false");
}

std::optional<QString> LoginItem::setOn(bool on) const
{
    return on ? writeEntry() : removeEntry();
}

QString LoginItem::execValue(const QString &executable)
{
    // The order matters: a reader undoes the string escapes first and the quoting second.
    return escapedValue(quotedArgument(executable));
}

std::optional<QString> LoginItem::writeEntry() const
{
    if (!QDir().mkpath(m_folder))
        return QStringLiteral("Could not make the folder %1.").arg(m_folder);
    // The text goes to a temporary file that replaces the entry only in commit(), so a failed
    // write leaves an earlier entry intact. commit() also fails after a failed write(), so that
    // result needs no check of its own.
    QSaveFile file(entryPath());
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    file.write(entryText(m_executable));
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

std::optional<QString> LoginItem::removeEntry() const
{
    QFile entry(entryPath());
    // An entry that is already absent counts as removed, so turning off twice succeeds.
    if (!entry.exists() || entry.remove())
        return std::nullopt;
    return entry.errorString();
}
