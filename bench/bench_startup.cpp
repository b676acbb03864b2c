// The application's start: from making its objects (the live desktop services, the history
// database opened off the main thread, the delegate and its launch sequence) until the history is
// loaded and the clipboard monitor runs, over a history of 500 and of 10,000 items; and the
// process's resident memory at that point.
//
// Run it on an X display (xvfb-run will do) for the X11 services to take part. The resident
// memory is the process's, so run each size in a process of its own for that figure
// (--benchmark_filter=/500 and /10000).

#include "App/AppDelegate.h"
#include "App/SorrelwickApp.h"
#include "AwaitOnEventLoop.h"
#include "Platform/Support/Async.h"
#include "Platform/Support/Logging.h"
#include "Services/ClipDatabase.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <malloc.h>

using namespace std::chrono_literals;

namespace {

QTemporaryDir *home()
{
    static QTemporaryDir folder;
    return &folder;
}

ClipItem storedItem(int n)
{
    ClipItem item;
    item.id = QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0'));
    item.kind = ClipKind::text;
    item.text = QStringLiteral("Stored copy number %1 with a line of ordinary length").arg(n);
    item.sourceAppBundleID = QStringLiteral("org.gnome.TextEditor");
    item.sourceAppName = QStringLiteral("Text Editor");
    item.contentHash = QStringLiteral("%1").arg(n, 64, 16, QLatin1Char('0'));
    item.byteSize = item.text->size();
    item.createdAt = QDateTime(QDate(2025, 1, 1), QTime(8, 0), Qt::UTC).addSecs(n);
    item.lastUsedAt = item.createdAt;
    return item;
}

// A data folder (XDG_DATA_HOME) whose history holds items, made once per size.
QString dataHomeWith(int items)
{
    const QString dataHome = home()->filePath(QStringLiteral("data-%1").arg(items));
    const QString supportDirectory = dataHome + QStringLiteral("/Sorrelwick");
    if (!QFile::exists(supportDirectory)) {
        const auto database = awaitOnEventLoop(ClipDatabase::open(supportDirectory));
        for (int n = 0; n < items; ++n)
            database->insert(storedItem(n));
        awaitOnEventLoop(database->blobs(QString()));
    }
    // The filling's freed memory goes back to the system, so that it does not count as the
    // application's.
    malloc_trim(0);
    return dataHome;
}

double residentMebibytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    static const QRegularExpression vmRss(
        QStringLiteral("^VmRSS:\\s+(\\d+) kB$"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = vmRss.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toDouble() / 1024 : 0;
}

bool isStartedUp(const SorrelwickApp &app)
{
    AppDelegate *delegate = app.delegate();
    return delegate && delegate->history().isLoaded() && delegate->monitor().isRunning();
}

void BM_StartUntilHistoryLoadedAndMonitoring(benchmark::State &state)
{
    const int items = int(state.range(0));
    qputenv("XDG_DATA_HOME", dataHomeWith(items).toUtf8());
    state.counters["VmRSS_before_MiB"] = residentMebibytes();
    double resident = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        SorrelwickApp app;
        Async::onMainThread([&app] { return app.launch({}); }, lcApp());
        while (!isStartedUp(app))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        resident = residentMebibytes();
        if (app.delegate()->history().items().size() != items)
            state.SkipWithError("the history did not load whole");
        app.finish(2s);
    }
    state.counters["VmRSS_MiB"] = resident;
}
BENCHMARK(BM_StartUntilHistoryLoadedAndMonitoring)
    ->Arg(500)
    ->Arg(10'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("XDG_CONFIG_HOME", home()->filePath(QStringLiteral("config")).toUtf8());
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("io.quillhaven"));
    QApplication::setApplicationName(QStringLiteral("Sorrelwick"));
    QApplication::setQuitOnLastWindowClosed(false);
    QLoggingCategory::setFilterRules(QStringLiteral("io.quillhaven.Sorrelwick.*.info=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
