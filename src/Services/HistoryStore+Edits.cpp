#include "Services/HistoryStore.h"

#include "Platform/Support/Async.h"
#include "Platform/Support/Logging.h"
#include "Platform/Support/WhileAlive.h"
#include "Services/ClipDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <sys/stat.h>

namespace {

const QStringList &databaseFileNames()
{
    static const QStringList names {QStringLiteral("sorrelwick.sqlite"),
        QStringLiteral("sorrelwick.sqlite-wal"), QStringLiteral("sorrelwick.sqlite-shm")};
    return names;
}

// The space a file takes on disk: its allocated blocks where the file system reports them, else
// its length, else (a missing file) nothing.
qint64 diskSpace(const QString &path)
{
    struct stat status { };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    if (status.st_blocks > 0)
        return qint64(status.st_blocks) * 512;
    return qint64(status.st_size);
}

} // namespace

void HistoryStore::togglePin(const ClipItem &item)
{
    // The item may be one of the list's own, which the edit below replaces.
    const QString id = item.id;
    const qsizetype index = indexOf(id);
    if (index < 0)
        return;
    const bool pinned = !m_items.at(index).isPinned;
    edit([index, pinned](QList<ClipItem> &items) { items[index].isPinned = pinned; });
    // Joins the database queue now, so pins reach the row in the order the user made them.
    settle(m_database, m_database->setPinned(id, pinned));
}

void HistoryStore::markUsed(const ClipItem &item)
{
    const QString id = item.id; // as in togglePin
    const qsizetype index = indexOf(id);
    if (index < 0)
        return;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    moveToTopAsUsed(index, now);
    settle(m_database, m_database->touch(id, now));
}

void HistoryStore::deleteItem(const ClipItem &itemToDelete)
{
    // A copy first: callers may pass a reference into items(), which removeIds changes.
    const ClipItem item = itemToDelete;
    removeIds({item.id});
    // The files go whether or not the row could be deleted, and also when the store went while
    // it was: a row left behind comes back at the next start without its images, which is better
    // than images nobody can reach.
    Async::onMainThread(
        [this, database = m_database, item]() -> QCoro::Task<> {
            const auto removeFiles
                = qScopeGuard([&] { removeImageFilesInBackground(database, {item}); });
            co_await settle(database, database->deleteIds({item.id}));
        },
        lcHistory());
}

QCoro::Task<> HistoryStore::clear(bool includingPinned)
{
    const std::shared_ptr<ClipDatabase> database = m_database;
    QList<ClipItem> deleted;
    try {
        deleted = co_await Async::whileAlive(this, database->deleteAll(includingPinned));
    } catch (const std::exception &error) {
        if (!handledAsDamage(database, error))
            qCCritical(lcHistory, "Could not clear history: %s", error.what());
        co_return;
    }
    removeIds(idsOf(deleted));
    removeImageFilesInBackground(database, std::move(deleted));
}

QCoro::Task<ClipItem> HistoryStore::withBlobs(ClipItem item)
{
    std::optional<ClipItem> full = co_await readBlobs(item);
    co_return full ? std::move(*full) : std::move(item);
}

QCoro::Task<std::optional<ClipItem>> HistoryStore::readBlobs(ClipItem item)
{
    if (item.kind == ClipKind::image || item.kind == ClipKind::file)
        co_return item;
    const std::shared_ptr<ClipDatabase> database = m_database;
    try {
        const ClipDatabase::Blobs blobs
            = co_await Async::whileAlive(this, database->blobs(item.id));
        item.rtfData = blobs.rtf;
        item.htmlData = blobs.html;
    } catch (const std::exception &error) {
        if (handledAsDamage(database, error))
            co_return std::nullopt;
        qCWarning(lcDatabase).noquote()
            << QStringLiteral("Could not read the formats of clip %1: %2")
                   .arg(item.id, QString::fromUtf8(error.what()));
        co_return std::nullopt;
    }
    co_return item;
}

QCoro::Task<qint64> HistoryStore::diskUse()
{
    const QDir images(imagesDirectory());
    const QDir dataFolder(QFileInfo(images.absolutePath()).path());
    QStringList paths;
    for (const QString &name : databaseFileNames())
        paths.append(dataFolder.filePath(name));
    QSet<QString> imageNames;
    for (const ClipItem &item : std::as_const(m_items)) {
        if (item.imagePath)
            imageNames.insert(*item.imagePath);
        if (item.thumbPath)
            imageNames.insert(*item.thumbPath);
    }
    for (const QString &name : std::as_const(imageNames)) {
        if (const std::optional<QString> path = imageFilePath(name))
            paths.append(*path);
    }

    co_return co_await Async::detached(Async::Priority::utility, [paths] {
        qint64 total = 0;
        for (const QString &path : paths)
            total += diskSpace(path);
        return total;
    });
}
