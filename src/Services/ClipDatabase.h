#pragma once

#include "Models/ClipItem.h"

#include <QByteArray>
#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

class DatabaseConnection;
class DatabaseMigrator;
class DatabaseQueue;

// The clipboard history on disk: the table `clipItem` in "sorrelwick.sqlite" inside the data
// folder, and the "images" folder beside it that holds the image files of image items.
//
// Every statement runs on the one serial database queue, in the order the operations are called:
// an operation joins the queue when it is called, whether or not anyone awaits it, so unawaited
// pins, touches and deletions land in the order the user made them. Operations throw what SQLite
// throws, a damaged file as Damaged; nothing here retries. A row that does not decode as a ClipItem
// (a kind a newer version wrote, a damaged value) fails no operation: the list read skips it,
// logged with its id, and leaves it in the file. Opening queues the first list read behind the
// migration, so that the rows are read while the application starts; the first loadAll() takes that
// read when nothing was written since. Operations are called from one thread whose event loop can
// resume the awaiting coroutine; in practice the main thread.
//
// What is deleted leaves the disk: a deleted row is zeroed in its pages (SQLite's secure delete,
// which also zeroes the old form of a row that a use or a pin rewrites), and each deletion
// (deleteIds, deleteAll) has the write-ahead log folded into the file and truncated right behind
// it, so that its older pages holding the row are gone from the -wal file too. Pruning leaves
// that to the next deletion or to the close, which folds and removes the log.
class ClipDatabase final {
public:
    // An opening under way on the database's own thread: the file, its migration and the first
    // list read. Nothing in it needs an event loop until open() awaits it.
    class Opening {
    public:
        Opening(Opening &&) noexcept;
        Opening &operator=(Opening &&) noexcept;
        // Waits until the queued work has run.
        ~Opening();

    private:
        friend class ClipDatabase;
        Opening() = default;

        QString supportDirectory;
        std::unique_ptr<DatabaseQueue> queue;
        QFuture<void> migration;
        QFuture<QList<ClipItem>> readAhead;
        QFuture<void> checkAhead;
    };

    struct Blobs {
        std::optional<QByteArray> rtf;
        std::optional<QByteArray> html;
        friend bool operator==(const Blobs &, const Blobs &) = default;
    };

    // "Sorrelwick" in the user's data folder (normally ~/.local/share).
    static QString defaultSupportDirectory();

    // Opens (creating) the database in supportDirectory, whose folder and "images" folder are
    // made private (0700), and brings its schema up to date. Throws when a folder cannot be
    // made, or the file cannot be opened or migrated (the message names the file).
    static QCoro::Task<std::shared_ptr<ClipDatabase>> open(QString supportDirectory);
    // The same in two steps: startOpening returns at once, without touching the disk on the
    // calling thread, and may be called before the application object exists.
    static Opening startOpening(QString supportDirectory = defaultSupportDirectory());
    static QCoro::Task<std::shared_ptr<ClipDatabase>> open(Opening opening);
    // An in-memory database whose image files go to imagesDirectory; the history lasts as long
    // as the process.
    static QCoro::Task<std::shared_ptr<ClipDatabase>> openInMemory(QString imagesDirectory);
    // The application's one database: open(supportDirectory), or when that fails, the fallback.
    static QCoro::Task<std::shared_ptr<ClipDatabase>> openShared(
        QString supportDirectory = defaultSupportDirectory());
    static QCoro::Task<std::shared_ptr<ClipDatabase>> openShared(Opening opening);
    // The fallback, logged with reason: an in-memory database with its images in a private
    // folder made inside the temporary folder.
    static QCoro::Task<std::shared_ptr<ClipDatabase>> openFallback(QString reason);

    // What every operation throws once SQLite finds the file damaged or not a database, in any
    // statement or in the quick check; the message names the file. From then on nothing is
    // written into the file (DatabaseQueue).
    class Damaged final : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // A failure's reason made one line of the log: SQLite's account of a damaged file can run
    // over several lines.
    static QString loggedReason(QStringView reason);

    ~ClipDatabase();

    const QString &supportDirectory() const { return m_supportDirectory; }
    const QString &imagesDirectory() const { return m_imagesDirectory; }
    // The path of a stored image file name inside the images folder; nothing for a name that is
    // not a plain file name (a separator or ".." would reach outside the folder).
    std::optional<QString> imageFilePath(const QString &name) const;

    // Every item, most recently used first, without rtfData and htmlData (list copies). Rows that
    // do not decode are left out and logged. Throws Damaged for a damaged file.
    QCoro::Task<QList<ClipItem>> loadAll();
    // Throws Damaged when SQLite's quick check of the file finds it damaged; it reads every page.
    // The check of an opening is queued right behind its list read, before any write.
    QCoro::Task<> quickCheck();
    // The blobs of one item; both absent when no row has the id.
    QCoro::Task<Blobs> blobs(const QString &id);
    // Fails, changing nothing, when the id or the contentHash of a readable row is already
    // stored; a row of the same contentHash that does not decode is replaced.
    QCoro::Task<> insert(const ClipItem &item);
    QCoro::Task<> touch(const QString &id, const QDateTime &date);
    QCoro::Task<> setPinned(const QString &id, bool pinned);
    QCoro::Task<> deleteIds(const QStringList &ids);
    // Deletes the unpinned items beyond the cap most recently used ones and returns them with
    // their blobs; pinned items never count. Here and in deleteAll a row that does not decode is
    // deleted too and returned with only its id, imagePath and thumbPath.
    QCoro::Task<QList<ClipItem>> prune(qint64 cap);
    // Deletes every item, or every unpinned one, and returns them with their blobs.
    QCoro::Task<QList<ClipItem>> deleteAll(bool includingPinned);

    // Removes the image and thumbnail files of items from the images folder, at once on the
    // calling thread. Only plain file names are removed: a name with a path separator or ".."
    // is skipped. Failures, a missing file included, are ignored.
    void removeImageFiles(const QList<ClipItem> &items) const;
    // Removes the files of the images folder that no row names, readable or not, and that were
    // last written before olderThan, off the calling thread; returns how many went. A file
    // written since (a capture's, finished or under way) is never touched, so with the start
    // of the process as olderThan this takes only what an earlier run left when it ended in
    // the middle of a capture. Throws what SQLite throws for the read of the names.
    QCoro::Task<qsizetype> removeUnnamedImageFiles(QDateTime olderThan);

private:
    ClipDatabase(std::unique_ptr<DatabaseQueue> queue, QString databasePath,
        QString supportDirectory, QString imagesDirectory,
        std::optional<QFuture<QList<ClipItem>>> readAhead = std::nullopt,
        std::optional<QFuture<void>> checkAhead = std::nullopt);

    static DatabaseMigrator migrator();
    // Queues the truncation of the log behind a deletion, so that the deleted rows are gone from
    // every file of the database once it has run; nobody waits for it.
    void eraseDeletedFromLog();
    template<typename Work>
    QCoro::Task<std::invoke_result_t<Work, DatabaseConnection &>> read(Work work);
    // Every write goes through here: it makes the list read of the opening out of date.
    template<typename Work>
    QCoro::Task<std::invoke_result_t<Work, DatabaseConnection &>> write(Work work);

    std::unique_ptr<DatabaseQueue> m_queue;
    // The list read queued at opening, while no write has joined the queue after it.
    std::optional<QFuture<QList<ClipItem>>> m_readAhead;
    // The quick check queued at opening, until it is awaited.
    std::optional<QFuture<void>> m_checkAhead;
    QString m_databasePath;
    QString m_supportDirectory;
    QString m_imagesDirectory;
};
