#include "Services/ClipDatabase.h"

#include "Platform/Freedesktop/DataFolder.h"
#include "Platform/Support/Async.h"
#include "Platform/Support/LogText.h"
#include "Platform/Support/Logging.h"
#include "Platform/Support/MemoryPages.h"
#include "Storage/DatabaseMigrator.h"
#include "Storage/DatabaseQueue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

#include <stdexcept>

namespace {

const QString kDatabaseFileName = QStringLiteral("/sorrelwick.sqlite");
const QString kImagesFolderName = QStringLiteral("/images");
const QString kIdColumn = QStringLiteral("id");
const QString kLastUsedAtColumn = QStringLiteral("lastUsedAt");

const QString kListCopiesSql = QStringLiteral(
    "SELECT id, kind, text, NULL AS rtfData, NULL AS htmlData, imagePath, thumbPath, "
    "fileURLsJSON, pixelWidth, pixelHeight, sourceAppBundleID, sourceAppName, contentHash, "
    "byteSize, isPinned, createdAt, lastUsedAt FROM clipItem");
const QString kLoadAllSql = kListCopiesSql + QStringLiteral("\nORDER BY lastUsedAt DESC");
const QString kFindHashSql = kListCopiesSql + QStringLiteral(" WHERE contentHash = ?");
// Far more than anyone reads; the log names the row, not its content.
constexpr qsizetype kLoggedIdLength = 64;
constexpr qsizetype kLoggedReasonLength = 1000;
const QString kCountSql = QStringLiteral("SELECT COUNT(*) AS itemCount FROM clipItem");
const QString kBlobsSql = QStringLiteral("SELECT rtfData, htmlData FROM clipItem WHERE id = ?");
const QString kTouchSql = QStringLiteral("UPDATE clipItem SET lastUsedAt = ? WHERE id = ?");
const QString kImageFileNamesSql = QStringLiteral("SELECT imagePath, thumbPath FROM clipItem");
const QString kSetPinnedSql = QStringLiteral("UPDATE clipItem SET isPinned = ? WHERE id = ?");
// One complaint is enough to know the file is damaged.
const QString kQuickCheckSql = QStringLiteral("PRAGMA quick_check(1)");

// How much of the file reads may map.
constexpr qint64 kMappedBytes = 256 * 1024 * 1024;

constexpr QFile::Permissions kPrivateFolder
    = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// Creates the folder owner-only, or makes an existing one owner-only: the history is the user's
// alone even where an older version or another tool left it open to others. Folders above it
// are never touched.
void makePrivateFolder(const QString &path)
{
    if (QFileInfo(path).isDir()) {
        if (!QFile::setPermissions(path, kPrivateFolder))
            qCWarning(lcDatabase, "Could not make %s private", qUtf8Printable(path));
        return;
    }
    const bool made
        = QDir().mkpath(QFileInfo(path).absolutePath()) && QDir().mkdir(path, kPrivateFolder);
    if (!made && !QFileInfo(path).isDir())
        throw std::runtime_error("Could not create the folder " + path.toStdString());
}

// Never the shared temporary folder itself: the images of the history stay private.
QString makePrivateTemporaryFolder()
{
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/Sorrelwick-XXXXXX"));
    if (!folder.isValid())
        throw std::runtime_error(
            "Could not create a private temporary folder: " + folder.errorString().toStdString());
    folder.setAutoRemove(false);
    return folder.path();
}

std::optional<QByteArray> optionalBytes(const QVariant &value)
{
    return value.isNull() ? std::nullopt : std::optional(value.toByteArray());
}

QVariantList idsOf(const QList<ClipItem> &items)
{
    QVariantList ids;
    ids.reserve(items.size());
    for (const ClipItem &item : items)
        ids.append(item.id);
    return ids;
}

std::optional<QString> textValue(const DatabaseRow &row, QStringView column)
{
    const QVariant value = row.value(column);
    return value.typeId() == QMetaType::QString ? std::optional(value.toString()) : std::nullopt;
}

// What can be known of a row that is not a readable item (a kind a newer version wrote, a value
// out of form): its id and the image files it names, enough to delete it with its files.
ClipItem unreadableRow(const DatabaseRow &row)
{
    ClipItem item;
    item.id = row.value(kIdColumn).toString();
    item.imagePath = textValue(row, u"imagePath");
    item.thumbPath = textValue(row, u"thumbPath");
    return item;
}

// Deletes exactly the rows query selects and hands them back, blobs included. A row that does not
// decode goes too, handed back with only its id and file names, so that it never stops the rest.
QList<ClipItem> takeRows(DatabaseConnection &connection, const DatabaseQuery &query)
{
    QList<ClipItem> taken;
    connection.forEachRow(query.sql(), query.arguments(), [&taken](const DatabaseRow &row) {
        try {
            taken.append(ClipItem::decode(row));
        } catch (const RecordDecodingError &) {
            taken.append(unreadableRow(row));
        }
    });
    connection.deleteKeys(ClipItem::tableName, kIdColumn, idsOf(taken));
    return taken;
}

// Every row that decodes; each one that does not is logged with its id and why, and left in the
// file for a version that can read it.
QList<ClipItem> readableItems(DatabaseConnection &connection)
{
    QList<ClipItem> items;
    // Sized once: grown row by row, a list of 10,000 items is moved a dozen times over and
    // touches twice the memory, which a process that has just started pays for page by page; and
    // its pages made in one go.
    if (const std::optional<DatabaseRow> count = connection.fetchOne(kCountSql, {})) {
        items.reserve(count->value(u"itemCount").toLongLong());
        MemoryPages::prepareForWriting(
            items.data(), std::size_t(items.capacity()) * sizeof(ClipItem));
    }
    // Most items come from a few applications: their names are kept once, shared by the items.
    QSet<QString> appNames;
    const auto shared = [&appNames](std::optional<QString> &name) {
        if (name)
            name = *appNames.insert(*name);
    };
    connection.forEachRow(kLoadAllSql, {}, [&](const DatabaseRow &row) {
        try {
            ClipItem item = ClipItem::decode(row);
            shared(item.sourceAppBundleID);
            shared(item.sourceAppName);
            items.append(std::move(item));
        } catch (const RecordDecodingError &error) {
            qCWarning(lcDatabase, "Skipped history item %s, which cannot be read: %s",
                qUtf8Printable(LogText::escaped(row.value(kIdColumn).toString(), kLoggedIdLength)),
                error.what());
        }
    });
    return items;
}

// SQLite's quick check of every page and index of the file. A complaint is thrown as the damage
// SQLite reports itself, so that the queue gives the file up before anything is written into it.
void checkFile(DatabaseConnection &db)
{
    const std::optional<DatabaseRow> verdict = db.fetchOne(kQuickCheckSql);
    const QString answer = verdict ? verdict->values().value(0).toString() : QString();
    if (answer != QStringLiteral("ok"))
        throw SQLite::Exception("quick check: " + answer.toStdString(), SQLITE_CORRUPT);
}

// The task's result, with SQLite's report of a damaged file thrown as ClipDatabase::Damaged
// naming the file.
template<typename Result>
QCoro::Task<Result> namingDamage(QCoro::Task<Result> task, QString path)
{
    try {
        co_return co_await std::move(task);
    } catch (const SQLite::Exception &error) {
        if (!DatabaseConnection::isDamage(error))
            throw;
        throw ClipDatabase::Damaged(path.toStdString() + ": " + error.what());
    }
}

// A stored row with the same content that cannot be read blocks nothing: the new copy takes its
// place. A readable one stays, and the insert fails on the unique content hash.
void replaceUnreadableRowOfHash(DatabaseConnection &connection, const QString &contentHash)
{
    const std::optional<DatabaseRow> row = connection.fetchOne(kFindHashSql, {contentHash});
    if (!row)
        return;
    try {
        ClipItem::decode(*row);
    } catch (const RecordDecodingError &) {
        connection.deleteKeys(ClipItem::tableName, kIdColumn, {row->value(kIdColumn)});
    }
}

// Every file name a row gives, whatever else the row holds: a row this version cannot read
// still owns its files.
QSet<QString> namedImageFiles(DatabaseConnection &connection)
{
    QSet<QString> names;
    connection.forEachRow(kImageFileNamesSql, {}, [&names](const DatabaseRow &row) {
        for (const QVariant &name : row.values()) {
            if (!name.isNull())
                names.insert(name.toString());
        }
    });
    return names;
}

qsizetype removeFilesNotNamed(
    const QString &folder, const QSet<QString> &named, const QDateTime &olderThan)
{
    qsizetype removed = 0;
    const QFileInfoList files
        = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo &file : files) {
        if (named.contains(file.fileName()) || !(file.lastModified() < olderThan))
            continue;
        if (QFile::remove(file.filePath()))
            ++removed;
    }
    return removed;
}

// The log still holds the pages of a deleted row as they were before the delete, its text
// included, until a checkpoint overwrites them; truncating it leaves them nowhere on disk. A
// damaged file is left to the queue, which gives it up; any other failure only leaves the text in
// the log until the next deletion or the end of the run.
void eraseLog(DatabaseConnection &connection)
{
    try {
        connection.truncateLog();
    } catch (const std::exception &error) {
        const auto *failure = dynamic_cast<const SQLite::Exception *>(&error);
        if (failure && DatabaseConnection::isDamage(*failure))
            throw;
        qCWarning(
            lcDatabase, "Could not erase deleted copies from the history's log: %s", error.what());
    }
}

bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(QStringLiteral(".."));
}

} // namespace

ClipDatabase::ClipDatabase(std::unique_ptr<DatabaseQueue> queue, QString databasePath,
    QString supportDirectory, QString imagesDirectory,
    std::optional<QFuture<QList<ClipItem>>> readAhead, std::optional<QFuture<void>> checkAhead)
    : m_queue(std::move(queue))
    , m_readAhead(std::move(readAhead))
    , m_checkAhead(std::move(checkAhead))
    , m_databasePath(std::move(databasePath))
    , m_supportDirectory(std::move(supportDirectory))
    , m_imagesDirectory(std::move(imagesDirectory))
{
}

ClipDatabase::~ClipDatabase() = default;

QString ClipDatabase::defaultSupportDirectory()
{
    return DataFolder::path();
}

DatabaseMigrator ClipDatabase::migrator()
{
    using Type = DatabaseColumn::Type;
    DatabaseMigrator migrator;
    migrator.registerMigration(QStringLiteral("createClipItem"), [](DatabaseConnection &db) {
        db.createTable(ClipItem::tableName,
            {
                {.name = kIdColumn, .type = Type::text, .primaryKey = true, .notNull = true},
                {.name = QStringLiteral("kind"), .type = Type::text, .notNull = true},
                {.name = QStringLiteral("text"), .type = Type::text},
                {.name = QStringLiteral("rtfData"), .type = Type::blob},
                {.name = QStringLiteral("imagePath"), .type = Type::text},
                {.name = QStringLiteral("thumbPath"), .type = Type::text},
                {.name = QStringLiteral("fileURLsJSON"), .type = Type::text},
                {.name = QStringLiteral("pixelWidth"), .type = Type::integer},
                {.name = QStringLiteral("pixelHeight"), .type = Type::integer},
                {.name = QStringLiteral("sourceAppBundleID"), .type = Type::text},
                {.name = QStringLiteral("sourceAppName"), .type = Type::text},
                {.name = QStringLiteral("contentHash"),
                    .type = Type::text,
                    .notNull = true,
                    .unique = true},
                {.name = QStringLiteral("byteSize"),
                    .type = Type::integer,
                    .notNull = true,
                    .defaultValue = 0},
                {.name = ClipItem::Columns::isPinned,
                    .type = Type::boolean,
                    .notNull = true,
                    .defaultValue = 0},
                {.name = QStringLiteral("createdAt"), .type = Type::datetime, .notNull = true},
                {.name = kLastUsedAtColumn, .type = Type::datetime, .notNull = true},
            });
        db.createIndex(
            QStringLiteral("clipItem_on_lastUsedAt"), ClipItem::tableName, {kLastUsedAtColumn});
    });
    migrator.registerMigration(QStringLiteral("addHTML"), [](DatabaseConnection &db) {
        db.addColumn(ClipItem::tableName, {.name = QStringLiteral("htmlData"), .type = Type::blob});
    });
    return migrator;
}

ClipDatabase::Opening::Opening(Opening &&) noexcept = default;
ClipDatabase::Opening &ClipDatabase::Opening::operator=(Opening &&) noexcept = default;
ClipDatabase::Opening::~Opening() = default;

ClipDatabase::Opening ClipDatabase::startOpening(QString supportDirectory)
{
    const QString imagesDirectory = supportDirectory + kImagesFolderName;
    const QString path = supportDirectory + kDatabaseFileName;
    Opening opening;
    opening.supportDirectory = supportDirectory;
    opening.queue = DatabaseQueue::openFile(
        path,
        [](DatabaseConnection &db) {
            db.execute(QStringLiteral("PRAGMA journal_mode = WAL"));
            // A row deleted or rewritten (a use, a pin) is zeroed in its page rather than left in
            // the page's free space: a deleted copy is often one the user wants gone.
            db.execute(QStringLiteral("PRAGMA secure_delete = ON"));
            // Reads map the file instead of copying its pages into a cache of fresh memory: the
            // first list read of a start takes about a third less time.
            db.execute(QStringLiteral("PRAGMA mmap_size = %1").arg(kMappedBytes));
        },
        [supportDirectory, imagesDirectory] {
            makePrivateFolder(supportDirectory);
            makePrivateFolder(imagesDirectory);
        });
    opening.migration = opening.queue->migrateFuture(migrator());
    opening.readAhead = opening.queue->readFuture(&readableItems);
    // Right behind the list read, so that it costs the start nothing and any write waits for it.
    opening.checkAhead = opening.queue->readFuture(&checkFile);
    return opening;
}

QCoro::Task<std::shared_ptr<ClipDatabase>> ClipDatabase::open(QString supportDirectory)
{
    co_return co_await open(startOpening(std::move(supportDirectory)));
}

QCoro::Task<std::shared_ptr<ClipDatabase>> ClipDatabase::open(Opening opening)
{
    const QString path = opening.supportDirectory + kDatabaseFileName;
    try {
        co_await DatabaseQueue::awaitResult(opening.migration);
    } catch (const std::exception &error) {
        throw std::runtime_error(path.toStdString() + ": " + error.what());
    }
    co_return std::shared_ptr<ClipDatabase>(
        new ClipDatabase(std::move(opening.queue), path, opening.supportDirectory,
            opening.supportDirectory + kImagesFolderName, opening.readAhead, opening.checkAhead));
}

QCoro::Task<std::shared_ptr<ClipDatabase>> ClipDatabase::openInMemory(QString imagesDirectory)
{
    auto queue = DatabaseQueue::openInMemory();
    try {
        co_await queue->migrate(migrator());
    } catch (const std::exception &) {
        // Nothing is left to fall back on; each operation then reports its own error.
    }
    co_return std::shared_ptr<ClipDatabase>(new ClipDatabase(std::move(queue),
        QStringLiteral(":memory:"), QDir::tempPath(), std::move(imagesDirectory)));
}

QCoro::Task<std::shared_ptr<ClipDatabase>> ClipDatabase::openShared(QString supportDirectory)
{
    co_return co_await openShared(startOpening(std::move(supportDirectory)));
}

QCoro::Task<std::shared_ptr<ClipDatabase>> ClipDatabase::openShared(Opening opening)
{
    QString failure;
    try {
        co_return co_await open(std::move(opening));
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    co_return co_await openFallback(failure);
}

QString ClipDatabase::loggedReason(QStringView reason)
{
    return LogText::escaped(reason, kLoggedReasonLength);
}

QCoro::Task<std::shared_ptr<ClipDatabase>> ClipDatabase::openFallback(QString reason)
{
    qCCritical(
        lcDatabase, "Falling back to in-memory history: %s", qUtf8Printable(loggedReason(reason)));
    const QString imagesDirectory
        = co_await Async::detached(Async::Priority::userInitiated, makePrivateTemporaryFolder);
    co_return co_await openInMemory(imagesDirectory);
}

QCoro::Task<QList<ClipItem>> ClipDatabase::loadAll()
{
    // The read queued at opening found what a read now would find: nothing was written since.
    if (m_readAhead)
        return namingDamage(
            DatabaseQueue::awaitResult(*std::exchange(m_readAhead, std::nullopt)), m_databasePath);
    return read(&readableItems);
}

QCoro::Task<> ClipDatabase::quickCheck()
{
    if (m_checkAhead)
        return namingDamage(
            DatabaseQueue::awaitResult(*std::exchange(m_checkAhead, std::nullopt)), m_databasePath);
    return read(&checkFile);
}

template<typename Work>
QCoro::Task<std::invoke_result_t<Work, DatabaseConnection &>> ClipDatabase::read(Work work)
{
    return namingDamage(m_queue->read(std::move(work)), m_databasePath);
}

template<typename Work>
QCoro::Task<std::invoke_result_t<Work, DatabaseConnection &>> ClipDatabase::write(Work work)
{
    m_readAhead.reset();
    return namingDamage(m_queue->write(std::move(work)), m_databasePath);
}

QCoro::Task<ClipDatabase::Blobs> ClipDatabase::blobs(const QString &id)
{
    return read([id](DatabaseConnection &db) {
        const std::optional<DatabaseRow> row = db.fetchOne(kBlobsSql, {id});
        if (!row)
            return Blobs();
        return Blobs {
            optionalBytes(row->value(u"rtfData")), optionalBytes(row->value(u"htmlData"))};
    });
}

QCoro::Task<> ClipDatabase::insert(const ClipItem &item)
{
    return write([values = item.encodedValues(), hash = item.contentHash](DatabaseConnection &db) {
        replaceUnreadableRowOfHash(db, hash);
        db.insert(ClipItem::tableName, ClipItem::columnNames(), values);
    });
}

QCoro::Task<> ClipDatabase::touch(const QString &id, const QDateTime &date)
{
    return write([id, date = ClipItem::encodeDate(date)](DatabaseConnection &db) {
        db.execute(kTouchSql, {date, id});
    });
}

QCoro::Task<> ClipDatabase::setPinned(const QString &id, bool pinned)
{
    return write([id, pinned](DatabaseConnection &db) {
        db.execute(kSetPinnedSql, {qint64(pinned ? 1 : 0), id});
    });
}

QCoro::Task<> ClipDatabase::deleteIds(const QStringList &ids)
{
    QVariantList keys;
    for (const QString &id : ids)
        keys.append(id);
    QCoro::Task<> deleting = write(
        [keys](DatabaseConnection &db) { db.deleteKeys(ClipItem::tableName, kIdColumn, keys); });
    if (!keys.isEmpty())
        eraseDeletedFromLog();
    return deleting;
}

void ClipDatabase::eraseDeletedFromLog()
{
    // Queued right behind the delete but not part of it: whoever awaits the delete goes on at its
    // commit, and only a write queued after it waits for the checkpoint.
    m_queue->directFuture(&eraseLog);
}

QCoro::Task<QList<ClipItem>> ClipDatabase::prune(qint64 cap)
{
    return write([cap](DatabaseConnection &db) {
        // The LIMIT stands for "all the rest": SQLite needs a LIMIT before an OFFSET.
        return takeRows(db,
            DatabaseQuery(ClipItem::tableName)
                .filter(ClipItem::Columns::isPinned, false)
                .orderBy(kLastUsedAtColumn, DatabaseQuery::Order::descending)
                .limit(1'000'000, cap));
    });
}

QCoro::Task<QList<ClipItem>> ClipDatabase::deleteAll(bool includingPinned)
{
    QCoro::Task<QList<ClipItem>> clearing = write([includingPinned](DatabaseConnection &db) {
        DatabaseQuery query(ClipItem::tableName);
        if (!includingPinned)
            query.filter(ClipItem::Columns::isPinned, false);
        return takeRows(db, query);
    });
    eraseDeletedFromLog();
    return clearing;
}

std::optional<QString> ClipDatabase::imageFilePath(const QString &name) const
{
    if (!isPlainFileName(name))
        return std::nullopt;
    return QDir(m_imagesDirectory).filePath(name);
}

void ClipDatabase::removeImageFiles(const QList<ClipItem> &items) const
{
    for (const ClipItem &item : items) {
        for (const auto &name : {item.imagePath, item.thumbPath}) {
            if (const std::optional<QString> path = name ? imageFilePath(*name) : std::nullopt)
                QFile::remove(*path);
        }
    }
}

QCoro::Task<qsizetype> ClipDatabase::removeUnnamedImageFiles(QDateTime olderThan)
{
    const QString folder = m_imagesDirectory;
    const QSet<QString> named = co_await read(&namedImageFiles);
    co_return co_await Async::detached(Async::Priority::utility,
        [folder, named, olderThan] { return removeFilesNotNamed(folder, named, olderThan); });
}
