/*
 * Adds up the file sizes below several folders with an iterative walk. measureFolders uses one
 * FolderWalk for all of them, so the entry count, the deadline and the total carry over from
 * folder to folder. When the budget runs out, the complete flag turns false, and that one flag
 * ends the reading, the pending list and the loop over the folders.
 */
#include "Platform/Files/FolderSize.h"

#include "Platform/Files/FileAttributes.h"

#include <QByteArrayList>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <memory>

namespace {

struct DirectoryCloser {
    void operator()(DIR *directory) const { ::closedir(directory); }
};

// One walk's budget and running total.
class FolderWalk {
public:
    explicit FolderWalk(FolderWalkBound bound)
        : m_bound(bound)
        , m_deadline(std::chrono::steady_clock::now() + bound.time)
    {
    }

    void add(const QByteArray &folder)
    {
        // The device found here is the one that subfolders must share to be entered. lstat also
        // turns away a given folder that is itself a symbolic link.
        struct stat status { };
        if (::lstat(folder.constData(), &status) != 0 || !S_ISDIR(status.st_mode))
            return;
        QByteArrayList pending {folder};
        while (!pending.isEmpty() && m_size.complete)
            read(pending.takeLast(), status.st_dev, pending);
    }

    FolderSize size() const { return m_size; }

private:
    // Adds what folder holds directly and puts its subfolders on device into pending.
    void read(const QByteArray &folder, dev_t device, QByteArrayList &pending)
    {
        const std::unique_ptr<DIR, DirectoryCloser> directory(::opendir(folder.constData()));
        if (!directory)
            return;
        while (const dirent *entry = ::readdir(directory.get())) {
            const QByteArray name(entry->d_name);
            if (name == "." || name == "..")
                continue;
            // The entry is charged before it is examined, so one that cannot be read still uses up
            // budget.
            if (!spend())
                return;
            struct stat status { };
            if (::fstatat(::dirfd(directory.get()), entry->d_name, &status, AT_SYMLINK_NOFOLLOW)
                != 0)
                continue;
            // Counts the length of the file, not its disk blocks, and a file with two hard links
            // below the folder counts twice.
            if (!S_ISDIR(status.st_mode))
                m_size.bytes += qint64(status.st_size);
            else if (status.st_dev == device)
                pending.append(folder + '/' + name);
        }
    }

    // Whether the walk may look at one more entry.
    bool spend()
    {
        // With a bound of 20000 the 20001st entry clears the flag and is not counted, while
        // exactly 20000 entries within the time remain a complete walk.
        if (++m_entries > m_bound.entries || std::chrono::steady_clock::now() > m_deadline)
            m_size.complete = false;
        return m_size.complete;
    }

    const FolderWalkBound m_bound;
    const std::chrono::steady_clock::time_point m_deadline;
    qint64 m_entries = 0;
    FolderSize m_size;
};

} // namespace

FolderSize measureFolders(const QStringList &folders, FolderWalkBound bound)
{
    FolderWalk walk(bound);
    for (const QString &folder : folders) {
        if (const std::optional<QByteArray> native = nativePath(folder))
            walk.add(*native);
        if (!walk.size().complete)
            break;
    }
    return walk.size();
}
