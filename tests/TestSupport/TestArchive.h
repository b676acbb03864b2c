#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Writes .tar.xz archives entry by entry for the updater's tests, including entries a real
// release never holds (paths out of the tree, links, devices).
namespace TestArchive {

struct Entry {
    enum class Type { file, folder, link, hardLink, fifo, device };
    QString path;
    Type type = Type::file;
    QByteArray contents; // a file's bytes
    QString target; // a link's target
    int mode = 0644;
};

Entry file(const QString &path, const QByteArray &contents, int mode = 0644);
// An executable shell script.
Entry script(const QString &path, const QByteArray &body);
Entry link(const QString &path, const QString &target);

bool write(const QString &archivePath, const QList<Entry> &entries);

} // namespace TestArchive
