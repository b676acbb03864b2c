/*
 * Builds archives with libarchive: write() opens an xz-compressed pax writer and passes the
 * entries through writeEntry() in list order. Paths and link targets go in as given, which lets a
 * test store ones that lead out of the tree. After a failure the remaining entries are skipped,
 * yet the writer is still closed and freed.
 */
#include "TestSupport/TestArchive.h"

#include <QFile>

#include <archive.h>
#include <archive_entry.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace TestArchive {

namespace {

mode_t fileType(Entry::Type type)
{
    switch (type) {
    // A hard link has no file type of its own; the target set in writeEntry() makes it one.
    case Entry::Type::file:
    case Entry::Type::hardLink:
        return AE_IFREG;
    case Entry::Type::folder:
        return AE_IFDIR;
    case Entry::Type::link:
        return AE_IFLNK;
    case Entry::Type::fifo:
        return AE_IFIFO;
    case Entry::Type::device:
        return AE_IFCHR;
    }
    return AE_IFREG;
}

bool writeEntry(archive *writer, const Entry &entry)
{
    archive_entry *header = archive_entry_new();
    archive_entry_set_pathname(header, entry.path.toUtf8().constData());
    archive_entry_set_filetype(header, fileType(entry.type));
    archive_entry_set_perm(header, static_cast<mode_t>(entry.mode));
    // The header announces how many bytes follow, so the size must be set before it is written.
    // Other types carry no data, and their contents are ignored.
    archive_entry_set_size(header, entry.type == Entry::Type::file ? entry.contents.size() : 0);
    if (entry.type == Entry::Type::link)
        archive_entry_set_symlink(header, entry.target.toUtf8().constData());
    if (entry.type == Entry::Type::hardLink)
        archive_entry_set_hardlink(header, entry.target.toUtf8().constData());
    if (entry.type == Entry::Type::device)
        archive_entry_set_rdev(header, makedev(1, 3));
    // Even a libarchive warning counts as failure, since just ARCHIVE_OK is accepted.
    bool written = archive_write_header(writer, header) == ARCHIVE_OK;
    if (written && entry.type == Entry::Type::file && !entry.contents.isEmpty())
        written = archive_write_data(writer, entry.contents.constData(),
                      static_cast<size_t>(entry.contents.size()))
            == entry.contents.size();
    archive_entry_free(header);
    return written;
}

} // namespace

Entry file(const QString &path, const QByteArray &contents, int mode)
{
    return {.path = path, .contents = contents, .mode = mode};
}

Entry script(const QString &path, const QByteArray &body)
{
    // The body "exit 3" becomes "#!/bin/sh", "exit 3" and a final newline.
    return file(path, "#!/bin/sh\n" + body + '\n', 0755);
}

Entry link(const QString &path, const QString &target)
{
    return {.path = path, .type = Entry::Type::link, .target = target, .mode = 0777};
}

bool write(const QString &archivePath, const QList<Entry> &entries)
{
    archive *writer = archive_write_new();
    archive_write_add_filter_xz(writer);
    archive_write_set_format_pax_restricted(writer);
    bool written = archive_write_open_filename(writer, QFile::encodeName(archivePath).constData())
        == ARCHIVE_OK;
    for (const Entry &entry : entries)
        written = written && writeEntry(writer, entry);
    // Closing stands first in the condition so that it runs after a failure too. It writes out the
    // end of the archive, so an error may show up only here.
    written = archive_write_close(writer) == ARCHIVE_OK && written;
    archive_write_free(writer);
    return written;
}

} // namespace TestArchive
