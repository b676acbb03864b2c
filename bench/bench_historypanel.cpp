// The history panel in the running application, under a private Xvfb with openbox, over a
// history of 10,000 items of which 100 are texts of 100,000 characters:
// - from the history shortcut, pressed through XTEST by another client, to the panel's first
//   frame on the screen (frameSwapped); 50 showings closed with Escape, every other one after a
//   search typed and cleared with Escape, and the first showing after the start reported apart,
//   with where the median showing's time goes (show called, window exposed, items polished);
// - from a search keystroke, typed the same way into the shown panel, to the entries updated and
//   the list polished (the window's first afterAnimating, which follows the polish of its items,
//   after the search text changed): typing, erasing, clearing with Escape and a query that
//   nothing holds;
// - the showing with a file item of one path newest, then with one of 80 paths (as many as the
//   detail lists) and then with one of 10,000 paths newest, which the first row and the detail
//   show;
// - the first showing after a start, once in each of several new processes (this program run
//   again with --first-showing), each over the same history stored anew;
// - from the shortcut to the panel holding the keyboard focus over a history of 2,000 items of
//   which 300 are file lists, while another process (xclip, in a shell loop) copies a new text
//   every 100 to 200 ms; in a process of its own (--copies-arriving).
// Each figure is the median and the 95th percentile of single presses. Qt Quick draws as the
// application does, on the software scene graph, unless QSG_RHI_BACKEND=opengl chooses OpenGL
// (under Xvfb through Mesa's software rasteriser).

#include "App/AppDelegate.h"
#include "App/SorrelwickApp.h"
#include "ApplicationOnXvfb.h"
#include "AwaitOnEventLoop.h"
#include "ChildFigures.h"
#include "EventLoopWaits.h"
#include "HistoryOnDisk.h"
#include "Panel/HistoryPanel.h"
#include "Panel/HistoryPanelController.h"
#include "Platform/Process/Defaults.h"
#include "Platform/Support/Async.h"
#include "Platform/Support/Logging.h"
#include "SampleItems.h"
#include "Services/HistoryStore.h"
#include "Services/RawClip.h"
#include "StoredHistory.h"
#include "Support/Preferences.h"
#include "UI/HistoryViewModel.h"
#include "UI/ListMemo.h"
#include "XTestKeyboard.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTimer>

#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kStoredItems = 10'000;
constexpr int kShowings = 50;
const SampleItems::MixedHistory kHistory {kStoredItems, 100, 100'000, QDateTime::currentDateTime()};
// The history of the showings while copies arrive: 2,000 items, 300 of them file lists.
constexpr int kCopyingItems = 2'000;
const SampleItems::MixedHistory kCopyingHistory {
    kCopyingItems, 20, 10'000, QDateTime::currentDateTime()};
// How many new processes show the panel for the first time after their start.
constexpr int kStarts = 5;
const QString kFirstShowingMode = QStringLiteral("--first-showing");
const QString kCopiesArrivingMode = QStringLiteral("--copies-arriving");

double milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// When the panel last reached each stage of showing and drawing, and when it first reached each
// since a showing began, taken on the thread the stage runs on (the frame's swap on the render
// thread); each wakes the main thread's event loop.
class PanelTimes final {
public:
    enum Stage { shown, exposed, polished, swapped, focused, stageCount };

    explicit PanelTimes(HistoryPanel &panel)
    {
        // After the items' polish, on the main thread, in both of Qt Quick's render loops.
        track(&panel, &QQuickWindow::afterAnimating, polished);
        track(&panel, &QQuickWindow::frameSwapped, swapped);
        track(&panel, &HistoryPanel::exposed, exposed);
        m_connections.push_back(
            QObject::connect(&panel, &QWindow::visibleChanged, &panel, [this](bool visible) {
                if (visible)
                    stamp(shown);
            }));
        m_connections.push_back(
            QObject::connect(&panel, &QWindow::activeChanged, &panel, [this, window = &panel] {
                if (window->isActive())
                    stamp(focused);
            }));
    }
    ~PanelTimes()
    {
        for (const QMetaObject::Connection &connection : m_connections)
            QObject::disconnect(connection);
    }
    PanelTimes(const PanelTimes &) = delete;
    PanelTimes &operator=(const PanelTimes &) = delete;

    Clock::time_point at(Stage stage) const
    {
        return Clock::time_point(Clock::duration(m_times.at(stage).load()));
    }

    // From now on, first() gives the first time each stage is reached.
    void beginShowing()
    {
        for (std::atomic<Clock::rep> &time : m_firstTimes)
            time = 0;
        m_showingBegan = Clock::now().time_since_epoch().count();
    }
    std::optional<Clock::time_point> first(Stage stage) const
    {
        const Clock::rep time = m_firstTimes.at(stage).load();
        if (time == 0)
            return std::nullopt;
        return Clock::time_point(Clock::duration(time));
    }

private:
    template<typename Signal>
    void track(HistoryPanel *panel, Signal signal, Stage stage)
    {
        m_connections.push_back(QObject::connect(
            panel, signal, panel, [this, stage] { stamp(stage); }, Qt::DirectConnection));
    }

    void stamp(Stage stage)
    {
        const Clock::rep now = Clock::now().time_since_epoch().count();
        m_times.at(stage) = now;
        Clock::rep unset = 0;
        if (now >= m_showingBegan.load())
            m_firstTimes.at(stage).compare_exchange_strong(unset, now);
        QMetaObject::invokeMethod(
            qApp, [] {}, Qt::QueuedConnection);
    }

    std::array<std::atomic<Clock::rep>, stageCount> m_times {};
    std::array<std::atomic<Clock::rep>, stageCount> m_firstTimes {};
    std::atomic<Clock::rep> m_showingBegan {0};
    std::vector<QMetaObject::Connection> m_connections;
};

// The application started over the history of items, its start-up finished and every text
// folded for the search, as it runs a while after the start.
struct RunningApp {
    SorrelwickApp app;
    XTestKeyboard keyboard;

    explicit RunningApp(int items = kStoredItems)
    {
        Async::onMainThread([this] { return app.launch({}); }, lcApp());
        const bool started = waitFor(
            [this, items] {
                AppDelegate *delegate = app.delegate();
                return delegate && delegate->history().isLoaded()
                    && delegate->panelController().panel()
                    && delegate->panelController().model().listMemo().foldedTexts().size() == items;
            },
            60s);
        if (!started)
            qFatal("The application did not start within a minute.");
    }

    HistoryPanelController &controller() { return app.delegate()->panelController(); }
    HistoryPanel &panel() { return *controller().panel(); }

    Clock::time_point pressShortcut() { return keyboard.press({XK_Control_L, XK_Super_L, XK_v}); }

    // Presses the shortcut and returns how long the panel took to reach each stage the first
    // time: the first frame, not a later one drawn as the focus arrives.
    std::optional<std::array<double, PanelTimes::stageCount>> showPanel(PanelTimes &times)
    {
        times.beginShowing();
        const Clock::time_point pressed = pressShortcut();
        if (!waitFor([&] { return panel().isVisible() && times.first(PanelTimes::swapped); }))
            return std::nullopt;
        // The keys that follow go to the panel once the window manager has given it the focus.
        if (!waitFor([&] { return panel().isActive(); }))
            return std::nullopt;
        // A panel hidden and shown again before Qt saw the focus leave it keeps it unannounced:
        // it has it now.
        const Clock::time_point activeAt = Clock::now();
        std::array<double, PanelTimes::stageCount> stages {};
        for (int stage = 0; stage < PanelTimes::stageCount; ++stage) {
            const std::optional<Clock::time_point> reached = times.first(PanelTimes::Stage(stage));
            stages.at(stage) = milliseconds(reached.value_or(activeAt) - pressed);
        }
        return stages;
    }

    // Presses key in the shown panel and returns how long until the list was polished with the
    // search text it gives.
    std::optional<double> type(xcb_keysym_t key, const PanelTimes &times)
    {
        HistoryViewModel &model = controller().model();
        Clock::time_point changed {};
        const QMetaObject::Connection noted = QObject::connect(
            &model, &HistoryViewModel::searchTextChanged, [&changed] { changed = Clock::now(); });
        const Clock::time_point pressed = keyboard.press({key});
        const bool polished = waitFor(
            [&] { return changed > pressed && times.at(PanelTimes::polished) > changed; });
        QObject::disconnect(noted);
        if (!polished)
            return std::nullopt;
        return milliseconds(times.at(PanelTimes::polished) - pressed);
    }
};

std::vector<xcb_keysym_t> letters(const char *word)
{
    std::vector<xcb_keysym_t> keys;
    for (const char *letter = word; *letter; ++letter)
        keys.push_back(*letter == ' ' ? XK_space : xcb_keysym_t(*letter));
    return keys;
}

void BM_ShortcutToPanelFrame(benchmark::State &state, RunningApp &running)
{
    using Stages = std::array<double, PanelTimes::stageCount>;
    PanelTimes times(running.panel());
    for (auto _ : state) {
        const std::optional<Stages> first = running.showPanel(times);
        std::vector<Stages> showings;
        for (int showing = 0; first && showing <= kShowings; ++showing) {
            // Every other showing follows a search; its first Escape clears the field.
            if (showing % 2 == 1) {
                for (const xcb_keysym_t key : letters("release"))
                    running.type(key, times);
                running.type(XK_Escape, times);
            }
            running.keyboard.press({XK_Escape});
            if (!waitFor([&] { return !running.panel().isVisible(); }))
                break;
            // The window manager settles, as between two uses.
            runEventLoopFor(200ms);
            if (showing == kShowings)
                break;
            const std::optional<Stages> shown = running.showPanel(times);
            if (!shown)
                break;
            showings.push_back(*shown);
        }
        if (!first || showings.size() != kShowings) {
            state.SkipWithError("the panel did not show or hide within 5 s");
            return;
        }
        const auto stage = [&](PanelTimes::Stage stage) {
            std::vector<double> values;
            for (const Stages &stages : showings)
                values.push_back(stages.at(stage));
            return values;
        };
        const std::vector<double> frames = stage(PanelTimes::swapped);
        state.SetIterationTime(percentile(frames, 0.5) / 1000);
        state.counters["first_ms"] = first->at(PanelTimes::swapped);
        state.counters["median_ms"] = percentile(frames, 0.5);
        state.counters["p95_ms"] = percentile(frames, 0.95);
        // Where the median showing's time goes, each from the press.
        state.counters["shown_median_ms"] = percentile(stage(PanelTimes::shown), 0.5);
        state.counters["exposed_median_ms"] = percentile(stage(PanelTimes::exposed), 0.5);
        state.counters["polished_median_ms"] = percentile(stage(PanelTimes::polished), 0.5);
    }
}

// Copies a file list of paths files and waits until it heads the history.
bool copyFileList(RunningApp &running, int paths)
{
    QStringList files;
    for (int n = 0; n < paths; ++n)
        files << QStringLiteral("/home/user/Pictures/Holiday/photo %1.jpg").arg(n);
    HistoryStore &history = running.app.delegate()->history();
    history.record(RawClip {RawClip::Files {files}, std::nullopt, std::nullopt});
    return waitFor(
        [&] { return !history.items().isEmpty() && history.items().first().fileURLs() == files; });
}

void BM_ShortcutToPanelFrameOverFileItems(benchmark::State &state, RunningApp &running)
{
    constexpr int kFileShowings = 20;
    PanelTimes times(running.panel());
    for (auto _ : state) {
        std::map<int, std::vector<double>> frames;
        for (const int paths : {1, 80, 10'000}) {
            if (!copyFileList(running, paths)) {
                state.SkipWithError("the file list did not reach the history within 5 s");
                return;
            }
            for (int showing = 0; showing < kFileShowings; ++showing) {
                const auto shown = running.showPanel(times);
                running.keyboard.press({XK_Escape});
                if (!shown || !waitFor([&] { return !running.panel().isVisible(); })) {
                    state.SkipWithError("the panel did not show or hide within 5 s");
                    return;
                }
                frames[paths].push_back(shown->at(PanelTimes::swapped));
                runEventLoopFor(200ms);
            }
        }
        state.SetIterationTime(percentile(frames[10'000], 0.5) / 1000);
        state.counters["one_file_median_ms"] = percentile(frames[1], 0.5);
        state.counters["one_file_p95_ms"] = percentile(frames[1], 0.95);
        state.counters["listed_files_median_ms"] = percentile(frames[80], 0.5);
        state.counters["listed_files_p95_ms"] = percentile(frames[80], 0.95);
        state.counters["many_files_median_ms"] = percentile(frames[10'000], 0.5);
        state.counters["many_files_p95_ms"] = percentile(frames[10'000], 0.95);
    }
}

void BM_SearchKeystrokeToListPolished(benchmark::State &state, RunningApp &running)
{
    PanelTimes times(running.panel());
    std::vector<xcb_keysym_t> keys;
    // Typing and erasing a query with matches, typing one and clearing it with Escape, and
    // typing and erasing a query that nothing holds, five times over.
    for (int round = 0; round < 5; ++round) {
        for (const char *query : {"release review", "qxzjv wq"}) {
            const std::vector<xcb_keysym_t> typed = letters(query);
            keys.insert(keys.end(), typed.begin(), typed.end());
            keys.insert(keys.end(), typed.size(), XK_BackSpace);
        }
        const std::vector<xcb_keysym_t> cleared = letters("build server");
        keys.insert(keys.end(), cleared.begin(), cleared.end());
        keys.push_back(XK_Escape);
    }
    for (auto _ : state) {
        if (!running.showPanel(times)) {
            state.SkipWithError("the panel did not show within 5 s");
            return;
        }
        std::vector<double> keystrokes;
        for (const xcb_keysym_t key : keys) {
            const std::optional<double> polished = running.type(key, times);
            if (!polished) {
                state.SkipWithError("a keystroke did not reach the list within 5 s");
                return;
            }
            keystrokes.push_back(*polished);
        }
        running.keyboard.press({XK_Escape});
        waitFor([&] { return !running.panel().isVisible(); });
        state.SetIterationTime(percentile(keystrokes, 0.5) / 1000);
        state.counters["keystrokes"] = double(keystrokes.size());
        state.counters["median_ms"] = percentile(keystrokes, 0.5);
        state.counters["p95_ms"] = percentile(keystrokes, 0.95);
    }
}

// Item n of the history the showings while copies arrive open: 3 in 20 items are file lists of
// 1 to 40 paths, the others mixed as in the main history, less its own file items.
ClipItem copyingHistoryItem(int n, QRandomGenerator &random)
{
    ClipItem item = SampleItems::mixed(n, kCopyingHistory, random);
    if (n % 20 < 3) {
        item.kind = ClipKind::file;
        QStringList paths;
        for (int path = 0; path <= n % 40; ++path)
            paths << QStringLiteral("/home/user/Projects/site %1/page %2.html").arg(n).arg(path);
        item.fileURLsJSON = QString::fromUtf8(
            QJsonDocument(QJsonArray::fromStringList(paths)).toJson(QJsonDocument::Compact));
        item.text.reset();
    } else if (item.kind == ClipKind::file) {
        item.kind = ClipKind::text;
        item.fileURLsJSON.reset();
        item.text = QStringLiteral("Ticket %1: the build server times out").arg(n);
    }
    return item;
}

ClipItem mainHistoryItem(int n, QRandomGenerator &random)
{
    return SampleItems::mixed(n, kHistory, random);
}

void BM_FirstShowingAfterStart(benchmark::State &state)
{
    for (auto _ : state) {
        // Each stage's times over the starts, from the press.
        std::map<QString, std::vector<double>> stages;
        for (int start = 0; start < kStarts; ++start) {
            const auto figures = runAgain({kFirstShowingMode});
            if (!figures || !figures->contains(QStringLiteral("frame"))) {
                state.SkipWithError("a start did not show the panel");
                return;
            }
            for (const auto &[stage, time] : *figures)
                stages[stage].push_back(time);
        }
        state.SetIterationTime(percentile(stages[QStringLiteral("frame")], 0.5) / 1000);
        state.counters["starts"] = kStarts;
        for (const auto &[stage, times] : stages) {
            state.counters[stage.toStdString() + "_median_ms"] = percentile(times, 0.5);
            state.counters[stage.toStdString() + "_p95_ms"] = percentile(times, 0.95);
        }
    }
}

void BM_ShortcutToFocusWhileCopying(benchmark::State &state)
{
    for (auto _ : state) {
        const auto figures = runAgain({kCopiesArrivingMode});
        if (!figures || !figures->contains(QStringLiteral("median_ms"))) {
            state.SkipWithError("the showings while copies arrived did not finish");
            return;
        }
        state.SetIterationTime(figures->at(QStringLiteral("median_ms")) / 1000);
        for (const auto &[name, value] : *figures)
            state.counters[name.toStdString()] = value;
    }
}

// In a new process: the application started over the main history, stored anew, and its panel
// shown once.
int showFirstTime()
{
    StoredHistory history;
    storeHistory(history, kStoredItems, mainHistoryItem);
    RunningApp running;
    // A user opens the panel a moment after the start, not while the start's last steps run
    // (stray image files looked for, the first thumbnails read).
    runEventLoopFor(500ms);
    running.keyboard.press({XK_Shift_L});
    runEventLoopFor(100ms);
    PanelTimes times(running.panel());
    const std::optional<std::array<double, PanelTimes::stageCount>> first
        = running.showPanel(times);
    if (!first)
        return 1;
    std::printf("shown %f\nexposed %f\npolished %f\nframe %f\nfocused %f\n",
        first->at(PanelTimes::shown), first->at(PanelTimes::exposed),
        first->at(PanelTimes::polished), first->at(PanelTimes::swapped),
        first->at(PanelTimes::focused));
    return 0;
}

// In a new process: the panel shown and hidden again and again over a history of its own while
// another process copies.
int showWhileCopying(ApplicationOnXvfb &desktop)
{
    StoredHistory history;
    storeHistory(history, kCopyingItems, copyingHistoryItem);
    RunningApp running(kCopyingItems);
    desktop.session.startClient(QStringLiteral("bash"),
        {QStringLiteral("-c"),
            QStringLiteral("n=0; while true; do n=$((n + 1)); "
                           "printf 'copy %s from another process' $n "
                           "| xclip -selection clipboard; sleep 0.$((100 + RANDOM % 100)); done")});
    PanelTimes times(running.panel());
    std::vector<double> focused;
    for (int showing = 0; showing < kShowings; ++showing) {
        const auto shown = running.showPanel(times);
        running.keyboard.press({XK_Escape});
        if (!shown || !waitFor([&] { return !running.panel().isVisible(); }))
            return 1;
        focused.push_back(shown->at(PanelTimes::focused));
        runEventLoopFor(200ms);
    }
    const qsizetype copies = running.app.delegate()->history().items().size() - kCopyingItems;
    std::printf("median_ms %f\np95_ms %f\ncopies %lld\n", percentile(focused, 0.5),
        percentile(focused, 0.95), qlonglong(copies));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const QString mode = argc == 2 ? QString::fromUtf8(argv[1]) : QString();
    ApplicationOnXvfb desktop;
    if (!desktop.start(argc, argv))
        return 1;
    // The application keeps every item, so that the copies a benchmark makes do not cut the
    // history down to the default limit.
    Defaults().setInteger(Preferences::historyCap, 1'000'000);
    if (mode == kFirstShowingMode)
        return showFirstTime();
    if (mode == kCopiesArrivingMode)
        return showWhileCopying(desktop);
    StoredHistory history;
    storeHistory(history, kStoredItems, mainHistoryItem);
    RunningApp running;
    for (const auto &[name, run] : {std::pair {"BM_ShortcutToPanelFrame", &BM_ShortcutToPanelFrame},
             std::pair {"BM_SearchKeystrokeToListPolished", &BM_SearchKeystrokeToListPolished},
             std::pair {
                 "BM_ShortcutToPanelFrameOverFileItems", &BM_ShortcutToPanelFrameOverFileItems}}) {
        benchmark::RegisterBenchmark(name, run, std::ref(running))
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    for (const auto &[name, run] :
        {std::pair {"BM_FirstShowingAfterStart", &BM_FirstShowingAfterStart},
            std::pair {"BM_ShortcutToFocusWhileCopying", &BM_ShortcutToFocusWhileCopying}}) {
        benchmark::RegisterBenchmark(name, run)->Iterations(1)->UseManualTime()->Unit(
            benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    running.app.finish(5s);
    return 0;
}
