#pragma once

#include "Models/ClipItem.h"
#include "Services/ProcessedClip.h"
#include "Services/RawClip.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QSet>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class ClipDatabase;
class Defaults;

// The clipboard history as every window sees it: the list of items, most recently used first,
// kept in step with the database and the image files beside it.
//
// Bound to the main thread: items, revision and isLoaded change only there. Every change of the
// list raises revision by exactly one, after the change, even when an assigned list equals the
// old one (then itemsChanged is not emitted): readers key their caches on revision. New
// captures, pins, uses and deletions change the list first and the database afterwards; clearing
// and pruning ask the database first and drop from the list exactly what it deleted.
//
// Its coroutines guard every await with Async::whileAlive: when the store is destroyed while
// one waits, it ends with Async::OwnerGone and touches nothing of the store. "Never throws"
// below means no other exception.
class HistoryStore final : public QObject {
    Q_OBJECT
    Q_PROPERTY(qint64 revision READ revision NOTIFY revisionChanged FINAL)
    Q_PROPERTY(bool isLoaded READ isLoaded NOTIFY isLoadedChanged FINAL)

public:
    // What the store needs beyond the database, replaceable by tests.
    struct Environment {
        // Turns a copy into a clip; runs on a background thread.
        std::function<std::optional<ProcessedClip>(const RawClip &)> process;
        // Writes a file readable by its owner only, creating or replacing it, and leaves nothing
        // behind when it fails; runs on a background thread. Returns an error description, or
        // nothing on success.
        std::function<std::optional<QString>(const QString &path, const QByteArray &data)>
            writeFile;

        static Environment live();
    };

    HistoryStore(std::shared_ptr<ClipDatabase> database, Defaults &defaults,
        Environment environment = Environment::live(), QObject *parent = nullptr);
    ~HistoryStore() override;

    const QList<ClipItem> &items() const { return m_items; }
    qint64 revision() const { return m_revision; }
    // Raised with revision by every change that may take an id out of the list (a deletion, a
    // prune, a clear, a list assigned whole), but not by a new copy or a use, which only bring an
    // id to the top: what readers keep per id needs forgetting only after this moved.
    qint64 removalRevision() const { return m_removalRevision; }
    bool isLoaded() const { return m_isLoaded; }
    // The folder of the image files; an item's files are its imagePath and thumbPath inside it.
    QString imagesDirectory() const;
    // Where an item's imagePath or thumbPath lies; nothing for a name that would leave the folder.
    std::optional<QString> imageFilePath(const QString &name) const;
    // The file an item's small picture is drawn from: its thumbPath, else its imagePath; nothing
    // when it has neither or the name would leave the folder.
    std::optional<QString> pictureFilePath(const ClipItem &item) const;

    // Reads the whole history into the list; a failure leaves it empty. Then, not awaited, has
    // the file checked whole. Never throws.
    //
    // A damaged database file, found by the list read, by that check or by any later operation,
    // is given up for the in-memory fallback for the rest of the run, once, and nothing is
    // written into the file again. The list keeps what it showed, but for the items with image
    // files (those files stay beside the damaged file) and the rich text of the items (read from
    // the file only when asked for): it moves into the fallback. A new copy still being saved is
    // saved into the fallback, its image files written again into the fallback's folder.
    QCoro::Task<> load();
    // Processes the copy in the background and stores the result later; returns at once.
    void record(const RawClip &raw);
    // Removes the least recently used unpinned items beyond the "historyCap" limit.
    QCoro::Task<> pruneToCap();

    void togglePin(const ClipItem &item);
    // Moves the item to the top with a new last use, after it was written back to the clipboard.
    void markUsed(const ClipItem &item);
    void deleteItem(const ClipItem &item);
    QCoro::Task<> clear(bool includingPinned);
    // The item completed with its RTF and HTML from the database; unchanged when they cannot be
    // read or the kind has none. By value: a caller may hand in an item of items(), which an edit
    // may replace while the read runs.
    QCoro::Task<ClipItem> withBlobs(ClipItem item);
    // The same, but nothing when the database could not be read, so that a caller keeping what
    // it learns can tell a failed read from an item without blobs.
    QCoro::Task<std::optional<ClipItem>> readBlobs(ClipItem item);
    // Removes the image files that no stored row names and that were written before startedAt,
    // the start of the process: what a capture cut short by the end of an earlier run left. A
    // file this run writes is never touched. Never throws; the count removed is logged.
    QCoro::Task<> removeStrayImageFiles(QDateTime startedAt);
    // Bytes the database files and the listed items' image files take on disk.
    QCoro::Task<qint64> diskUse();

Q_SIGNALS:
    void itemsChanged();
    void revisionChanged();
    void isLoadedChanged();

private:
    struct ImageFiles {
        QString image;
        std::optional<QString> thumbnail;
    };

    // Takes the fallback for a damaged database, unless it was given up already; returns once the
    // fallback is in place, or could not be opened. Never throws.
    QCoro::Task<> replaceDamaged(std::shared_ptr<ClipDatabase> damaged, QString reason);
    // Whether error is the damage of database, which then gives way to the fallback (not
    // awaited). A damaged file is logged once, by the fallback, not by each operation.
    bool handledAsDamage(
        const std::shared_ptr<ClipDatabase> &database, const std::exception &error);
    // Awaits an operation whose failure only leaves a row behind; a damaged file still takes the
    // fallback.
    QCoro::Task<> settle(std::shared_ptr<ClipDatabase> database, QCoro::Task<> operation);
    // Moves what the list shows into the fallback, as replaceDamaged says.
    QCoro::Task<> carryInto(std::shared_ptr<ClipDatabase> fallback);
    QCoro::Task<> store(ProcessedClip clip);
    // Awaits the insert of a new copy's row into database, queued before the copy entered the
    // list; whether it was saved. A file found damaged meanwhile gives way to the fallback, into
    // which the copy is saved instead. A copy that could not be saved leaves the list and its
    // image files.
    QCoro::Task<bool> saveNewCopy(std::shared_ptr<ClipDatabase> database, ClipItem item,
        ProcessedClip clip, QCoro::Task<> inserting);
    // The thumbnail of a new copy whose image files were written again, in the list too.
    void setThumbnail(ClipItem &item, const std::optional<QString> &thumbnail);
    QCoro::Task<std::optional<ImageFiles>> writeImageFiles(
        QString id, QByteArray png, std::optional<QByteArray> thumbnail);
    ClipItem newItem(const ProcessedClip &clip, const QString &id,
        const std::optional<ImageFiles> &files, const QDateTime &now) const;
    static QSet<QString> idsOf(const QList<ClipItem> &items);
    qsizetype indexOf(const QString &id) const;
    void moveToTopAsUsed(qsizetype index, const QDateTime &now);
    void removeIds(const QSet<QString> &ids);
    static void removeImageFilesInBackground(
        std::shared_ptr<ClipDatabase> database, QList<ClipItem> items);

    // The two ways the list changes; both raise revision.
    void assign(QList<ClipItem> items);
    void edit(const std::function<void(QList<ClipItem> &)> &change);
    void bumpRevision();

    std::shared_ptr<ClipDatabase> m_database;
    Defaults &m_defaults;
    Environment m_environment;
    QList<ClipItem> m_items;
    qint64 m_revision = 0;
    qint64 m_removalRevision = 0;
    bool m_isLoaded = false;
    // While a fallback is being opened: finishes when it is in place.
    std::optional<QFuture<void>> m_replacement;
    // The ids of the new copies in the list whose rows are not saved yet.
    QSet<QString> m_newCopiesInFlight;
};
