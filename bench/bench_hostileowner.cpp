// How late the main thread answers while another client holds the clipboard and takes it again
// 20 times a second, answering, never answering, listing targets it never delivers, or refusing
// every one: the running application under a private Xvfb with openbox, over a short history.
// Once the application has started and shown its panel once, per behaviour a probe thread posts
// a call to the main thread every 5 ms and the longest wait of such a call is reported, for 5 s
// with the panel hidden (the clipboard monitor alone) and for 5 s with the panel shown and a
// paste (Ctrl+V) into its search field; the showing itself, which has figures of its own, is
// left out.

#include "App/AppDelegate.h"
#include "App/SorrelwickApp.h"
#include "ApplicationOnXvfb.h"
#include "EventLoopWaits.h"
#include "LaunchedApp.h"
#include "Panel/HistoryPanel.h"
#include "Panel/HistoryPanelController.h"
#include "SampleItems.h"
#include "StoredHistory.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QProcess>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <thread>

using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kStoredItems = 200;
constexpr auto kProbedFor = 5s;
constexpr auto kProbeEvery = 5ms;

struct Behaviour {
    const char *name;
    const char *option; // empty: the owner answers every request
};

constexpr std::array kBehaviours {Behaviour {"answering", ""}, Behaviour {"stalling", "--stall"},
    Behaviour {"never delivering", "--stall-data"}, Behaviour {"refusing", "--refuse"}};

// Posts a call to the main thread every few milliseconds from a thread of its own; the main
// thread notes how long each call waited. Read the figures on the main thread once stopped.
class AnswerProbe final {
public:
    AnswerProbe()
        : m_thread([this] { post(); })
    {
    }
    ~AnswerProbe() { stop(); }
    AnswerProbe(const AnswerProbe &) = delete;
    AnswerProbe &operator=(const AnswerProbe &) = delete;

    void stop()
    {
        m_stopped = true;
        if (m_thread.joinable())
            m_thread.join();
        // The calls still queued.
        QCoreApplication::processEvents();
    }

    double longestMilliseconds() const { return m_longest.count() / 1000.0; }
    int answers() const { return m_answers; }

private:
    void post()
    {
        while (!m_stopped) {
            const Clock::time_point sent = Clock::now();
            QMetaObject::invokeMethod(
                qApp,
                [this, sent] {
                    m_longest = std::max(m_longest,
                        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - sent));
                    ++m_answers;
                },
                Qt::QueuedConnection);
            std::this_thread::sleep_for(kProbeEvery);
        }
    }

    std::atomic<bool> m_stopped = false;
    std::chrono::microseconds m_longest {0};
    int m_answers = 0;
    std::thread m_thread;
};

void storeHistory(StoredHistory &history)
{
    for (int n = 0; n < kStoredItems; ++n)
        history.database->insert(SampleItems::numbered(n));
    history.handToApplication();
}

struct RunningApp {
    SorrelwickApp app;
    XvfbSession &session;

    explicit RunningApp(XvfbSession &session)
        : session(session)
    {
        launchUntil(app, [](AppDelegate &delegate) {
            return delegate.history().isLoaded() && delegate.panelController().panel();
        });
        // What follows the start (the panel's first showing among it) is not what is measured.
        if (!show())
            qFatal("The panel did not take the keyboard within 5 s.");
        controller().hide();
        runEventLoopFor(2s);
    }

    HistoryPanelController &controller() { return app.delegate()->panelController(); }
    HistoryPanel &panel() { return *controller().panel(); }

    // Shows the panel; false when it did not take the keyboard within 5 s.
    bool show()
    {
        controller().show();
        return waitFor([&] { return panel().isActive(); });
    }

    // Presses Ctrl+V in the shown panel, from another client.
    bool paste()
    {
        QProcess *key = session.startClient(
            QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+v")});
        return key->waitForStarted();
    }
};

void BM_AnswerWithHostileOwner(benchmark::State &state, RunningApp &running, QString copied)
{
    const Behaviour &behaviour = kBehaviours.at(std::size_t(state.range(0)));
    state.SetLabel(behaviour.name);
    for (auto _ : state) {
        QStringList arguments {
            QStringLiteral("--retake=50"), QStringLiteral("text/plain=") + copied};
        if (*behaviour.option)
            arguments.prepend(QString::fromLatin1(behaviour.option));
        QProcess *owner = running.session.startClient(QStringLiteral(CLIPBOARD_OWNER), arguments);
        if (!owner->waitForStarted()) {
            state.SkipWithError("the clipboard owner did not start");
            return;
        }
        AnswerProbe hidden;
        runEventLoopFor(kProbedFor);
        hidden.stop();
        const bool shown = running.show();
        AnswerProbe pasting;
        const bool pasted = shown && running.paste();
        runEventLoopFor(kProbedFor);
        pasting.stop();
        running.controller().hide();
        owner->kill();
        owner->waitForFinished();
        if (!pasted) {
            state.SkipWithError("the panel did not take the keyboard within 5 s");
            return;
        }
        state.counters["hidden_longest_ms"] = hidden.longestMilliseconds();
        state.counters["shown_longest_ms"] = pasting.longestMilliseconds();
        state.counters["answers"] = hidden.answers() + pasting.answers();
    }
}

} // namespace

int main(int argc, char **argv)
{
    ApplicationOnXvfb desktop;
    if (!desktop.start(argc, argv))
        return 1;
    StoredHistory history;
    storeHistory(history);
    QFile copied(desktop.home.filePath(QStringLiteral("copied")));
    if (!copied.open(QIODevice::WriteOnly) || copied.write("from the hostile owner") < 0)
        return 1;
    copied.close();
    RunningApp running(desktop.session);
    benchmark::RegisterBenchmark("BM_AnswerWithHostileOwner", &BM_AnswerWithHostileOwner,
        std::ref(running), copied.fileName())
        ->DenseRange(0, int(kBehaviours.size()) - 1)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    return runBenchmarksThenFinish(argc, argv, running.app);
}
