// The history store's paths that users wait on: a text copy from record() until its row is
// committed, and load() of a 10,000-item history at start. Beside them, what a deletion costs now
// that it leaves the disk: a deletion until its row is gone from every database file (the log
// truncated behind it), and a copy made right after a deletion, whose insert waits behind that.

#include "AwaitOnEventLoop.h"
#include "StoredHistory.h"

#include <benchmark/benchmark.h>

#include <QSignalSpy>

namespace {

constexpr int kStoredItems = 10'000;

ClipItem storedItem(int n)
{
    ClipItem item;
    item.id = QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0'));
    item.kind = ClipKind::text;
    item.text = QStringLiteral("Stored copy number %1 with a line of ordinary length").arg(n);
    item.contentHash = QStringLiteral("%1").arg(n, 64, 16, QLatin1Char('0'));
    item.byteSize = item.text->size();
    item.createdAt = QDateTime(QDate(2025, 1, 1), QTime(8, 0), Qt::UTC).addSecs(n);
    item.lastUsedAt = item.createdAt;
    return item;
}

// Records a text copy and returns once its row is committed.
void recordUntilCommitted(StoredHistory &history, const QString &text)
{
    QSignalSpy listed(&history.store, &HistoryStore::itemsChanged);
    history.store.record(RawClip {RawClip::Text {text, {}}, {}, {}});
    while (listed.isEmpty())
        listed.wait(1000);
    // The insert joined the database queue when the item was listed; a read queued now returns
    // once it has committed.
    awaitOnEventLoop(history.database->blobs(QString()));
}

// A history of 500 text copies with a little RTF each, as a limit's worth of use leaves it.
void storeTypicalHistory(StoredHistory &history)
{
    for (int n = 0; n < 500; ++n) {
        ClipItem item = storedItem(n);
        item.rtfData = QByteArray(2048, 'r');
        history.database->insert(item);
    }
    awaitOnEventLoop(history.store.load());
}

void BM_RecordTextUntilCommitted(benchmark::State &state)
{
    StoredHistory history;
    awaitOnEventLoop(history.store.load());
    int copy = 0;
    for (auto _ : state)
        recordUntilCommitted(history, QStringLiteral("copy %1").arg(++copy));
}
BENCHMARK(BM_RecordTextUntilCommitted)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DeleteUntilGoneFromDisk(benchmark::State &state)
{
    StoredHistory history;
    storeTypicalHistory(history);
    for (auto _ : state) {
        history.store.deleteItem(history.store.items().first());
        // Queued behind the deletion and the truncation of the log that follows it.
        awaitOnEventLoop(history.database->blobs(QString()));
    }
}
BENCHMARK(BM_DeleteUntilGoneFromDisk)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(200);

void BM_RecordTextRightAfterADeleteUntilCommitted(benchmark::State &state)
{
    StoredHistory history;
    storeTypicalHistory(history);
    int copy = 0;
    for (auto _ : state) {
        history.store.deleteItem(history.store.items().first());
        recordUntilCommitted(history, QStringLiteral("copy %1").arg(++copy));
    }
}
BENCHMARK(BM_RecordTextRightAfterADeleteUntilCommitted)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_LoadTenThousandItems(benchmark::State &state)
{
    StoredHistory history;
    for (int n = 0; n < kStoredItems; ++n)
        history.database->insert(storedItem(n));
    awaitOnEventLoop(history.database->loadAll());
    for (auto _ : state) {
        awaitOnEventLoop(history.store.load());
        benchmark::DoNotOptimize(history.store.items().size());
    }
}
BENCHMARK(BM_LoadTenThousandItems)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
