/*
 * Reads a URI list line by line and keeps the file URLs that point at this machine, rebuilt from
 * their path alone.
 */
#include "Platform/UriList.h"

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
        // Trimming removes the carriage return that splitting CRLF lines at "\n" leaves behind.
        const QByteArray entry = line.trimmed();
        if (entry.isEmpty() || entry.startsWith('#'))
            continue;
        // An entry without a scheme, such as a bare path, fails the scheme test below and is
        // skipped.
        const QUrl url = QUrl::fromEncoded(entry);
        // QUrl::toLocalFile keeps a host as a UNC-style "//host/path"; only the path names a
        // file on this machine.
        if (url.scheme() == u"file" && namesThisMachine(url.host(), hostName))
            files.append(QUrl::fromLocalFile(url.path()));
    }
    return files;
}

QList<QUrl> UriList::localFiles(const QByteArray &list)
{
    return localFiles(list, QSysInfo::machineHostName());
}
