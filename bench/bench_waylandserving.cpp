// How this application serves what it put on the Wayland clipboard while other clients ask for
// it and never read (the tests' StallingWaylandReader), in a private sway session: how long an
// ordinary wl-paste of a 1 MB item takes beside 0 or 40 such requests, and how many descriptors
// the process holds with 1,000 of them.

#include "Platform/Wayland/WaylandPasteboard.h"
#include "TestSupport/SwayTestMain.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QProcess>

#include <chrono>
#include <functional>
#include <optional>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const QByteArray kItem(1024 * 1024, 'x');

int openDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

// Starts a reader that asks count times and never reads; true once the owner has had every
// request (its one complete read after them has ended).
bool startStalledReader(QProcess &reader, const SwaySession &session, int count)
{
    reader.setProcessEnvironment(session.environment());
    reader.start(QStringLiteral(STALLING_WAYLAND_READER),
        {QString::number(count), QStringLiteral("text/plain")});
    return reader.waitForReadyRead(20'000) && reader.readLine().startsWith("held");
}

int pipesStillServed(QProcess &reader)
{
    reader.write("\n");
    if (!reader.waitForReadyRead(5'000))
        return -1;
    return reader.readLine().trimmed().split(' ').value(1).toInt();
}

void endReader(QProcess &reader)
{
    reader.closeWriteChannel();
    if (!reader.waitForFinished(2'000))
        reader.kill();
    reader.waitForFinished();
}

void BM_OrdinaryPasteBesideStalledRequests(benchmark::State &state, SwaySession &session)
{
    const int stalled = int(state.range(0));
    for (auto _ : state) {
        QProcess reader;
        if (!startStalledReader(reader, session, stalled)) {
            state.SkipWithError("the stalling reader was not served");
            return;
        }
        const Clock::time_point start = Clock::now();
        const std::optional<QByteArray> pasted = session.run(QStringLiteral("wl-paste"),
            {QStringLiteral("--no-newline"), QStringLiteral("--type"),
                QStringLiteral("text/plain")},
            60s);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        state.counters["stalled_still_served"] = pipesStillServed(reader);
        endReader(reader);
        if (pasted != kItem) {
            state.SkipWithError("wl-paste did not get the item");
            return;
        }
    }
}

void BM_DescriptorsWithStalledRequests(benchmark::State &state, SwaySession &session)
{
    const int stalled = int(state.range(0));
    for (auto _ : state) {
        const int before = openDescriptors();
        QProcess reader;
        if (!startStalledReader(reader, session, stalled)) {
            state.SkipWithError("the stalling reader was not served");
            return;
        }
        state.counters["descriptors_added"] = openDescriptors() - before;
        state.counters["stalled_still_served"] = pipesStillServed(reader);
        endReader(reader);
    }
}

} // namespace

int main(int argc, char **argv)
{
    return runInSwaySession(argc, argv, [&](SwaySession &session) {
        WaylandPasteboard pasteboard;
        if (pasteboard.start() != WaylandClipboardConnection::Start::ready
            || !pasteboard.write({{QString::fromLatin1(PasteboardType::string), kItem}}))
            return 1;
        benchmark::Initialize(&argc, argv);
        // First, before other transfers may still be ending.
        benchmark::RegisterBenchmark("BM_DescriptorsWithStalledRequests",
            &BM_DescriptorsWithStalledRequests, std::ref(session))
            ->Arg(1000)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_OrdinaryPasteBesideStalledRequests",
            &BM_OrdinaryPasteBesideStalledRequests, std::ref(session))
            ->Arg(0)
            ->Arg(40)
            ->Iterations(10)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    });
}
