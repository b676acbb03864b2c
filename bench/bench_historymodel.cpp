// The history model over a 10,000-item store, on the paths a user waits on: a search keystroke
// (with matches, a first letter whose hits nothing kept, and without any match, which looks
// through every text), folding every text for the
// search memo, building the list entries
// when the panel opens (on the same day and on the first opening of a new day), and the
// main-thread work of a capture, a pin and a deletion while no view shows the list.
//
// The store holds 200 texts of 100,000 characters, links, images, file lists, commands, colours
// and short texts, last used over 600 days. Keystrokes run one per repetition, so the p95 line is
// the 95th percentile of single keystrokes.

#include "AwaitOnEventLoop.h"
#include "SampleItems.h"
#include "Services/FileCheck.h"
#include "StoredHistory.h"
#include "Support/SearchFold.h"
#include "UI/HistoryViewModel.h"
#include "UI/ThumbnailCache.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSignalSpy>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kStoredItems = 10'000;
constexpr int kKeystrokes = 200;

const QDateTime kStart(QDate(2026, 6, 15), QTime(14, 0), Qt::LocalTime);
const SampleItems::MixedHistory kHistory {kStoredItems, 200, 100'000, kStart};

// One history, made once for the whole program: the database, the store and the model.
struct History : StoredHistory {
    FileCheck fileCheck;
    QDateTime now = kStart;
    std::unique_ptr<HistoryViewModel> model;

    History()
    {
        QRandomGenerator random(42);
        for (int n = 0; n < kStoredItems; ++n)
            database->insert(SampleItems::mixed(n, kHistory, random));
        awaitOnEventLoop(store.load());
        HistoryViewModel::Timing timing = HistoryViewModel::Timing::desktop();
        timing.now = [this] { return now; };
        model = std::make_unique<HistoryViewModel>(
            store, fileCheck, defaults, std::make_shared<ThumbnailCache>(), std::move(timing));
        model->reset();
        // Every item's folded text in the memo, as the model folds them on a worker thread after
        // loading.
        while (model->listMemo().foldedTexts().size() < store.items().size())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    static History &shared()
    {
        static History history;
        return history;
    }

    // What a keystroke makes the list column read besides the entries.
    void readAsTheListDoes() const
    {
        benchmark::DoNotOptimize(model->selectedItem());
        benchmark::DoNotOptimize(model->listPlaceholder());
    }
};

double percentile95(const std::vector<double> &values)
{
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    const auto rank = std::size_t(std::ceil(0.95 * double(sorted.size()))) - 1;
    return sorted.at(std::min(rank, sorted.size() - 1));
}

// Typing a word that the long texts and some short ones hold, letter by letter, and taking it
// back again: the letters narrow, the deletions widen.
QStringList typingAndErasing(const QString &word)
{
    QStringList texts;
    for (qsizetype length = 1; length <= word.size(); ++length)
        texts.append(word.left(length));
    for (qsizetype length = word.size() - 1; length >= 0; --length)
        texts.append(word.left(length));
    return texts;
}

// One keystroke per repetition, so that the p95 line is that of single keystrokes.
void asSingleKeystrokes(benchmark::internal::Benchmark *keystrokes)
{
    keystrokes->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1)
        ->Repetitions(kKeystrokes)
        ->ComputeStatistics("p95", percentile95)
        ->ReportAggregatesOnly(true);
}

void runKeystroke(benchmark::State &state, const QStringList &searchTexts)
{
    History &history = History::shared();
    history.model->setIsShown(true);
    static qsizetype next = 0;
    for (auto _ : state) {
        history.model->setSearchText(searchTexts.at(next++ % searchTexts.size()));
        history.readAsTheListDoes();
    }
}

void BM_SearchKeystrokeWithMatches(benchmark::State &state)
{
    static const QStringList texts = typingAndErasing(QStringLiteral("release review"));
    runKeystroke(state, texts);
}
BENCHMARK(BM_SearchKeystrokeWithMatches)->Apply(asSingleKeystrokes);

// A first letter and its deletion, a different letter each time, so that no letter's hits are
// kept from before: each first letter looks through every item's text.
void BM_SearchFirstLetter(benchmark::State &state)
{
    static const QStringList texts {QStringLiteral("r"), QString(), QStringLiteral("e"), QString(),
        QStringLiteral("a"), QString(), QStringLiteral("t"), QString()};
    runKeystroke(state, texts);
}
BENCHMARK(BM_SearchFirstLetter)->Apply(asSingleKeystrokes);

// Two queries that nothing holds and neither contains the other: every keystroke looks through
// every item's text, as a first letter that matches nothing or an edit inside the query does.
void BM_SearchKeystrokeWithoutMatches(benchmark::State &state)
{
    static const QStringList texts {QStringLiteral("Zürich quartz"), QStringLiteral("café qx")};
    runKeystroke(state, texts);
}
BENCHMARK(BM_SearchKeystrokeWithoutMatches)->Apply(asSingleKeystrokes);

// What the model does on a worker thread once the history has loaded, so that the first search
// finds every folded text in the memo.
void BM_FoldingEveryText(benchmark::State &state)
{
    const History &history = History::shared();
    for (auto _ : state) {
        qsizetype bytes = 0;
        for (const ClipItem &item : history.store.items())
            bytes += SearchFold::folded(item.searchableText()).size();
        state.counters["bytes"] = double(bytes);
    }
}
BENCHMARK(BM_FoldingEveryText)->Unit(benchmark::kMillisecond)->Iterations(3);

void runOpening(benchmark::State &state, qint64 daysBetweenOpenings)
{
    History &history = History::shared();
    history.model->setIsShown(false);
    for (auto _ : state) {
        history.now = history.now.addDays(daysBetweenOpenings);
        history.model->reset();
        history.model->setIsShown(true);
        state.PauseTiming();
        history.model->setIsShown(false);
        state.ResumeTiming();
    }
}

void BM_OpeningOnANewDay(benchmark::State &state)
{
    runOpening(state, 1);
}
BENCHMARK(BM_OpeningOnANewDay)->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(3);

void BM_OpeningOnTheSameDay(benchmark::State &state)
{
    runOpening(state, 0);
}
BENCHMARK(BM_OpeningOnTheSameDay)->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(3);

// The capture's main-thread share: the CPU column counts this thread only, not the processing
// on a worker thread or the insert on the database's.
void BM_CaptureWhileHidden(benchmark::State &state)
{
    History &history = History::shared();
    history.model->setIsShown(false);
    static int copy = 0;
    for (auto _ : state) {
        QSignalSpy listed(&history.store, &HistoryStore::itemsChanged);
        history.store.record(
            RawClip {RawClip::Text {QStringLiteral("captured copy %1").arg(++copy), {}}, {}, {}});
        while (listed.isEmpty())
            listed.wait(1000);
    }
}
BENCHMARK(BM_CaptureWhileHidden)->Unit(benchmark::kMillisecond)->Iterations(100)->Repetitions(3);

void BM_PinWhileHidden(benchmark::State &state)
{
    History &history = History::shared();
    history.model->setIsShown(false);
    for (auto _ : state)
        history.store.togglePin(history.store.items().at(kStoredItems / 2));
}
BENCHMARK(BM_PinWhileHidden)->Unit(benchmark::kMillisecond)->Iterations(100)->Repetitions(3);

void BM_DeleteWhileHidden(benchmark::State &state)
{
    History &history = History::shared();
    history.model->setIsShown(false);
    for (auto _ : state)
        history.store.deleteItem(history.store.items().at(kStoredItems / 2));
}
BENCHMARK(BM_DeleteWhileHidden)->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(3);

} // namespace
