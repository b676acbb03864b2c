// From another X client taking the clipboard to the history row committed, under a private Xvfb:
// isolated copies a second apart, and a burst of ownership changes that must still be read at
// most once per poll interval.

#include "CopyToRow.h"
#include "Platform/X11/X11Pasteboard.h"
#include "TestSupport/XvfbSession.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTest>

#include <chrono>
#include <cmath>
#include <string>

namespace {

void BM_CopyToCommittedRow(benchmark::State &state)
{
    CopyToRow::Recorder<X11Pasteboard> recorder;
    CopyToRow::X11CopyingClient owner;
    CopyToRow::measure(state, recorder, [&](const std::string &text) { return owner.copy(text); });
}
BENCHMARK(BM_CopyToCommittedRow)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BurstOfOwnershipChanges(benchmark::State &state)
{
    CopyToRow::Recorder<X11Pasteboard> recorder;
    CopyToRow::X11CopyingClient owner;
    for (auto _ : state) {
        recorder.captures.clear();
        const auto start = std::chrono::steady_clock::now();
        for (int change = 0; change < 500; ++change) {
            owner.copy("burst " + std::to_string(change));
            QTest::qWait(10);
        }
        const double seconds
            = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        QTest::qWait(1000);
        // One read an interval at most, from the first change to the poll after the last.
        state.counters["burst_s"] = seconds;
        state.counters["captures"] = double(recorder.captures.size());
        state.counters["most_allowed"]
            = std::floor(
                  seconds / std::chrono::duration<double>(ClipboardMonitor::interval).count())
            + 2;
    }
}

BENCHMARK(BM_BurstOfOwnershipChanges)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    XvfbSession session;
    if (!session.start()) {
        qCritical("%s", qPrintable(session.error()));
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
