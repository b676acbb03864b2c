// From another client's copy to its row committed in the history database, in the running
// application under a private Xvfb with openbox, as a user has it: the panel built and hidden,
// the texts folded for the search. xclip copies a new text twice a second; each copy is timed
// from the moment the X server names its new owner (seen by a client of the benchmark's own, as
// the application sees it) to the moment its row can be read from the database file (the newest
// row read back every half millisecond on a connection of the benchmark's own). Nothing waits on
// the application's threads: work on the main thread after a copy counts only where it holds up
// the row.
// Over an empty history and over one of 10,000 items (mixed as in bench_historypanel), each in a
// new process (this program run again with --items N); the limit is above what is stored, so
// nothing is pruned, unless --at-limit sets it to the unpinned items stored, when every copy
// prunes one. Run it on two quiet cores: taskset -c 2,3 build/bin/bench/bench_copylatency

#include "App/AppDelegate.h"
#include "App/SorrelwickApp.h"
#include "ApplicationOnXvfb.h"
#include "ChildFigures.h"
#include "EventLoopWaits.h"
#include "HistoryOnDisk.h"
#include "LaunchedApp.h"
#include "Panel/HistoryPanelController.h"
#include "Platform/Process/Defaults.h"
#include "Platform/X11/X11ClientConnection.h"
#include "SampleItems.h"
#include "Services/ClipDatabase.h"
#include "Services/HistoryStore.h"
#include "StoredHistory.h"
#include "Support/Preferences.h"
#include "UI/HistoryViewModel.h"
#include "UI/ListMemo.h"

#include <benchmark/benchmark.h>

#include <QDir>

#include <sqlite3.h>
#include <xcb/xfixes.h>

#include <poll.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kStoredItems = 10'000;
constexpr int kCopies = 60;
constexpr auto kCopyInterval = 500ms;
const QString kItemsOption = QStringLiteral("--items");
const QString kAtLimitOption = QStringLiteral("--at-limit");

// Times taken on threads of their own, one per event, in the order the events came.
class Stamps final {
public:
    void add(Clock::time_point time)
    {
        const std::lock_guard lock(m_mutex);
        m_times.push_back(time);
    }
    std::vector<Clock::time_point> times() const
    {
        const std::lock_guard lock(m_mutex);
        return m_times;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Clock::time_point> m_times;
};

// A watcher on a thread of its own that stops with the object.
class WatcherThread {
public:
    WatcherThread() = default;
    WatcherThread(const WatcherThread &) = delete;
    WatcherThread &operator=(const WatcherThread &) = delete;
    virtual ~WatcherThread() = default;

protected:
    // Runs step again and again until stopped; step waits for what it watches, briefly.
    void start(std::function<void()> step)
    {
        m_thread = std::thread([this, step = std::move(step)] {
            while (!m_stop)
                step();
        });
    }
    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::atomic_bool m_stop = false;
    std::thread m_thread;
};

// When the X server named a new owner of the clipboard, seen through XFixes on a connection of
// its own.
class OwnerChanges final : public WatcherThread {
public:
    OwnerChanges()
    {
        xcb_connection_t *connection = m_connection.get();
        free(xcb_xfixes_query_version_reply(
            connection, xcb_xfixes_query_version(connection, 5, 0), nullptr));
        m_notifyEvent = xcb_get_extension_data(connection, &xcb_xfixes_id)->first_event
            + XCB_XFIXES_SELECTION_NOTIFY;
        const XcbReply<xcb_intern_atom_reply_t> clipboard(xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, 9, "CLIPBOARD"), nullptr));
        xcb_xfixes_select_selection_input(connection, m_connection.root(), clipboard->atom,
            XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER);
        m_connection.sync();
        start([this, socket = xcb_get_file_descriptor(connection)] {
            pollfd ready {socket, POLLIN, 0};
            if (poll(&ready, 1, 50) > 0)
                readEvents();
        });
    }
    ~OwnerChanges() override { stop(); }

    std::vector<Clock::time_point> times() const { return m_stamps.times(); }

private:
    void readEvents()
    {
        const Clock::time_point now = Clock::now();
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection.get())) {
            if ((event->response_type & 0x7f) == m_notifyEvent)
                m_stamps.add(now);
            free(event);
        }
    }

    X11ClientConnection m_connection;
    uint8_t m_notifyEvent = 0;
    Stamps m_stamps;
};

// When each new row was first readable, in the order of their row ids: the newest row is read
// every half millisecond on a read-only connection of its own (a few microseconds each). A
// change of the file is not enough to look: the transaction is marked committed in the shared
// memory beside it, after the last write.
class CommittedRows final : public WatcherThread {
public:
    explicit CommittedRows(const QString &databasePath)
    {
        sqlite3_open_v2(QFile::encodeName(databasePath).constData(), &m_database,
            SQLITE_OPEN_READONLY, nullptr);
        sqlite3_prepare_v2(
            m_database, "SELECT max(rowid) FROM clipItem", -1, &m_newestRow, nullptr);
        m_lastRow = newestRow();
        start([this] {
            std::this_thread::sleep_for(500us);
            look();
        });
    }
    ~CommittedRows() override
    {
        stop();
        sqlite3_finalize(m_newestRow);
        sqlite3_close(m_database);
    }

    std::vector<Clock::time_point> times() const { return m_stamps.times(); }

private:
    sqlite3_int64 newestRow()
    {
        const sqlite3_int64 row
            = sqlite3_step(m_newestRow) == SQLITE_ROW ? sqlite3_column_int64(m_newestRow, 0) : 0;
        sqlite3_reset(m_newestRow);
        return row;
    }

    void look()
    {
        const sqlite3_int64 row = newestRow();
        const Clock::time_point now = Clock::now();
        for (; m_lastRow < row; ++m_lastRow)
            m_stamps.add(now);
    }

    sqlite3 *m_database = nullptr;
    sqlite3_stmt *m_newestRow = nullptr;
    sqlite3_int64 m_lastRow = 0;
    Stamps m_stamps;
};

// Copies a new text with xclip at every interval, on a thread of its own, count times.
void copyWithXclip(int count)
{
    for (int copy = 1; copy <= count; ++copy) {
        const Clock::time_point next = Clock::now() + kCopyInterval;
        if (FILE *xclip = popen("xclip -selection clipboard", "w")) {
            std::fprintf(xclip, "copy %d from another client", copy);
            pclose(xclip);
        }
        std::this_thread::sleep_until(next);
    }
}

double milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds
        = [](const timeval &time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// In a new process: the application over a stored history of items, copied into kCopies times.
int measureCopies(int items, bool atLimit)
{
    StoredHistory history;
    const SampleItems::MixedHistory mix {items, items / 100, 100'000, QDateTime::currentDateTime()};
    qint64 unpinned = 0;
    storeHistory(history, items, [&mix, &unpinned](int n, QRandomGenerator &random) {
        ClipItem item = SampleItems::mixed(n, mix, random);
        unpinned += item.isPinned ? 0 : 1;
        return item;
    });
    // At the limit, the history keeps as many unpinned items as it holds.
    Defaults().setInteger(Preferences::historyCap, atLimit ? unpinned : 1'000'000);
    SorrelwickApp app;
    launchUntil(app, [items](AppDelegate &delegate) {
        return delegate.history().isLoaded() && delegate.panelController().panel()
            && delegate.panelController().model().listMemo().foldedTexts().size() == items;
    });
    // Settled, as a while after the start.
    runEventLoopFor(2s);

    OwnerChanges owners;
    CommittedRows rows(history.folder.filePath(QStringLiteral("Sorrelwick/sorrelwick.sqlite")));
    const double cpuBefore = cpuSeconds();
    std::thread copier(copyWithXclip, kCopies);
    waitFor(
        [&] { return rows.times().size() >= std::size_t(kCopies); }, kCopies * 2 * kCopyInterval);
    copier.join();
    const double cpuPerCopy = (cpuSeconds() - cpuBefore) / kCopies;

    const std::vector<Clock::time_point> copied = owners.times();
    const std::vector<Clock::time_point> committed = rows.times();
    if (copied.size() != std::size_t(kCopies) || committed.size() != std::size_t(kCopies)) {
        std::fprintf(stderr, "%zu copies seen, %zu rows committed of %d\n", copied.size(),
            committed.size(), kCopies);
        return 1;
    }
    std::vector<double> latencies;
    for (int copy = 0; copy < kCopies; ++copy)
        latencies.push_back(milliseconds(committed.at(copy) - copied.at(copy)));
    std::printf("median_ms %f\np95_ms %f\ncpu_ms_per_copy %f\nrows %lld\n",
        percentile(latencies, 0.5), percentile(latencies, 0.95), cpuPerCopy * 1000,
        qlonglong(app.delegate()->history().items().size()));
    app.finish(5s);
    return 0;
}

void BM_CopyToCommittedRow(benchmark::State &state, int items, bool atLimit)
{
    QStringList arguments {kItemsOption, QString::number(items)};
    if (atLimit)
        arguments << kAtLimitOption;
    for (auto _ : state) {
        const auto figures = runAgain(arguments);
        if (!figures || !figures->contains(QStringLiteral("median_ms"))) {
            state.SkipWithError("the copies were not all committed");
            return;
        }
        state.SetIterationTime(figures->at(QStringLiteral("median_ms")) / 1000);
        for (const auto &[name, value] : *figures)
            state.counters[name.toStdString()] = value;
    }
}

} // namespace

int main(int argc, char **argv)
{
    const QStringList arguments = [&] {
        QStringList list;
        for (int n = 1; n < argc; ++n)
            list << QString::fromUtf8(argv[n]);
        return list;
    }();
    ApplicationOnXvfb desktop;
    if (!desktop.start(argc, argv))
        return 1;
    if (const qsizetype items = arguments.indexOf(kItemsOption); items >= 0)
        return measureCopies(
            arguments.value(items + 1).toInt(), arguments.contains(kAtLimitOption));

    for (const auto &[name, items, atLimit] : {std::tuple {"BM_CopyToCommittedRow/empty", 0, false},
             std::tuple {"BM_CopyToCommittedRow/10000", kStoredItems, false},
             std::tuple {"BM_CopyToCommittedRow/10000_at_limit", kStoredItems, true}}) {
        benchmark::RegisterBenchmark(name, BM_CopyToCommittedRow, items, atLimit)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
