#include "Platform/Clipboard/UriList.h"

#include "Platform/Files/FileAttributes.h"

#include <QSysInfo>

namespace {

bool namesThisMachine(const QString &host, const QString &hostName)
{
    return host.isEmpty() || host.compare(u"localhost", Qt::CaseInsensitive) == 0
        || (!hostName.isEmpty() && host.compare(hostName, Qt::CaseInsensitive) == 0);
}

} // namespace

QList<QUrl> UriList::localFiles(const QByteArray &list, const QString &hostName)
{
    QList<QUrl> files;
    for (const QByteArray &line : list.split('\n')) {
        // Some file managers end the list, or a line, with the NUL of a C string.
        const qsizetype nul = line.indexOf('\0');
        const QByteArray entry = (nul < 0 ? line : line.first(nul)).trimmed();
        if (entry.isEmpty() || entry.startsWith('#'))
            continue;
        const QUrl url = QUrl::fromEncoded(entry);
        // QUrl::toLocalFile keeps a host as a UNC-style "//host/path"; only the path names a
        // file on this machine. An escaped NUL ("%00") names no file at all.
        if (url.scheme() == u"file" && namesThisMachine(url.host(), hostName)
            && nativePath(url.path()))
            files.append(QUrl::fromLocalFile(url.path()));
    }
    return files;
}

QList<QUrl> UriList::localFiles(const QByteArray &list)
{
    return localFiles(list, QSysInfo::machineHostName());
}
