/*
 * Drives a HistoryStore through copies, pins, deletions, pruning and failures, and checks that its
 * list, the database rows, the image files, the revision and the log agree afterwards. A fixture
 * made anew for each test holds the database and the store; the store's list stays empty until a
 * test loads it, so rows can be inserted or damaged first. Copies go in through record, mostly by
 * way of recordAndSettle, which waits until the database queue has caught up. Tests of damaged
 * files build a second database in a folder of their own, overwrite part of it and compare its
 * bytes before and after.
 */
#include "Platform/Support/Async.h"
#include "Services/ClipDatabase.h"
#include "Services/ClipProcessor.h"
#include "Services/HistoryStore.h"
#include "Support/Preferences.h"
#include "TestSupport/AwaitTask.h"
#include "TestSupport/ClipItems.h"
#include "TestSupport/DamagedDatabase.h"
#include "TestSupport/FileSizeLimit.h"
#include "TestSupport/HistoryFixture.h"
#include "TestSupport/LogCapture.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>

#include <sys/stat.h>

namespace {

using TestClips::idsOf;
using TestClips::storedItem;

RawClip textCopy(const QString &text)
{
    // Only plain text is given here; tests that need RTF or HTML set them on the payload
    // afterwards. The application name is compared in the test of a new copy.
    return RawClip {RawClip::Text {text, std::nullopt}, QStringLiteral("org.gnome.TextEditor"),
        QStringLiteral("Text Editor")};
}

// A small PNG of one colour, so that each colour is different content.
RawClip imageCopy(QRgb colour)
{
    // The same colour gives the same bytes, which the test of a duplicate before the first load
    // relies on: it copies one colour twice and expects the second to be refused.
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray png;
    // The buffer writes into png through the pointer, so png holds the encoded image once save has
    // returned.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return RawClip {RawClip::Image {png, true}, std::nullopt, std::nullopt};
}

QStringList filesOf(const ClipItem &item)
{
    // Both names must be set, as both are dereferenced. The sort matches the order of imageFiles,
    // so the two lists can be compared directly: "-thumb.png" comes before ".png" for the same id,
    // since '-' sorts before '.'.
    QStringList files {*item.imagePath, *item.thumbPath};
    files.sort();
    return files;
}

// An image item with both files named.
ClipItem storedImage()
{
    ClipItem item = TestClips::imageItem(1);
    item.thumbPath = item.id + QStringLiteral("-thumb.png");
    return item;
}

// The item whose row storeWithUnreadableRow damages.
ClipItem unreadableImage()
{
    // It has to be number 0, because the damage statements are filled in with the id of
    // storedItem(0).
    return TestClips::imageItem(0);
}

const QString kCopiedAgain = QStringLiteral("Copied again");

// The oldest stored item, holding what copying kCopiedAgain stores.
ClipItem copiedAgainItem(bool pinned)
{
    ClipItem item = storedItem(0, ClipKind::text, kCopiedAgain, pinned);
    // The hash is taken from the processor itself, so that copying kCopiedAgain later meets this
    // row on the unique hash, even when the row can no longer be read. No other field ties the two
    // together.
    item.contentHash = ClipProcessor::process(textCopy(kCopiedAgain))->contentHash;
    return item;
}

// Runs each statement on a connection of its own, as another program would.
void runOnFile(const QString &path, const QStringList &statements)
{
    for (const QString &sql : statements) {
        // The connection closes at the end of each turn, so the next statement reads the schema
        // afresh. The damage for a missing required value needs that: its first string edits the
        // table definition in sqlite_master, and only a new connection then accepts the NULL of
        // the second. Without the create flag, a wrong path throws instead of making an empty
        // database.
        SQLite::Database file(path.toStdString(), SQLite::OPEN_READWRITE);
        file.exec(sql.toStdString());
    }
}

int rowsWithId(const QString &path, const QString &id)
{
    // Asks with plain SQL, since loadAll leaves out rows that it cannot read, and those are the
    // rows the callers look for. The count gives one result row even when nothing matches, so the
    // column can be read without checking the step.
    SQLite::Database file(path.toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement count(file, "SELECT count(*) FROM clipItem WHERE id = ?");
    count.bind(1, id.toStdString());
    count.executeStep();
    return count.getColumn(0).getInt();
}

constexpr qint64 kPageSize = 4096;

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    // A missing file and an empty one both give no bytes, so a search in an absent -wal or -shm
    // file finds nothing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The files of the database in folder that hold bytes anywhere, as raw bytes.
QStringList databaseFilesHolding(const QString &folder, const QByteArray &bytes)
{
    QStringList holding;
    // The log and its index are searched too: with write-ahead logging a row can be in the -wal
    // file while the main file still lacks it, and an old page can stay in either.
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        const QString name = QStringLiteral("sorrelwick.sqlite") + suffix;
        if (bytesOf(QDir(folder).filePath(name)).contains(bytes))
            holding.append(name);
    }
    return holding;
}

// The -wal and -shm files beside the database file at path.
QStringList companionsOf(const QString &path)
{
    // SQLite makes these files for a connection with write-ahead logging and removes them when the
    // last one closes. An empty result for a damaged file therefore shows that opening it left
    // nothing beside it.
    QStringList found;
    for (const QString &suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        if (QFile::exists(path + suffix))
            found.append(suffix);
    }
    return found;
}

qint64 spaceOf(const QString &path)
{
    // The word struct is needed, because stat is also the name of the function called below.
    struct stat status { };
    // A file that is not there takes no space, so it adds 0 to a sum.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    // st_blocks counts units of 512 bytes, whatever the block size of the file system. A file of
    // 10000 bytes on 4096-byte blocks takes three of them: st_blocks is 24, and the result is
    // 12288. Where no blocks are reported, the length is used.
    return status.st_blocks > 0 ? qint64(status.st_blocks) * 512 : qint64(status.st_size);
}

} // namespace

// Lets the cap be a column of test data, where an absent value has to differ from 0. The macro
// must stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(std::optional<qint64>)

class TestHistoryStore : public QObject {
    Q_OBJECT

    std::unique_ptr<HistoryFixture> m_history;

public:
    // Which image files fail to be written.
    enum class FailingWrite { none, image, thumbnail };
    // Registers the names with Qt, so that a data column can hold the value and a failed
    // comparison can print it.
    Q_ENUM(FailingWrite)

private:
    // Read by the writeFile wrapper at the time of each write, so a test can change it after the
    // store has been made.
    FailingWrite m_failingWrite = FailingWrite::none;

    // Asked of the fixture's current database each time, so it follows along when a test puts
    // another database in its place.
    QString imagesFolder() const { return m_history->database->imagesDirectory(); }
    QStringList imageFiles() const
    {
        // Sorted by name, as filesOf is. A folder that does not exist gives an empty list.
        return QDir(imagesFolder()).entryList(QDir::Files, QDir::Name);
    }

    QString databasePath() const
    {
        return m_history->database->supportDirectory() + QStringLiteral("/sorrelwick.sqlite");
    }

    // Stores items and then damages the row of the item `bad` with the given statements, in
    // which "%1" stands for its id.
    void storeWithUnreadableRow(const QList<ClipItem> &items, const QStringList &damage)
    {
        // The order matters: the rows are written while the table is intact, the damage is done
        // from the callback of reopen, and the store is made last, so that its first load meets
        // the damaged row.
        m_history->insert(items);
        m_history->reopen([&damage](const QString &path) {
            QStringList statements;
            for (const QString &statement : damage)
                statements.append(statement.arg(storedItem(0).id));
            runOnFile(path, statements);
        });
        makeStore();
    }

    QList<ClipItem> databaseRows()
    {
        // Waits for its turn in the database's queue, so what the store queued earlier has run by
        // the time it answers. Rows that cannot be read are missing from the result. QVERIFY
        // cannot be used here, as it leaves with a plain return and this method gives a value; a
        // failed read ends the whole run instead.
        auto rows = TestAsync::await(m_history->database->loadAll());
        if (!rows.ok())
            qFatal("loadAll failed: %s", qPrintable(rows.error));
        return *rows.value;
    }

    void makeStore()
    {
        // The live function is copied out before the wrapper replaces it, so the wrapper calls the
        // real write and not itself. An image and its thumbnail are told apart by the end of the
        // path. A returned text means failure and no value means success, so the text given here
        // is what turns up in the log.
        HistoryStore::Environment environment = HistoryStore::Environment::live();
        const auto write = environment.writeFile;
        environment.writeFile
            = [this, write](const QString &path, const QByteArray &data) -> std::optional<QString> {
            const bool thumbnail = path.endsWith(QStringLiteral("-thumb.png"));
            if ((m_failingWrite == FailingWrite::image && !thumbnail)
                || (m_failingWrite == FailingWrite::thumbnail && thumbnail))
                return QStringLiteral("No space left on device");
            return write(path, data);
        };
        m_history->makeStore(environment);
    }

    // Records a copy and waits until the store has settled it (stored, de-duplicated or dropped)
    // and the database has run what the store gave it.
    void recordAndSettle(const RawClip &raw)
    {
        // Read before record, so that a change made during that call is not missed by the wait
        // below.
        const qint64 revision = m_history->store->revision();
        m_history->store->record(raw);
        // Processing an image can take seconds on a busy machine. A copy that is dropped
        // changes nothing, so not seeing a change is no failure in itself: the caller checks.
        const bool changed
            = QTest::qWaitFor([&] { return m_history->store->revision() > revision; }, 5000);
        Q_UNUSED(changed)
        // Let pending awaits (insert, prune) finish; the queue runs in order, so a read queued
        // after them returns after them.
        for (int round = 0; round < 3; ++round) {
            // One round is not enough when a finished step makes the store queue another, such as
            // a prune after an insert. The wait lets the store resume and queue it, and the next
            // read then returns after it.
            QTest::qWait(30);
            databaseRows();
        }
    }

private Q_SLOTS:
    // The list is left unloaded on purpose, so that a test can insert rows, set the cap or damage
    // the file before the first load.
    void init()
    {
        m_history = std::make_unique<HistoryFixture>();
        m_failingWrite = FailingWrite::none;
        makeStore();
    }

    void cleanup()
    {
        // Runs the event loop once more, so that work about to finish can do so while the database
        // and the store still exist.
        QTest::qWait(20);
        m_history.reset();
    }

    void recordsANewCopyAtTheTopAndInTheDatabase()
    {
        m_history->load();
        recordAndSettle(textCopy(QStringLiteral("first")));
        recordAndSettle(textCopy(QStringLiteral("second")));

        QCOMPARE(m_history->store->items().size(), 2);
        const ClipItem &top = m_history->store->items().first();
        QCOMPARE(top.text, QStringLiteral("second"));
        QCOMPARE(top.sourceAppName, QStringLiteral("Text Editor"));
        // A new item counts as last used at the moment it was copied, so both times must be the
        // same value and not two readings of the clock.
        QCOMPARE(top.createdAt, top.lastUsedAt);
        // An id that does not parse gives a null UUID, which has no version, so this line also
        // catches a malformed one. Parsing takes either case, hence the separate check for
        // capitals below.
        QVERIFY(QUuid::fromString(top.id).version() == QUuid::Random);
        QCOMPARE(top.id, top.id.toUpper());
        QCOMPARE(idsOf(databaseRows()), idsOf(m_history->store->items()));
    }

    // The column "copies" says how many different texts are stored before "copy 1" is copied
    // again. With 1 the item is already at the top; with 3 it has to come up from the bottom.
    void repeatedCopyMovesToTheTopWithTwoEdits_data()
    {
        QTest::addColumn<bool>("pinned");
        QTest::addColumn<int>("copies");
        QTest::addRow("newest item again") << false << 1;
        QTest::addRow("older item again") << false << 3;
        QTest::addRow("pinned item keeps its pin") << true << 3;
    }

    void repeatedCopyMovesToTheTopWithTwoEdits()
    {
        QFETCH(bool, pinned);
        QFETCH(int, copies);
        m_history->load();
        for (int n = 1; n <= copies; ++n)
            recordAndSettle(textCopy(QStringLiteral("copy %1").arg(n)));
        // With three copies the list reads "copy 3", "copy 2", "copy 1", so the last item is the
        // one to be repeated. It is taken before the pin is set and still says unpinned, which is
        // why the pin is later compared with the test's own column.
        const ClipItem first = m_history->store->items().last();
        if (pinned)
            m_history->store->togglePin(first);
        QTest::qWait(20);

        // Counting starts here, so that the first copies and the pin do not add to the two edits
        // expected of the repeat.
        const qint64 revision = m_history->store->revision();
        QSignalSpy itemsSpy(m_history->store.get(), &HistoryStore::itemsChanged);
        recordAndSettle(textCopy(QStringLiteral("copy 1")));

        // The repeat counts as two changes, each with its own signal, even when the item is
        // already at the top. The unchanged size and id show that the item was moved and no second
        // one made.
        QCOMPARE(m_history->store->revision(), revision + 2);
        QCOMPARE(itemsSpy.count(), 2);
        QCOMPARE(m_history->store->items().size(), copies);
        const ClipItem top = m_history->store->items().first();
        QCOMPARE(top.id, first.id);
        QCOMPARE(top.isPinned, pinned);
        QCOMPARE(top.createdAt, first.createdAt);
        QVERIFY(top.lastUsedAt > first.lastUsedAt);
        const QList<ClipItem> rows = databaseRows();
        QCOMPARE(rows.first().id, first.id);
        QCOMPARE(rows.first().lastUsedAt, top.lastUsedAt);
        QCOMPARE(rows.first().isPinned, pinned);
    }

    void duplicateBeforeTheFirstLoadIsUndoneWithItsOwnFiles()
    {
        // The stored image is found only once the list is loaded; a copy recorded before that
        // passes de-duplication, fails on the unique hash and must take only its own files.
        recordAndSettle(imageCopy(qRgb(200, 30, 30)));
        // A copy of the item, since the store that holds the list is replaced below.
        const ClipItem stored = m_history->store->items().first();
        QCOMPARE(imageFiles().size(), 2);

        makeStore(); // a fresh start: the list is empty until load
        LogCapture log("io.quillhaven.Sorrelwick.history");
        recordAndSettle(imageCopy(qRgb(200, 30, 30)));

        QVERIFY(m_history->store->items().isEmpty());
        QCOMPARE(log.messages().size(), 1);
        QVERIFY(log.messages().first().startsWith(QStringLiteral("Could not save clip: ")));
        // File names are built from the item's id, so an equal list means that the second copy's
        // two files are gone and the first copy's two are both still there.
        QCOMPARE(imageFiles(), filesOf(stored));
        m_history->load();
        QCOMPARE(m_history->store->items(), QList<ClipItem> {stored});
    }

    void historyCapLimitsUnpinnedItems_data()
    {
        QTest::addColumn<std::optional<qint64>>("cap");
        QTest::addColumn<int>("kept");
        QTest::addRow("absent means 500") << std::optional<qint64>() << 500;
        QTest::addRow("zero means 500") << std::optional<qint64>(0) << 500;
        QTest::addRow("negative means 500") << std::optional<qint64>(-3) << 500;
        QTest::addRow("100") << std::optional<qint64>(100) << 100;
    }

    void historyCapLimitsUnpinnedItems()
    {
        QFETCH(std::optional<qint64>, cap);
        QFETCH(int, kept);
        if (cap)
            m_history->defaults.setInteger(Preferences::historyCap, *cap);
        // With a cap of 100 there are 100 unpinned items, numbered 1 to 100, and two pinned ones,
        // 101 and 0. The new copy makes 101 unpinned, so number 1 goes although the pinned 0 is
        // older, and 102 items remain. A higher number means used more recently.
        QList<ClipItem> items;
        for (int n = 1; n <= kept; ++n)
            items.append(storedItem(n, false));
        items.append(storedItem(kept + 1, true)); // pinned and oldest-but-one never count
        items.append(storedItem(0, true));
        m_history->insert(items);
        m_history->load();

        // The prune follows the insert on its own time, so the size is polled rather than compared
        // once.
        recordAndSettle(textCopy(QStringLiteral("one too many")));

        // Exactly the least recently used unpinned item went; the pinned ones stayed.
        QTRY_COMPARE(m_history->store->items().size(), kept + 2);
        const QStringList ids = idsOf(m_history->store->items());
        QVERIFY(!ids.contains(storedItem(1).id));
        QVERIFY(ids.contains(storedItem(0).id));
        QVERIFY(ids.contains(storedItem(2).id));
        QCOMPARE(idsOf(databaseRows()), ids);
    }

    // Shared by two tests through their own _data slots. Its name ends in _data as well, which
    // keeps Qt Test from running it as a test.
    void unreadableRows_data()
    {
        QTest::addColumn<QStringList>("damage");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("pinned");

        // The "%1" stays in the text here; storeWithUnreadableRow puts in the id when it runs the
        // damage.
        const QString setKind
            = QStringLiteral("UPDATE clipItem SET kind = 'video' WHERE id = '%1'");
        QTest::addRow("unknown kind")
            << QStringList {setKind} << QStringLiteral("clipItem.kind: unknown kind") << false;
        QTest::addRow("pinned, unknown kind")
            << QStringList {setKind} << QStringLiteral("clipItem.kind: unknown kind") << true;
        // As a version that relaxed the column would leave it.
        QTest::addRow("missing required value")
            << QStringList {QStringLiteral("PRAGMA writable_schema = ON; UPDATE sqlite_master SET "
                                           "sql = replace(sql, 'createdAt DATETIME NOT NULL', "
                                           "'createdAt DATETIME') WHERE name = 'clipItem'"),
                   QStringLiteral("UPDATE clipItem SET createdAt = NULL WHERE id = '%1'")}
            << QStringLiteral("clipItem.createdAt: missing required value") << false;
        // The text has the shape of a date, but month 13 and hour 25 do not exist, so it is
        // refused only if its parts are checked. SQLite itself stores any text in a DATETIME
        // column.
        QTest::addRow("bad date") << QStringList {QStringLiteral(
            "UPDATE clipItem SET createdAt = '2024-13-45 25:00:00.000' WHERE id = '%1'")}
                                  << QStringLiteral("clipItem.createdAt: not a date") << false;
    }

    void anUnreadableRowIsLoggedKeptOutOfTheListAndReplacedByTheSameCopy_data()
    {
        unreadableRows_data();
    }

    void anUnreadableRowIsLoggedKeptOutOfTheListAndReplacedByTheSameCopy()
    {
        QFETCH(QStringList, damage);
        QFETCH(QString, reason);
        QFETCH(bool, pinned);
        // Number 0 is older than the two readable items and has the content hash of the text that
        // is copied again further down.
        const ClipItem bad = copiedAgainItem(pinned);
        // The history is first read when the file is opened.
        LogCapture capture("io.quillhaven.Sorrelwick.database");
        storeWithUnreadableRow({storedItem(1), storedItem(2), bad}, damage);

        m_history->load();
        // Newest first, with the damaged item left out and the readable ones unharmed.
        QCOMPARE(idsOf(m_history->store->items()), idsOf({storedItem(2), storedItem(1)}));
        QCOMPARE(capture.messages(),
            QStringList {QStringLiteral("Skipped history item %1, which cannot be read: %2")
                             .arg(bad.id, reason)});
        // Loading skips the row but does not delete it; it goes only when the same text is copied
        // again.
        QCOMPARE(rowsWithId(databasePath(), bad.id), 1);

        // The copy has the hash of the unreadable row, which the list cannot show as a duplicate.
        // The old row must give way for the insert to succeed, pinned or not, so the old id is
        // gone and three readable rows are left.
        recordAndSettle(textCopy(kCopiedAgain));
        const QList<ClipItem> items = m_history->store->items();
        QCOMPARE(items.size(), 3);
        QCOMPARE(items.first().text, kCopiedAgain);
        QCOMPARE(idsOf(databaseRows()), idsOf(items));
        QCOMPARE(rowsWithId(databasePath(), bad.id), 0);
        // Still the one message from the first read: replacing the row and reading the table again
        // report nothing more.
        QCOMPARE(capture.messages().size(), 1);
    }

    void pruningAndClearingGoPastAnUnreadableRow_data() { unreadableRows_data(); }

    void pruningAndClearingGoPastAnUnreadableRow()
    {
        QFETCH(QStringList, damage);
        QFETCH(bool, pinned);
        const ClipItem bad = copiedAgainItem(pinned);
        storeWithUnreadableRow({storedItem(1), storedItem(2), storedItem(3), bad}, damage);
        m_history->load();
        LogCapture capture("io.quillhaven.Sorrelwick.history");

        // Of the three readable items a cap of 2 keeps numbers 3 and 2. The unreadable row is
        // older than both, so it goes with number 1, unless it is pinned: the pin still counts in
        // a row that cannot be read.
        m_history->defaults.setInteger(Preferences::historyCap, 2);
        AWAIT_OK(pruned, m_history->store->pruneToCap());
        QCOMPARE(idsOf(m_history->store->items()), idsOf({storedItem(3), storedItem(2)}));
        QCOMPARE(rowsWithId(databasePath(), bad.id), pinned ? 1 : 0);

        // Clearing without the pinned items spares a pinned row that cannot be read too, so its
        // count stays 1 in that case although the list is empty.
        AWAIT_OK(cleared, m_history->store->clear(false));
        QVERIFY(m_history->store->items().isEmpty());
        QCOMPARE(rowsWithId(databasePath(), bad.id), pinned ? 1 : 0);
        QCOMPARE(capture.messages(), QStringList());
    }

    void aDamagedFileIsGivenUpForAnInMemoryHistoryAndLeftByteForByte_data()
    {
        QTest::addColumn<bool>("header");
        QTest::addColumn<QString>("reason");
        QTest::addRow("one damaged page of the rows") << false << QStringLiteral("malformed");
        QTest::addRow("not a database") << true << QStringLiteral("file is not a database");
    }

    void aDamagedFileIsGivenUpForAnInMemoryHistoryAndLeftByteForByte()
    {
        QFETCH(bool, header);
        QFETCH(QString, reason);
        const QString folder = m_history->dir.filePath(QStringLiteral("Damaged"));
        const QString path = folder + QStringLiteral("/sorrelwick.sqlite");
        {
            // The inner scope lets go of the database before the file is overwritten by hand, so
            // that no open connection is writing to it at the same time.
            AWAIT_OK(opened, ClipDatabase::open(folder));
            for (int n = 0; n < 300; ++n) {
                // Long texts: nearly every page of the file then holds rows.
                AWAIT_OK(inserted,
                    (*opened.value)
                        ->insert(
                            storedItem(n, ClipKind::text, QString(3000, QChar(u'a' + n % 26)))));
            }
        }
        QFile file(path);
        // Page 0 starts with the header by which SQLite knows its files; any other page breaks the
        // contents only. The division drops the remainder, so the damage starts on a page
        // boundary: a file of 300 pages gives page 150, at offset 614400.
        const qint64 page = header ? 0 : file.size() / 4096 / 2;
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.seek(page * 4096));
        file.write(QByteArray(4096, '\xa5'));
        file.close();
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Kept as the state to compare with: from here on not one byte of the file may change.
        const QByteArray damaged = file.readAll();
        file.close();

        // Set before the open, because the message may come from the open or from the load,
        // whichever meets the damage. Qt Test also fails the test if the message does not come.
        // The path is escaped, as its dots would otherwise match any character.
        QTest::ignoreMessage(QtCriticalMsg,
            QRegularExpression(QStringLiteral("^Falling back to in-memory history: %1: .*%2")
                                   .arg(QRegularExpression::escape(path), reason)));
        AWAIT_OK(shared, ClipDatabase::openShared(folder));
        {
            HistoryStore store(*shared.value, m_history->defaults);
            // The test gives up its own hold on the database, so that it does not keep the damaged
            // file open after the store has moved to memory.
            shared.value.reset();
            AWAIT_OK(loaded, store.load());
            const QString images = store.imagesDirectory();
            // The fallback keeps its images in a folder straight under the system's temporary one,
            // outside the fixture's folder, so the test has to remove it. The path is captured by
            // value, because the store is asked for it only once.
            const auto removeImages = qScopeGuard([images] { QDir(images).removeRecursively(); });
            QVERIFY(store.isLoaded());
            QVERIFY(store.items().isEmpty());
            QCOMPARE(QFileInfo(images).path(), QDir::tempPath());

            store.record(textCopy(QStringLiteral("Copied after the damage")));
            QTRY_COMPARE(store.items().size(), 1);
            AWAIT_OK(full, store.withBlobs(store.items().first()));
        }
        // Read after the store has gone, so that a write made while closing would be noticed too.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll() == damaged);
        QCOMPARE(companionsOf(path), QStringList());
    }

    // At the end of the process the store can go while its first list read runs, and that read
    // can find the file damaged: the read ends there, with no fallback taken for a store that is
    // gone and nothing of it touched.
    void aStoreGoneWhileItsListReadFindsDamageTakesNoFallback()
    {
        const QString folder = m_history->dir.filePath(QStringLiteral("Gone"));
        {
            AWAIT_OK(opened, ClipDatabase::open(folder));
            for (int n = 0; n < 50; ++n) {
                AWAIT_OK(inserted,
                    (*opened.value)->insert(storedItem(n, ClipKind::text, QString(3000, u'g'))));
            }
        }
        const QString path = folder + QStringLiteral("/sorrelwick.sqlite");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // Rounds down to a whole page in the middle of the file. A file of 200704 bytes has 49
            // pages; half of that is 24, so the damage starts at offset 98304.
            QVERIFY(file.seek(file.size() / kPageSize / 2 * kPageSize));
            QCOMPARE(file.write(QByteArray(kPageSize, '\xa5')), kPageSize);
        }
        const QByteArray before = bytesOf(path);

        LogCapture log({"io.quillhaven.Sorrelwick.database", "io.quillhaven.Sorrelwick.history"});
        AWAIT_OK(shared, ClipDatabase::openShared(folder));
        auto store = std::make_unique<HistoryStore>(*shared.value, m_history->defaults);
        shared.value.reset();
        // A QCoro task starts at once and runs to its first wait, so the list read is already
        // queued when load returns. Removing the store in the next line, before the event loop
        // runs, makes it go while that read is under way.
        QCoro::Task<> loading = store->load();
        store.reset();
        const auto loaded = TestAsync::await(std::move(loading));
        // The load must end with an error instead of carrying on with a store that no longer
        // exists. The wait that follows gives any late work time to show itself in the log or in
        // the file.
        QVERIFY2(!loaded.ok(), "the load went on for a store that had gone");
        QTest::qWait(100);
        QCOMPARE(log.messages(), QStringList());
        QVERIFY(bytesOf(path) == before);
    }

    // When the damage is found: by the check after the list read at start, or by a write later in
    // the run (the file damaged under the running application).
    void aDamagedIndexIsFoundAndTheFileIsNeverWrittenAgain_data()
    {
        QTest::addColumn<bool>("damagedWhileRunning");
        QTest::addRow("by the check after the list read") << false;
        QTest::addRow("by a later copy") << true;
    }

    void aDamagedIndexIsFoundAndTheFileIsNeverWrittenAgain()
    {
        QFETCH(bool, damagedWhileRunning);
        const QString folder = m_history->dir.filePath(QStringLiteral("Damaged"));
        const QString path = folder + QStringLiteral("/sorrelwick.sqlite");
        constexpr int kStored = 300;
        {
            AWAIT_OK(opened, ClipDatabase::open(folder));
            for (int n = 0; n < kStored; ++n) {
                AWAIT_OK(inserted, (*opened.value)->insert(storedItem(n)));
            }
            // Stored last with the highest number, so it is the newest item. It is the one the
            // fallback leaves out of the list.
            AWAIT_OK(picture, (*opened.value)->insert(TestClips::imageItem(kStored)));
        }
        QByteArray damaged;
        if (!damagedWhileRunning)
            damaged = DamagedDatabase::damageIdIndex(path);

        LogCapture log({"io.quillhaven.Sorrelwick.database", "io.quillhaven.Sorrelwick.history"});
        AWAIT_OK(shared, ClipDatabase::openShared(folder));
        // Leaves room for the 301 stored items and the two copies in flight, 303 in all, so that
        // no pruning disturbs the counts below.
        m_history->defaults.setInteger(Preferences::historyCap, kStored + 10);
        HistoryStore store(*shared.value, m_history->defaults);
        AWAIT_OK(loaded, store.load());
        // The damage is in an index and not in the rows, so the list still reads in full: 300
        // texts and the picture.
        QCOMPARE(store.items().size(), kStored + 1);
        // What the list shows stays, but the picture: its files stay beside the damaged file.
        QList<ClipItem> expected = store.items();
        expected.removeIf([](const ClipItem &item) { return item.kind == ClipKind::image; });
        if (damagedWhileRunning) {
            // The check at start passed: the file is damaged after it.
            AWAIT_OK(checked, (*shared.value)->quickCheck());
            QCOMPARE(log.messages(), QStringList());
            // Damaged only now, so that the next write is what meets the damage, not the check at
            // start.
            damaged = DamagedDatabase::damageIdIndex(path);
        }
        shared.value.reset();

        // The images folder moves when the store falls back, so its place tells whether that has
        // happened yet.
        const auto inTemporaryFolder
            = [&store] { return QFileInfo(store.imagesDirectory()).path() == QDir::tempPath(); };
        // Made after the store, so it runs before the store is destroyed and can still ask for the
        // folder. It asks again at that moment, as a test that fails early may end before the
        // fallback.
        const auto removeImages = qScopeGuard([&] {
            if (inTemporaryFolder())
                QDir(store.imagesDirectory()).removeRecursively();
        });
        // The copies in flight when the damage is found are saved into the fallback, with their
        // rich text and their image files.
        RawClip rich = textCopy(QStringLiteral("Meets the damage"));
        const QByteArray rtf("{\\rtf1 \\b Meets the damage}");
        std::get<RawClip::Text>(rich.payload).rtf = rtf;
        const int inFlight = damagedWhileRunning ? 2 : 0;
        if (damagedWhileRunning) {
            // Neither copy is waited for, so both are still on their way when the damage is found.
            store.record(rich);
            store.record(imageCopy(qRgb(90, 60, 30)));
        }
        QTRY_VERIFY(inTemporaryFolder());
        // The picture is gone and the copies in flight are added: 300 items when the check finds
        // the damage, 302 when a copy does. The new ones are at the top, so the rest is compared
        // from that offset on.
        QTRY_COMPARE(store.items().size(), kStored + inFlight);
        QCOMPARE(store.items().mid(inFlight), expected);
        // True only once the row exists in the fallback and holds the same RTF. It is polled
        // below, because the list can show a copy before its row is saved.
        const auto savedRichText = [&store, &rtf](const ClipItem &item) {
            const auto full = TestAsync::await(store.readBlobs(item));
            return full.ok() && full.value->has_value() && (*full.value)->rtfData == rtf;
        };
        for (const ClipItem &item : store.items().mid(0, inFlight)) {
            if (item.kind == ClipKind::image) {
                const std::optional<QString> picture = store.pictureFilePath(item);
                QVERIFY(picture && picture->startsWith(store.imagesDirectory()));
                QTRY_VERIFY(QFile::exists(*picture));
            } else {
                QTRY_VERIFY(savedRichText(item));
            }
        }
        // Lowered only after the old items have been compared, since the next copy prunes nearly
        // all of them.
        m_history->defaults.setInteger(Preferences::historyCap, 2);

        // Copies, pruning, a pin and a use all go on in memory.
        for (const QString &text : {QStringLiteral("First after"), QStringLiteral("Second after"),
                 QStringLiteral("Third after")}) {
            store.record(textCopy(text));
            QTRY_VERIFY(!store.items().isEmpty() && store.items().first().text == text);
        }
        // Three new copies against a cap of 2: the prune has to work in memory as well.
        QTRY_COMPARE(store.items().size(), 2);
        store.togglePin(store.items().last());
        store.markUsed(store.items().last());
        AWAIT_OK(full, store.readBlobs(store.items().first()));
        QVERIFY(full.value->has_value());

        const QStringList messages = log.messages();
        // The check at start and several writes could each meet the damage, but the fallback is
        // taken and reported once.
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().startsWith(
                     QStringLiteral("Falling back to in-memory history: %1: ").arg(path)),
            qPrintable(messages.first()));
        // Still the bytes taken right after the damage, so neither the failed writes nor the
        // closing of the database changed the file.
        QVERIFY(bytesOf(path) == damaged);
        QCOMPARE(companionsOf(path), QStringList());
    }

    // The two files are not equal in rank: without the image there is no item, so the copy is
    // dropped and logged, while a missing thumbnail leaves an item with one file and no message.
    void failedImageWrites_data()
    {
        QTest::addColumn<FailingWrite>("failing");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("filesOnDisk");
        QTest::addColumn<QStringList>("log");
        QTest::addRow("image file drops the copy")
            << FailingWrite::image << 0 << 0
            << QStringList {QStringLiteral("Could not write image: No space left on device")};
        QTest::addRow("thumbnail keeps the item")
            << FailingWrite::thumbnail << 1 << 1 << QStringList();
    }

    void failedImageWrites()
    {
        QFETCH(FailingWrite, failing);
        QFETCH(int, items);
        QFETCH(int, filesOnDisk);
        QFETCH(QStringList, log);
        m_history->load();
        m_failingWrite = failing;
        LogCapture capture("io.quillhaven.Sorrelwick.history");

        recordAndSettle(imageCopy(qRgb(10, 120, 200)));

        QCOMPARE(m_history->store->items().size(), items);
        QCOMPARE(databaseRows().size(), items);
        QCOMPARE(capture.messages(), log);
        QCOMPARE(imageFiles().size(), filesOnDisk);
        // The item must not name a thumbnail that was never written, or the files and the row
        // would disagree.
        if (items == 1) {
            const ClipItem item = m_history->store->items().first();
            QCOMPARE(item.imagePath, item.id + QStringLiteral(".png"));
            QVERIFY(!item.thumbPath.has_value());
        }
    }

    void anImageTheDiskRefusesLeavesNoFile()
    {
        m_history->load();
        LogCapture capture("io.quillhaven.Sorrelwick.history");
        {
            // The signature and first chunk of a PNG take 33 bytes, so an image cannot be written
            // within 16. The limit is lifted at the end of the scope, once the failure is logged;
            // the log is what the test waits for, because a dropped copy changes neither the list
            // nor the revision.
            const FileSizeLimit full(16);
            m_history->store->record(imageCopy(qRgb(200, 30, 90)));
            QTRY_VERIFY(!capture.messages().isEmpty());
        }
        QCOMPARE(capture.messages(),
            QStringList {QStringLiteral("Could not write image: ") + qt_error_string(EFBIG)});
        QCOMPARE(imageFiles(), QStringList());
        QVERIFY(m_history->store->items().isEmpty());
    }

    // A file is removed only if no row names it and it is older than the start. Rows that cannot
    // be read count as naming their files, and a file with a temporary ending is judged by the
    // same age rule.
    void strayImageFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("writtenBeforeStart");
        QTest::addColumn<bool>("kept");

        const ClipItem listed = storedImage();
        QTest::addRow("image of an item") << *listed.imagePath << true << true;
        QTest::addRow("thumbnail of an item") << *listed.thumbPath << true << true;
        QTest::addRow("image of a row this version cannot read")
            << *unreadableImage().imagePath << true << true;
        QTest::addRow("no item, before the start") << QStringLiteral("stray.png") << true << false;
        QTest::addRow("write cut short before the start")
            << QStringLiteral("stray.png.a1B2c3") << true << false;
        QTest::addRow("no item yet, written at the start")
            << QStringLiteral("fresh.png") << false << true;
        QTest::addRow("write under way") << QStringLiteral("fresh.png.d4E5f6") << false << true;
    }

    void strayImageFiles()
    {
        QFETCH(QString, file);
        QFETCH(bool, writtenBeforeStart);
        QFETCH(bool, kept);
        storeWithUnreadableRow({storedImage(), unreadableImage()},
            {QStringLiteral("UPDATE clipItem SET kind = 'video' WHERE id = '%1'")});
        m_history->load();
        // The limit handed to the cleanup. Old files are dated an hour before it and new ones
        // exactly at it, so the second kind also shows that a file as old as the limit is kept.
        const QDateTime start = QDateTime::currentDateTimeUtc();
        const QString path = QDir(imagesFolder()).filePath(file);
        QFile written(path);
        QVERIFY(written.open(QIODevice::WriteOnly));
        // The time is set while the file is open and after anything that could change it, since a
        // later write would make the file look new again.
        QVERIFY(written.setFileTime(
            writtenBeforeStart ? start.addSecs(-3600) : start, QFileDevice::FileModificationTime));
        written.close();
        LogCapture capture("io.quillhaven.Sorrelwick.history");

        AWAIT_OK(removed, m_history->store->removeStrayImageFiles(start));
        QCOMPARE(QFile::exists(path), kept);
        QCOMPARE(capture.messages(),
            kept ? QStringList()
                 : QStringList {
                     QStringLiteral("Removed image files that no history item names: 1")});
        QCOMPARE(idsOf(databaseRows()), idsOf({storedImage()}));
    }

    void imageFilesAreTheOwnersOnly()
    {
        m_history->load();
        recordAndSettle(imageCopy(qRgb(1, 2, 3)));
        const ClipItem item = m_history->store->items().first();
        for (const QString &name : {*item.imagePath, *item.thumbPath}) {
            const QFile::Permissions permissions
                = QFile::permissions(QDir(imagesFolder()).filePath(name));
            // Qt reports the rights of the current user beside those of the owner, so both pairs
            // are masked out. Mode 0600 leaves nothing, while 0644 would leave read rights for
            // group and others and fail.
            QCOMPARE(permissions
                    & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
                QFile::Permissions());
        }
    }

    void pinUnpinPinLandsInTheDatabaseInOrder()
    {
        m_history->insert({storedItem(1)});
        m_history->load();
        // The same snapshot, which says unpinned, is passed three times. The store must go by the
        // state in its list: pinned, unpinned, pinned. Going by the snapshot's flag could not be
        // told from this by the last value alone, but writes that land out of order could leave
        // the row unpinned.
        const ClipItem item = m_history->store->items().first();
        m_history->store->togglePin(item);
        m_history->store->togglePin(item);
        m_history->store->togglePin(item);
        QVERIFY(m_history->store->items().first().isPinned);
        QVERIFY(databaseRows().first().isPinned);
    }

    void markUsedOfTheTopItemStillMakesTwoEdits()
    {
        m_history->insert({storedItem(1), storedItem(2)});
        m_history->load();
        const ClipItem top = m_history->store->items().first();
        const qint64 revision = m_history->store->revision();
        // Two edits as for a repeated copy, though the item does not change place; the later time
        // also has to reach the database.
        m_history->store->markUsed(top);
        QCOMPARE(m_history->store->revision(), revision + 2);
        QCOMPARE(m_history->store->items().first().id, top.id);
        QVERIFY(m_history->store->items().first().lastUsedAt > top.lastUsedAt);
        QCOMPARE(databaseRows().first().lastUsedAt, m_history->store->items().first().lastUsedAt);

        m_history->store->markUsed(storedItem(99)); // not in the list: nothing at all
        QCOMPARE(m_history->store->revision(), revision + 2);
    }

    void deleteRemovesRowAndFilesEvenWhenNotListed()
    {
        m_history->load();
        recordAndSettle(imageCopy(qRgb(5, 5, 5)));
        const ClipItem image = m_history->store->items().first();
        m_history->store->deleteItem(image);
        QVERIFY(m_history->store->items().isEmpty());
        // Polled, because the files are removed after the item has left the list.
        QTRY_VERIFY(imageFiles().isEmpty());
        QVERIFY(databaseRows().isEmpty());

        const qint64 revision = m_history->store->revision();
        // The item is no longer listed, but the call still goes through and counts as one change,
        // unlike markUsed, which ignores an item it does not find.
        m_history->store->deleteItem(image);
        QCOMPARE(m_history->store->revision(), revision + 1);
    }

    void clearKeepsPinnedItemsOnlyWhenAsked_data()
    {
        QTest::addColumn<bool>("includingPinned");
        QTest::addRow("unpinned only") << false;
        QTest::addRow("everything") << true;
    }

    void clearKeepsPinnedItemsOnlyWhenAsked()
    {
        QFETCH(bool, includingPinned);
        m_history->load();
        recordAndSettle(imageCopy(qRgb(1, 1, 1)));
        recordAndSettle(imageCopy(qRgb(2, 2, 2)));
        // The older of the two images. The snapshot predates the pin, but only its id and file
        // names are used below.
        const ClipItem pinned = m_history->store->items().last();
        m_history->store->togglePin(pinned);

        AWAIT_OK(cleared, m_history->store->clear(includingPinned));

        const QStringList expected = includingPinned ? QStringList() : QStringList {pinned.id};
        QCOMPARE(idsOf(m_history->store->items()), expected);
        QCOMPARE(idsOf(databaseRows()), expected);
        const QStringList files = includingPinned ? QStringList() : filesOf(pinned);
        QTRY_COMPARE(imageFiles(), files);
    }

    void clearOfAnEmptyHistoryIsStillOneChange()
    {
        m_history->load();
        const qint64 revision = m_history->store->revision();
        AWAIT_OK(cleared, m_history->store->clear(true));
        // With nothing to remove the revision still goes up by one, so a caller can rely on seeing
        // a change.
        QCOMPARE(m_history->store->revision(), revision + 1);
    }

    // Where the deleted copy lies when it goes: only in the log, as right after the copy, or
    // folded into the file, as after a restart.
    void deletedCopiesLeaveEveryDatabaseFile_data()
    {
        QTest::addColumn<bool>("clearing");
        QTest::addColumn<bool>("foldedIntoFile");
        QTest::addRow("deleted from the log") << false << false;
        QTest::addRow("deleted from the file") << false << true;
        QTest::addRow("cleared from the log") << true << false;
        QTest::addRow("cleared from the file") << true << true;
    }

    void deletedCopiesLeaveEveryDatabaseFile()
    {
        QFETCH(bool, clearing);
        QFETCH(bool, foldedIntoFile);
        const QByteArray secret("hunter2-typed-into-the-wrong-field");
        const QString folder = m_history->database->supportDirectory();
        m_history->load();
        for (int n = 0; n < 13; ++n)
            recordAndSettle(textCopy(QStringLiteral("Kept copy %1 ").arg(n).repeated(100)));
        // The secret in the text (long enough to need pages of its own), the RTF and the HTML;
        // used once, so that the row is also rewritten.
        RawClip secretCopy = textCopy(QString::fromLatin1(secret + QByteArray(6000, ' ') + secret));
        std::get<RawClip::Text>(secretCopy.payload).rtf = "{\\rtf1 " + secret + "}";
        std::get<RawClip::Text>(secretCopy.payload).html = "<b>" + secret + "</b>";
        recordAndSettle(secretCopy);
        m_history->store->markUsed(m_history->store->items().first());
        recordAndSettle(textCopy(QStringLiteral("Copied last")));
        // Closing and opening the database again moves the rows from the log into the main file,
        // which gives the second place a copy can lie in.
        if (foldedIntoFile) {
            m_history->reopen([](const QString &) {});
            m_history->load();
        }
        // Shows that the search finds the text while it is stored; without this, the empty result
        // at the end would prove nothing.
        QVERIFY(!databaseFilesHolding(folder, secret).isEmpty());
        AWAIT_OK(before, m_history->store->diskUse());

        // The text copied last is at the top, so the one to be deleted is second. The next line
        // makes sure of it before anything is removed.
        const ClipItem deleted = m_history->store->items().at(1);
        QCOMPARE(deleted.text->left(secret.size()), QString::fromLatin1(secret));
        if (clearing) {
            AWAIT_OK(cleared, m_history->store->clear(true));
        } else {
            m_history->store->deleteItem(deleted);
        }
        // A read queued now runs after everything the deletion queued.
        const QList<ClipItem> rows = databaseRows();

        // A deleted row can leave its bytes in free pages or in older entries of the log, so an
        // empty table is not enough: the raw files are searched.
        QCOMPARE(databaseFilesHolding(folder, secret), QStringList());
        // Of the 15 copies, 13 kept, the one deleted and the last, a single deletion leaves 14.
        QCOMPARE(rows.size(), clearing ? 0 : 14);
        if (clearing) {
            AWAIT_OK(after, m_history->store->diskUse());
            // Overwriting what was deleted must not leave the files larger than before, for
            // example through a log that has grown.
            QVERIFY2(*after.value <= *before.value,
                qPrintable(QStringLiteral("%1 bytes on disk before, %2 after")
                               .arg(*before.value)
                               .arg(*after.value)));
        }
    }

    void loadingAnEqualListRaisesOnlyTheRevision()
    {
        m_history->insert({storedItem(1)});
        m_history->load();
        // Connected after the first load, so that the signals of that load are not counted. The
        // second one reads an equal list and may raise the revision only.
        QSignalSpy itemsSpy(m_history->store.get(), &HistoryStore::itemsChanged);
        QSignalSpy loadedSpy(m_history->store.get(), &HistoryStore::isLoadedChanged);
        const qint64 revision = m_history->store->revision();
        m_history->load();
        QCOMPARE(m_history->store->revision(), revision + 1);
        QCOMPARE(itemsSpy.count(), 0);
        QCOMPARE(loadedSpy.count(), 0);
        QVERIFY(m_history->store->isLoaded());
    }

    void withBlobsCompletesTextAndLeavesOthers()
    {
        m_history->load();
        RawClip rich = textCopy(QStringLiteral("bold"));
        std::get<RawClip::Text>(rich.payload).rtf = QByteArray("{\\rtf1 \\b bold}");
        recordAndSettle(rich);
        const ClipItem listed = m_history->store->items().first();
        // Items in the list are kept without their formats; withBlobs fetches those from the row
        // when they are needed.
        QVERIFY(!listed.rtfData.has_value());

        AWAIT_OK(full, m_history->store->withBlobs(listed));
        QCOMPARE(full.value->rtfData, QByteArray("{\\rtf1 \\b bold}"));

        m_history->store->deleteItem(listed);
        // The row is gone, so there is nothing to add, and the item comes back as it was passed
        // in, without an error.
        AWAIT_OK(afterDelete, m_history->store->withBlobs(listed));
        QCOMPARE(*afterDelete.value, listed);
    }

    // Asked with an item of the list, which an edit while the read runs replaces: a read that
    // fails answers with the item it was asked for, and logs its id.
    void aFailedFormatsReadAnswersWithTheItemAskedForAfterTheListChanged()
    {
        m_history->seed({storedItem(2), storedItem(1)});
        // A copy to compare with, since the list's own element is gone by the time the answer
        // comes.
        const ClipItem top = m_history->store->items().first();
        // The file loses its table behind the store's back: every read of it fails from now on,
        // and not as a damaged file.
        runOnFile(databasePath(), {QStringLiteral("DROP TABLE clipItem")});
        LogCapture log("io.quillhaven.Sorrelwick.database");

        // The list's own element is passed, not the copy: deleting it while the read waits would
        // leave a reference to nothing, so the task has to hold an item of its own. The deletion
        // must come before the await for this to be tested.
        QCoro::Task<ClipItem> reading
            = m_history->store->withBlobs(m_history->store->items().first());
        m_history->store->deleteItem(top);
        AWAIT_OK(answer, std::move(reading));
        QCOMPARE(*answer.value, top);
        QCOMPARE(log.messages(),
            QStringList {QStringLiteral("Could not read the formats of clip %1: no such table: "
                                        "clipItem")
                             .arg(top.id)});
    }

    void aCopyJoinsTheDatabaseQueueBeforeTheListChanges()
    {
        // What the list's change sets off on the main thread (the views, the hidden panel drawn
        // again) follows the row's insert in the database's queue and never holds it up: a read
        // that a reader of the change queues finds the row.
        m_history->load();
        // Ties the connection to this scope: when the receiver goes, the lambda and the locals it
        // refers to are no longer used.
        QObject receiver;
        std::optional<QCoro::Task<QList<ClipItem>>> reading;
        connect(m_history->store.get(), &HistoryStore::itemsChanged, &receiver, [&] {
            // Only the first change starts a read. If the store changed its list before queuing
            // the insert, this read would run ahead of it and miss the row.
            if (!reading)
                reading = m_history->database->loadAll();
        });
        recordAndSettle(textCopy(QStringLiteral("first in the queue")));
        QVERIFY(reading);
        const auto read = TestAsync::await(std::move(*reading));

        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(idsOf(*read.value), idsOf(m_history->store->items()));
    }

    void aStoreGoneMidCaptureIsNotTouched()
    {
        // At the end of the process the store can go while an insert it awaits is still queued.
        m_history->load();
        QSignalSpy listed(m_history->store.get(), &HistoryStore::itemsChanged);
        m_history->store->record(imageCopy(qRgb(9, 9, 9)));
        // Ends with the first change of the list, which comes before the insert has been reported
        // back. The store is removed straight after, so the insert finishes with nobody to return
        // to, yet its row must be in the database.
        QVERIFY(listed.wait(5000));
        m_history->store.reset();
        QTest::qWait(200);
        QCOMPARE(databaseRows().size(), 1);
    }

    void aStoreGoneWhileItsCopyIsProcessedIsNotTouched()
    {
        // The copy is processed on a background thread, which nobody stops when the store goes.
        QSemaphore started;
        QSemaphore proceed;
        HistoryStore::Environment environment = HistoryStore::Environment::live();
        environment.process = [&started, &proceed](const RawClip &raw) {
            started.release();
            proceed.acquire();
            return ClipProcessor::process(raw);
        };
        m_history->makeStore(environment);
        m_history->load();
        m_history->store->record(textCopy(QStringLiteral("Copied as the store went")));
        // Blocks without running the event loop, so nothing can be handed to the store in the
        // meantime.
        QVERIFY(started.tryAcquire(1, 5000));

        m_history->store.reset();
        proceed.release();
        // Also makes sure that the background thread is done with the two semaphores before they
        // go out of scope.
        QVERIFY(Async::finishBackgroundWork(std::chrono::seconds(5)));
        // Delivers the finished processing to the coroutine, which must end without the store.
        QCoreApplication::sendPostedEvents();
        // The store was gone before it could queue an insert, so unlike a store removed later,
        // this one leaves no row.
        QCOMPARE(databaseRows().size(), 0);
    }

    void diskUseCountsListedFilesOnce()
    {
        // An in-memory history keeps no database files beside its image folder.
        AWAIT_OK(memory,
            ClipDatabase::openInMemory(m_history->dir.filePath(QStringLiteral("data/images"))));
        // Replaced before the store is made, so that the store, the insert and imagesFolder all
        // use the in-memory database and its folder.
        m_history->database = *memory.value;
        QDir(m_history->dir.path()).mkpath(QStringLiteral("data/images"));
        makeStore();
        const QDir images(imagesFolder());
        QFile shared(images.filePath(QStringLiteral("shared.png")));
        QVERIFY(shared.open(QIODevice::WriteOnly));
        shared.write(QByteArray(10000, 'x'));
        shared.close();
        // Named by no item, so its 50000 bytes must be missing from the sum.
        QFile stray(images.filePath(QStringLiteral("stray.png")));
        QVERIFY(stray.open(QIODevice::WriteOnly));
        stray.write(QByteArray(50000, 'y'));
        stray.close();
        // A database file without its -wal and -shm companions.
        QFile databaseFile(m_history->dir.filePath(QStringLiteral("data/sorrelwick.sqlite")));
        QVERIFY(databaseFile.open(QIODevice::WriteOnly));
        databaseFile.write(QByteArray(20000, 'z'));
        databaseFile.close();

        // Both items name the same file, which must be counted once, and the thumbnail of the
        // second does not exist, which must add nothing rather than fail.
        ClipItem first = storedItem(1);
        first.kind = ClipKind::image;
        first.imagePath = QStringLiteral("shared.png");
        ClipItem second = storedItem(2);
        second.kind = ClipKind::image;
        second.imagePath = QStringLiteral("shared.png");
        second.thumbPath = QStringLiteral("missing-thumb.png");
        m_history->insert({first, second});
        m_history->load();

        AWAIT_OK(used, m_history->store->diskUse());
        // Space on disk is compared, not length. With 4096-byte blocks the 10000 bytes take 12288
        // and the 20000 take 20480, which makes 32768.
        QCOMPARE(*used.value, spaceOf(shared.fileName()) + spaceOf(databaseFile.fileName()));
    }
};

// A core application is enough: QImage works without a GUI one, and the waits and queued signals
// need only an event loop.
QTEST_GUILESS_MAIN(TestHistoryStore)
#include "tst_historystore.moc"
