/*
 * Unpacks an xz-compressed tar into a newly made folder and removes that folder again if anything
 * fails. extract() makes the folder, extractInto() opens the archive and switches the working
 * folder, and extractEntries() checks, normalises and writes one entry at a time. Outcomes keep
 * two causes apart: unsafe for an archive that is refused or cannot be read, notWritten for
 * trouble on the disk side. The byte and entry limits cover the whole archive, not single files.
 */
#include "Updates/Platform/ArchiveExtraction.h"

#include "Platform/Support/Logging.h"

#include <QDir>

#include <archive.h>
#include <archive_entry.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace ArchiveExtraction {

namespace {

using Kind = Outcome::Kind;

struct ArchiveDeleter {
    // archive_free() suits both handles made here, the reader and the disk writer.
    void operator()(archive *reader) const { archive_free(reader); }
};
using Archive = std::unique_ptr<archive, ArchiveDeleter>;

Outcome unsafe(const QString &reason)
{
    return {Kind::unsafe, reason};
}

Outcome notWritten(archive *writer)
{
    return {Kind::notWritten, QString::fromUtf8(archive_error_string(writer))};
}

// The path's components with "." dropped; nothing when it is absolute, empty or climbs with "..".
std::optional<QStringList> relativeComponents(const QString &path)
{
    if (path.isEmpty() || path.startsWith(u'/'))
        return std::nullopt;
    QStringList components;
    for (const QString &part : path.split(u'/', Qt::SkipEmptyParts)) {
        // Refused wherever it stands, so even "a/../b", which would stay inside, does not pass.
        if (part == u"..")
            return std::nullopt;
        if (part != u".")
            components.append(part);
    }
    // "./a//b" gives a and b, while "./" alone leaves nothing and counts as no path.
    return components.isEmpty() ? std::nullopt : std::optional(components);
}

// Whether a link at entry pointing at target stays inside the tree once resolved.
bool linkStaysInside(const QStringList &entry, const QString &target)
{
    if (target.isEmpty() || target.startsWith(u'/'))
        return false;
    // A link is resolved from the folder it sits in, so its own name is dropped. For bin/app,
    // "../lib/x" goes from bin to the root and on to lib/x, which passes; "../../x" has nothing
    // left to remove at its second step and is refused.
    QStringList resolved = entry.mid(0, entry.size() - 1);
    for (const QString &part : target.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u".")
            continue;
        if (part != u"..") {
            resolved.append(part);
            continue;
        }
        if (resolved.isEmpty())
            return false;
        resolved.removeLast();
    }
    return true;
}

// Nothing means the entry is accepted; otherwise the outcome that ends the extraction.
std::optional<Outcome> checkEntry(archive_entry *entry)
{
    const QString path = QString::fromUtf8(archive_entry_pathname(entry));
    const auto components = relativeComponents(path);
    if (!components)
        return unsafe(QStringLiteral("a path outside the tree: ") + path);
    // Tested before the type, since a hard link can report itself as a regular file and would pass
    // the switch.
    if (archive_entry_hardlink(entry))
        return unsafe(QStringLiteral("a hard link: ") + path);
    switch (archive_entry_filetype(entry)) {
    case AE_IFREG:
    case AE_IFDIR:
        return std::nullopt;
    case AE_IFLNK:
        if (!linkStaysInside(*components, QString::fromUtf8(archive_entry_symlink(entry))))
            return unsafe(QStringLiteral("a link out of the tree: ") + path);
        return std::nullopt;
    default:
        return unsafe(QStringLiteral("a special file: ") + path);
    }
}

void setPlainMode(archive_entry *entry)
{
    // Any one execute bit is enough: 0700 becomes 0755 and 0600 becomes 0644. Setting the whole
    // permission also drops set-user-ID, set-group-ID and sticky bits. Links keep their mode.
    const bool executable
        = archive_entry_filetype(entry) == AE_IFDIR || (archive_entry_perm(entry) & 0111) != 0;
    if (archive_entry_filetype(entry) != AE_IFLNK)
        archive_entry_set_perm(entry, executable ? 0755 : 0644);
}

// unpacked belongs to the caller and runs on across entries, which makes the byte limit one for
// the whole archive.
Outcome copyData(archive *reader, archive *writer, qint64 &unpacked, const Limits &limits)
{
    const void *block = nullptr;
    size_t size = 0;
    la_int64_t offset = 0;
    for (;;) {
        const int status = archive_read_data_block(reader, &block, &size, &offset);
        if (status == ARCHIVE_EOF)
            return {};
        // Even a warning from the reader ends the extraction, so damaged data is not accepted in
        // part.
        if (status != ARCHIVE_OK)
            return unsafe(QString::fromUtf8(archive_error_string(reader)));
        unpacked += static_cast<qint64>(size);
        // Counted before the write, so the block that crosses the limit never reaches the disk.
        if (unpacked > limits.bytes)
            return unsafe(QStringLiteral("more bytes than allowed"));
        if (archive_write_data_block(writer, block, size, offset) != ARCHIVE_OK)
            return notWritten(writer);
    }
}

Outcome extractEntries(archive *reader, archive *writer, const Limits &limits)
{
    archive_entry *entry = nullptr;
    int entries = 0;
    qint64 unpacked = 0;
    for (;;) {
        // The entry belongs to the reader and is reused by the next header, so nothing may hold it
        // beyond one turn of the loop.
        const int status = archive_read_next_header(reader, &entry);
        if (status == ARCHIVE_EOF)
            return {};
        if (status != ARCHIVE_OK)
            return unsafe(QString::fromUtf8(archive_error_string(reader)));
        // With a limit of 3, the third entry is still unpacked and the fourth is refused.
        if (++entries > limits.entries)
            return unsafe(QStringLiteral("more entries than allowed"));
        // Must come before the header is written, since writing the header can already create the
        // file, folder or link.
        if (auto refusal = checkEntry(entry))
            return *refusal;
        setPlainMode(entry);
        if (archive_write_header(writer, entry) != ARCHIVE_OK) {
            // libarchive's own refusals (writing through a link) come without a system error.
            return archive_errno(writer) > 0
                ? notWritten(writer)
                : unsafe(QString::fromUtf8(archive_error_string(writer)));
        }
        if (Outcome copied = copyData(reader, writer, unpacked, limits); !copied.ok())
            return copied;
        if (archive_write_finish_entry(writer) != ARCHIVE_OK)
            return notWritten(writer);
    }
}

// libarchive places entries relative to the working folder, and its checks for absolute paths
// and for links on the way only work that way (bsdtar changes folder too). The process's
// working folder is switched for the extraction and back: nothing else in the application
// resolves relative paths.
class WorkingFolder final {
public:
    explicit WorkingFolder(const QString &folder)
        : m_previous(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC))
        , m_entered(m_previous >= 0 && ::chdir(QFile::encodeName(folder).constData()) == 0)
    {
    }
    ~WorkingFolder()
    {
        // Goes back only if the switch happened; the descriptor is closed in either case.
        if (m_entered && ::fchdir(m_previous) != 0)
            qCWarning(lcUpdates, "Cannot return to the working folder after unpacking an update");
        if (m_previous >= 0)
            ::close(m_previous);
    }
    // A copy would switch back and close the same descriptor a second time.
    WorkingFolder(const WorkingFolder &) = delete;
    WorkingFolder &operator=(const WorkingFolder &) = delete;

    bool entered() const { return m_entered; }

private:
    int m_previous;
    bool m_entered;
};

Outcome extractInto(const QString &archivePath, const QString &folder, const Limits &limits)
{
    Archive reader(archive_read_new());
    // Only this filter and this format are enabled, so an archive of another kind fails with a
    // reader error.
    archive_read_support_filter_xz(reader.get());
    archive_read_support_format_tar(reader.get());
    // Opened before the working folder changes, so a relative archive path still resolves from the
    // caller's folder. 65536 is the read block size in bytes.
    if (archive_read_open_filename(reader.get(), QFile::encodeName(archivePath).constData(), 65536)
        != ARCHIVE_OK)
        return unsafe(QString::fromUtf8(archive_error_string(reader.get())));
    Archive writer(archive_write_disk_new());
    archive_write_disk_set_options(writer.get(),
        ARCHIVE_EXTRACT_PERM | ARCHIVE_EXTRACT_SECURE_NODOTDOT
            | ARCHIVE_EXTRACT_SECURE_NOABSOLUTEPATHS | ARCHIVE_EXTRACT_SECURE_SYMLINKS);
    const WorkingFolder inside(folder);
    if (!inside.entered())
        return {Kind::notWritten, QString::fromLocal8Bit(std::strerror(errno))};
    Outcome outcome = extractEntries(reader.get(), writer.get(), limits);
    // Closing finishes work libarchive puts off, such as some folder attributes, using the
    // relative names. It therefore runs while still inside the folder, and its failure counts as a
    // failed write.
    if (outcome.ok() && archive_write_close(writer.get()) != ARCHIVE_OK)
        return notWritten(writer.get());
    return outcome;
}

} // namespace

Outcome extract(const QString &archivePath, const QString &relativeFolder, Limits limits)
{
    // Made absolute first, so that the same folder is meant before, during and after the switch.
    const QString folder = QDir(relativeFolder).absolutePath();
    // mkdir() fails for a folder that already exists, so the removal below can only hit one made
    // by this call. It makes no missing parents.
    if (!QDir().mkdir(folder))
        return {Kind::notWritten, QStringLiteral("cannot make ") + folder};
    Outcome outcome = extractInto(archivePath, folder, limits);
    // extractInto() has returned to the previous working folder by now, so the process does not
    // stand in the tree being removed.
    if (!outcome.ok())
        QDir(folder).removeRecursively();
    return outcome;
}

} // namespace ArchiveExtraction
