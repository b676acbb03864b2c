// From another application's copy to the history row committed in a Wayland session (sway
// headless with XWayland, started privately): a native copy read through the compositor's
// data-control protocol, beside an X11 copy read from XWayland's X11 clipboard as in a session
// whose compositor offers no data control. Copies a second apart.

#include "CopyToRow.h"
#include "Platform/Session/SessionPasteboard.h"
#include "Platform/Wayland/WaylandClipboardConnection.h"
#include "Platform/X11/X11Pasteboard.h"
#include "TestSupport/SwayTestMain.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

using namespace std::chrono_literals;

void BM_WaylandCopyToCommittedRow(benchmark::State &state)
{
    CopyToRow::Recorder<SessionPasteboard> recorder;
    if (recorder.pasteboard.kind() != SessionPasteboard::Kind::waylandDataControl) {
        state.SkipWithError("the compositor's clipboard is not read");
        return;
    }
    // Another native client on a connection of its own: the copy is made once the compositor
    // has taken its selection.
    WaylandClipboardConnection owner({});
    if (owner.start(5s) != WaylandClipboardConnection::Start::ready) {
        state.SkipWithError("the copying client could not connect");
        return;
    }
    CopyToRow::measure(state, recorder, [&](const std::string &text) {
        const auto copied = std::chrono::steady_clock::now();
        owner.setSelection(
            {{QStringLiteral("text/plain"), QByteArray::fromStdString(text)}}, false, 5s);
        return copied;
    });
}
BENCHMARK(BM_WaylandCopyToCommittedRow)
    ->Iterations(50)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_XWaylandCopyToCommittedRow(benchmark::State &state)
{
    CopyToRow::Recorder<X11Pasteboard> recorder;
    CopyToRow::X11CopyingClient owner;
    CopyToRow::measure(state, recorder, [&](const std::string &text) { return owner.copy(text); });
}
BENCHMARK(BM_XWaylandCopyToCommittedRow)
    ->Iterations(50)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runInSwaySession(argc, argv, [&](SwaySession &) {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    });
}
