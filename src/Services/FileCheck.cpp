/*
 * Keeps two sets of answers about the files of an item, one from background checks and one from
 * actions, and the one from actions wins. A read that finds no answer, or an outdated one, starts
 * a check off the main thread; its result returns to the main thread, is stored and is announced
 * only when it differs. The sets are touched on the main thread alone, so they need no lock. An
 * item marked as in flight gets no second check.
 */
#include "Services/FileCheck.h"

#include "Platform/Support/Async.h"
#include "Platform/Support/Logging.h"
#include "Platform/Support/WhileAlive.h"

#include <algorithm>
#include <utility>

namespace {

// Where removable and network volumes are mounted.
const QStringList &unsafePrefixes()
{
    // The closing slash keeps a neighbour such as /mntdata/a.txt from matching /mnt/.
    static const QStringList prefixes {QStringLiteral("/media/"), QStringLiteral("/mnt/"),
        QStringLiteral("/run/media/"), QStringLiteral("/net/")};
    return prefixes;
}

// The folder where gvfs mounts the user's remote and removable volumes. It is itself the mount
// point, so the folder counts as well as what it holds.
std::optional<QString> gvfsMounts()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        return std::nullopt;
    return runtime + QStringLiteral("/gvfs");
}

// Nothing when a path may not be touched.
std::optional<FileCheck::Info> measure(
    const QStringList &paths, const FileCheck::FileSystem &fileSystem)
{
    // Every path is tested before the first is touched, so one path on a network mount leaves the
    // whole item unchecked.
    if (!std::all_of(paths.cbegin(), paths.cend(), fileSystem.isSafeToCheck))
        return std::nullopt;
    bool found = false;
    qint64 total = 0;
    QSet<QString> folders;
    for (const QString &path : paths) {
        if (!fileSystem.exists(path))
            continue;
        // One existing file is enough for present: a file of 100 bytes beside a deleted one gives
        // present with 100 bytes.
        found = true;
        // An unreadable size counts as nothing rather than as a missing file.
        const FileAttributesRead read = fileSystem.readAttributes(path);
        if (read.attributes && read.attributes->isDirectory)
            folders.insert(path);
        else
            total += read.attributes ? read.attributes->size : 0;
    }
    if (!found)
        return FileCheck::Info {FileCheck::State::missing, std::nullopt};
    // A folder's own entry says nothing of what it holds: what it holds is counted instead.
    const FolderSize held = folders.isEmpty()
        ? FolderSize {}
        : fileSystem.measureFolders(QStringList(folders.cbegin(), folders.cend()));
    // With 300 bytes in plain files and a folder walk that stopped at 5000, the answer is 5300 and
    // marked as a lower bound. The folders can be moved away because the walk is already done.
    return FileCheck::Info {
        FileCheck::State::present, total + held.bytes, !held.complete, std::move(folders)};
}

// Whether the entry changed.
bool assign(FileCheck::Infos &infos, const QString &id, const FileCheck::Info &info)
{
    // Compares the size and folders too, so a file that merely grew counts as a change.
    const auto existing = infos.constFind(id);
    if (existing != infos.cend() && *existing == info)
        return false;
    infos.insert(id, info);
    return true;
}

// Whether an entry was removed.
bool keepOnly(FileCheck::Infos &infos, const QSet<QString> &ids)
{
    return infos.removeIf([&ids](const FileCheck::Infos::iterator &entry) {
        return !ids.contains(entry.key());
    }) > 0;
}

} // namespace

FileCheck::FileSystem FileCheck::FileSystem::live()
{
    // The leading colons matter: inside FileSystem the plain name would find the member of the
    // same name, not the free function.
    return {fileExists, readFileAttributes, &FileCheck::isSafeToCheck,
        [](const QStringList &folders) { return ::measureFolders(folders); }};
}

FileCheck::FileCheck(FileSystem fileSystem, QObject *parent)
    : QObject(parent)
    , m_fileSystem(std::move(fileSystem))
{
    m_waitingChecks.setSingleShot(true);
    m_waitingChecks.setInterval(recheckDelay);
    connect(&m_waitingChecks, &QTimer::timeout, this, &FileCheck::startWaitingChecks);
}

FileCheck::Info FileCheck::info(const ClipItem &item)
{
    if (item.kind != ClipKind::file || item.fileURLs().isEmpty())
        return {};
    // An action's answer is returned without starting a check, and refresh() does not outdate it;
    // it stands until the next record() or until prune() drops the item.
    if (const auto acted = m_acted.constFind(item.id); acted != m_acted.cend())
        return *acted;
    if (const auto passive = m_passive.constFind(item.id); passive != m_passive.cend()) {
        if (m_outdated.contains(item.id))
            startCheck(item, Start::afterDelay);
        return *passive;
    }
    // For an item found unsafe this starts nothing, and the answer stays unknown.
    startCheck(item, Start::now);
    return {};
}

void FileCheck::record(const ClipItem &item, const QList<QUrl> &existing)
{
    const Info result {existing.isEmpty() ? State::missing : State::present, std::nullopt, false,
        knownFolders(item.id)};
    if (assign(m_acted, item.id, result))
        Q_EMIT actedChanged();
}

// The first record() takes the folders from the background result, later ones from the previous
// action's answer, so they survive repeated actions.
QSet<QString> FileCheck::knownFolders(const QString &id) const
{
    if (const auto acted = m_acted.constFind(id); acted != m_acted.cend())
        return acted->folders;
    return m_passive.value(id).folders;
}

void FileCheck::refresh()
{
    for (auto passive = m_passive.cbegin(); passive != m_passive.cend(); ++passive)
        m_outdated.insert(passive.key());
    m_unsafe.clear();
    // Notifies even when nothing was cached: the list reset that calls this relies on every view
    // asking again.
    Q_EMIT passiveChanged();
}

void FileCheck::prune(const QSet<QString> &ids)
{
    if (keepOnly(m_passive, ids))
        Q_EMIT passiveChanged();
    m_outdated.intersect(ids);
    m_waiting.removeIf([this, &ids](const QHash<QString, QStringList>::iterator &waiting) {
        if (ids.contains(waiting.key()))
            return false;
        // A waiting check dropped here never reaches check(), which otherwise clears this mark;
        // left in place, it would block every later check of the item.
        m_inFlight.remove(waiting.key());
        return true;
    });
    if (keepOnly(m_acted, ids))
        Q_EMIT actedChanged();
    m_unsafe.intersect(ids);
}

bool FileCheck::isSafeToCheck(const QString &path)
{
    const QStringList &prefixes = unsafePrefixes();
    if (std::any_of(prefixes.cbegin(), prefixes.cend(),
            [&path](const QString &prefix) { return path.startsWith(prefix); }))
        return false;
    // Matches the folder itself and what lies below it, but not a sibling such as gvfs-old.
    // Without a runtime directory only the fixed prefixes count.
    const std::optional<QString> gvfs = gvfsMounts();
    return !gvfs || (path != *gvfs && !path.startsWith(*gvfs + u'/'));
}

void FileCheck::startCheck(const ClipItem &item, Start start)
{
    if (m_inFlight.contains(item.id) || m_unsafe.contains(item.id))
        return;
    // Marked before the check is launched or queued, so repeated reads while drawing do not queue
    // it again.
    m_inFlight.insert(item.id);
    if (start == Start::now) {
        launch(item.id, item.fileURLs());
        return;
    }
    m_waiting.insert(item.id, item.fileURLs());
    // A running timer is not restarted, so steady reads cannot postpone the batch: an item read
    // 600 ms after the first waits only 400 ms.
    if (!m_waitingChecks.isActive())
        m_waitingChecks.start();
}

void FileCheck::startWaitingChecks()
{
    // The queue is emptied before anything is launched, so items that start waiting meanwhile
    // belong to the next batch.
    const QHash<QString, QStringList> waiting = std::exchange(m_waiting, {});
    for (auto item = waiting.cbegin(); item != waiting.cend(); ++item)
        launch(item.key(), item.value());
}

void FileCheck::launch(const QString &id, const QStringList &paths)
{
    Async::onMainThread([this, id, paths] { return check(id, paths); }, lcHistory());
}

// Takes its arguments by value because the coroutine outlives the call that started it. The
// background work likewise gets its own copies of the paths and the file-system functions and does
// not touch this object.
QCoro::Task<> FileCheck::check(QString id, QStringList paths)
{
    const std::optional<Info> result = co_await Async::whileAlive(this,
        Async::detached(Async::Priority::utility,
            [paths, fileSystem = m_fileSystem] { return measure(paths, fileSystem); }));
    // Both marks go before any signal: a view that asks again while handling it gets the new
    // result and starts no further check.
    m_inFlight.remove(id);
    m_outdated.remove(id);
    // No result means a path that may not be touched. Remembering the item stops each redraw from
    // trying again, and dropping its old result makes the background answer unknown.
    if (!result) {
        m_unsafe.insert(id);
        if (m_passive.remove(id))
            Q_EMIT passiveChanged();
    } else if (assign(m_passive, id, *result)) {
        Q_EMIT passiveChanged();
    }
}
