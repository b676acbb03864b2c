/*
 * Runs DatabaseQueue against real SQLite databases, in memory or in temporary folders, and checks
 * order, rollback, migrations, error delivery, stored types and the query builder. Work goes in as
 * blocks passed to read or write and comes back as a QCoro task. The slots wait with AWAIT_OK
 * where it must succeed and with TestAsync::await where the error text matters. Helpers share a
 * log table whose rows show what ran and in which sequence. Tests that reopen a file destroy the
 * first queue before they open the next.
 */
#include "Storage/DatabaseQueue.h"
#include "TestSupport/AwaitTask.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sqlite3.h>

#include <stdexcept>

namespace {

using Operation = std::function<QCoro::Task<>(DatabaseQueue &)>;

// Each logging migration runs this again, which IF NOT EXISTS allows. The column has no declared
// type, so numbers and names are both kept as they were bound.
const QString kCreateLog = QStringLiteral("CREATE TABLE IF NOT EXISTS log (entry)");

QCoro::Task<> createLog(DatabaseQueue &queue)
{
    return queue.write([](DatabaseConnection &db) { db.execute(kCreateLog); });
}

QCoro::Task<> appendToLog(DatabaseQueue &queue, const QVariant &entry)
{
    // The entry is captured by value because the block runs later on the worker, when the caller's
    // argument may be gone.
    return queue.write([entry](DatabaseConnection &db) {
        db.execute(QStringLiteral("INSERT INTO log (entry) VALUES (?)"), {entry});
    });
}

// Sorting by rowid gives insertion order, since SQLite numbers new rows upward and nothing is
// deleted from this table.
QCoro::Task<QVariantList> readLog(DatabaseQueue &queue)
{
    return queue.read([](DatabaseConnection &db) {
        QVariantList entries;
        for (const DatabaseRow &row :
            db.fetchAll(QStringLiteral("SELECT entry FROM log ORDER BY rowid")))
            entries.append(row.value(u"entry"));
        return entries;
    });
}

// Lists the migrator's own record of what was applied, sorted by name and not by time: b, a, c
// comes back as a, b, c.
QCoro::Task<QStringList> appliedMigrations(DatabaseQueue &queue)
{
    return queue.read([](DatabaseConnection &db) {
        QStringList names;
        for (const DatabaseRow &row : db.fetchAll(
                 QStringLiteral("SELECT identifier FROM appliedMigration ORDER BY identifier")))
            names.append(row.value(u"identifier").toString());
        return names;
    });
}

// Each migration appends its name to the log, so the log shows which ran and in what order.
DatabaseMigrator loggingMigrator(const QStringList &names)
{
    DatabaseMigrator migrator;
    for (const QString &name : names) {
        // The name is copied into the block, which runs only when the migrator is applied, after
        // this loop and its reference have ended.
        migrator.registerMigration(name, [name](DatabaseConnection &db) {
            db.execute(kCreateLog);
            db.execute(QStringLiteral("INSERT INTO log (entry) VALUES (?)"), {name});
        });
    }
    return migrator;
}

// A file that cannot be opened gives the same empty array as an empty file, so the test using this
// checks first that the files exist.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives the expected names the type that readLog returns, so that QCOMPARE can set the two side by
// side.
QVariantList variants(const QStringList &strings)
{
    return QVariantList(strings.begin(), strings.end());
}

} // namespace

// The data tables below carry these types through Qt's meta-type system. The macro specialises a
// Qt template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(DatabaseQuery)

class TestDatabaseQueue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void unawaitedOperationsRunInCallOrderOnOneWorkerThread()
    {
        auto queue = DatabaseQueue::openInMemory();
        // The returned task is dropped here and in the loops below. The operations must run all
        // the same, or the final read would come up short.
        createLog(*queue);
        for (int i = 0; i < 100; ++i)
            appendToLog(*queue, i);
        // Queued between the two batches, so it must see exactly 0 to 99, even though it is
        // awaited only after all 200 entries are in.
        QCoro::Task<QVariantList> halfway = readLog(*queue);
        for (int i = 100; i < 200; ++i)
            appendToLog(*queue, i);
        // The same block goes through read and through write, so equal pointers show that one
        // thread serves both.
        auto workerThread = [](DatabaseConnection &) { return QThread::currentThread(); };
        QCoro::Task<QThread *> firstThread = queue->read(workerThread);
        QCoro::Task<QThread *> secondThread = queue->write(workerThread);

        AWAIT_OK(all, readLog(*queue));
        AWAIT_OK(half, std::move(halfway));
        QVariantList expected;
        for (qint64 i = 0; i < 200; ++i)
            expected.append(i);
        QCOMPARE(*all.value, expected);
        QCOMPARE(*half.value, expected.first(100));

        AWAIT_OK(first, std::move(firstThread));
        AWAIT_OK(second, std::move(secondThread));
        QVERIFY(*first.value != QThread::currentThread());
        QCOMPARE(*second.value, *first.value);
    }

    void closingTheQueueRunsWhatIsQueued()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("log.sqlite"));
        auto queue = DatabaseQueue::openFile(path);
        createLog(*queue);
        for (int i = 0; i < 50; ++i)
            appendToLog(*queue, i);
        // Up to 50 appends may still be waiting here. Destroying the queue has to run them first,
        // and the reopened file shows whether it did.
        queue.reset();

        auto reopened = DatabaseQueue::openFile(path);
        AWAIT_OK(entries, readLog(*reopened));
        QCOMPARE(entries.value->size(), 50);
    }

    void migrationsRunOnceEachInRegistrationOrder()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("migrated.sqlite"));
        {
            auto queue = DatabaseQueue::openFile(path);
            // The names are registered out of alphabetical order, so that the log can tell
            // registration order from sorted order.
            AWAIT_OK(migrated, queue->migrate(loggingMigrator({"b", "a", "c"})));
        }
        auto queue = DatabaseQueue::openFile(path);
        // The file already records b, a and c, so only d may add a row. Running everything again
        // would leave seven entries instead of four.
        AWAIT_OK(again, queue->migrate(loggingMigrator({"b", "a", "c", "d"})));

        AWAIT_OK(log, readLog(*queue));
        QCOMPARE(*log.value, variants({"b", "a", "c", "d"}));
        AWAIT_OK(applied, appliedMigrations(*queue));
        QCOMPARE(*applied.value, QStringList({"a", "b", "c", "d"}));
    }

    void aFailingMigrationLeavesNothingAndStopsTheRest()
    {
        auto queue = DatabaseQueue::openInMemory();
        DatabaseMigrator migrator = loggingMigrator({"first"});
        migrator.registerMigration(QStringLiteral("broken"), [](DatabaseConnection &db) {
            // Succeeds before the throw, so the table's absence at the end shows that the failed
            // migration was undone as a whole.
            db.execute(QStringLiteral("CREATE TABLE half (x)"));
            throw std::runtime_error("broken migration");
        });
        migrator.registerMigration(QStringLiteral("after"),
            [](DatabaseConnection &db) { db.execute(QStringLiteral("CREATE TABLE after (x)")); });

        const auto outcome = TestAsync::await(queue->migrate(migrator));
        QVERIFY(outcome.error.contains(QStringLiteral("broken migration")));

        // The migration before the broken one stays applied, both in its own data and in the
        // migrator's record, so a failure does not undo earlier steps.
        AWAIT_OK(log, readLog(*queue));
        QCOMPARE(*log.value, variants({"first"}));
        AWAIT_OK(applied, appliedMigrations(*queue));
        QCOMPARE(*applied.value, QStringList({"first"}));
        AWAIT_OK(tables, queue->read([](DatabaseConnection &db) {
            return db
                .fetchAll(QStringLiteral(
                    "SELECT name FROM sqlite_master WHERE name IN ('half', 'after')"))
                .size();
        }));
        // Neither table exists: half was rolled back, and the migration that creates after was not
        // reached.
        QCOMPARE(*tables.value, 0);
    }

    void aThrowingWriteBlockIsRolledBack()
    {
        auto queue = DatabaseQueue::openInMemory();
        // The table is created in a separate write, so that undoing the next block leaves an empty
        // log to read and not a missing one.
        AWAIT_OK(created, createLog(*queue));
        // Both inserts succeed on their own. Only the exception at the end of the block undoes
        // them, and its text still reaches the awaiter.
        const auto outcome = TestAsync::await(queue->write([](DatabaseConnection &db) {
            db.execute(QStringLiteral("INSERT INTO log (entry) VALUES (1)"));
            db.execute(QStringLiteral("INSERT INTO log (entry) VALUES (2)"));
            throw std::runtime_error("changed my mind");
        }));
        QVERIFY(outcome.error.contains(QStringLiteral("changed my mind")));

        AWAIT_OK(log, readLog(*queue));
        QVERIFY(log.value->isEmpty());
    }

    void aReadBlockRefusesWritesAndLaterWritesStillWork()
    {
        auto queue = DatabaseQueue::openInMemory();
        AWAIT_OK(created, createLog(*queue));
        // The refusal must not leave the connection stuck in read-only mode: the append of 2 below
        // uses the same queue and has to end up as the only row.
        const auto refused = TestAsync::await(queue->read([](DatabaseConnection &db) {
            db.execute(QStringLiteral("INSERT INTO log (entry) VALUES (1)"));
        }));
        QVERIFY2(refused.error.contains(QStringLiteral("readonly")), qPrintable(refused.error));

        AWAIT_OK(appended, appendToLog(*queue, 2));
        AWAIT_OK(log, readLog(*queue));
        QCOMPARE(*log.value, QVariantList {qint64(2)});
    }

    // The log and its index beside the file when it is given up: left where they carry writes
    // or were there before, gone where this run made them only to read.
    void aDamagedFileIsGivenUpWithoutAnotherWrite_data()
    {
        QTest::addColumn<bool>("writesFirst");
        QTest::addColumn<bool>("companionsBefore");
        QTest::addRow("log holding this run's writes") << true << false;
        QTest::addRow("log made for reading only") << false << false;
        QTest::addRow("log there before the opening") << false << true;
    }

    void aDamagedFileIsGivenUpWithoutAnotherWrite()
    {
        QFETCH(bool, writesFirst);
        QFETCH(bool, companionsBefore);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("db.sqlite"));
        const QString log = path + QStringLiteral("-wal");
        const QString index = path + QStringLiteral("-shm");
        // In this mode SQLite puts writes into a -wal file with a -shm index beside the database,
        // the two companions this test watches.
        const auto prepare = [](DatabaseConnection &db) {
            db.execute(QStringLiteral("PRAGMA journal_mode = WAL"));
        };
        {
            auto creating = DatabaseQueue::openFile(path, prepare);
            AWAIT_OK(created, createLog(*creating));
        }
        // Closing the last connection normally removes both companions, so each case starts from a
        // known state.
        QVERIFY(!QFile::exists(log) && !QFile::exists(index));
        if (companionsBefore) {
            // Opening for writing creates an empty file, which is enough for the companions to be
            // there before the queue opens.
            QFile(log).open(QIODevice::WriteOnly);
            QFile(index).open(QIODevice::WriteOnly);
        }
        auto queue = DatabaseQueue::openFile(path, prepare);
        if (writesFirst) {
            // Committed into the write-ahead log; closing would fold it into the file.
            AWAIT_OK(appended, appendToLog(*queue, 1));
        } else {
            // Even a plain read of a database in this mode creates the two companions, which the
            // check below relies on.
            AWAIT_OK(read, readLog(*queue));
        }
        QVERIFY(QFile::exists(log) && QFile::exists(index));
        // Taken while the queue is open, so the comparison after the reset covers both the refused
        // append and the closing.
        const QByteArray before = bytesOf(path);
        const QByteArray logBefore = bytesOf(log);

        const auto damaged = TestAsync::await(queue->read([](DatabaseConnection &) {
            // The file itself is intact. The block only throws the exception that SQLite's code
            // for a damaged database would lead to.
            throw SQLite::Exception("database disk image is malformed", SQLITE_CORRUPT);
        }));
        QVERIFY(damaged.error.contains(QStringLiteral("malformed")));
        // This append would normally succeed. It fails with the text of the earlier error, which
        // shows that the queue no longer uses the file.
        const auto later = TestAsync::await(appendToLog(*queue, 2));
        QVERIFY2(later.error.contains(QStringLiteral("malformed")), qPrintable(later.error));
        queue.reset();
        QVERIFY(bytesOf(path) == before);
        const bool kept = writesFirst || companionsBefore;
        QCOMPARE(QFile::exists(log), kept);
        QCOMPARE(QFile::exists(index), kept);
        if (kept)
            QVERIFY(bytesOf(log) == logBefore);
    }

    void errorsReachTheAwaiter_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QString>("expected");

        const QString inMemory;
        QTest::addRow("SQL syntax error") << inMemory << Operation([](DatabaseQueue &queue) {
            return queue.read(
                [](DatabaseConnection &db) { db.execute(QStringLiteral("SELEC 1")); });
        }) << QStringLiteral("syntax error");
        // The first insert is accepted and the second repeats its primary key, so the error can
        // come only from the constraint.
        QTest::addRow("constraint violation") << inMemory << Operation([](DatabaseQueue &queue) {
            return queue.write([](DatabaseConnection &db) {
                db.execute(QStringLiteral("CREATE TABLE t (k TEXT PRIMARY KEY)"));
                db.insert(QStringLiteral("t"), {QStringLiteral("k")}, {QStringLiteral("x")});
                db.insert(QStringLiteral("t"), {QStringLiteral("k")}, {QStringLiteral("x")});
            });
        }) << QStringLiteral("UNIQUE constraint failed");
        // SQLite has no date type. The value must be refused when it is bound and not quietly
        // stored in some other form.
        QTest::addRow("value that cannot be bound")
            << inMemory << Operation([](DatabaseQueue &queue) {
                   return queue.read([](DatabaseConnection &db) {
                       db.execute(QStringLiteral("SELECT ?"), {QDate(2026, 1, 1)});
                   });
               })
            << QStringLiteral("Cannot bind");
        // Table names cannot be bound as parameters and become part of the SQL text, so the name
        // itself has to be checked. This one would carry a second statement.
        QTest::addRow("name that is not an identifier")
            << inMemory << Operation([](DatabaseQueue &queue) {
                   return queue.write([](DatabaseConnection &db) {
                       db.execute(kCreateLog);
                       db.deleteKeys(
                           QStringLiteral("log; DROP TABLE log"), QStringLiteral("entry"), {1});
                   });
               })
            << QStringLiteral("Not a plain SQL identifier");
        // The missing folder keeps SQLite from creating the file. Opening still yields a queue,
        // and the error arrives with the first operation awaited on it.
        QTest::addRow("file that cannot be opened")
            << QStringLiteral("/nonexistent-folder/db.sqlite")
            << Operation([](DatabaseQueue &queue) { return createLog(queue); })
            << QStringLiteral("unable to open database file");
    }

    void errorsReachTheAwaiter()
    {
        QFETCH(QString, path);
        QFETCH(Operation, operation);
        QFETCH(QString, expected);
        // Only the row that tests a failing open brings a path of its own; an empty path selects a
        // database in memory.
        auto queue = path.isEmpty() ? DatabaseQueue::openInMemory() : DatabaseQueue::openFile(path);
        const auto outcome = TestAsync::await(operation(*queue));
        QVERIFY2(outcome.error.contains(expected), qPrintable(outcome.error));
    }

    void rowsCarryTheStoredTypesByColumnName()
    {
        auto queue = DatabaseQueue::openInMemory();
        // The quote would end a literal if values were pasted into the SQL. Bound as a parameter,
        // the text comes back unchanged.
        const QString sneaky = QStringLiteral("x'); DROP TABLE t; --");
        // The length is given because the zero byte would otherwise end the array after the first
        // character.
        const QByteArray bytes("a\0b", 3);
        AWAIT_OK(rows, queue->write([=](DatabaseConnection &db) {
            db.execute(QStringLiteral("CREATE TABLE t (i, r, s, b, n)"));
            const QStringList columns {"i", "r", "s", "b", "n"};
            // The shifted value, 1099511627776, does not fit in 32 bits, so it would expose any
            // narrowing on the way in or out.
            db.insert(
                QStringLiteral("t"), columns, {qint64(1) << 40, 2.5, sneaky, bytes, QVariant()});
            // The boolean comes back as the integer 1. The default-made string and byte array must
            // come back typed as text and bytes, unlike the plain QVariant beside them.
            db.insert(
                QStringLiteral("t"), columns, {true, 0.0, QString(), QByteArray(), QVariant()});
            // The order differs from the table's and i gets another name, so lookups succeed only
            // if they go by the result's own column names.
            return db.fetchAll(
                QStringLiteral("SELECT n, b, s, r, i AS number FROM t ORDER BY rowid"));
        }));
        const QList<DatabaseRow> &result = *rows.value;
        QCOMPARE(result.size(), 2);
        // Compares addresses, not contents: rows of one result share a single list of column names
        // instead of each holding a copy.
        QCOMPARE(&result[0].columns(), &result[1].columns());
        QCOMPARE(result[0].columns(), QStringList({"n", "b", "s", "r", "number"}));

        QCOMPARE(result[0].value(u"number"), QVariant(qint64(1) << 40));
        QCOMPARE(result[0].value(u"r"), QVariant(2.5));
        QCOMPARE(result[0].value(u"s"), QVariant(sneaky));
        QCOMPARE(result[0].value(u"b"), QVariant(bytes));
        QVERIFY(result[0].value(u"n").isNull());
        // Read again after the last column, and a column the query does not name.
        QCOMPARE(result[0].value(u"number"), QVariant(qint64(1) << 40));
        QVERIFY(result[0].value(u"missing").isNull());
        QCOMPARE(result[0].value(u"r"), QVariant(2.5));
        QCOMPARE(result[1].value(u"number"), QVariant(qint64(1)));
        QCOMPARE(result[1].value(u"s").typeId(), QMetaType::QString);
        QCOMPARE(result[1].value(u"b").typeId(), QMetaType::QByteArray);
    }

    void queryBuilderSelectsAndDeletes_data()
    {
        QTest::addColumn<DatabaseQuery>("query");
        QTest::addColumn<QVariantList>("keys");

        const QString table = QStringLiteral("items");
        QTest::addRow("whole table in key order") << DatabaseQuery(table).orderBy(
            QStringLiteral("key")) << QVariantList {1, 2, 3, 4, 5, 6};
        // Keys 1, 2, 4 and 6 are not pinned. By falling rank they are 6, 4, 2, 1, and skipping one
        // and taking two leaves 4, 2.
        QTest::addRow("filter, descending order, limit with offset")
            << DatabaseQuery(table)
                   .filter(QStringLiteral("pinned"), false)
                   .orderBy(QStringLiteral("rank"), DatabaseQuery::Order::descending)
                   .limit(2, 1)
            << QVariantList {4, 2};
        // Pinned alone would give 3 and 5. The rank of 30 leaves 3, so both conditions must hold
        // together.
        QTest::addRow("two filters") << DatabaseQuery(table)
                                            .filter(QStringLiteral("pinned"), true)
                                            .filter(QStringLiteral("rank"), 30)
                                     << QVariantList {3};
        // The table has six rows, so skipping six selects nothing, and deleting with that empty
        // key list must then remove nothing.
        QTest::addRow("offset past the end") << DatabaseQuery(table).limit(10, 6) << QVariantList();
    }

    void queryBuilderSelectsAndDeletes()
    {
        QFETCH(DatabaseQuery, query);
        QFETCH(QVariantList, keys);
        auto queue = DatabaseQueue::openInMemory();
        // key: 1 2 3 4 5 6; pinned: 0 0 1 0 1 0; rank: 10 20 30 40 50 60 (key 6 has the top rank)
        AWAIT_OK(remaining, queue->write([query](DatabaseConnection &db) {
            db.execute(
                QStringLiteral("CREATE TABLE items (key INTEGER, pinned BOOLEAN, rank INTEGER)"));
            for (qint64 key = 1; key <= 6; ++key) {
                db.insert(QStringLiteral("items"), {"key", "pinned", "rank"},
                    {key, key == 3 || key == 5, key * 10});
            }
            QVariantList selected;
            for (const qint64 key : db.fetchAll(
                     query, [](const DatabaseRow &row) { return row.value(u"key").toLongLong(); }))
                selected.append(key);
            db.deleteKeys(QStringLiteral("items"), QStringLiteral("key"), selected);
            QVariantList left;
            for (const DatabaseRow &row : db.fetchAll(QStringLiteral("SELECT key FROM items")))
                left.append(row.value(u"key"));
            // Both lists come from one write block, so no other operation on the queue can fall
            // between selecting, deleting and reading what is left.
            return std::pair(selected, left);
        }));
        const auto &[selected, left] = *remaining.value;
        QCOMPARE(selected.size(), keys.size());
        // Compared position by position, so the order counts as well as the choice of keys.
        for (qsizetype i = 0; i < keys.size(); ++i)
            QCOMPARE(selected[i].toLongLong(), keys[i].toLongLong());
        // With the loop below this shows that exactly the selected keys went: two selected must
        // leave four, none of them among the two.
        QCOMPARE(left.size(), 6 - keys.size());
        for (const QVariant &key : left)
            QVERIFY(!selected.contains(key));
    }
};

QTEST_GUILESS_MAIN(TestDatabaseQueue)

#include "tst_databasequeue.moc"
