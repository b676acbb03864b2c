/*
 * Maps plain names to files, paths and local URLs in one temporary folder, keeping the order of
 * the names in lists.
 */
#include "TestSupport/TestFolder.h"

#include <QFile>

QString TestFolder::write(const QString &name, const QByteArray &content)
{
    QFile file(path(name));
    // Opening for writing truncates, so a second write to a name replaces its content. A short
    // write is fatal as well.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(file.fileName()));
    return file.fileName();
}

QStringList TestFolder::paths(const QStringList &names) const
{
    QStringList result;
    for (const QString &name : names)
        result << path(name);
    return result;
}

QList<QUrl> TestFolder::urls(const QStringList &names) const
{
    QList<QUrl> result;
    for (const QString &name : names)
        result << QUrl::fromLocalFile(path(name));
    return result;
}

QByteArray TestFolder::read(const QString &name) const
{
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
