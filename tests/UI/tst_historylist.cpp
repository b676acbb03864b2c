/*
 * Checks how the history's view model turns the store's items into list entries, placeholders,
 * suggestions, counts and status texts, and which changes its entry model reports. init() gives
 * every run a fresh in-memory fixture and a model whose clock reads m_now, so a test seeds items,
 * moves the clock or calls the model, and compares. Tables carry actions as Steps callbacks that
 * receive the test object. Lists are compared as the text lines of described(), model signals as
 * the lines of changesReported(). The entry model takes up a moved clock at reset(), not at the
 * moment m_now changes.
 */
#include "Platform/Keyboard/KeyCodes.h"
#include "Support/Preferences.h"
#include "TestSupport/AwaitTask.h"
#include "TestSupport/ClipItems.h"
#include "TestSupport/HistoryFixture.h"
#include "TestSupport/QmlHarness.h"
#include "UI/HistoryViewModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <ctime>

// Steps takes a reference to the test class, which is defined further down.
class TestHistoryList;

namespace {

// What a test does to the fixture before it looks.
using Steps = std::function<void(TestHistoryList &)>;

QDateTime local(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::LocalTime);
}

// The clock of every test unless it sets its own; the stored items of TestClips fall on this day.
const QDateTime kNoon = local(2026, 3, 1, 12, 0);

// The item is stored as text whatever the string holds. The kind filters go by the content,
// though: in these tests an address counts as a link and #ffd60a as a color.
ClipItem textItem(int n, const QString &text, bool pinned = false)
{
    return TestClips::storedItem(n, ClipKind::text, text, pinned);
}

// An image whose search text holds the application it came from.
ClipItem imageItem(int n, const QString &app, bool pinned = false)
{
    ClipItem item = TestClips::imageItem(n, pinned);
    item.sourceAppName = app;
    return item;
}

// The item last used at a local time, as the database gives it back (in UTC).
ClipItem usedAt(ClipItem item, const QDateTime &when)
{
    item.lastUsedAt = when.toUTC();
    return item;
}

// Eight items in list order, one of every kind and two more, two of them pinned.
QList<ClipItem> mixedHistory()
{
    // The tests count on these positions: 0 and 6 are plain text, 1 the link, 2 and 7 images, 3
    // the color, 4 the command, 5 the file, and 2 and 6 are pinned. They also count on the words:
    // "apple" occurs in 0, 1, 2 and 5, four items of four kinds. Changing an entry shifts expected
    // values in several tables.
    return {
        textItem(8, QStringLiteral("apple pie")),
        textItem(7, QStringLiteral("https://example.com/apple")),
        imageItem(6, QStringLiteral("Apple Photos"), true),
        textItem(5, QStringLiteral("#ffd60a")),
        TestClips::storedItem(4, ClipKind::command, QStringLiteral("ls -la")),
        TestClips::fileItem(3, {QStringLiteral("/home/user/apple.txt")}),
        textItem(2, QStringLiteral("cherry"), true),
        imageItem(1, QStringLiteral("Preview")),
    };
}

// Falls back from the text to the application and then to the ID, so an image row reads as its
// application.
QString nameOf(const ClipItem &item)
{
    return item.text.value_or(item.sourceAppName.value_or(item.id));
}

// One line per entry: "[group-today] Today (2) first" for a header, "b last after a" for a row.
QStringList described(const QList<ListEntry> &entries)
{
    // Names by item ID, filled as the rows go by. A previousID is therefore resolved only when
    // that row came earlier in the list; a wrong order or an ID not listed shows up as "after ?".
    QHash<QString, QString> names;
    QStringList lines;
    for (const ListEntry &entry : entries) {
        // An entry is either a header or a row: with no header, row() is dereferenced below
        // without a check.
        if (const ListGroupHeader *header = entry.header()) {
            QString line = QStringLiteral("[%1] %2").arg(header->id, header->title);
            if (header->detail)
                line += QStringLiteral(" (%1)").arg(*header->detail);
            if (header->isFirst)
                line += QStringLiteral(" first");
            lines.append(line);
            continue;
        }
        const ListRow &row = *entry.row();
        QString line = nameOf(row.item());
        // The bare name is kept before first and last are added, so that the next line reads
        // "after a" and not "after a first".
        names.insert(row.item().id, line);
        if (row.isFirstInGroup())
            line += QStringLiteral(" first");
        if (row.isLastInGroup())
            line += QStringLiteral(" last");
        if (const std::optional<QString> previous = row.previousID())
            line += QStringLiteral(" after ") + names.value(*previous, QStringLiteral("?"));
        lines.append(line);
    }
    return lines;
}

// Names the spies that fired at least once, in the order given, however often each fired. Expected
// lists have to keep that order.
QStringList emittedSignals(const QList<QPair<QString, QSignalSpy *>> &spies)
{
    QStringList emitted;
    for (const auto &[name, spy] : spies) {
        if (spy->count() > 0)
            emitted.append(name);
    }
    return emitted;
}

// The changes the model reports while change runs, in order: "inserted 1-1", "removed 3-4",
// "moved 4 to 1" (the row's place after the move), "changed 0-0", "reset".
QStringList changesReported(HistoryListModel &model, const std::function<void()> &change)
{
    // Listens while change runs and writes one line per signal. The signals have to arrive before
    // change returns, so anything asynchronous must be waited for inside it, as capture() does.
    QStringList log;
    const auto range = [](const char *what, int first, int last) {
        return QStringLiteral("%1 %2-%3").arg(QLatin1String(what)).arg(first).arg(last);
    };
    // The connections belong to context and end with it on return, so no lambda refers to log
    // after it is gone.
    QObject context;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, &context,
        [&](const QModelIndex &, int first, int last) {
            log.append(range("inserted", first, last));
        });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &context,
        [&](const QModelIndex &, int first, int last) {
            log.append(range("removed", first, last));
        });
    // Qt gives the destination as a row number from before the move takes the row out, so for a
    // move down it is one too high: from 1 to destination 5 ends in row 4, while from 4 to
    // destination 1 ends in row 1. The sum holds for moves of one row.
    QObject::connect(&model, &QAbstractItemModel::rowsMoved, &context,
        [&](const QModelIndex &, int from, int, const QModelIndex &, int destination) {
            const int to = destination > from ? destination - 1 : destination;
            log.append(QStringLiteral("moved %1 to %2").arg(from).arg(to));
        });
    QObject::connect(&model, &QAbstractItemModel::dataChanged, &context,
        [&](const QModelIndex &first, const QModelIndex &last) {
            log.append(range("changed", first.row(), last.row()));
        });
    QObject::connect(&model, &QAbstractItemModel::modelReset, &context,
        [&] { log.append(QStringLiteral("reset")); });
    change();
    return log;
}

} // namespace

Q_DECLARE_METATYPE(Steps)
Q_DECLARE_METATYPE(std::optional<ListPlaceholder>)

class TestHistoryList : public QObject {
    Q_OBJECT

    std::unique_ptr<HistoryFixture> m_history;
    // Works on the fixture's store, so it has to go before m_history; the order of the members and
    // cleanup() both see to that.
    std::unique_ptr<HistoryViewModel> m_model;
    // The model's clock reads this field through the function set in init(). Assigning to it moves
    // the time for the next read and tells nobody.
    QDateTime m_now;

    // Records a text copy and waits until the store lists it.
    void capture(const QString &text)
    {
        // The spy exists before the record() call, so an early signal is not missed. A failed wait
        // ends capture() alone; the test goes on with the failure recorded.
        QSignalSpy listed(m_history->store.get(), &HistoryStore::itemsChanged);
        m_history->store->record(RawClip {RawClip::Text {text, std::nullopt}, {}, {}});
        QVERIFY(listed.wait());
    }

    // Runs change and compares what the entry model reports with the row's "expected", the
    // model's entries then being the list's.
    void expectReportedChanges(const Steps &change)
    {
        HistoryListModel *model = m_model->entryModel();
        QAbstractItemModelTester tester(
            model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QStringList log = changesReported(*model, [&] { change(*this); });
        // QTEST looks the column up in the current table row, so a test that calls this must have
        // an "expected" column of string lists.
        QTEST(log, "expected");
        QCOMPARE(model->entries(), m_model->listEntries());
    }

    // The preference is written before refreshRecording() has the model read it; in the other
    // order the model would read the old limit.
    void setHistoryCap(qint64 cap)
    {
        m_history->defaults.setInteger(Preferences::historyCap, cap);
        m_model->refreshRecording();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Five hours behind UTC in winter, with the change to summer time on 8 March 2026: local
        // days and UTC days differ, and one day is 23 hours long.
        qputenv("TZ", "America/New_York");
        tzset();
    }

    // QTest calls this before each table row too, so no row sees the store, the filters or the
    // clock of another.
    void init()
    {
        // The expected texts hold English month names and commas in numbers such as 2,500, which
        // would vary with the machine's locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_history = std::make_unique<HistoryFixture>(HistoryFixture::Storage::inMemory, QString());
        m_now = kNoon;
        // Starts from the desktop timings and replaces the clock alone. The lambda captures this,
        // not the value, so later assignments to m_now count.
        HistoryViewModel::Timing timing = HistoryViewModel::Timing::desktop();
        timing.now = [this] { return m_now; };
        m_model = m_history->makeModel(std::move(timing));
    }

    void cleanup()
    {
        // Lets the store's background writes reach the database before it closes.
        QTest::qWait(20);
        // The model goes first, while the store it works on still exists.
        m_model.reset();
        m_history.reset();
    }

    // Each row has one item and one reading time. The rows sit on both sides of a boundary to show
    // that calendar days count, not elapsed hours.
    void dayGroupsFollowLocalCalendarDays_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("lastUsed");
        QTest::addColumn<QString>("header");

        const QDateTime afterMidnight = local(2026, 3, 10, 0, 1);
        QTest::addRow("earlier today")
            << afterMidnight << local(2026, 3, 10, 0, 0) << "[group-today] Today (1) first";
        QTest::addRow("23:59 yesterday read at 00:01") << afterMidnight << local(2026, 3, 9, 23, 59)
                                                       << "[group-yesterday] Yesterday (1) first";
        QTest::addRow("midnight yesterday")
            << afterMidnight << local(2026, 3, 9, 0, 0) << "[group-yesterday] Yesterday (1) first";
        // 8 March 23:59 is 24 hours and 2 minutes before 10 March 00:01, but the day in between, 9
        // March, is yesterday.
        QTest::addRow("two days ago, though only 24 hours")
            << afterMidnight << local(2026, 3, 8, 23, 59)
            << "[group-week] Previous 7 days (1) first";
        QTest::addRow("future date")
            << afterMidnight << local(2026, 3, 12, 9, 0) << "[group-today] Today (1) first";
        // 3 March is 7 calendar days before 10 March and the earliest day of this group; 2 March,
        // a minute earlier, is 8 days back and falls to its month.
        QTest::addRow("exactly 7 days ago")
            << afterMidnight << local(2026, 3, 3, 0, 0) << "[group-week] Previous 7 days (1) first";
        QTest::addRow("8 days ago, same month")
            << afterMidnight << local(2026, 3, 2, 23, 59) << "[group-month-2026-3] March (1) first";
        // The clocks skip an hour on 8 March, so 00:20 on the 8th to 00:10 on the 9th is 22 hours
        // and 50 minutes. The dates are still one day apart.
        QTest::addRow("yesterday, 23 hours short of a day ago across the change to summer time")
            << local(2026, 3, 9, 0, 10) << local(2026, 3, 8, 0, 20)
            << "[group-yesterday] Yesterday (1) first";
        // The title has the year when it is not the current one, and the ID has it in either case,
        // so March 2026 and March 2025 stay apart.
        QTest::addRow("March last year") << afterMidnight << local(2025, 3, 20, 8, 0)
                                         << "[group-month-2025-3] March 2025 (1) first";
        // A month group reaches back over the new year: 31 December is 20 days before 20 January
        // and gets its own year in the title.
        QTest::addRow("December of last year, read in January") << local(2026, 1, 20, 9,
            0) << local(2025, 12, 31, 23, 0) << "[group-month-2025-12] December 2025 (1) first";
    }

    void dayGroupsFollowLocalCalendarDays()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, lastUsed);
        QFETCH(QString, header);
        m_now = now;
        m_history->seed({usedAt(textItem(1, QStringLiteral("a")), lastUsed)});

        QCOMPARE(described(m_model->listEntries()), QStringList({header, "a first last"}));
    }

    void entriesGroupAndShapeTheVisibleItems_data()
    {
        QTest::addColumn<QList<ClipItem>>("items");
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<QStringList>("expected");

        const Steps nothing = [](TestHistoryList &) {};
        const auto search = [](const QString &text) {
            return Steps([text](TestHistoryList &test) { test.m_model->setSearchText(text); });
        };
        const Steps pinnedTab
            = [](TestHistoryList &test) { test.m_model->setTab(HistoryTab::pinned); };
        const auto on = [](int day, int hour) { return local(2026, 3, day, hour, 0); };
        // Read on 10 March at noon, a and b are today, c yesterday, d 7 days back and e 8 days
        // back. The rest lie in earlier months, two of them in the same month of last year.
        const QList<ClipItem> days {
            usedAt(textItem(8, "a"), on(10, 11)),
            usedAt(textItem(7, "b"), on(10, 0)),
            usedAt(textItem(6, "c"), on(9, 23)),
            usedAt(textItem(5, "d"), on(3, 8)),
            usedAt(textItem(4, "e"), on(2, 23)),
            usedAt(textItem(3, "f"), local(2026, 2, 20, 12, 0)),
            usedAt(textItem(2, "g"), local(2025, 3, 20, 12, 0)),
            usedAt(textItem(1, "h"), local(2025, 3, 1, 12, 0)),
        };
        const QList<ClipItem> pies {
            textItem(3, "apple pie"),
            textItem(2, "cherry pie", true),
            textItem(1, "apple tart", true),
        };

        QTest::addRow("day and month groups")
            << days << Steps([](TestHistoryList &test) { test.m_now = local(2026, 3, 10, 12, 0); })
            << QStringList {"[group-today] Today (2) first", "a first", "b last after a",
                   "[group-yesterday] Yesterday (1)", "c first last",
                   "[group-week] Previous 7 days (1)", "d first last",
                   "[group-month-2026-3] March (1)", "e first last",
                   "[group-month-2026-2] February (1)", "f first last",
                   "[group-month-2025-3] March 2025 (2)", "g first", "h last after g"};
        // mid(3, 2) takes d and e, so the list starts with the week group and that header carries
        // the first mark.
        QTest::addRow("the first group is not always today")
            << days.mid(3, 2)
            << Steps([](TestHistoryList &test) { test.m_now = local(2026, 3, 10, 12, 0); })
            << QStringList {"[group-week] Previous 7 days (1) first", "d first last",
                   "[group-month-2026-3] March (1)", "e first last"};
        // The header quotes the query without its blanks. The second match follows the first
        // directly, although the cherry pie lies between them in the store.
        QTest::addRow("matches, with the query trimmed")
            << pies << search("  apple\t")
            << QStringList {"[group-matches] 2 matches (for “apple”) first", "apple pie first",
                   "apple tart last after apple pie"};
        QTest::addRow("one match") << pies << search("cherry")
                                   << QStringList {"[group-matches] 1 match (for “cherry”) first",
                                          "cherry pie first last"};
        // A search replaces the day groups with one group of matches; only the item a has the
        // letter in its text.
        QTest::addRow("matches over several days") << days << Steps([](TestHistoryList &test) {
            test.m_now = local(2026, 3, 10, 12, 0);
            test.m_model->setSearchText(QStringLiteral("a"));
        }) << QStringList {"[group-matches] 1 match (for “a”) first", "a first last"};
        // The query grows as if typed: p and pi both match four items, with pit among them, and
        // pie leaves three. The result must equal a search for pie from scratch.
        const Steps typingPie = [](TestHistoryList &test) {
            for (const char *text : {"p", "pi", "pie"})
                test.m_model->setSearchText(QString::fromUtf8(text));
        };
        QTest::addRow("matches narrowed letter by letter")
            << QList<ClipItem> {textItem(5, "apple pie"), textItem(4, "tart"),
                   textItem(3, "cherry pie"), textItem(2, "pit"), textItem(1, "plum pie")}
            << typingPie
            << QStringList {"[group-matches] 3 matches (for “pie”) first", "apple pie first",
                   "cherry pie after apple pie", "plum pie last after cherry pie"};
        // The image matches by its application, Pie Maker, but the filter takes it out, so the
        // count is 2.
        QTest::addRow("matches among the items of a kind")
            << QList<ClipItem> {textItem(4, "apple pie"), imageItem(3, QStringLiteral("Pie Maker")),
                   textItem(2, "tart"), textItem(1, "cherry pie")}
            << Steps([](TestHistoryList &test) {
                   test.m_model->setKind(KindFilter::only(CopyKind::text));
                   test.m_model->setSearchText(QStringLiteral("pie"));
               })
            << QStringList {"[group-matches] 2 matches (for “pie”) first", "apple pie first",
                   "cherry pie last after apple pie"};
        // The hidden text items count for nothing in the group: the header says 2, and c follows a
        // although b was used in between.
        QTest::addRow("day groups of a kind")
            << QList<ClipItem> {usedAt(textItem(5, "https://a.example"), on(10, 11)),
                   usedAt(textItem(4, "b"), on(10, 10)),
                   usedAt(textItem(3, "https://c.example"), on(10, 9)),
                   usedAt(textItem(2, "d"), on(9, 9)),
                   usedAt(textItem(1, "https://e.example"), on(9, 8))}
            << Steps([](TestHistoryList &test) {
                   test.m_now = local(2026, 3, 10, 12, 0);
                   test.m_model->setKind(KindFilter::only(CopyKind::link));
               })
            << QStringList {"[group-today] Today (2) first", "https://a.example first",
                   "https://c.example last after https://a.example",
                   "[group-yesterday] Yesterday (1)", "https://e.example first last"};
        // The Pinned tab still limits the search: the unpinned apple pie matches too and is left
        // out. It is the header that changes its kind.
        QTest::addRow("matches take precedence over the Pinned tab")
            << pies << Steps([](TestHistoryList &test) {
                   test.m_model->setTab(HistoryTab::pinned);
                   test.m_model->setSearchText(QStringLiteral("apple"));
               })
            << QStringList {"[group-matches] 1 match (for “apple”) first", "apple tart first last"};
        // The group has no count and no days; its title names the limit that pinned copies are
        // kept past, 500 unless a test sets another.
        QTest::addRow("Pinned tab")
            << pies << pinnedTab
            << QStringList {"[group-pinned] Kept past the 500-copy limit first", "cherry pie first",
                   "apple tart last after cherry pie"};
        QTest::addRow("Pinned tab with a limit of thousands")
            << pies << Steps([](TestHistoryList &test) {
                   test.setHistoryCap(2500);
                   test.m_model->setTab(HistoryTab::pinned);
               })
            << QStringList {"[group-pinned] Kept past the 2,500-copy limit first",
                   "cherry pie first", "apple tart last after cherry pie"};
        // The list goes back to day groups. The clock is at its default, on the day of the stored
        // items, hence Today.
        QTest::addRow("a query of blanks is no query")
            << pies << search(" \t ")
            << QStringList {"[group-today] Today (3) first", "apple pie first",
                   "cherry pie after apple pie", "apple tart last after cherry pie"};
        // With nothing to show there are no entries at all, not a header with a count of zero.
        QTest::addRow("empty store") << QList<ClipItem> {} << nothing << QStringList {};
        QTest::addRow("nothing matches") << pies << search("zebra") << QStringList {};
        QTest::addRow("nothing pinned") << pies.mid(0, 1) << pinnedTab << QStringList {};
        QTest::addRow("nothing of the kind") << pies << Steps([](TestHistoryList &test) {
            test.m_model->setKind(KindFilter::only(CopyKind::image));
        }) << QStringList {};
    }

    void entriesGroupAndShapeTheVisibleItems()
    {
        QFETCH(QList<ClipItem>, items);
        QFETCH(Steps, steps);
        QFETCH(QStringList, expected);
        m_history->seed(items);

        steps(*this);

        QCOMPARE(described(m_model->listEntries()), expected);
    }

    void entriesAreRebuiltOnlyWhenAnInputChanged_data()
    {
        QTest::addColumn<Steps>("change");
        QTest::addColumn<bool>("rebuilt");

        QTest::addRow("nothing") << Steps([](TestHistoryList &) {}) << false;
        // One second before midnight still keeps the grouping; the row for 2 March, 00:00, is the
        // first moment that must not.
        QTest::addRow("later the same day")
            << Steps([](TestHistoryList &test) { test.m_now = local(2026, 3, 1, 23, 59, 59); })
            << false;
        QTest::addRow("blanks around the search text") << Steps([](TestHistoryList &test) {
            test.m_model->setSearchText(QStringLiteral("  "));
        }) << false;
        // The setting is written and read again, but 500 is the limit already in force.
        QTest::addRow("the same limit read again")
            << Steps([](TestHistoryList &test) { test.setHistoryCap(500); }) << false;
        QTest::addRow("a new day")
            << Steps([](TestHistoryList &test) { test.m_now = local(2026, 3, 2, 0, 0); }) << true;
        QTest::addRow("another limit")
            << Steps([](TestHistoryList &test) { test.setHistoryCap(250); }) << true;
        QTest::addRow("a store edit") << Steps([](TestHistoryList &test) {
            test.m_history->store->togglePin(test.m_history->store->items().first());
        }) << true;
        QTest::addRow("the kind") << Steps([](TestHistoryList &test) {
            test.m_model->setKind(KindFilter::only(CopyKind::text));
        }) << true;
        QTest::addRow("the tab") << Steps([](TestHistoryList &test) {
            test.m_model->setTab(HistoryTab::pinned);
        }) << true;
        QTest::addRow("the query") << Steps([](TestHistoryList &test) {
            test.m_model->setSearchText(QStringLiteral("Copy"));
        }) << true;
    }

    void entriesAreRebuiltOnlyWhenAnInputChanged()
    {
        QFETCH(Steps, change);
        QFETCH(bool, rebuilt);
        m_history->seed({TestClips::storedItem(2), TestClips::storedItem(1)});
        // Holding this copy keeps its buffer alive, so a rebuilt list cannot land at the same
        // address by chance.
        const QList<ListEntry> first = m_model->listEntries();

        change(*this);

        // An unchanged list comes back as the same shared buffer, so comparing the addresses tells
        // reuse from an equal rebuilt list, which comparing contents would not.
        QCOMPARE(m_model->listEntries().constData() != first.constData(), rebuilt);
    }

    // Reads the title before the change too, so that there are built entries that the new limit
    // has to make stale.
    void aNewLimitRenamesThePinnedGroup()
    {
        m_history->seed({TestClips::storedItem(1, true)});
        m_model->setTab(HistoryTab::pinned);
        QCOMPARE(m_model->listEntries().first().header()->title,
            QStringLiteral("Kept past the 500-copy limit"));

        setHistoryCap(100);

        QCOMPARE(m_model->listEntries().first().header()->title,
            QStringLiteral("Kept past the 100-copy limit"));
    }

    void thumbnailURLStaysInTheImagesFolder_data()
    {
        QTest::addColumn<std::optional<QString>>("thumbPath");
        QTest::addColumn<std::optional<QString>>("imagePath");
        QTest::addColumn<QString>("expected"); // a name in the images folder, or empty

        using Name = std::optional<QString>;
        // The thumbnail is preferred, and a name counts only when it is a plain file name. As a
        // row below shows, a bad thumbnail name gives an empty URL even though a good image name
        // is at hand.
        QTest::addRow("the thumbnail first")
            << Name("a-thumb.png") << Name("a.png") << "a-thumb.png";
        QTest::addRow("the image without a thumbnail") << Name() << Name("a.png") << "a.png";
        QTest::addRow("neither") << Name() << Name() << "";
        QTest::addRow("a thumbnail name leaving the folder")
            << Name("../secret.png") << Name("a.png") << "";
        QTest::addRow("an image name with a separator") << Name() << Name("x/a.png") << "";
        QTest::addRow("an absolute image name") << Name() << Name("/etc/passwd") << "";
    }

    void thumbnailURLStaysInTheImagesFolder()
    {
        using Name = std::optional<QString>;
        QFETCH(Name, thumbPath);
        QFETCH(Name, imagePath);
        QFETCH(QString, expected);
        ClipItem item = imageItem(1, QStringLiteral("Preview"));
        item.thumbPath = thumbPath;
        item.imagePath = imagePath;

        const QUrl url = m_model->thumbnailURL(item);

        const QUrl expectedURL = expected.isEmpty()
            ? QUrl()
            : QUrl::fromLocalFile(QDir(m_history->store->imagesDirectory()).filePath(expected));
        QCOMPARE(url, expectedURL);
    }

    void placeholdersAndSuggestions_data()
    {
        QTest::addColumn<QList<ClipItem>>("items");
        QTest::addColumn<HistoryTab>("tab");
        QTest::addColumn<KindFilter>("kind");
        QTest::addColumn<QString>("searchText");
        QTest::addColumn<std::optional<ListPlaceholder>>("expected");
        // How many items show once the suggestion is applied; -1 where there is none, a value the
        // test does not read.
        QTest::addColumn<int>("shownAfterApplying");

        using Placeholder = std::optional<ListPlaceholder>;
        const auto history = HistoryTab::history;
        const auto pinned = HistoryTab::pinned;
        const auto any = KindFilter::any();
        const auto only = [](CopyKind kind) { return KindFilter::only(kind); };
        const QList<ClipItem> none;
        const QList<ClipItem> mixed = mixedHistory();
        // Three images that match "photos" and one text that does not, for a suggestion with
        // several hits of one kind.
        const QList<ClipItem> photos {imageItem(4, "Photos"), imageItem(3, "Photos"),
            imageItem(2, "Photos"), textItem(1, "notes")};
        const QString anySearch
            = QStringLiteral("Search looks at the words you copied, file names, and image sizes.");
        const auto nothing = [](const QString &title, const QString &detail,
                                 std::optional<ListSuggestion> suggestion = std::nullopt) {
            return Placeholder(ListPlaceholder::nothing(title, detail, suggestion));
        };
        const auto suggest = [](const QString &title, HistoryTab tab, KindFilter kind) {
            return std::optional(ListSuggestion {title, tab, kind});
        };

        QTest::addRow("an item is visible")
            << mixed << history << only(CopyKind::link) << "apple" << Placeholder() << -1;
        QTest::addRow("first launch") << none << history << any << QString()
                                      << Placeholder(ListPlaceholder::firstLaunch()) << -1;
        QTest::addRow("a search of blanks is no search")
            << none << history << any << " \t " << Placeholder(ListPlaceholder::firstLaunch())
            << -1;
        QTest::addRow("nothing pinned") << mixed.mid(0, 2) << pinned << any << QString()
                                        << Placeholder(ListPlaceholder::nothingPinned()) << -1;
        // Without a search the suggestion drops the filter, whether or not that helps: in an empty
        // store it still leads to 0 items.
        QTest::addRow("no images yet")
            << none << history << only(CopyKind::image) << QString()
            << nothing("No images yet", "Copy an image or a screenshot and it lands here.",
                   suggest("Show every kind", history, any))
            << 0;
        // The suggestion stays on the Pinned tab, where the image at position 2 and the text at
        // position 6 then show.
        QTest::addRow("no pinned links yet")
            << mixed << pinned << only(CopyKind::link) << QString()
            << nothing("No pinned links yet", "Copy an address from any app and it lands here.",
                   suggest("Show every kind", pinned, any))
            << 2;
        QTest::addRow("no text yet")
            << mixed.mid(2, 1) << history << only(CopyKind::text) << QString()
            << nothing("No text yet", "Words you copy land here, newest first.",
                   suggest("Show every kind", history, any))
            << 1;
        // The title quotes the trimmed query. No item holds the word under any filter or tab, so
        // there is nothing to suggest.
        QTest::addRow("no copies match, without a suggestion")
            << mixed << history << any << "  zebra "
            << nothing("No copies match “zebra”", anySearch) << -1;
        QTest::addRow("no pinned copies match")
            << mixed << pinned << any << "zebra"
            << nothing("No pinned copies match “zebra”", anySearch) << -1;
        QTest::addRow("no text matches")
            << mixed << history << only(CopyKind::text) << "zebra"
            << nothing("No text matches “zebra”", "Text search looks at every word of the copy.")
            << -1;
        QTest::addRow("no pinned commands match")
            << mixed << pinned << only(CopyKind::command) << "zebra"
            << nothing(
                   "No pinned commands match “zebra”", "Command search looks at the whole command.")
            << -1;
        // All hits are of one kind, so the suggestion names it and switches the filter to it.
        QTest::addRow("three images hidden by the link filter")
            << photos << history << only(CopyKind::link) << "photos"
            << nothing("No links match “photos”", "Link search looks at the whole address.",
                   suggest("Show 3 image matches", history, only(CopyKind::image)))
            << 3;
        QTest::addRow("one image hidden by the color filter")
            << mixed << history << only(CopyKind::color) << "preview"
            << nothing("No colors match “preview”", "Color search looks at the hex value.",
                   suggest("Show 1 image match", history, only(CopyKind::image)))
            << 1;
        // The four hits are a text, a link, an image and a file; with several kinds the suggestion
        // lifts the filter instead.
        QTest::addRow("hits of several kinds")
            << mixed << history << only(CopyKind::color) << "apple"
            << nothing("No colors match “apple”", "Color search looks at the hex value.",
                   suggest("Show all 4 matches", history, any))
            << 4;
        // The pinned image is suggested although History has a file that matches, apple.txt: hits
        // on the same tab come first.
        QTest::addRow("a pinned hit of another kind")
            << mixed << pinned << only(CopyKind::file) << "apple"
            << nothing("No pinned files match “apple”",
                   "File search looks at the name and the folder it was in.",
                   suggest("Show 1 image match", pinned, only(CopyKind::image)))
            << 1;
        // The command is not pinned, so no filter change helps on this tab, and the suggestion
        // goes over to History with every kind.
        QTest::addRow("nothing pinned matches, one item in History")
            << mixed << pinned << any << "ls -"
            << nothing("No pinned copies match “ls -”", anySearch,
                   suggest("Show 1 match in History", history, any))
            << 1;
        // The letter x occurs in the address with example.com and in apple.txt, neither of them
        // pinned nor an image, so tab and filter both change.
        QTest::addRow("nothing pinned matches under a filter, two items in History")
            << mixed << pinned << only(CopyKind::image) << "x"
            << nothing("No pinned images match “x”",
                   "Image search looks at sizes and the app they came from.",
                   suggest("Show 2 matches in History", history, any))
            << 2;
    }

    void placeholdersAndSuggestions()
    {
        QFETCH(QList<ClipItem>, items);
        QFETCH(HistoryTab, tab);
        QFETCH(KindFilter, kind);
        QFETCH(QString, searchText);
        QFETCH(std::optional<ListPlaceholder>, expected);
        QFETCH(int, shownAfterApplying);
        m_history->seed(items);
        m_model->setTab(tab);
        m_model->setKind(kind);
        m_model->setSearchText(searchText);

        const std::optional<ListPlaceholder> placeholder = m_model->listPlaceholder();

        QCOMPARE(placeholder, expected);
        if (!placeholder || !placeholder->suggestion())
            return;
        // Applying a suggestion changes the tab and the filter and must leave what was typed.
        m_model->apply(*placeholder->suggestion());
        QCOMPARE(m_model->searchText(), searchText);
        QCOMPARE(m_model->visibleItems().size(), shownAfterApplying);
        // The placeholder has to go once items show. It may stay when the suggestion led to 0
        // items, as in the empty store.
        QVERIFY(!m_model->listPlaceholder() || shownAfterApplying == 0);
    }

    void largeCountsAreGroupedExceptInTheHistorySuggestion()
    {
        QList<ClipItem> items;
        // More than 999 items, so that a thousands separator can show. The numbers fall to keep
        // newest first.
        for (int n = 1204; n >= 1; --n)
            items.append(textItem(n, QStringLiteral("cat %1").arg(n)));
        m_history->seed(items);

        m_model->setSearchText(QStringLiteral("cat"));
        QCOMPARE(described(m_model->listEntries().mid(0, 1)),
            QStringList {"[group-matches] 1,204 matches (for “cat”) first"});
        m_model->setKind(KindFilter::only(CopyKind::link));
        QCOMPARE(m_model->listPlaceholder()->suggestion()->title,
            QStringLiteral("Show 1,204 text matches"));
        // Nothing is pinned, so the suggestion leads to History; this title carries the plain
        // number without a comma.
        m_model->setTab(HistoryTab::pinned);
        QCOMPARE(m_model->listPlaceholder()->suggestion()->title,
            QStringLiteral("Show 1204 matches in History"));
        // The text in the search field depends on the tab, so the test goes back to History first.
        // The filter for links is still on, but both counts are of the whole history.
        m_model->setTab(HistoryTab::history);
        QCOMPARE(m_model->searchPlaceholder(), QStringLiteral("Search 1,204 copies"));
        // seed() puts in more items than the limit allows and nothing prunes them here, so the
        // status can read 1,204 of 500.
        QCOMPARE(m_model->recordingStatus(), QStringLiteral("Recording · 1,204 of 500"));
    }

    void countsPerKindIgnoreSearchAndFilter_data()
    {
        QTest::addColumn<HistoryTab>("tab");
        QTest::addColumn<KindFilter>("kind");
        QTest::addColumn<QString>("searchText");
        QTest::addColumn<Steps>("steps");
        // In the order of the kind menu: any, text, link, image, file, command, color.
        QTest::addColumn<QList<qint64>>("expected");

        const Steps nothing = [](TestHistoryList &) {};
        const auto any = KindFilter::any();
        // The first number is the total, and the kinds add up to it: 2 + 1 + 2 + 1 + 1 + 1 = 8.
        QTest::addRow("History tab") << HistoryTab::history << any << QString() << nothing
                                     << QList<qint64> {8, 2, 1, 2, 1, 1, 1};
        QTest::addRow("History tab while searching and filtering")
            << HistoryTab::history << KindFilter::only(CopyKind::image) << "cherry" << nothing
            << QList<qint64> {8, 2, 1, 2, 1, 1, 1};
        QTest::addRow("Pinned tab") << HistoryTab::pinned << any << QString() << nothing
                                    << QList<qint64> {2, 1, 0, 1, 0, 0, 0};
        // Counting once before the edit gives the model the chance to keep its counts, so the row
        // fails if they outlive the edit. Position 1 is the link: the total goes from 2 to 3 and
        // links from 0 to 1.
        QTest::addRow("Pinned tab after pinning a link")
            << HistoryTab::pinned << any << QString() << Steps([](TestHistoryList &test) {
                   test.m_model->count(KindFilter::any());
                   test.m_history->store->togglePin(test.m_history->store->items().at(1));
               })
            << QList<qint64> {3, 1, 1, 1, 0, 0, 0};
        // Position 4 is the one command, so the total falls to 7 and its kind to 0.
        QTest::addRow("History tab after a deletion")
            << HistoryTab::history << any << QString() << Steps([](TestHistoryList &test) {
                   test.m_model->count(KindFilter::any());
                   test.m_history->store->deleteItem(test.m_history->store->items().at(4));
               })
            << QList<qint64> {7, 2, 1, 2, 1, 0, 1};
    }

    void countsPerKindIgnoreSearchAndFilter()
    {
        QFETCH(HistoryTab, tab);
        QFETCH(KindFilter, kind);
        QFETCH(QString, searchText);
        QFETCH(Steps, steps);
        QFETCH(QList<qint64>, expected);
        m_history->seed(mixedHistory());
        m_model->setTab(tab);
        m_model->setKind(kind);
        m_model->setSearchText(searchText);

        steps(*this);

        QList<qint64> counts;
        QVariantMap expectedMap;
        // One pass builds both results. The size after appending, less one, is the position of the
        // filter in the table's list, so that list must have an entry for each filter in the order
        // of allCases().
        for (const KindFilter filter : KindFilter::allCases()) {
            counts.append(m_model->count(filter));
            expectedMap.insert(filter.name(), expected.at(counts.size() - 1));
        }
        QCOMPARE(counts, expected);
        QCOMPARE(m_model->kindCounts(), expectedMap);
    }

    void kindMenuKeys_data()
    {
        QTest::addColumn<bool>("open");
        QTest::addColumn<KindFilter>("highlight");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("used");
        QTest::addColumn<bool>("openAfter");
        QTest::addColumn<KindFilter>("highlightAfter");
        QTest::addColumn<KindFilter>("kindAfter");

        const auto any = KindFilter::any();
        const auto text = KindFilter::only(CopyKind::text);
        const auto link = KindFilter::only(CopyKind::link);
        const auto command = KindFilter::only(CopyKind::command);
        const auto color = KindFilter::only(CopyKind::color);
        // A closed menu reports each of these keys as unused, so they stay free for the caller;
        // the highlight is left on links and the filter on any.
        for (const int key : {KeyCodes::escape, KeyCodes::downArrow, KeyCodes::upArrow,
                 KeyCodes::returnKey, KeyCodes::keypadEnter}) {
            QTest::addRow("closed menu, key %d", key)
                << false << link << key << false << false << link << any;
        }
        QTest::addRow("Down") << true << any << KeyCodes::downArrow << true << true << text << any;
        // The highlight stops at the ends instead of wrapping, and the key still counts as used.
        QTest::addRow("Down at the last entry")
            << true << color << KeyCodes::downArrow << true << true << color << any;
        QTest::addRow("Up") << true << color << KeyCodes::upArrow << true << true << command << any;
        QTest::addRow("Up at the first entry")
            << true << any << KeyCodes::upArrow << true << true << any << any;
        QTest::addRow("Return chooses")
            << true << link << KeyCodes::returnKey << true << false << link << link;
        QTest::addRow("keypad Enter chooses")
            << true << color << KeyCodes::keypadEnter << true << false << color << color;
        QTest::addRow("Return on the current filter")
            << true << any << KeyCodes::returnKey << true << false << any << any;
        QTest::addRow("Escape closes")
            << true << link << KeyCodes::escape << true << false << link << any;
        // A key the menu has no use for is reported as unused and leaves the menu open.
        QTest::addRow("Space is not the menu's")
            << true << link << KeyCodes::space << false << true << link << any;
    }

    void kindMenuKeys()
    {
        QFETCH(bool, open);
        QFETCH(KindFilter, highlight);
        QFETCH(int, key);
        m_history->seed(mixedHistory());
        m_model->setSelectedID(m_history->store->items().at(3).id);
        m_model->setIsKindMenuOpen(open);
        m_model->setKindMenuHighlight(highlight);

        QTEST(m_model->handleKindMenuKey(key), "used");

        QTEST(m_model->isKindMenuOpen(), "openAfter");
        QTEST(m_model->kindMenuHighlight(), "highlightAfter");
        QTEST(m_model->kind(), "kindAfter");
        // Moving in the menu or closing it must not touch the selection. A chosen filter may hide
        // the selected color and move the selection on, so rows that choose a kind are left out.
        if (m_model->kind().isAny())
            QCOMPARE(m_model->selectedID(), m_history->store->items().at(3).id);
    }

    void tabsAndKindMenu_data()
    {
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<bool>("open");
        QTest::addColumn<KindFilter>("highlight");
        QTest::addColumn<KindFilter>("kind");
        QTest::addColumn<HistoryTab>("tab");
        QTest::addColumn<int>("selected"); // position in the store

        const auto image = KindFilter::only(CopyKind::image);
        const auto link = KindFilter::only(CopyKind::link);
        // The highlight is put on links on purpose: opening has to bring it back to the current
        // filter, images. The selected item, position 7, is an image and stays selected.
        QTest::addRow("opening highlights the current filter") << Steps(
            [image, link](TestHistoryList &test) {
                test.m_model->setKind(image);
                test.m_model->setKindMenuHighlight(link);
                test.m_model->setSelectedID(test.m_history->store->items().at(7).id);
                test.m_model->toggleKindMenu();
            }) << true << image << image << HistoryTab::history << 7;
        // Opening puts the highlight on any and Down moves it to text. Closing by the toggle
        // changes neither that nor the filter.
        QTest::addRow("closing leaves the highlight") << Steps([](TestHistoryList &test) {
            test.m_model->toggleKindMenu();
            test.m_model->handleKindMenuKey(KeyCodes::downArrow);
            test.m_model->toggleKindMenu();
        }) << false << KindFilter::only(CopyKind::text)
                                                      << KindFilter::any() << HistoryTab::history
                                                      << 3;
        QTest::addRow("showing the shown tab closes the menu only")
            << Steps([](TestHistoryList &test) {
                   test.m_model->toggleKindMenu();
                   test.m_model->show(HistoryTab::history);
               })
            << false << KindFilter::any() << KindFilter::any() << HistoryTab::history << 3;
        // The color at position 3 is not pinned, so the selection moves to the first item that
        // shows, position 2.
        QTest::addRow("showing the Pinned tab") << Steps([](TestHistoryList &test) {
            test.m_model->toggleKindMenu();
            test.m_model->show(HistoryTab::pinned);
        }) << false << KindFilter::any() << KindFilter::any()
                                                << HistoryTab::pinned << 2;
        // The link at position 1 is the one item left and gets the selection. choose() leaves the
        // highlight where opening put it.
        QTest::addRow("choosing a filter") << Steps([link](TestHistoryList &test) {
            test.m_model->toggleKindMenu();
            test.m_model->choose(link);
        }) << false << KindFilter::any() << link
                                           << HistoryTab::history << 1;
    }

    void tabsAndKindMenu()
    {
        QFETCH(Steps, steps);
        QFETCH(int, selected);
        m_history->seed(mixedHistory());
        m_model->setSelectedID(m_history->store->items().at(3).id);

        steps(*this);

        QTEST(m_model->isKindMenuOpen(), "open");
        QTEST(m_model->kindMenuHighlight(), "highlight");
        QTEST(m_model->kind(), "kind");
        QTEST(m_model->tab(), "tab");
        QCOMPARE(m_model->selectedID(), m_history->store->items().at(selected).id);
    }

    void searchFieldAndFooter_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("pinned");
        QTest::addColumn<HistoryTab>("tab");
        QTest::addColumn<QString>("placeholder");
        QTest::addColumn<bool>("canSearch");
        QTest::addColumn<QString>("status");

        // An empty tab has nothing to search, so canSearch is false and the field shows a text
        // without a number.
        QTest::addRow("empty history") << 0 << 0 << HistoryTab::history << "Search your copies"
                                       << false << "Recording · 0 of 500";
        QTest::addRow("one copy") << 1 << 0 << HistoryTab::history << "Search 1 copy" << true
                                  << "Recording · 1 of 500";
        QTest::addRow("copies, pinned ones included")
            << 3 << 1 << HistoryTab::history << "Search 3 copies" << true << "Recording · 3 of 500";
        // The status counts the whole history on either tab, here 2, while the field speaks of the
        // tab's own items.
        QTest::addRow("nothing pinned") << 2 << 0 << HistoryTab::pinned << "Search pinned copies"
                                        << false << "Recording · 2 of 500";
        QTest::addRow("one pinned")
            << 2 << 1 << HistoryTab::pinned << "Search 1 pinned" << true << "Recording · 2 of 500";
        QTest::addRow("two pinned")
            << 3 << 2 << HistoryTab::pinned << "Search 2 pinned" << true << "Recording · 3 of 500";
    }

    void searchFieldAndFooter()
    {
        QFETCH(int, stored);
        QFETCH(int, pinned);
        QFETCH(HistoryTab, tab);
        QList<ClipItem> items;
        // The oldest items are the pinned ones: stored 3 and pinned 1 give 3, 2, 1 with only item
        // 1 pinned. For stored 0 the loop does not run and the store stays empty.
        for (int n = stored; n >= 1; --n)
            items.append(TestClips::storedItem(n, n <= pinned));
        m_history->seed(items);

        m_model->setTab(tab);

        QTEST(m_model->searchPlaceholder(), "placeholder");
        QTEST(m_model->canSearch(), "canSearch");
        QTEST(m_model->recordingStatus(), "status");
    }

    void pausedStatusWithAGroupedLimit()
    {
        m_history->seed({TestClips::storedItem(1)});
        m_history->defaults.setBool(Preferences::recordingEnabled, false);
        // Its refreshRecording() also takes up the paused setting written just before.
        setHistoryCap(2000);

        QCOMPARE(m_model->recordingStatus(), QStringLiteral("Paused · 1 of 2,000"));
    }

    void derivedValuesNotifyWhenTheirInputsChange_data()
    {
        QTest::addColumn<Steps>("change");
        QTest::addColumn<QStringList>("expected");

        // An edit to the store announces all five values. The names stand in the order in which
        // the test lists its spies.
        QTest::addRow("a store edit") << Steps([](TestHistoryList &test) {
            test.m_history->store->togglePin(test.m_history->store->items().first());
        })
                                      << QStringList {"listPlaceholder", "canSearch",
                                             "searchPlaceholder", "recordingStatus", "kindCounts"};
        // The status is missing because it counts the whole history, whatever the tab.
        QTest::addRow("the tab") << Steps([](TestHistoryList &test) {
            test.m_model->show(HistoryTab::pinned);
        }) << QStringList {"listPlaceholder", "canSearch", "searchPlaceholder", "kindCounts"};
        QTest::addRow("the same tab")
            << Steps([](TestHistoryList &test) { test.m_model->show(HistoryTab::history); })
            << QStringList {};
        QTest::addRow("the kind") << Steps([](TestHistoryList &test) {
            test.m_model->choose(KindFilter::only(CopyKind::file));
        }) << QStringList {"listPlaceholder"};
        QTest::addRow("the search text") << Steps([](TestHistoryList &test) {
            test.m_model->setSearchText(QStringLiteral("x"));
        }) << QStringList {"listPlaceholder"};
        QTest::addRow("recording paused") << Steps([](TestHistoryList &test) {
            test.m_history->defaults.setBool(Preferences::recordingEnabled, false);
            test.m_model->refreshRecording();
        }) << QStringList {"recordingStatus"};
        QTest::addRow("another limit")
            << Steps([](TestHistoryList &test) { test.setHistoryCap(100); })
            << QStringList {"recordingStatus"};
    }

    void derivedValuesNotifyWhenTheirInputsChange()
    {
        QFETCH(Steps, change);
        m_history->seed({TestClips::storedItem(1)});
        // The spies are made after seeding, so that signals from loading the items do not count.
        QSignalSpy placeholder(m_model.get(), &HistoryViewModel::listPlaceholderChanged);
        QSignalSpy canSearch(m_model.get(), &HistoryViewModel::canSearchChanged);
        QSignalSpy searchPlaceholder(m_model.get(), &HistoryViewModel::searchPlaceholderChanged);
        QSignalSpy status(m_model.get(), &HistoryViewModel::recordingStatusChanged);
        QSignalSpy counts(m_model.get(), &HistoryViewModel::kindCountsChanged);

        change(*this);

        QTEST(emittedSignals({{"listPlaceholder", &placeholder}, {"canSearch", &canSearch},
                  {"searchPlaceholder", &searchPlaceholder}, {"recordingStatus", &status},
                  {"kindCounts", &counts}}),
            "expected");
    }

    void entryModelRolesCarryTheEntries()
    {
        // Read on 1 March these give five entries: the Today header in row 0, a and b in rows 1
        // and 2, the Yesterday header in row 3 and c in row 4.
        const QList<ClipItem> items {
            usedAt(textItem(3, "a"), local(2026, 3, 1, 11, 0)),
            usedAt(textItem(2, "b"), local(2026, 3, 1, 10, 0)),
            usedAt(textItem(1, "c"), local(2026, 2, 28, 10, 0)),
        };
        m_history->seed(items);
        HistoryListModel *model = m_model->entryModel();
        QAbstractItemModelTester tester(
            model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Looks the role up by name, as QML does, so a renamed role makes the comparisons fail.
        const auto value = [model](int row, const char *role) {
            return model->data(model->index(row), model->roleNames().key(role));
        };

        QCOMPARE(model->rowCount(), 5);
        QCOMPARE(value(0, "entryID"), QVariant("group-today"));
        QCOMPARE(value(0, "isHeader"), QVariant(true));
        QCOMPARE(value(0, "title"), QVariant("Today"));
        QCOMPARE(value(0, "detail"), QVariant("2"));
        QCOMPARE(value(0, "isFirst"), QVariant(true));
        // Text roles that do not apply to an entry give an empty string, not an invalid value:
        // here a header's item, below a row's title and the previous item of the first row.
        QCOMPARE(value(0, "itemID"), QVariant(QString()));
        QCOMPARE(value(3, "isFirst"), QVariant(false));
        QCOMPARE(value(2, "entryID"), QVariant(items.at(1).id));
        QCOMPARE(value(2, "isHeader"), QVariant(false));
        QCOMPARE(value(2, "itemID"), QVariant(items.at(1).id));
        QCOMPARE(value(2, "isFirstInGroup"), QVariant(false));
        QCOMPARE(value(2, "isLastInGroup"), QVariant(true));
        QCOMPARE(value(2, "previousID"), QVariant(items.at(0).id));
        QCOMPARE(value(2, "title"), QVariant(QString()));
        QCOMPARE(value(2, "item").value<ClipItem>(), m_history->store->items().at(1));
        QCOMPARE(value(1, "previousID"), QVariant(QString()));
        QCOMPARE(value(4, "isFirstInGroup"), QVariant(true));
    }

    // The whole list is the Today header in row 0 and Copy 3, 2 and 1 in rows 1 to 3; on the
    // Pinned tab it is the group's header, Copy 3 and Copy 2. Expected ranges refer to the rows as
    // they are at the moment of each signal.
    void entryModelChangesOnlyWhatChanged_data()
    {
        QTest::addColumn<HistoryTab>("tab");
        QTest::addColumn<Steps>("change");
        QTest::addColumn<QStringList>("expected");

        QTest::addRow("blanks around the search text")
            << HistoryTab::history << Steps([](TestHistoryList &test) {
                   test.m_model->setSearchText(QStringLiteral(" "));
               })
            << QStringList {};
        QTest::addRow("reopening on the same day")
            << HistoryTab::history << Steps([](TestHistoryList &test) { test.m_model->reset(); })
            << QStringList {};
        // The header's ID goes from group-today to group-yesterday, so it is replaced, while the
        // three rows below stay untouched.
        QTest::addRow("a new day, seen at the next opening")
            << HistoryTab::history << Steps([](TestHistoryList &test) {
                   test.m_now = local(2026, 3, 2, 8, 0);
                   test.m_model->reset();
               })
            << QStringList {"removed 0-0", "inserted 0-0"};
        // The first four lines are the search: Copy 2 and the Pinned header go, the matches header
        // comes, and Copy 3 becomes the last of its group. The last two are reset(), which clears
        // the search and returns to History in one step; a list of the Pinned tab in between would
        // add lines.
        QTest::addRow("reopening after a search on the Pinned tab, built once")
            << HistoryTab::pinned << Steps([](TestHistoryList &test) {
                   test.m_model->setSearchText(QStringLiteral("Copy 3"));
                   test.m_model->reset();
               })
            << QStringList {"removed 2-2", "removed 0-0", "inserted 0-0", "changed 1-1",
                   "removed 0-1", "inserted 0-3"};
        QTest::addRow("a pinned row") << HistoryTab::history << Steps([](TestHistoryList &test) {
            test.m_history->store->togglePin(test.m_history->store->items().at(1));
        }) << QStringList {"changed 2-2"};
        // The limit is part of the header's title, so no row is announced.
        QTest::addRow("a new limit on the Pinned tab")
            << HistoryTab::pinned << Steps([](TestHistoryList &test) { test.setHistoryCap(100); })
            << QStringList {"changed 0-0"};
        // Copy 1 goes first, then Copy 3 with the Today header: removing from the bottom up keeps
        // the numbers of the rows above valid. The matches header comes in, and Copy 2, now in row
        // 1, is announced for its new place in the group.
        QTest::addRow("a search") << HistoryTab::history << Steps([](TestHistoryList &test) {
            test.m_model->setSearchText(QStringLiteral("Copy 2"));
        }) << QStringList {"removed 3-3", "removed 0-1", "inserted 0-0", "changed 1-1"};
    }

    void entryModelChangesOnlyWhatChanged()
    {
        QFETCH(HistoryTab, tab);
        QFETCH(Steps, change);
        m_history->seed({TestClips::storedItem(3, true), TestClips::storedItem(2, true),
            TestClips::storedItem(1)});
        m_model->setTab(tab);
        expectReportedChanges(change);
    }

    void entryModelReportsRowsAddedRemovedAndMoved_data()
    {
        QTest::addColumn<QDateTime>("lastUsed");
        QTest::addColumn<Steps>("setup");
        QTest::addColumn<Steps>("change");
        QTest::addColumn<QStringList>("expected");

        const Steps nothing = [](TestHistoryList &) {};

        const QDateTime today = local(2026, 3, 1, 8, 0);
        const QDateTime yesterday = local(2026, 2, 28, 8, 0);
        // Looks the item up when the step runs, since the table is built before the store is
        // seeded.
        const auto item = [](TestHistoryList &test, int position) {
            return test.m_history->store->items().at(position);
        };
        // The list: the Today header, then Copy 5 down to Copy 1 in rows 1 to 5.
        QTest::addRow("a capture at the top")
            << today << nothing
            << Steps([](TestHistoryList &test) { test.capture(QStringLiteral("new")); })
            << QStringList {"inserted 1-1", "changed 0-0", "changed 2-2"};
        // The new row brings its Today header along, so two rows come in. The Yesterday header,
        // now in row 2, is no longer the first; the rows under it are unaffected.
        QTest::addRow("the first capture of a day")
            << yesterday << nothing
            << Steps([](TestHistoryList &test) { test.capture(QStringLiteral("new")); })
            << QStringList {"inserted 0-1", "changed 2-2"};
        // Position 2 is Copy 3 in row 3. The header's count falls to 4, and Copy 2, which moves up
        // into row 3, gets Copy 4 as its previous item.
        QTest::addRow("a delete in the middle")
            << today << nothing
            << Steps([item](TestHistoryList &test) { test.m_model->deleteItem(item(test, 2)); })
            << QStringList {"removed 3-3", "changed 0-0", "changed 3-3"};
        // The store reports a paste as a removal and an insertion at the top; a list shown again
        // after both sees the row move.
        QTest::addRow("a paste while hidden moves the row to the top")
            << today << nothing << Steps([item](TestHistoryList &test) {
                   // Position 3 is Copy 2 in row 4. After the move, Copy 2 in row 1 is first in
                   // the group, Copy 5 in row 2 no longer is, and Copy 1 in row 5 follows Copy 3
                   // instead of Copy 2.
                   test.m_model->setIsShown(false);
                   test.m_history->store->markUsed(item(test, 3));
                   test.m_model->setIsShown(true);
               })
            << QStringList {"moved 4 to 1", "changed 1-2", "changed 5-5"};
        // Both searches share the ID of the matches header, so it is changed and not replaced.
        // Copy 2 and 1 go from rows 4 and 5, then Copy 5 and 4 from rows 1 and 2, leaving the
        // header and Copy 3 to be announced.
        QTest::addRow("a narrowing keystroke") << today << Steps([](TestHistoryList &test) {
            test.m_model->setSearchText(QStringLiteral("Copy"));
        }) << Steps([](TestHistoryList &test) {
            test.m_model->setSearchText(QStringLiteral("Copy 3"));
        }) << QStringList {"removed 4-5", "removed 1-2", "changed 0-1"};
    }

    void entryModelReportsRowsAddedRemovedAndMoved()
    {
        QFETCH(QDateTime, lastUsed);
        QFETCH(Steps, setup);
        QFETCH(Steps, change);
        QList<ClipItem> items;
        // The seconds added to each time equal the number, so Copy 5 is the newest and the times
        // agree with the order of the list.
        for (int n = 5; n >= 1; --n)
            items.append(usedAt(TestClips::storedItem(n), lastUsed.addSecs(n)));
        m_history->seed(items);
        setup(*this);
        expectReportedChanges(change);
    }

    void agesAreRefreshedOnTheRowsReadWhereverTheyMoved_data()
    {
        QTest::addColumn<Steps>("change");
        QTest::addColumn<QStringList>("expected");

        // The list: the Today header, then Copy 5 down to Copy 1 in rows 1 to 5; a view has read
        // the ages of Copy 4 and Copy 2.
        QTest::addRow("the rows where they were")
            << Steps([](TestHistoryList &) {}) << QStringList {"changed 2-2", "changed 4-4"};
        QTest::addRow("a capture above them")
            << Steps([](TestHistoryList &test) { test.capture(QStringLiteral("new")); })
            << QStringList {"changed 3-3", "changed 5-5"};
        QTest::addRow("a delete above them") << Steps([](TestHistoryList &test) {
            test.m_model->deleteItem(test.m_history->store->items().at(0));
        }) << QStringList {"changed 1-1", "changed 3-3"};
        // Copy 3 lies between them, so Copy 4 stays in row 2 and Copy 2 moves from 4 to 3. The
        // rows now touch but are announced one by one.
        QTest::addRow("a delete between them") << Steps([](TestHistoryList &test) {
            test.m_model->deleteItem(test.m_history->store->items().at(2));
        }) << QStringList {"changed 2-2", "changed 3-3"};
    }

    void agesAreRefreshedOnTheRowsReadWhereverTheyMoved()
    {
        QFETCH(Steps, change);
        QList<ClipItem> items;
        for (int n = 5; n >= 1; --n)
            items.append(usedAt(TestClips::storedItem(n), local(2026, 3, 1, 8, n)));
        m_history->seed(items);
        HistoryListModel *model = m_model->entryModel();
        const int age = model->roleNames().key("age");
        // Reading the role is what marks a row as showing an age, as a view would do for its
        // visible rows.
        for (const int row : {2, 4})
            QVERIFY(!model->data(model->index(row), age).toString().isEmpty());
        // Runs outside the recording, so its own signals do not mix with the refresh of the ages
        // below.
        change(*this);

        // An hour later every age reads differently; only the rows read are announced.
        m_now = m_now.addSecs(3600);
        QTEST(changesReported(*model, [this] { m_model->reset(); }), "expected");
    }

    void aHiddenListOnlyMarksItsEntriesStale()
    {
        m_history->seed({TestClips::storedItem(2), TestClips::storedItem(1)});
        HistoryListModel *model = m_model->entryModel();
        QAbstractItemModelTester tester(
            model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        m_model->setSelectedID(m_history->store->items().first().id);
        m_model->setIsShown(false);
        const QList<ListEntry> shown = model->entries();

        QSignalSpy selectionChanges(m_model.get(), &HistoryViewModel::selectedItemChanged);
        QStringList log = changesReported(*model, [this] {
            m_history->store->togglePin(m_history->store->items().first());
            m_model->deleteItem(m_history->store->items().last());
        });
        QCOMPARE(log, QStringList());
        QCOMPARE(model->entries(), shown);
        // Nobody is told of the edits, so nobody read the list again: the store's list is its
        // own, and an edit changes it in place instead of copying it.
        QCOMPARE(selectionChanges.size(), 0);
        QVERIFY(m_history->store->items().isDetached());

        log = changesReported(*model, [this] { m_model->setIsShown(true); });
        // Both edits arrive together: the deleted Copy 1 leaves row 2, and the header and Copy 2
        // are announced for the new count, the pin and the last place.
        QCOMPARE(log, QStringList({"removed 2-2", "changed 0-1"}));
        QCOMPARE(model->entries(), m_model->listEntries());
        QCOMPARE(selectionChanges.size(), 1);
        QVERIFY(m_model->selectedItem()->isPinned);
    }

    void aHiddenListTellsOfItsItemsOnceShown_data()
    {
        QTest::addColumn<Steps>("change");

        QTest::addRow("a new copy")
            << Steps([](TestHistoryList &test) { test.capture(QStringLiteral("a new copy")); });
        QTest::addRow("a deletion and a pin") << Steps([](TestHistoryList &test) {
            test.m_model->deleteItem(test.m_history->store->items().last());
            test.m_history->store->togglePin(test.m_history->store->items().first());
        });
    }

    void aHiddenListTellsOfItsItemsOnceShown()
    {
        // Read at a change, the placeholder and the counts would work out the visible items and
        // look every item up while a new copy is on its way into the database.
        QFETCH(Steps, change);
        m_history->seed({TestClips::storedItem(2), TestClips::storedItem(1)});
        m_model->setIsShown(false);
        QSignalSpy placeholder(m_model.get(), &HistoryViewModel::listPlaceholderChanged);
        QSignalSpy counts(m_model.get(), &HistoryViewModel::kindCountsChanged);

        change(*this);
        QCOMPARE(placeholder.size(), 0);
        QCOMPARE(counts.size(), 0);

        m_model->setIsShown(true);
        // One signal each, even for the row with two edits.
        QCOMPARE(placeholder.size(), 1);
        QCOMPARE(counts.size(), 1);
        QCOMPARE(m_model->count(KindFilter::any()), qint64(m_history->store->items().size()));
    }

    void aShownListKeepsItsOwnItems_data()
    {
        QTest::addColumn<QString>("search");

        QTest::addRow("the whole list") << QString();
        QTest::addRow("a search") << QStringLiteral("Copy");
    }

    void aShownListKeepsItsOwnItems()
    {
        // The rows and the search keep the items they were made from until the next change. Were
        // they the store's own list, the store's next edit, made while a new copy is on its way
        // into the database, would first copy every item of the history.
        QFETCH(QString, search);
        m_history->seed({TestClips::storedItem(2), TestClips::storedItem(1)});
        // The texts folded for the search after the load hold the list until they are kept.
        QTRY_COMPARE(m_model->listMemo().foldedTexts().size(), 2);
        m_model->setSearchText(search);
        QCOMPARE(m_model->entryModel()->rowCount(), 3);
        QCOMPARE(m_model->visibleItems().size(), 2);
        // The worker that folded the texts lets go of its copy a moment after handing them over.
        QTRY_VERIFY(m_history->store->items().isDetached());
    }

    void aShowingForgetsWhatWasKeptForItemsTakenOut_data()
    {
        QTest::addColumn<Steps>("takeOut");

        QTest::addRow("a deletion") << Steps([](TestHistoryList &test) {
            test.m_model->deleteItem(test.m_history->store->items().last());
        });
        QTest::addRow("a prune") << Steps([](TestHistoryList &test) {
            // Three seeded items and the new copy make four; a limit of 2 takes the two oldest
            // out, the watched one among them.
            test.setHistoryCap(2);
            AWAIT_OK(pruned, test.m_history->store->pruneToCap());
        });
        QTest::addRow("a clear") << Steps(
            [](TestHistoryList &test) { AWAIT_OK(cleared, test.m_history->store->clear(false)); });
    }

    void aShowingForgetsWhatWasKeptForItemsTakenOut()
    {
        // New copies and uses take nothing out, and a showing after them skips the forgetting;
        // every way out of the list must still have it done.
        QFETCH(Steps, takeOut);
        m_history->seed(
            {TestClips::storedItem(3), TestClips::storedItem(2), TestClips::storedItem(1)});
        const QString oldest = m_history->store->items().last().id;
        m_model->reset();
        // Counting by kind works out the kind of each item and keeps it, which fills the memo that
        // is checked below.
        m_model->kindCounts();
        capture(QStringLiteral("a new copy"));
        m_model->reset();
        // A new copy takes nothing out, so this showing must keep the entry; it also proves that
        // there is something to forget.
        QVERIFY(m_model->listMemo().kinds().contains(oldest));

        takeOut(*this);
        // Makes sure the step really removed the item, or the last check would say nothing about
        // forgetting.
        QVERIFY(!TestClips::idsOf(m_history->store->items()).contains(oldest));
        m_model->reset();
        QVERIFY(!m_model->listMemo().kinds().contains(oldest));
    }

    void openingAfterABoundaryRegroups_data()
    {
        QTest::addColumn<QDateTime>("firstOpening");
        QTest::addColumn<QDateTime>("secondOpening");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");

        // c is from 21 February: 7 days before the first opening and 8 before the second, which
        // moves it from the week to its month. The items of the 28th go from Today to Yesterday.
        QTest::addRow("midnight") << local(2026, 2, 28, 23, 50) << local(2026, 3, 1, 0, 10)
                                  << QStringList {"[group-today] Today (2) first", "a first",
                                         "b last after a", "[group-week] Previous 7 days (1)",
                                         "c first last", "[group-month-2026-1] January (1)",
                                         "d first last"}
                                  << QStringList {"[group-yesterday] Yesterday (2) first",
                                         "a first", "b last after a",
                                         "[group-month-2026-2] February (1)", "c first last",
                                         "[group-month-2026-1] January (1)", "d first last"};
        // c is from 24 December. After the new year the month groups are of another year than the
        // clock, so both titles carry 2026; the January header keeps its ID and changes its title
        // alone.
        QTest::addRow("the new year")
            << local(2026, 12, 31, 23, 50) << local(2027, 1, 1, 0, 10)
            << QStringList {"[group-today] Today (2) first", "a first", "b last after a",
                   "[group-week] Previous 7 days (1)", "c first last",
                   "[group-month-2026-1] January (1)", "d first last"}
            << QStringList {"[group-yesterday] Yesterday (2) first", "a first", "b last after a",
                   "[group-month-2026-12] December 2026 (1)", "c first last",
                   "[group-month-2026-1] January 2026 (1)", "d first last"};
    }

    void openingAfterABoundaryRegroups()
    {
        QFETCH(QDateTime, firstOpening);
        QFETCH(QDateTime, secondOpening);
        // Two items of the day of the first opening, one of a week before it, one of January.
        const QDate day = firstOpening.date();
        m_now = firstOpening;
        m_history->seed({
            usedAt(textItem(4, "a"), QDateTime(day, QTime(20, 0), Qt::LocalTime)),
            usedAt(textItem(3, "b"), QDateTime(day, QTime(0, 0), Qt::LocalTime)),
            usedAt(textItem(2, "c"), QDateTime(day.addDays(-7), QTime(0, 0), Qt::LocalTime)),
            usedAt(textItem(1, "d"), local(2026, 1, 31, 23, 59)),
        });
        m_model->reset();
        QTEST(described(m_model->entryModel()->entries()), "before");

        m_now = secondOpening;
        // Moving the clock does not regroup the model by itself; the entries stay as they were
        // until the next opening, which reset() stands for.
        QTEST(described(m_model->entryModel()->entries()), "before");
        m_model->reset();

        QTEST(described(m_model->entryModel()->entries()), "after");
    }

    void qmlReadsThePlaceholderAndHandsTheSuggestionBack()
    {
        m_history->seed(
            {textItem(2, QStringLiteral("apple")), imageItem(1, QStringLiteral("Photos"))});
        m_model->setKind(KindFilter::only(CopyKind::link));
        m_model->setSearchText(QStringLiteral("apple"));
        QmlHarness qml;
        // The properties are bindings, so they are read again when the model signals a change. The
        // view gets a bare pointer, and m_model lives on until cleanup().
        const std::unique_ptr<QObject> view = qml.create(R"(
            import QtQml
            QtObject {
                required property var model
                readonly property string title:
                    model.listPlaceholder ? model.listPlaceholder.title : ""
                readonly property string suggestion: model.listPlaceholder
                    && model.listPlaceholder.suggestion ? model.listPlaceholder.suggestion.title : ""
                readonly property int textCount: model.kindCounts["text"]
                function applySuggestion() { model.apply(model.listPlaceholder.suggestion) }
            })",
            {{"model", QVariant::fromValue(m_model.get())}});
        QVERIFY2(view, qPrintable(qml.errors()));

        QCOMPARE(view->property("title").toString(), QStringLiteral("No links match “apple”"));
        QCOMPARE(view->property("suggestion").toString(), QStringLiteral("Show 1 text match"));
        QCOMPARE(view->property("textCount").toInt(), 1);
        // The function hands the suggestion it reads from the model straight back to apply(),
        // which shows that the type passes through QML both ways.
        QMetaObject::invokeMethod(view.get(), "applySuggestion");
        QCOMPARE(m_model->kind(), KindFilter::only(CopyKind::text));
        QCOMPARE(view->property("title").toString(), QString());
    }

    void qmlSwitchesTabsAndFiltersThroughTheirNames()
    {
        m_history->seed(mixedHistory());
        QmlHarness qml;
        // The filters are addressed by position: 0 is any and 3 is image, in the order compared
        // below.
        const std::unique_ptr<QObject> view = qml.create(R"(
            import QtQml
            import Sorrelwick
            QtObject {
                required property HistoryViewModel model
                readonly property bool onPinned: model.tab === HistoryTab.Pinned
                readonly property var filterNames: model.kindFilters.map(filter => filter.name)
                readonly property int anyCount: model.count(model.kindFilters[0])
                function showPinned() { model.show(HistoryTab.Pinned) }
                function chooseImages() { model.choose(model.kindFilters[3]) }
            })",
            {{"model", QVariant::fromValue(m_model.get())}});
        QVERIFY2(view, qPrintable(qml.errors()));

        QCOMPARE(view->property("filterNames").toStringList(),
            (QStringList {"any", "text", "link", "image", "file", "command", "color"}));
        QCOMPARE(view->property("anyCount").toInt(), mixedHistory().size());
        QVERIFY(!view->property("onPinned").toBool());

        // The menu is opened first, so that its closing can be seen as the work of choose().
        m_model->setIsKindMenuOpen(true);
        QMetaObject::invokeMethod(view.get(), "chooseImages");
        QCOMPARE(m_model->kind(), KindFilter::only(CopyKind::image));
        QVERIFY(!m_model->isKindMenuOpen());
        // The IDs depend on the number and not on the application, so items made anew without one
        // can be compared.
        QCOMPARE(TestClips::idsOf(m_model->visibleItems()),
            (QStringList {imageItem(6, {}).id, imageItem(1, {}).id}));

        QMetaObject::invokeMethod(view.get(), "showPinned");
        QCOMPARE(m_model->tab(), HistoryTab::pinned);
        QVERIFY(view->property("onPinned").toBool());
    }
};

QTEST_MAIN(TestHistoryList)
#include "tst_historylist.moc"
