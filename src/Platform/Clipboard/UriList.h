#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

// The text/uri-list format in which applications copy file lists: one URL a line, lines ended
// by CR LF, lines starting with "#" are comments. A line ends at a NUL byte, as some owners
// write one after the last line.
namespace UriList {

// The local files the list names, in order, as file URLs without a host. A file URL is local when
// its host is empty, "localhost" or hostName (compared ignoring case); one naming another host,
// one whose path holds an escaped NUL, and URLs of other schemes, are left out.
QList<QUrl> localFiles(const QByteArray &list, const QString &hostName);

// The same, against this machine's host name.
QList<QUrl> localFiles(const QByteArray &list);

} // namespace UriList
