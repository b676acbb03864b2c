/*
 * Runs ClipDatabase on real SQLite files in a temporary folder and checks its schema, file modes,
 * migration, edits, pruning, clearing, in-memory fallback and image removal. init() names a new
 * data folder for each run, a test opens a database there and keeps it in m_database, and
 * cleanup() lets go of it. The operations return QCoro tasks, which run in the order of the calls,
 * so awaiting a later one also covers those before it. Expected values are built from numbered
 * items, where a higher number means more recently used, and loadAll() returns the latest first.
 */
#include "Services/ClipDatabase.h"
#include "TestSupport/AwaitTask.h"
#include "TestSupport/ClipItems.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

using TestClips::idsOf;

// The number settles id, hash and dates, so two calls with the same n give equal items. Tests use
// this to build expected values afresh.
ClipItem item(int n, bool pinned = false)
{
    return TestClips::storedItem(n, pinned);
}

ClipItem withBlobs(ClipItem item)
{
    item.rtfData = QByteArray("{\\rtf1 ") + item.id.toLatin1() + '}';
    // The length 5 takes in the NUL after the 4 characters of "</b>". A blob handled as a C string
    // would lose that byte and fail the comparison.
    item.htmlData = QByteArray("<b>") + item.id.toLatin1() + QByteArray("</b>\0", 5);
    return item;
}

// What loadAll() gives for an item: everything but the blobs, which are fetched by id through
// blobs().
ClipItem listCopy(ClipItem item)
{
    item.rtfData.reset();
    item.htmlData.reset();
    return item;
}

// Inserts without awaiting each one: the queue keeps them in order, so awaiting the last is enough.
QCoro::Task<> insertAll(ClipDatabase &database, const QList<ClipItem> &items)
{
    // The list must not be empty. Replacing a task in the loop does not cancel its insert, because
    // a QCoro task starts when it is called and runs on without its handle.
    QCoro::Task<> last = database.insert(items.first());
    for (qsizetype i = 1; i < items.size(); ++i)
        last = database.insert(items.at(i));
    return last;
}

bool isPrivate(const QString &path)
{
    // Owner execute is left out on purpose: folders have it and files do not, and both are checked
    // here.
    constexpr auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
        | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    const QFile::Permissions permissions = QFile::permissions(path);
    // Being closed to others is not enough: the owner must still be able to read and write.
    return QFile::exists(path) && (permissions & others) == 0 && (permissions & QFile::ReadOwner)
        && (permissions & QFile::WriteOwner);
}

QStringList queryStrings(SQLite::Database &database, const char *sql)
{
    QStringList lines;
    SQLite::Statement statement(database, sql);
    while (statement.executeStep()) {
        QStringList fields;
        for (int i = 0; i < statement.getColumnCount(); ++i)
            fields.append(QString::fromUtf8(statement.getColumn(i).getText("NULL")));
        lines.append(fields.join(u'|'));
    }
    return lines;
}

// The schema as the file holds it, with the migrations it records.
QStringList schemaOf(const QString &path)
{
    // Opened read-only, so that looking at the file can neither create it nor change what is
    // compared.
    SQLite::Database database(path.toStdString(), SQLite::OPEN_READONLY);
    return queryStrings(database, "SELECT type, name, sql FROM sqlite_master ORDER BY name")
        + queryStrings(database, "SELECT identifier FROM appliedMigration ORDER BY identifier");
}

// A file as the first version left it: only "createClipItem" applied, no htmlData column.
void writeFileWithOnlyTheFirstMigration(const QString &path, const ClipItem &row)
{
    // The row must have both text and rtfData, as they are dereferenced below. The folder must
    // exist too: SQLite creates the file but not the way to it.
    SQLite::Database database(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    database.exec("CREATE TABLE clipItem (id TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, "
                  "text TEXT, rtfData BLOB, imagePath TEXT, thumbPath TEXT, fileURLsJSON TEXT, "
                  "pixelWidth INTEGER, pixelHeight INTEGER, sourceAppBundleID TEXT, "
                  "sourceAppName TEXT, contentHash TEXT NOT NULL UNIQUE, byteSize INTEGER NOT "
                  "NULL DEFAULT 0, isPinned BOOLEAN NOT NULL DEFAULT 0, createdAt DATETIME NOT "
                  "NULL, lastUsedAt DATETIME NOT NULL)");
    database.exec("CREATE INDEX clipItem_on_lastUsedAt ON clipItem (lastUsedAt)");
    database.exec("CREATE TABLE appliedMigration (identifier TEXT NOT NULL PRIMARY KEY)");
    // This record tells ClipDatabase that the table is already there, which leaves addHTML as the
    // migration to apply.
    database.exec("INSERT INTO appliedMigration VALUES ('createClipItem')");
    SQLite::Statement insert(database,
        "INSERT INTO clipItem (id, kind, text, rtfData, contentHash, byteSize, isPinned, "
        "createdAt, lastUsedAt) VALUES (?, 'text', ?, ?, ?, ?, 0, ?, ?)");
    insert.bind(1, row.id.toStdString());
    insert.bind(2, row.text->toStdString());
    // Bound with its length and so stored as a blob, whatever bytes it holds.
    insert.bind(3, row.rtfData->constData(), static_cast<int>(row.rtfData->size()));
    insert.bind(4, row.contentHash.toStdString());
    insert.bind(5, static_cast<int64_t>(row.byteSize));
    // Dates go in through the encoding ClipItem itself uses, or the row would not read back equal
    // to the item.
    insert.bind(6, ClipItem::encodeDate(row.createdAt).toStdString());
    insert.bind(7, ClipItem::encodeDate(row.lastUsedAt).toStdString());
    insert.exec();
}

// An edit made between opening and the first load.
using Edit = std::function<QCoro::Task<>(ClipDatabase &)>;

} // namespace

// The data tables below have columns of these types.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(Edit)

class TestClipDatabase : public QObject {
    Q_OBJECT

private:
    // Removes itself with all the runs' folders when the test object is destroyed.
    QTemporaryDir m_folder;
    // Numbers the folders: the first run uses 1/Sorrelwick, the second 2/Sorrelwick. No run sees
    // the files of another.
    int m_runs = 0;
    QString m_supportDirectory;
    std::shared_ptr<ClipDatabase> m_database;

    QString databasePath() const
    {
        // SQLite appends -wal and -shm to this same path for its side files, which the tests on
        // file modes rely on.
        return m_supportDirectory + QStringLiteral("/sorrelwick.sqlite");
    }

private Q_SLOTS:
    void init()
    {
        // Forms the name and creates nothing. Neither the folder nor its numbered parent exists
        // yet, so open() has to create both.
        m_supportDirectory = m_folder.filePath(QStringLiteral("%1/Sorrelwick").arg(++m_runs));
    }

    // Runs after a failed test too, where a check returned before the end.
    void cleanup() { m_database.reset(); }

    void aNewDatabaseHasTheSchemaInPrivateFiles()
    {
        AWAIT_OK(opened, ClipDatabase::open(m_supportDirectory));
        m_database = *opened.value;
        // The write makes sure that there is a -wal file whose mode can be checked below.
        AWAIT_OK(inserted, m_database->insert(item(1)));

        QCOMPARE(m_database->supportDirectory(), m_supportDirectory);
        QCOMPARE(m_database->imagesDirectory(), m_supportDirectory + QStringLiteral("/images"));
        for (const QString &path : {m_supportDirectory, m_database->imagesDirectory(),
                 databasePath(), databasePath() + QStringLiteral("-wal")})
            QVERIFY2(isPrivate(path), qPrintable(path));

        m_database.reset();
        SQLite::Database file(databasePath().toStdString(), SQLite::OPEN_READONLY);
        // WAL mode is recorded in the file itself, so a separate connection sees it as well.
        QCOMPARE(queryStrings(file, "PRAGMA journal_mode"), QStringList {"wal"});
        // name|declared type|NOT NULL|default|primary key
        const QStringList expectedColumns {
            "id|TEXT|1|NULL|1",
            "kind|TEXT|1|NULL|0",
            "text|TEXT|0|NULL|0",
            "rtfData|BLOB|0|NULL|0",
            "imagePath|TEXT|0|NULL|0",
            "thumbPath|TEXT|0|NULL|0",
            "fileURLsJSON|TEXT|0|NULL|0",
            "pixelWidth|INTEGER|0|NULL|0",
            "pixelHeight|INTEGER|0|NULL|0",
            "sourceAppBundleID|TEXT|0|NULL|0",
            "sourceAppName|TEXT|0|NULL|0",
            "contentHash|TEXT|1|NULL|0",
            "byteSize|INTEGER|1|0|0",
            "isPinned|BOOLEAN|1|0|0",
            "createdAt|DATETIME|1|NULL|0",
            "lastUsedAt|DATETIME|1|NULL|0",
            "htmlData|BLOB|0|NULL|0",
        };
        // The columns come in table order, with htmlData last because a migration added it.
        // "notnull" is quoted as it is also an SQL keyword.
        QCOMPARE(queryStrings(file,
                     "SELECT name, type, \"notnull\", dflt_value, pk FROM "
                     "pragma_table_info('clipItem')"),
            expectedColumns);
        // name|unique|origin: "u" is the UNIQUE constraint's own index, "c" a created one
        QCOMPARE(queryStrings(file,
                     "SELECT name, \"unique\", origin FROM pragma_index_list('clipItem') "
                     "WHERE origin <> 'pk' ORDER BY name"),
            QStringList({"clipItem_on_lastUsedAt|0|c", "sqlite_autoindex_clipItem_2|1|u"}));
        QCOMPARE(queryStrings(file, "SELECT name FROM pragma_index_info('clipItem_on_lastUsedAt')"),
            QStringList {"lastUsedAt"});
        // SQLite names this index itself. It is number 2 because the TEXT primary key took number
        // 1, which the query above leaves out as origin pk.
        QCOMPARE(
            queryStrings(file, "SELECT name FROM pragma_index_info('sqlite_autoindex_clipItem_2')"),
            QStringList {"contentHash"});
        // The row ids follow the order of insertion, so this checks the order in which the
        // migrations ran and not just their names.
        QCOMPARE(queryStrings(file, "SELECT identifier FROM appliedMigration ORDER BY rowid"),
            QStringList({"createClipItem", "addHTML"}));
    }

    // The data folder and what lies in it must end up private, while the folder above, which
    // others may use, keeps its mode.
    void looseModesAreTightenedButNotAboveTheDataFolder()
    {
        AWAIT_OK(opened, ClipDatabase::open(m_supportDirectory));
        m_database = *opened.value;
        AWAIT_OK(inserted, m_database->insert(item(1)));
        m_database.reset();
        // As an older version or a copy with another umask leaves them.
        const QString parent = QFileInfo(m_supportDirectory).path();
        // In octal this is 0644, and openFolder below adds the execute bits to make 0755.
        constexpr auto readableByAll
            = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
        constexpr auto openFolder
            = readableByAll | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        const QString images = m_supportDirectory + QStringLiteral("/images");
        for (const QString &folder : {parent, m_supportDirectory, images})
            QVERIFY(QFile::setPermissions(folder, openFolder));
        QVERIFY(QFile::setPermissions(databasePath(), readableByAll));

        AWAIT_OK(reopened, ClipDatabase::open(m_supportDirectory));
        m_database = *reopened.value;
        // SQLite gives -wal and -shm the mode of the database file, so writing after the reopening
        // shows whether that file was tightened in time.
        AWAIT_OK(insertedAgain, m_database->insert(item(2)));

        for (const QString &path : {m_supportDirectory, images, databasePath(),
                 databasePath() + QStringLiteral("-wal"), databasePath() + QStringLiteral("-shm")})
            QVERIFY2(isPrivate(path), qPrintable(path));
        // Masked, because QFile also reports bits for the current user, which would spoil a plain
        // comparison.
        QCOMPARE(QFile::permissions(parent) & openFolder, openFolder);
    }

    void anOlderFileGainsHtmlDataLastKeepsItsRowsAndReopeningChangesNothing()
    {
        QVERIFY(QDir().mkpath(m_supportDirectory + QStringLiteral("/images")));
        // The item has HTML in memory, but the old table has no column for it, so the test expects
        // the RTF back and no HTML.
        const ClipItem old = withBlobs(item(7));
        writeFileWithOnlyTheFirstMigration(databasePath(), old);

        AWAIT_OK(opened, ClipDatabase::open(m_supportDirectory));
        m_database = *opened.value;
        AWAIT_OK(loaded, m_database->loadAll());
        AWAIT_OK(blobs, m_database->blobs(old.id));
        m_database.reset();

        QCOMPARE(*loaded.value, QList {listCopy(old)});
        QCOMPARE(blobs.value->rtf, old.rtfData);
        QVERIFY(!blobs.value->html);
        SQLite::Database file(databasePath().toStdString(), SQLite::OPEN_READONLY);
        // Column ids count from 0. The first version has 16 columns, 0 to 15, so 16 is the place
        // right after them.
        QCOMPARE(
            queryStrings(file, "SELECT name FROM pragma_table_info('clipItem') WHERE cid = 16"),
            QStringList {"htmlData"});

        // Holds the table definitions and the list of migrations, so a migration applied a second
        // time would show in either.
        const QStringList migrated = schemaOf(databasePath());
        AWAIT_OK(reopened, ClipDatabase::open(m_supportDirectory));
        AWAIT_OK(reloaded, (*reopened.value)->loadAll());
        reopened.value->reset();
        QCOMPARE(schemaOf(databasePath()), migrated);
        QCOMPARE(*reloaded.value, *loaded.value);
    }

    void itemsRoundTripAsListCopiesWithBlobsOnDemand()
    {
        AWAIT_OK(opened, ClipDatabase::open(m_supportDirectory));
        m_database = *opened.value;
        AWAIT_OK(empty, m_database->loadAll());
        QVERIFY(empty.value->isEmpty());

        ClipItem full = withBlobs(item(2));
        full.kind = ClipKind::html;
        full.imagePath = QStringLiteral("a.png");
        full.fileURLsJSON = QStringLiteral(R"(["/a"])");
        full.pixelWidth = 640;
        full.sourceAppBundleID = QStringLiteral("org.gnome.TextEditor");
        // A null QString is set as the name here, and the loaded item must compare equal to it.
        full.sourceAppName = QString();
        full.isPinned = true;
        const ClipItem older = item(1);
        // The older item goes in first but is expected last, which shows that the list is ordered
        // by use and not by insertion.
        AWAIT_OK(inserted, insertAll(*m_database, {older, full}));

        AWAIT_OK(loaded, m_database->loadAll());
        QCOMPARE(*loaded.value, QList({listCopy(full), older}));
        AWAIT_OK(blobs, m_database->blobs(full.id));
        QCOMPARE(*blobs.value, ClipDatabase::Blobs({full.rtfData, full.htmlData}));
        // An id that is not stored is no error: it gives empty Blobs, the same as an item without
        // any.
        AWAIT_OK(none, m_database->blobs(QStringLiteral("no such id")));
        QCOMPARE(*none.value, ClipDatabase::Blobs());
    }

    void aSecondInsertOfAStoredKeyFailsAndChangesNothing_data()
    {
        QTest::addColumn<bool>("sameId");
        QTest::addRow("same contentHash") << false;
        QTest::addRow("same id") << true;
    }

    void aSecondInsertOfAStoredKeyFailsAndChangesNothing()
    {
        QFETCH(bool, sameId);
        AWAIT_OK(opened, ClipDatabase::open(m_supportDirectory));
        m_database = *opened.value;
        const ClipItem first = item(1);
        // Differs from the first in both keys. One of them is then made equal, so the failure can
        // come from that key alone.
        ClipItem second = item(2);
        (sameId ? second.id : second.contentHash) = sameId ? first.id : first.contentHash;
        AWAIT_OK(inserted, m_database->insert(first));

        // Awaited without AWAIT_OK, since here the error is the expected outcome. SQLite words it
        // the same for the primary key and for a UNIQUE column.
        const auto outcome = TestAsync::await(m_database->insert(second));
        QVERIFY2(outcome.error.contains(QStringLiteral("UNIQUE constraint failed")),
            qPrintable(outcome.error));
        AWAIT_OK(loaded, m_database->loadAll());
        // The stored row must be untouched: the failed insert neither replaces it nor leaves a
        // second one.
        QCOMPARE(*loaded.value, QList {first});
    }

    void editsChangeOnlyTheRowsTheyName()
    {
        AWAIT_OK(opened, ClipDatabase::open(m_supportDirectory));
        m_database = *opened.value;
        AWAIT_OK(inserted, insertAll(*m_database, {item(1), item(2), item(3)}));
        const QDateTime later = TestClips::start.addDays(1);
        const QString unknown = QStringLiteral("no such id");

        AWAIT_OK(touched, m_database->touch(item(1).id, later));
        AWAIT_OK(pinned, m_database->setPinned(item(2).id, true));
        // One known and one unknown id in a single call: the unknown one must not keep the other
        // from being deleted.
        AWAIT_OK(deleted, m_database->deleteIds({item(3).id, unknown}));
        // Edits that match no row succeed and change nothing, and so does deleting an empty list.
        AWAIT_OK(touchedNothing, m_database->touch(unknown, later));
        AWAIT_OK(pinnedNothing, m_database->setPinned(unknown, true));
        AWAIT_OK(deletedNothing, m_database->deleteIds({}));

        ClipItem first = item(1);
        first.lastUsedAt = later;
        ClipItem second = item(2);
        second.isPinned = true;
        AWAIT_OK(loaded, m_database->loadAll());
        // Item 1 was the older of the two and now comes first, so the order confirms the new date
        // as well.
        QCOMPARE(*loaded.value, QList({first, second}));
    }

    void unawaitedEditsEndInTheStateOfTheLastCall_data()
    {
        QTest::addColumn<QList<bool>>("pins");
        QTest::addRow("pin, unpin, pin") << QList {true, false, true};
        QTest::addRow("unpin, pin, unpin") << QList {false, true, false};
        QList<bool> alternating;
        // Begins and ends with false, as i runs from 0 to 40 and the odd ones are true.
        for (int i = 0; i < 41; ++i)
            alternating.append(i % 2 == 1);
        QTest::addRow("forty-one alternations") << alternating;
    }

    void unawaitedEditsEndInTheStateOfTheLastCall()
    {
        QFETCH(QList<bool>, pins);
        AWAIT_OK(opened, ClipDatabase::open(m_supportDirectory));
        m_database = *opened.value;
        const ClipItem stored = item(1);
        AWAIT_OK(inserted, m_database->insert(stored));

        for (qsizetype i = 0; i < pins.size(); ++i) {
            // The tasks are dropped without being awaited. Pins and touches alternate, so both
            // kinds of edit have to share one order.
            m_database->setPinned(stored.id, pins.at(i));
            m_database->touch(stored.id, TestClips::start.addDays(i + 1));
        }

        // Queued behind all the edits, so its result already holds them. Awaiting this one call is
        // enough.
        AWAIT_OK(loaded, m_database->loadAll());
        QCOMPARE(loaded.value->size(), 1);
        QCOMPARE(loaded.value->first().isPinned, pins.last());
        // The last round has i = size - 1 and sets day i + 1. Three pins therefore end on day 3.
        QCOMPARE(loaded.value->first().lastUsedAt, TestClips::start.addDays(pins.size()));
    }

    // The opening reads the list ahead; an edit made before the first load must be in it.
    void theFirstLoadHoldsEveryEditMadeSinceOpening_data()
    {
        QTest::addColumn<Edit>("edit");
        // An empty function means no edit, and the test asks for that before calling it.
        QTest::addRow("none") << Edit();
        QTest::addRow("insert") << Edit([](ClipDatabase &db) { return db.insert(item(4)); });
        // Gives the oldest stored item the date of item 9, which moves it to the front. A stale
        // list would have the wrong order as well as the wrong date.
        QTest::addRow("touch") << Edit(
            [](ClipDatabase &db) { return db.touch(item(1).id, item(9).lastUsedAt); });
        QTest::addRow("pin") << Edit(
            [](ClipDatabase &db) { return db.setPinned(item(2).id, true); });
        QTest::addRow("delete") << Edit(
            [](ClipDatabase &db) { return db.deleteIds({item(3).id}); });
        // prune() and deleteAll() return the deleted items, so a small coroutine awaits them and
        // drops the value to fit the type Edit.
        QTest::addRow("prune") << Edit(
            [](ClipDatabase &db) -> QCoro::Task<> { co_await db.prune(1); });
        QTest::addRow("clear") << Edit(
            [](ClipDatabase &db) -> QCoro::Task<> { co_await db.deleteAll(true); });
    }

    void theFirstLoadHoldsEveryEditMadeSinceOpening()
    {
        QFETCH(Edit, edit);
        // Written latest first, in the order loadAll() gives, so the result can be compared
        // without sorting.
        const QList<ClipItem> stored {item(3), item(2), item(1)};
        {
            // The block ends the life of the first database before the file is opened again, so
            // the second one starts from stored rows.
            AWAIT_OK(opened, ClipDatabase::open(m_supportDirectory));
            AWAIT_OK(inserted, insertAll(**opened.value, stored));
        }
        AWAIT_OK(reopened, ClipDatabase::open(m_supportDirectory));
        m_database = *reopened.value;
        if (edit) {
            AWAIT_OK(edited, edit(*m_database));
        }

        AWAIT_OK(first, m_database->loadAll());
        AWAIT_OK(fresh, m_database->loadAll());
        // The second load has no list read ahead to draw on, so it serves as the measure for the
        // first.
        QCOMPARE(*first.value, *fresh.value);
        // Makes sure that each edit really changed the list. If one did nothing, the comparison
        // above would prove nothing.
        QCOMPARE(*first.value == stored, !edit);
    }

    void pruneDeletesTheLeastRecentlyUsedUnpinnedItemsBeyondTheCap()
    {
        AWAIT_OK(opened, ClipDatabase::open(m_supportDirectory));
        m_database = *opened.value;
        // The pinned items are the oldest of all: they must neither go nor count.
        QList<ClipItem> items;
        for (int n = 1; n <= 5; ++n)
            items.append(item(n, true));
        // Items 6 to 515 are 510 unpinned ones, ten more than the cap used below. The ten oldest,
        // 6 to 15, carry blobs because those are the ones to be deleted.
        for (int n = 6; n <= 515; ++n)
            items.append(n <= 15 ? withBlobs(item(n)) : item(n));
        AWAIT_OK(inserted, insertAll(*m_database, items));

        AWAIT_OK(pruned, m_database->prune(500));
        QList<ClipItem> expected;
        // Deleted items come back latest first, from 15 down to 6, with their blobs.
        for (int n = 15; n >= 6; --n)
            expected.append(withBlobs(item(n)));
        QCOMPARE(*pruned.value, expected);

        AWAIT_OK(loaded, m_database->loadAll());
        // The 500 unpinned items left and the 5 pinned ones. Had the pinned counted towards the
        // cap, there would be 500.
        QCOMPARE(loaded.value->size(), 505);
        QCOMPARE(loaded.value->last(), item(1, true));
        // With exactly 500 unpinned items nothing lies beyond the cap, so a second run finds
        // nothing to delete.
        AWAIT_OK(prunedAgain, m_database->prune(500));
        QVERIFY(prunedAgain.value->isEmpty());
    }

    void deleteAllReturnsTheDeletedItemsWithTheirBlobs_data()
    {
        QTest::addColumn<bool>("includingPinned");
        QTest::addRow("including pinned") << true;
        QTest::addRow("unpinned only") << false;
    }

    void deleteAllReturnsTheDeletedItemsWithTheirBlobs()
    {
        QFETCH(bool, includingPinned);
        AWAIT_OK(opened, ClipDatabase::open(m_supportDirectory));
        m_database = *opened.value;
        const QList<ClipItem> unpinned {withBlobs(item(1)), item(2), item(3)};
        const QList<ClipItem> pinned {withBlobs(item(4, true)), item(5, true)};
        AWAIT_OK(inserted, insertAll(*m_database, unpinned + pinned));

        AWAIT_OK(deleted, m_database->deleteAll(includingPinned));
        const QList<ClipItem> expected = includingPinned ? unpinned + pinned : unpinned;
        QList<ClipItem> returned = *deleted.value;
        // The test does not depend on the order of the returned items, so they are sorted by id to
        // match the expected list.
        std::sort(returned.begin(), returned.end(),
            [](const ClipItem &a, const ClipItem &b) { return a.id < b.id; });
        QCOMPARE(returned, expected);

        AWAIT_OK(loaded, m_database->loadAll());
        // With the pinned items spared, 5 comes before 4 since it was used later.
        QCOMPARE(idsOf(*loaded.value),
            includingPinned ? QStringList() : QStringList({item(5).id, item(4).id}));
    }

    void anUnusableDataFolderFallsBackToAnInMemoryHistory_data()
    {
        QTest::addColumn<QString>("blockedPath");
        QTest::addRow("data folder is a file") << QString();
        QTest::addRow("images folder is a file") << QStringLiteral("/images");
    }

    void anUnusableDataFolderFallsBackToAnInMemoryHistory()
    {
        QFETCH(QString, blockedPath);
        // For the images row this creates the data folder and leaves only the folder inside it
        // blocked. For the other row it stops at the parent.
        QVERIFY(QDir().mkpath(QFileInfo(m_supportDirectory + blockedPath).absolutePath()));
        // A plain file where a folder is needed blocks any user, whereas missing permissions would
        // not stop root.
        QFile blocker(m_supportDirectory + blockedPath);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        // Must come before the call. It keeps the message out of the output, and the test fails if
        // the message does not appear.
        QTest::ignoreMessage(QtCriticalMsg,
            QRegularExpression(QStringLiteral("^Falling back to in-memory history: .+")));
        // Unlike a plain failure to open, the result is still a usable database, one that lives in
        // memory.
        AWAIT_OK(opened, ClipDatabase::openShared(m_supportDirectory));
        m_database = *opened.value;
        const QString images = m_database->imagesDirectory();
        // The fallback folder lies in the system's temporary folder, outside m_folder. The guard
        // removes it even when a check below returns early.
        const auto removeImages = qScopeGuard([&] { QDir(images).removeRecursively(); });

        QCOMPARE(m_database->supportDirectory(), QDir::tempPath());
        QCOMPARE(QFileInfo(images).absolutePath(), QDir::tempPath());
        QVERIFY(QFileInfo(images).isDir());
        // The system's temporary folder is shared, so the images folder in it has to be closed to
        // other users.
        QVERIFY(isPrivate(images));
        AWAIT_OK(inserted, m_database->insert(withBlobs(item(1))));
        AWAIT_OK(loaded, m_database->loadAll());
        // The in-memory database gives list copies too: the item went in with blobs and is listed
        // without them.
        QCOMPARE(*loaded.value, QList {item(1)});
        QVERIFY(!QFile::exists(m_supportDirectory + QStringLiteral("/sorrelwick.sqlite")));
    }

    void removeImageFilesRemovesOnlyPlainNamesInTheImagesFolder_data()
    {
        QTest::addColumn<std::optional<QString>>("imagePath");
        QTest::addColumn<std::optional<QString>>("thumbPath");
        QTest::addColumn<QStringList>("removed");

        const auto name = [](const char *text) { return std::optional(QString::fromUtf8(text)); };
        QTest::addRow("image and thumbnail")
            << name("image.png") << name("thumb.png")
            << QStringList {"images/image.png", "images/thumb.png"};
        // gone.png is never created. The missing image must not keep its thumbnail from being
        // removed.
        QTest::addRow("missing image, present thumbnail")
            << name("gone.png") << name("thumb.png") << QStringList {"images/thumb.png"};
        QTest::addRow("no file names")
            << std::optional<QString>() << std::optional<QString>() << QStringList();
        // Seen from the images folder, the first name leads to the outside.png created below, and
        // the second is the data folder itself.
        QTest::addRow("parent reference") << name("../outside.png") << name("..") << QStringList();
        // The file does lie below the images folder, but a name with a separator is not a plain
        // one, so it stays.
        QTest::addRow("path separator")
            << name("sub/inner.png") << std::optional<QString>() << QStringList();
    }

    void removeImageFilesRemovesOnlyPlainNamesInTheImagesFolder()
    {
        QFETCH(std::optional<QString>, imagePath);
        QFETCH(std::optional<QString>, thumbPath);
        QFETCH(QStringList, removed);
        AWAIT_OK(opened, ClipDatabase::open(m_supportDirectory));
        m_database = *opened.value;
        // All of these are created for every row, so each row also shows which files must survive.
        const QStringList files {
            "images/image.png", "images/thumb.png", "images/sub/inner.png", "outside.png"};
        QDir support(m_supportDirectory);
        QVERIFY(support.mkpath(QStringLiteral("images/sub")));
        for (const QString &file : files) {
            QFile created(support.filePath(file));
            QVERIFY(created.open(QIODevice::WriteOnly));
        }

        ClipItem image = item(1);
        image.kind = ClipKind::image;
        image.imagePath = imagePath;
        image.thumbPath = thumbPath;
        // The files are looked at right after the call, with no await in between, so they have to
        // be gone when it returns.
        m_database->removeImageFiles({image});

        // Checks both directions: what is listed must be gone, and everything else must still be
        // there.
        for (const QString &file : files)
            QCOMPARE(support.exists(file), !removed.contains(file));
        QVERIFY(support.exists(QStringLiteral("images")));
    }

    void removeImageFilesNeverFollowsAnAbsolutePath()
    {
        AWAIT_OK(opened, ClipDatabase::open(m_supportDirectory));
        m_database = *opened.value;
        // QDir::filePath() returns an absolute path unchanged, so joining a name to the images
        // folder does not by itself confine it there.
        const QString outside = m_supportDirectory + QStringLiteral("/outside.png");
        QFile created(outside);
        QVERIFY(created.open(QIODevice::WriteOnly));
        created.close();

        ClipItem image = item(1);
        image.imagePath = outside;
        m_database->removeImageFiles({image});
        QVERIFY(QFile::exists(outside));
    }
};

// A QCoreApplication provides the event loop the awaited tasks need, and nothing here draws on a
// display.
QTEST_GUILESS_MAIN(TestClipDatabase)

#include "tst_clipdatabase.moc"
