// loadAll() over 10,000 rows through ClipDatabase (queue, worker thread, rows by column name,
// hop back to the calling thread) against a plain loop over the same SELECT with the SQLite C API
// that builds the same ClipItem values. Prints the ratio of the two at the end. Beside them, the
// quick check of the file that follows the list read at start, over the same 10,000 rows.

#include "AwaitOnEventLoop.h"
#include "BestTimes.h"
#include "SampleItems.h"
#include "Services/ClipDatabase.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 10'000;

constexpr const char *kLoadAllSql
    = "SELECT id, kind, text, NULL AS rtfData, NULL AS htmlData, imagePath, thumbPath, "
      "fileURLsJSON, pixelWidth, pixelHeight, sourceAppBundleID, sourceAppName, contentHash, "
      "byteSize, isPinned, createdAt, lastUsedAt FROM clipItem\n"
      "ORDER BY lastUsedAt DESC";

// A history as a user builds it: mostly text, some links, images and file lists.
ClipItem sampleItem(int n)
{
    const QDateTime start(QDate(2025, 1, 1), QTime(8, 0), Qt::UTC);
    ClipItem item = SampleItems::numbered(n);
    item.sourceAppBundleID = QStringLiteral("org.gnome.TextEditor");
    item.createdAt = start.addSecs(n * 37);
    item.lastUsedAt = start.addSecs(n * 41);
    item.isPinned = n % 50 == 0;
    switch (n % 10) {
    case 0:
        SampleItems::makeScreenImage(item);
        item.byteSize = 512'000;
        break;
    case 1:
        item.kind = ClipKind::file;
        item.fileURLsJSON = QStringLiteral(R"(["/home/user/Documents/report-%1.pdf"])").arg(n);
        item.byteSize = item.fileURLsJSON->size();
        break;
    default:
        item.kind = ClipKind::text;
        item.text = QStringLiteral("Copied text number %1 with a sentence or two of ordinary "
                                   "length, as people copy from mail and documents.")
                        .arg(n);
        item.rtfData = QByteArray(2048, 'r');
        item.byteSize = item.text->size();
        break;
    }
    return item;
}

void check(int result, sqlite3 *database)
{
    if (result != SQLITE_OK && result != SQLITE_DONE && result != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(database));
}

// Fills the table in one transaction over a second connection, which WAL allows beside the
// queue's.
void populate(sqlite3 *database)
{
    check(sqlite3_exec(database, "BEGIN", nullptr, nullptr, nullptr), database);
    QString sql = QStringLiteral("INSERT INTO clipItem (%1) VALUES (%2)")
                      .arg(ClipItem::columnNames().join(u','), QStringLiteral("?,").repeated(17));
    sql.chop(2);
    sql += u')';
    sqlite3_stmt *insert = nullptr;
    check(sqlite3_prepare_v2(database, sql.toUtf8().constData(), -1, &insert, nullptr), database);
    for (int n = 0; n < kRows; ++n) {
        const QVariantList values = sampleItem(n).encodedValues();
        for (int i = 0; i < values.size(); ++i) {
            const QVariant &value = values.at(i);
            if (value.isNull()) {
                sqlite3_bind_null(insert, i + 1);
            } else if (value.typeId() == QMetaType::QByteArray) {
                const QByteArray bytes = value.toByteArray();
                sqlite3_bind_blob(
                    insert, i + 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            } else if (value.typeId() == QMetaType::QString) {
                const QByteArray text = value.toString().toUtf8();
                sqlite3_bind_text(
                    insert, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_int64(insert, i + 1, value.toLongLong());
            }
        }
        check(sqlite3_step(insert), database);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    check(sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr), database);
    // Moves the new pages into the database file, as the regular checkpoints of a history that
    // grew copy by copy have done.
    check(sqlite3_exec(database, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr),
        database);
}

QString text(sqlite3_stmt *statement, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
        sqlite3_column_bytes(statement, column));
}

std::optional<QString> optionalText(sqlite3_stmt *statement, int column)
{
    if (sqlite3_column_type(statement, column) == SQLITE_NULL)
        return std::nullopt;
    return text(statement, column);
}

std::optional<qint64> optionalInteger(sqlite3_stmt *statement, int column)
{
    if (sqlite3_column_type(statement, column) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_column_int64(statement, column);
}

QDateTime date(sqlite3_stmt *statement, int column)
{
    return *ClipItem::decodeDate(text(statement, column));
}

QList<ClipItem> loadAllPlain(sqlite3 *database)
{
    sqlite3_stmt *statement = nullptr;
    check(sqlite3_prepare_v2(database, kLoadAllSql, -1, &statement, nullptr), database);
    QList<ClipItem> items;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        ClipItem item;
        item.id = text(statement, 0);
        item.kind = *clipKindFromRawValue(text(statement, 1));
        item.text = optionalText(statement, 2);
        item.imagePath = optionalText(statement, 5);
        item.thumbPath = optionalText(statement, 6);
        item.fileURLsJSON = optionalText(statement, 7);
        item.pixelWidth = optionalInteger(statement, 8);
        item.pixelHeight = optionalInteger(statement, 9);
        item.sourceAppBundleID = optionalText(statement, 10);
        item.sourceAppName = optionalText(statement, 11);
        item.contentHash = text(statement, 12);
        item.byteSize = sqlite3_column_int64(statement, 13);
        item.isPinned = sqlite3_column_int64(statement, 14) != 0;
        item.createdAt = date(statement, 15);
        item.lastUsedAt = date(statement, 16);
        items.append(std::move(item));
    }
    sqlite3_finalize(statement);
    return items;
}

struct History {
    QTemporaryDir folder;
    std::shared_ptr<ClipDatabase> database;
    sqlite3 *plain = nullptr;

    History()
    {
        database
            = awaitOnEventLoop(ClipDatabase::open(folder.filePath(QStringLiteral("Sorrelwick"))));
        // Takes the list read that opening queued, made before the rows below exist: the queue
        // cannot know of writes through another connection.
        awaitOnEventLoop(database->loadAll());
        const QByteArray path
            = QFile::encodeName(database->supportDirectory() + "/sorrelwick.sqlite");
        if (sqlite3_open_v2(path.constData(), &plain, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open the benchmark database");
        populate(plain);
        const QList<ClipItem> throughLayer = awaitOnEventLoop(database->loadAll());
        if (throughLayer.size() != kRows || throughLayer != loadAllPlain(plain))
            throw std::runtime_error("the two loops do not build the same items");
    }
    ~History() { sqlite3_close(plain); }
};

History &history()
{
    static History history;
    return history;
}

void BM_LoadAllThroughClipDatabase(benchmark::State &state)
{
    ClipDatabase &database = *history().database;
    for (auto _ : state)
        benchmark::DoNotOptimize(awaitOnEventLoop(database.loadAll()));
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_LoadAllThroughClipDatabase)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadAllPlainSqliteLoop(benchmark::State &state)
{
    sqlite3 *plain = history().plain;
    for (auto _ : state)
        benchmark::DoNotOptimize(loadAllPlain(plain));
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_LoadAllPlainSqliteLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

// What ClipDatabase::open adds to a start for a damaged file never to be written into.
void BM_QuickCheckAtOpen(benchmark::State &state)
{
    sqlite3 *plain = history().plain;
    for (auto _ : state)
        check(sqlite3_exec(plain, "PRAGMA quick_check", nullptr, nullptr, nullptr), plain);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_QuickCheckAtOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

// The check as the store has it run after the list read at start: on the database's queue, behind
// which any write of that time waits, and back on the event loop.
void BM_QuickCheckThroughClipDatabase(benchmark::State &state)
{
    ClipDatabase &database = *history().database;
    for (auto _ : state)
        awaitOnEventLoop(database.quickCheck());
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_QuickCheckThroughClipDatabase)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    BestTimes times;
    times.run(argc, argv, 10);
    std::printf("\n");
    times.printRatio("Best of the repetitions, through ClipDatabase / plain SQLite loop",
        "BM_LoadAllThroughClipDatabase/real_time", "BM_LoadAllPlainSqliteLoop/real_time", 1.5);
    return EXIT_SUCCESS;
}
