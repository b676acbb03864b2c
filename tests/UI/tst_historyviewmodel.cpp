/*
 * Drives the model behind the history list against the store of a test fixture and checks what it
 * shows, selects, previews, pastes and announces. Before each test, and before each row of its
 * table, init() builds a new fixture and model; the test then seeds the store, works the model
 * through its setters or a Steps function, and compares ids. Tables name items by their position
 * in the seeded list, with -1 for none, so the seeded order has to be the order the store shows.
 * Pastes and notices reach the tests through callbacks that append to m_pasted and
 * m_noticeChanges. cleanup() releases the model before the fixture it works on.
 */
#include "Support/Preferences.h"
#include "TestSupport/ClipItems.h"
#include "TestSupport/HistoryFixture.h"
#include "TestSupport/TestPictures.h"
#include "UI/HistoryViewModel.h"

#include <QSignalSpy>
#include <QTest>

#include <limits>

namespace {

using namespace std::chrono_literals;
using TestClips::idsOf;
using TestClips::imageItem;
using TestClips::storedItem;

// Items in list order, top first: each gets a more recent last use than the ones after it.
QList<ClipItem> inListOrder(QList<ClipItem> items)
{
    for (qsizetype index = 0; index < items.size(); ++index) {
        // Numbers run downwards: of three items the first gets 3, the next 2 and the last 1. Items
        // built with the placeholder number 0 thus end up with ids, hashes and times of their own.
        const ClipItem numbered = TestClips::storedItem(int(items.size() - index));
        items[index].id = numbered.id;
        items[index].contentHash = numbered.contentHash;
        items[index].createdAt = numbered.createdAt;
        items[index].lastUsedAt = numbered.lastUsedAt;
        // Items without an image keep their empty path. The others get a file name that goes with
        // the new id, since the id they were built with is gone.
        if (items[index].imagePath)
            items[index].imagePath = numbered.id + QStringLiteral(".png");
    }
    return items;
}

// Ten items covering every kind the filter tells apart, two of them pinned.
QList<ClipItem> mixedHistory()
{
    // The tables below refer to these places: 0 is "Café au lait", 1 the link, 2 and 6 the images,
    // 3 the colour, 4 "cafe latte online", 7 the text of two lines, 8 the command and 9 "İstanbul
    // trip". Items 2 and 7 are pinned. Inserting or moving an item changes the expected positions
    // in several tests.
    return inListOrder({
        storedItem(0, ClipKind::text, QStringLiteral("Café au lait")),
        storedItem(0, ClipKind::text, QStringLiteral("  https://example.com/page  ")),
        imageItem(0, true),
        storedItem(0, ClipKind::text, QStringLiteral("#fa3")),
        storedItem(0, ClipKind::text, QStringLiteral("cafe latte online")),
        storedItem(0, ClipKind::text, QStringLiteral("#fa3c")),
        imageItem(0),
        storedItem(0, ClipKind::text, QStringLiteral("first line\nsecond line"), true),
        storedItem(0, ClipKind::command, QStringLiteral("ls -la")),
        storedItem(0, ClipKind::text, QStringLiteral("İstanbul trip")),
    });
}

// Counts down so that the highest number comes first, which puts item n at position count - n:
// with 5 items, position 0 holds number 5 and position 4 holds number 1.
QList<ClipItem> plainHistory(int count)
{
    QList<ClipItem> items;
    for (int n = count; n >= 1; --n)
        items.append(TestClips::storedItem(n));
    return items;
}

// Turns the positions of a table into items, in the order given. Unlike idAt, it does not take -1:
// at() requires a valid index, and an empty list of positions stands for nothing.
QList<ClipItem> pick(const QList<ClipItem> &items, const QList<int> &positions)
{
    QList<ClipItem> picked;
    for (int position : positions)
        picked.append(items.at(position));
    return picked;
}

// A negative position stands for no item and gives the empty id that the model reports when
// nothing is selected.
QString idAt(const QList<ClipItem> &items, int position)
{
    return position < 0 ? QString() : items.at(position).id;
}

// The notice duration is a plain value, while the double click interval is a function. The lambda
// copies its value because it is called after this function has returned.
HistoryViewModel::Timing timing(std::chrono::milliseconds notice, std::chrono::milliseconds click)
{
    return {notice, [click] { return click; }};
}

// What a test does to the model, given the items of the history in list order.
using Steps = std::function<void(HistoryViewModel &, const QList<ClipItem> &)>;

} // namespace

// These types appear in table columns, and QTest::addColumn requires them to be known to the
// meta-object system. ClipItem is declared for the column that holds a QList of it.
Q_DECLARE_METATYPE(ClipItem)
Q_DECLARE_METATYPE(Steps)
Q_DECLARE_METATYPE(std::optional<qint64>)

class TestHistoryViewModel : public QObject {
    Q_OBJECT

    std::unique_ptr<HistoryFixture> m_history;
    // Made by the fixture and working on its store, so it has to go before m_history does.
    // Declaring it second gives that order in the destructor as well.
    std::unique_ptr<HistoryViewModel> m_model;
    // Each change in the order reported, with std::nullopt for a notice that was cleared.
    QList<std::optional<HistoryNotice>> m_noticeChanges;
    // The ids of pasted items in the order of the pastes; an item pasted twice appears twice.
    QStringList m_pasted;

    // Needs m_history to exist. The default times of 5 s for notices and 10 s for double clicks
    // are long enough that neither runs out during a test that does not wait for it.
    void makeModel(HistoryViewModel::Timing modelTiming = timing(5s, 10s))
    {
        HistoryViewModel::Callbacks callbacks;
        callbacks.onPaste = [this](const ClipItem &item) { m_pasted.append(item.id); };
        callbacks.onNoticeChange = [this](const std::optional<HistoryNotice> &notice) {
            m_noticeChanges.append(notice);
        };
        // A test may call this again for other timings. The new model is built before the
        // assignment destroys the old one, so for a moment both work on the same store.
        m_model = m_history->makeModel(std::move(modelTiming), std::move(callbacks));
    }

    // Creates a real picture of 8 by 8 pixels in the fixture's directory, for tests that need a
    // file which can be loaded.
    QString writeImageFile(const QString &name)
    {
        const QString path = m_history->dir.filePath(name);
        TestPictures::writeFilled(path, QSize(8, 8), Qt::darkCyan);
        return path;
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and, for those with a table, before each row,
    // so no row sees the items or records of another.
    void init()
    {
        // The default locale belongs to the whole process, and some tests switch it to Turkish.
        // Without this line their choice would carry over into the tests that follow.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_history = std::make_unique<HistoryFixture>();
        m_noticeChanges.clear();
        m_pasted.clear();
        makeModel();
    }

    void cleanup()
    {
        // Lets the store's background deletes reach the database before it closes.
        QTest::qWait(20);
        // The model was made from the fixture's store, so it must be gone before the fixture is.
        m_model.reset();
        m_history.reset();
    }

    void startsClosedOnTheWholeHistory()
    {
        QCOMPARE(m_model->searchText(), QString());
        QCOMPARE(m_model->tab(), HistoryTab::history);
        QCOMPARE(m_model->kind(), KindFilter::any());
        QCOMPARE(m_model->kindMenuHighlight(), KindFilter::any());
        QVERIFY(!m_model->isKindMenuOpen());
        QVERIFY(m_model->isRecording());
        QCOMPARE(m_model->historyCap(), 500);
        QCOMPARE(m_model->selectedID(), QString());
        QCOMPARE(m_model->openCount(), 0);
        QVERIFY(!m_model->willAutoPaste());
        QVERIFY(!m_model->autoPasteBlocked());
        QCOMPARE(m_model->notice(), std::nullopt);
        QVERIFY(!m_model->isConfirmingClear());
        QVERIFY(!m_model->isPreviewing());
        QVERIFY(!m_model->previewIsLatched());
        // The memo has sorted no items into kinds yet; that work waits until a kind filter needs
        // it.
        QVERIFY(m_model->listMemo().kinds().isEmpty());
    }

    void kindFilterListsTheMenuInOrder()
    {
        const auto cases = KindFilter::allCases();
        QCOMPARE(cases.front(), KindFilter::any());
        QVERIFY(cases.front().isAny());
        // The entry for any kind comes first, so the kinds follow at an offset of one, in the
        // order of allCopyKinds.
        for (std::size_t index = 0; index < allCopyKinds.size(); ++index)
            QCOMPARE(cases.at(index + 1), KindFilter::only(allCopyKinds.at(index)));
    }

    // The expected column lists positions in mixedHistory(), in the order they should be shown.
    void visibleItemsFollowTabKindAndSearch_data()
    {
        QTest::addColumn<HistoryTab>("tab");
        QTest::addColumn<KindFilter>("kind");
        QTest::addColumn<QString>("searchText");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QList<int>>("expected");

        const auto any = KindFilter::any();
        const auto history = HistoryTab::history;
        const auto pinned = HistoryTab::pinned;
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        const QList<int> all {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        QTest::addRow("no filter") << history << any << QString() << english << all;
        // The tab and the no-break space count as blanks too, so nothing is left of this query to
        // search for.
        QTest::addRow("blank-only search filters nothing")
            << history << any << QStringLiteral(" \t\u00a0 ") << english << all;
        QTest::addRow("capitals find lower case")
            << history << any << QStringLiteral("CAFÉ") << english << QList<int> {0};
        // The search tells accents apart: "cafe" finds item 4 but not "Café" at 0, and the row
        // above shows the reverse.
        QTest::addRow("plain e does not find é")
            << history << any << QStringLiteral("cafe") << english << QList<int> {4};
        QTest::addRow("blanks around the query do not count")
            << history << any << QStringLiteral("  cafe\t") << english << QList<int> {4};
        // "line" on its own would also find "cafe latte online". Keeping the line break leaves
        // item 7, the one text where a break follows the word.
        QTest::addRow("a trailing line break stays in the query")
            << history << any << QStringLiteral("line\n") << english << QList<int> {7};
        // Turkish lower-cases İ to a plain i. Elsewhere it becomes an i followed by a combining
        // dot, and the letters "istanbul" would not be found in a row.
        QTest::addRow("case as the user's language maps it")
            << history << any << QStringLiteral("istanbul") << QLocale(QLocale::Turkish)
            << QList<int> {9};
        QTest::addRow("nothing matches")
            << history << any << QStringLiteral("zebra") << english << QList<int> {};
        QTest::addRow("a link with blanks around it") << history << KindFilter::only(CopyKind::link)
                                                      << QString() << english << QList<int> {1};
        // "#fa3" at 3 counts as a colour, while "#fa3c" at 5 counts as text, which is why the next
        // row finds 5.
        QTest::addRow("a colour of three digits, not of four")
            << history << KindFilter::only(CopyKind::color) << QString() << english
            << QList<int> {3};
        // The search alone would match both 3 and 5, and the filter takes out the colour, so this
        // row needs both conditions to hold at once.
        QTest::addRow("text with filter and search")
            << history << KindFilter::only(CopyKind::text) << QStringLiteral("#fa3") << english
            << QList<int> {5};
        QTest::addRow("commands") << history << KindFilter::only(CopyKind::command) << QString()
                                  << english << QList<int> {8};
        QTest::addRow("images on the History tab") << history << KindFilter::only(CopyKind::image)
                                                   << QString() << english << QList<int> {2, 6};
        QTest::addRow("Pinned tab") << pinned << any << QString() << english << QList<int> {2, 7};
        // The hits are read from the tab's own list, not from the store's.
        QTest::addRow("Pinned tab with a search")
            << pinned << any << QStringLiteral("line") << english << QList<int> {7};
        QTest::addRow("Pinned tab with the image filter")
            << pinned << KindFilter::only(CopyKind::image) << QString() << english
            << QList<int> {2};
        QTest::addRow("no files anywhere")
            << history << KindFilter::only(CopyKind::file) << QString() << english << QList<int> {};
    }

    void visibleItemsFollowTabKindAndSearch()
    {
        QFETCH(HistoryTab, tab);
        QFETCH(KindFilter, kind);
        QFETCH(QString, searchText);
        QFETCH(QLocale, locale);
        QFETCH(QList<int>, expected);
        // Set before the store has items, so whatever is folded for the search is folded in the
        // language of this row.
        QLocale::setDefault(locale);
        const QList<ClipItem> items = mixedHistory();
        m_history->seed(items);

        m_model->setTab(tab);
        m_model->setKind(kind);
        m_model->setSearchText(searchText);

        QCOMPARE(idsOf(m_model->visibleItems()), idsOf(pick(items, expected)));
        // The count covers the whole history: it stays at 2 (items 2 and 7) whatever tab, kind or
        // search is set.
        QCOMPARE(m_model->pinnedCount(), 2);
    }

    void searchesBuiltOnEarlierOnesFindWhatAFreshSearchFinds_data()
    {
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<QList<int>>("expected");

        // Builds steps that set the texts one after another and call between, if given, after
        // each. The rows look at the model's current text to choose the moment to act. Both
        // arguments are captured by value because the steps run after the table function has
        // returned.
        const auto typing = [](QStringList texts, Steps between = {}) {
            return Steps([texts, between](HistoryViewModel &model, const QList<ClipItem> &items) {
                for (const QString &text : texts) {
                    model.setSearchText(text);
                    if (between)
                        between(model, items);
                }
            });
        };
        QTest::addRow("letters typed one by one")
            << typing({"c", "ca", "caf", "cafe"}) << QList<int> {4};
        QTest::addRow("letters taken back") << typing({"cafe", "caf", "ca"}) << QList<int> {0, 4};
        QTest::addRow("letters taken back to a query typed before")
            << typing({"l", "li", "line", "li"}) << QList<int> {4, 7};
        // The new query does not start with the old one but contains it, so whatever matches
        // "line" is also among the matches of "ine".
        QTest::addRow("a letter put in front") << typing({"ine", "line"}) << QList<int> {4, 7};
        // The empty query in between ends the search for "c", whose hits do not include item 7 and
        // would be too few for "li".
        QTest::addRow("another first letter after one taken back")
            << typing({"c", "", "li"}) << QList<int> {4, 7};
        // The deletion happens while the search is empty. Hits kept from "ca" would still name
        // item 4, which is gone by the time "caf" is searched.
        QTest::addRow("a first letter after the store changed with the search empty") << typing(
            {"ca", "", "caf"}, [](HistoryViewModel &model, const QList<ClipItem> &items) {
                if (model.searchText().isEmpty())
                    model.store().deleteItem(items.at(4));
            }) << QList<int> {0};
        // Queries of one to forty letters push earlier results out of what the model keeps, and
        // the last query then has to be answered without them.
        QStringList longQueries;
        for (int length = 1; length <= 40; ++length)
            longQueries.append(QString(length, u'a'));
        QTest::addRow("another query after more letters than the kept queries")
            << typing(longQueries + QStringList {"ca"}) << QList<int> {0, 4};
        // No item contains "cafè", so narrowing its empty result would miss the "Café" that the
        // last query has to find.
        QTest::addRow("a letter changed inside")
            << typing({"cafe", "cafè", "café"}) << QList<int> {0};
        // "cafe" finds just item 4, and "café" just item 0. The longer-looking query must not be
        // taken for a narrowing of the shorter one.
        QTest::addRow("an accent added to the last letter")
            << typing({"cafe", "café"}) << QList<int> {0};
        // "ca" finds 0 and 4, then item 4 is deleted. Narrowing the old hits to "caf" without
        // noticing would bring the deleted item back.
        QTest::addRow("narrowing after the store changed") << typing(
            {"ca", "caf"}, [](HistoryViewModel &model, const QList<ClipItem> &items) {
                if (model.searchText() == QStringLiteral("ca"))
                    model.store().deleteItem(items.at(4));
            }) << QList<int> {0};
        QTest::addRow("letters taken back after the store changed") << typing(
            {"ca", "caf", "ca"}, [](HistoryViewModel &model, const QList<ClipItem> &items) {
                if (model.searchText() == QStringLiteral("caf"))
                    model.store().deleteItem(items.at(4));
            }) << QList<int> {0};
        // Deleting an item above the hits moves every later item up one place.
        const auto deletingTheFirstAt = [](const QString &searchText) {
            return [searchText](HistoryViewModel &model, const QList<ClipItem> &items) {
                if (model.searchText() == searchText)
                    model.store().deleteItem(items.at(0));
            };
        };
        QTest::addRow("narrowing after an item above the hits went")
            << typing({"li", "lin"}, deletingTheFirstAt("li")) << QList<int> {4, 7};
        QTest::addRow("a kept query again after an item above its hits went")
            << typing({"l", "li", "line", "li"}, deletingTheFirstAt("line")) << QList<int> {4, 7};
        // "l" is first searched among all items and then under the link filter. "li" starts under
        // that filter, where it finds nothing, and the change to text must bring up 4 and 7 all
        // the same.
        QTest::addRow("narrowing after the filter changed") << typing(
            {"l", "li"}, [](HistoryViewModel &model, const QList<ClipItem> &) {
                model.setKind(model.searchText() == QStringLiteral("l")
                        ? KindFilter::only(CopyKind::link)
                        : KindFilter::only(CopyKind::text));
            }) << QList<int> {4, 7};
        // In English "is" does not match "İstanbul", because a combining dot stands between the
        // two letters. Under Turkish rules "ist" does, so the empty result of the first query must
        // not be built on.
        QTest::addRow("narrowing after the locale changed") << typing(
            {"is", "ist"}, [](HistoryViewModel &, const QList<ClipItem> &) {
                QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
            }) << QList<int> {9};
        // The pinned list holds just items 2 and 7. Back on the History tab the search must also
        // find item 4, which hits taken from the pinned list would lack.
        QTest::addRow("narrowing after the tab changed") << typing(
            {"l", "li"}, [](HistoryViewModel &model, const QList<ClipItem> &) {
                model.setTab(model.searchText() == QStringLiteral("l") ? HistoryTab::pinned
                                                                       : HistoryTab::history);
            }) << QList<int> {4, 7};
    }

    void searchesBuiltOnEarlierOnesFindWhatAFreshSearchFinds()
    {
        QFETCH(Steps, steps);
        QFETCH(QList<int>, expected);
        const QList<ClipItem> items = mixedHistory();
        m_history->seed(items);

        steps(*m_model, items);

        // A second model on the same store gets the final tab, kind and text at once, so it has no
        // earlier searches to build on.
        const std::unique_ptr<HistoryViewModel> fresh = m_history->makeModel();
        fresh->setTab(m_model->tab());
        fresh->setKind(m_model->kind());
        fresh->setSearchText(m_model->searchText());
        QCOMPARE(idsOf(m_model->visibleItems()), idsOf(fresh->visibleItems()));
        // The comparison with the fresh model would pass if both were wrong in the same way; the
        // expected positions rule that out.
        QCOMPARE(idsOf(m_model->visibleItems()), idsOf(pick(items, expected)));
    }

    void theLoadedHistoryIsFoldedForSearchOffTheMainThread()
    {
        const QList<ClipItem> items = mixedHistory();
        m_history->seed(items);

        // The folded texts arrive from another thread, so the test keeps the event loop running
        // until there is one for each item.
        QTRY_COMPARE(m_model->listMemo().foldedTexts().size(), items.size());
        m_model->setSearchText(QStringLiteral("CAFÉ"));
        QCOMPARE(idsOf(m_model->visibleItems()), idsOf(pick(items, {0})));

        // Lower case differs in Turkish: the memo folds again for it.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        m_model->setSearchText(QStringLiteral("istanbul"));
        QCOMPARE(idsOf(m_model->visibleItems()), idsOf(pick(items, {9})));
    }

    void visibleItemsAreKeptUntilAnInputChanges()
    {
        const QList<ClipItem> items = mixedHistory();
        m_history->seed(items);
        QSignalSpy changes(m_model.get(), &HistoryViewModel::visibleItemsChanged);

        // Holding this list keeps its buffer alive. A rebuilt list must then lie at another
        // address, so comparing constData() tells a kept list from an equal one built again.
        const QList<ClipItem> first = m_model->visibleItems();
        QCOMPARE(m_model->visibleItems().constData(), first.constData());
        QVERIFY(m_model->listMemo().kinds().isEmpty());

        // The text changes but contains nothing to search for, so the list stays as it is and no
        // change is announced.
        m_model->setSearchText(QStringLiteral("  "));
        QCOMPARE(m_model->visibleItems().constData(), first.constData());
        QCOMPARE(changes.count(), 0);

        m_history->store->togglePin(items.at(0));
        QCOMPARE(changes.count(), 1);
        QVERIFY(m_model->visibleItems().constData() != first.constData());

        m_model->setKind(KindFilter::only(CopyKind::text));
        QCOMPARE(changes.count(), 2);
        // Setting a filter sorts the whole list into kinds, including the items that it then
        // leaves out.
        QCOMPARE(m_model->listMemo().kinds().size(), items.size());
    }

    void assigningListInputsReselects_data()
    {
        // Each change starts with item 4 selected; the expected column names the item selected
        // afterwards, or -1.
        QTest::addColumn<Steps>("change");
        QTest::addColumn<int>("expected");
        // How often the selected item is announced: once per change that makes it another.
        QTest::addColumn<int>("itemAnnouncements");

        // The visible items stay the same, but the text itself is a new one, and that alone moves
        // the selection from 4 to the first item.
        QTest::addRow("blank-only search text reselects the first item") << Steps(
            [](HistoryViewModel &model, auto &) { model.setSearchText(QStringLiteral("  ")); })
                                                                         << 0 << 1;
        QTest::addRow("the same search text leaves the selection")
            << Steps([](HistoryViewModel &model, auto &) { model.setSearchText(QString()); }) << 4
            << 0;
        QTest::addRow("a search selects its first match") << Steps(
            [](HistoryViewModel &model, auto &) { model.setSearchText(QStringLiteral("#fa3")); })
                                                          << 3 << 1;
        // The search does select its first match again, but "latte" occurs in item 4, which was
        // selected already, so there is nothing to announce.
        QTest::addRow("a search whose first match is the selection leaves it") << Steps(
            [](HistoryViewModel &model, auto &) { model.setSearchText(QStringLiteral("latte")); })
                                                                               << 4 << 0;
        QTest::addRow("the same kind leaves the selection")
            << Steps([](HistoryViewModel &model, auto &) { model.setKind(KindFilter::any()); }) << 4
            << 0;
        QTest::addRow("a kind with nothing to show selects nothing") << Steps(
            [](HistoryViewModel &model, auto &) {
                model.setKind(KindFilter::only(CopyKind::file));
            }) << -1 << 1;
        QTest::addRow("the Pinned tab selects its first item")
            << Steps([](HistoryViewModel &model, auto &) { model.setTab(HistoryTab::pinned); }) << 2
            << 1;
        QTest::addRow("the same tab leaves the selection")
            << Steps([](HistoryViewModel &model, auto &) { model.setTab(HistoryTab::history); })
            << 4 << 0;
        // Two announcements: the change of tab selects item 2, and unpinning then takes it off the
        // list. The id stays, but no visible item belongs to it any more.
        QTest::addRow("unpinning on the Pinned tab keeps the id, selecting nothing visible")
            << Steps([](HistoryViewModel &model, const QList<ClipItem> &items) {
                   model.setTab(HistoryTab::pinned);
                   model.store().togglePin(items.at(2));
               })
            << 2 << 2;
    }

    void assigningListInputsReselects()
    {
        QFETCH(Steps, change);
        QFETCH(int, expected);
        QFETCH(int, itemAnnouncements);
        const QList<ClipItem> items = mixedHistory();
        m_history->seed(items);
        m_model->setSelectedID(items.at(4).id);
        // Whoever hears of the change finds the selection already moved: no view follows the
        // old item under the new input, or no item when the new list lacks the old one.
        QStringList selectionsHeard;
        for (const auto announcement : {&HistoryViewModel::searchTextChanged,
                 &HistoryViewModel::tabChanged, &HistoryViewModel::kindChanged,
                 &HistoryViewModel::visibleItemsChanged, &HistoryViewModel::selectedIDChanged}) {
            // Notes the selection at the moment of each signal, not after the change has finished,
            // so that a signal sent too early shows up as an old id.
            connect(m_model.get(), announcement, this,
                [&] { selectionsHeard.append(m_model->selectedID()); });
        }
        // Created after item 4 was selected, so it counts just the announcements of the change
        // under test.
        QSignalSpy itemChanges(m_model.get(), &HistoryViewModel::selectedItemChanged);

        change(*m_model, items);

        QCOMPARE(m_model->selectedID(), idAt(items, expected));
        for (const QString &heard : std::as_const(selectionsHeard))
            QCOMPARE(heard, idAt(items, expected));
        // For -1, value() returns a default item, which is not in the list; at() would not allow
        // that index. The row that unpins has an expected id but no visible item, so the answer is
        // false there as well.
        const bool visible = m_model->visibleItems().contains(items.value(expected));
        QCOMPARE(m_model->selectedItem().has_value(), visible);
        QCOMPARE(itemChanges.count(), itemAnnouncements);
    }

    // The selection stays on an item unpinned on the Pinned tab; back on the History tab it is
    // the first item again, and shows.
    void aHiddenSelectionThatShowsAgainIsAnnounced()
    {
        const QList<ClipItem> items = mixedHistory();
        m_history->seed(items);
        // Pinning item 0 makes it the first on the Pinned tab, ahead of 2 and 7, so the change of
        // tab selects it. Unpinning it again hides it while its id stays selected.
        m_history->store->togglePin(items.at(0));
        m_model->setTab(HistoryTab::pinned);
        m_history->store->togglePin(items.at(0));
        QVERIFY(!m_model->selectedItem());
        QSignalSpy itemChanges(m_model.get(), &HistoryViewModel::selectedItemChanged);

        m_model->setTab(HistoryTab::history);

        QCOMPARE(m_model->selectedID(), items.at(0).id);
        QVERIFY(m_model->selectedItem());
        // The selected id is the same before and after, so this announcement has to follow the
        // visible item and not a change of the id.
        QCOMPARE(itemChanges.count(), 1);
    }

    void clicksSelectOrPaste_data()
    {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<int>("intervalMs");
        QTest::addColumn<int>("pauseMs");
        QTest::addColumn<QList<int>>("pasted");
        QTest::addColumn<int>("selected");

        QTest::addRow("one click selects") << QList<int> {2} << 10000 << 0 << QList<int> {} << 2;
        QTest::addRow("a double click pastes once")
            << QList<int> {2, 2} << 10000 << 0 << QList<int> {2} << 2;
        // A paste uses up its pair of clicks: the third click starts a new pair, and the fourth
        // completes it and pastes again.
        QTest::addRow("a third click selects only")
            << QList<int> {2, 2, 2} << 10000 << 0 << QList<int> {2} << 2;
        QTest::addRow("a fourth click pastes again")
            << QList<int> {2, 2, 2, 2} << 10000 << 0 << QList<int> {2, 2} << 2;
        // The second click comes in time but on another row, so it is not a double click.
        QTest::addRow("clicks on two rows select the second")
            << QList<int> {1, 3} << 10000 << 0 << QList<int> {} << 3;
        // The pause of 80 ms is well beyond the interval of 20 ms, so the second click counts as a
        // first one.
        QTest::addRow("clicks further apart than the interval never paste")
            << QList<int> {1, 1} << 20 << 80 << QList<int> {} << 1;
    }

    void clicksSelectOrPaste()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(int, intervalMs);
        QFETCH(int, pauseMs);
        QFETCH(QList<int>, pasted);
        QFETCH(int, selected);
        // The model that init() made has a fixed interval of 10 s, so each row makes its own.
        makeModel(timing(5s, std::chrono::milliseconds(intervalMs)));
        const QList<ClipItem> items = plainHistory(5);
        m_history->seed(items);

        for (int click : clicks) {
            m_model->activate(items.at(click));
            QTest::qWait(pauseMs);
        }

        QCOMPARE(m_pasted, idsOf(pick(items, pasted)));
        QCOMPARE(m_model->selectedID(), idAt(items, selected));
    }

    void moveSelectionStaysOnTheList_data()
    {
        QTest::addColumn<QString>("start"); // a position, "none", or "hidden"
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<int>("expected");

        // Adding the largest offset to position 2 would overflow a qint64, and the smallest has no
        // positive counterpart to negate. Both must still end at an edge of the list.
        constexpr qint64 largest = std::numeric_limits<qint64>::max();
        constexpr qint64 smallest = std::numeric_limits<qint64>::min();
        QTest::addRow("down") << QStringLiteral("0") << qint64(1) << 1;
        QTest::addRow("up at the top") << QStringLiteral("0") << qint64(-1) << 0;
        QTest::addRow("down at the bottom") << QStringLiteral("4") << qint64(1) << 4;
        QTest::addRow("page down from the third") << QStringLiteral("2") << qint64(8) << 4;
        QTest::addRow("page up from the second") << QStringLiteral("1") << qint64(-8) << 0;
        QTest::addRow("largest offset from the first") << QStringLiteral("0") << largest << 4;
        QTest::addRow("largest offset from the middle") << QStringLiteral("2") << largest << 4;
        QTest::addRow("smallest offset from the last") << QStringLiteral("4") << smallest << 0;
        QTest::addRow("smallest offset from the middle") << QStringLiteral("2") << smallest << 0;
        // With nothing selected, any move lands on the first item, whatever its direction or size;
        // the same holds for a selection that is not visible.
        QTest::addRow("no selection, up") << QStringLiteral("none") << qint64(-1) << 0;
        QTest::addRow("no selection, page down") << QStringLiteral("none") << qint64(8) << 0;
        QTest::addRow("selected item not visible") << QStringLiteral("hidden") << qint64(1) << 0;
    }

    void moveSelectionStaysOnTheList()
    {
        QFETCH(QString, start);
        QFETCH(qint64, offset);
        QFETCH(int, expected);
        const QList<ClipItem> items = plainHistory(5);
        m_history->seed(items);
        if (start == u"hidden")
            m_model->setSelectedID(TestClips::storedItem(99).id);
        else if (start != u"none")
            m_model->setSelectedID(items.at(start.toInt()).id);

        m_model->moveSelection(offset);

        QCOMPARE(m_model->selectedID(), idAt(items, expected));
    }

    void deleteMovesTheSelectionOnlyFromTheDeletedItem_data()
    {
        // The positions refer to plainHistory(count), where -1 stands for no selection.
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("searchText");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<int>("expected");

        // The next item takes over, here 3 after 2. At the end of the list it is the one before,
        // and when nothing is left the selection becomes empty.
        QTest::addRow("selected middle item") << 5 << QString() << 2 << 2 << 3;
        QTest::addRow("selected last item") << 5 << QString() << 4 << 4 << 3;
        QTest::addRow("selected first item") << 5 << QString() << 0 << 0 << 1;
        QTest::addRow("the only item") << 1 << QString() << 0 << 0 << -1;
        // Item 3 stays selected although it moves up one place, because the selection is kept as
        // an id and not as a position.
        QTest::addRow("an unselected item above the selection") << 5 << QString() << 3 << 1 << 3;
        QTest::addRow("an unselected item with nothing selected")
            << 5 << QString() << -1 << 1 << -1;
        // The search shows only "Copy 1", the last of the five.
        QTest::addRow("a selected item hidden by the search")
            << 5 << QStringLiteral("Copy 1") << 2 << 2 << 4;
        // "Copy 1" finds Copy 12, 11, 10 and, far below them, Copy 1.
        QTest::addRow("a selected match with the next match far below")
            << 12 << QStringLiteral("Copy 1") << 2 << 2 << 11;
        // With twelve items, Copy n is at position 12 - n, so the matches are at 0, 1, 2 and 11.
        // After 11 there is no further match, and the selection goes back to 2, not to the hidden
        // neighbour at 10.
        QTest::addRow("the last match, far below the one before it")
            << 12 << QStringLiteral("Copy 1") << 11 << 11 << 2;
    }

    void deleteMovesTheSelectionOnlyFromTheDeletedItem()
    {
        QFETCH(int, count);
        QFETCH(QString, searchText);
        QFETCH(int, selected);
        QFETCH(int, deleted);
        QFETCH(int, expected);
        const QList<ClipItem> items = plainHistory(count);
        m_history->seed(items);
        m_model->setSearchText(searchText);
        // Has to come after the search text, because a new search selects its first match and
        // would replace this selection.
        m_model->setSelectedID(idAt(items, selected));

        m_model->deleteItem(items.at(deleted));

        // The store has dropped the item as soon as deleteItem returns, so there is no waiting
        // here.
        QVERIFY(!idsOf(m_history->store->items()).contains(items.at(deleted).id));
        QCOMPARE(m_model->selectedID(), idAt(items, expected));
    }

    void pasteSelectedPastesOnlyAVisibleSelection_data()
    {
        QTest::addColumn<QString>("searchText");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QList<int>>("pasted");

        QTest::addRow("visible selection") << QString() << 1 << QList<int> {1};
        QTest::addRow("no selection") << QString() << -1 << QList<int> {};
        // "Copy 3" is at position 0, so the selected item at 1 is hidden. Its id is still set, but
        // an id alone is not enough to paste.
        QTest::addRow("selection hidden by the search")
            << QStringLiteral("Copy 3") << 1 << QList<int> {};
    }

    void pasteSelectedPastesOnlyAVisibleSelection()
    {
        QFETCH(QString, searchText);
        QFETCH(int, selected);
        QFETCH(QList<int>, pasted);
        const QList<ClipItem> items = plainHistory(3);
        m_history->seed(items);
        m_model->setSearchText(searchText);
        // Set after the search, which would otherwise have put the selection on a visible match.
        m_model->setSelectedID(idAt(items, selected));

        m_model->pasteSelected();

        QCOMPARE(m_pasted, idsOf(pick(items, pasted)));
    }

    void previewOpensLatchesAndMovesOverImages_data()
    {
        // The columns hold the state after the steps: the item previewed, whether the preview is
        // latched, and the selection.
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<int>("previewed");
        QTest::addColumn<bool>("latched");
        QTest::addColumn<int>("selected");

        // The history is image, text, image, text.
        QTest::addRow("preview of a text item changes nothing") << Steps(
            [](HistoryViewModel &model, const QList<ClipItem> &items) {
                model.setSelectedID(items.at(0).id);
                model.preview(items.at(1));
            }) << -1 << false << 0;
        QTest::addRow("preview of an image latches and selects it") << Steps(
            [](HistoryViewModel &model, const QList<ClipItem> &items) {
                model.preview(items.at(2));
            }) << 2 << true << 2;
        QTest::addRow("open with a text item selected does nothing") << Steps(
            [](HistoryViewModel &model, const QList<ClipItem> &items) {
                model.setSelectedID(items.at(1).id);
                model.openPreview();
            }) << -1 << false << 1;
        // openPreview shows the selected image without latching it, whereas preview(item) in the
        // row above latches and also moves the selection.
        QTest::addRow("open with an image selected") << Steps(
            [](HistoryViewModel &model, const QList<ClipItem> &items) {
                model.setSelectedID(items.at(2).id);
                model.openPreview();
            }) << 2 << false << 2;
        // Nothing has been selected yet in this row, which also shows that seeding the store does
        // not select an item by itself.
        QTest::addRow("latch without a preview")
            << Steps([](HistoryViewModel &model, const QList<ClipItem> &) { model.latchPreview(); })
            << -1 << false << -1;
        QTest::addRow("latch an open preview") << Steps(
            [](HistoryViewModel &model, const QList<ClipItem> &items) {
                model.setSelectedID(items.at(0).id);
                model.openPreview();
                model.latchPreview();
            }) << 0 << true << 0;
        // From the image at 0 the preview passes over the text at 1 to the image at 2, and the
        // selection goes with it.
        QTest::addRow("moving forward skips text") << Steps(
            [](HistoryViewModel &model, const QList<ClipItem> &items) {
                model.setSelectedID(items.at(0).id);
                model.openPreview();
                model.movePreview(1);
            }) << 2 << false << 2;
        QTest::addRow("moving back from the first image stays") << Steps(
            [](HistoryViewModel &model, const QList<ClipItem> &items) {
                model.setSelectedID(items.at(0).id);
                model.openPreview();
                model.movePreview(-1);
            }) << 0 << false << 0;
        // An offset of zero counts as a step forward here: the preview moves from 0 to 2 and stays
        // latched.
        QTest::addRow("moving by zero goes forward and keeps the latch") << Steps(
            [](HistoryViewModel &model, const QList<ClipItem> &items) {
                model.preview(items.at(0));
                model.movePreview(0);
            }) << 2 << true << 2;
        QTest::addRow("moving past the last image stays") << Steps(
            [](HistoryViewModel &model, const QList<ClipItem> &items) {
                model.preview(items.at(2));
                model.movePreview(std::numeric_limits<qint64>::max());
            }) << 2 << true << 2;
        // The preview of item 2 was latched; opening one for item 0 starts over without the latch
        // instead of inheriting it.
        QTest::addRow("opening over a latched preview replaces and unlatches it") << Steps(
            [](HistoryViewModel &model, const QList<ClipItem> &items) {
                model.preview(items.at(2));
                model.setSelectedID(items.at(0).id);
                model.openPreview();
            }) << 0 << false << 0;
    }

    void previewOpensLatchesAndMovesOverImages()
    {
        QFETCH(Steps, steps);
        QFETCH(int, previewed);
        QFETCH(bool, latched);
        QFETCH(int, selected);
        const QList<ClipItem> items
            = inListOrder({imageItem(0), storedItem(0, ClipKind::text, "one"), imageItem(0),
                storedItem(0, ClipKind::text, "two")});
        m_history->seed(items);

        steps(*m_model, items);

        const std::optional<ClipItem> expected
            = previewed < 0 ? std::nullopt : std::optional(items.at(previewed));
        // Compares whole items, so the preview must hold the item as it was seeded and not merely
        // one with the same id.
        QCOMPARE(m_model->previewItem(), expected);
        QCOMPARE(m_model->isPreviewing(), previewed >= 0);
        QCOMPARE(m_model->previewIsLatched(), latched);
        QCOMPARE(m_model->selectedID(), idAt(items, selected));
    }

    void noticeClearsAFullDurationAfterTheLatest()
    {
        // If the second notice did not restart the time, the first one's timer would end it at
        // 1500 ms. Shown at about 450 ms, it should last until about 1950 ms, and the check at
        // 1600 ms falls between the two.
        constexpr auto duration = 1500ms;
        makeModel(timing(duration, 10s));
        const HistoryNotice first {QStringLiteral("Files are gone"), std::nullopt};
        const HistoryNotice second {QStringLiteral("Nothing to paste"), QStringLiteral("detail")};
        QElapsedTimer clock;
        clock.start();

        m_model->showNotice(first.message, first.detail);
        QTest::qWait(450);
        m_model->showNotice(second.message, second.detail);
        const qint64 secondShownAt = clock.elapsed();
        // The wait is worked out from the clock, so time lost in the earlier steps does not push
        // the check beyond 1600 ms.
        QTest::qWait(int(duration.count() + 100 - clock.elapsed()));
        QCOMPARE(m_model->notice(), second);
        QTRY_COMPARE_WITH_TIMEOUT(m_model->notice(), std::nullopt, 5000);

        QVERIFY(clock.elapsed() - secondShownAt >= duration.count());
        // The second notice replaces the first directly, with no cleared state reported between
        // them.
        const QList<std::optional<HistoryNotice>> expected {first, second, std::nullopt};
        QCOMPARE(m_noticeChanges, expected);
    }

    void theSameNoticeTwiceIsReportedOnce()
    {
        m_model->showNotice(QStringLiteral("Files are gone"), std::nullopt);
        m_model->showNotice(QStringLiteral("Files are gone"), std::nullopt);

        // The second call changes nothing the callback could report, as message and detail are the
        // same.
        QCOMPARE(m_noticeChanges.size(), 1);
    }

    void resetCancelsTheNoticeClearing()
    {
        // The time is short so that a clearing left pending would fire well within the 500 ms
        // waited below.
        makeModel(timing(200ms, 10s));
        const HistoryNotice kept {QStringLiteral("Set directly"), std::nullopt};
        m_model->showNotice(QStringLiteral("Files are gone"), std::nullopt);

        m_model->reset();
        QCOMPARE(m_model->notice(), std::nullopt);
        // One report for the notice shown and one for the reset that removed it.
        QCOMPARE(m_noticeChanges.size(), 2);
        QCOMPARE(m_noticeChanges.last(), std::nullopt);

        // A clearing still pending would take this notice, which no timer of its own clears.
        m_model->setNotice(kept);
        QTest::qWait(500);
        QCOMPARE(m_model->notice(), kept);
    }

    // What counts is whether the store holds anything, not whether the present tab shows it.
    void requestClearOpensTheConfirmationOverAnyView_data()
    {
        QTest::addColumn<QList<ClipItem>>("items");
        QTest::addColumn<Steps>("before");
        QTest::addColumn<bool>("confirming");

        const Steps nothing = [](HistoryViewModel &, const QList<ClipItem> &) {};
        QTest::addRow("empty store") << QList<ClipItem> {} << nothing << false;
        QTest::addRow("empty store on the Pinned tab")
            << QList<ClipItem> {}
            << Steps([](HistoryViewModel &model, auto &) { model.setTab(HistoryTab::pinned); })
            << false;
        // The Pinned tab is empty, but the store has two items that could be cleared, so the
        // question is still asked.
        QTest::addRow("Pinned tab without pinned items")
            << plainHistory(2)
            << Steps([](HistoryViewModel &model, auto &) { model.setTab(HistoryTab::pinned); })
            << true;
        QTest::addRow("a latched preview closes") << inListOrder(
            {imageItem(0)}) << Steps([](HistoryViewModel &model, const QList<ClipItem> &items) {
            model.preview(items.at(0));
        }) << true;
    }

    void requestClearOpensTheConfirmationOverAnyView()
    {
        QFETCH(QList<ClipItem>, items);
        QFETCH(Steps, before);
        QFETCH(bool, confirming);
        m_history->seed(items);
        before(*m_model, items);
        // Noted before the request, because opening the confirmation closes the preview.
        const bool wasPreviewing = m_model->isPreviewing();

        m_model->requestClear();

        QCOMPARE(m_model->isConfirmingClear(), confirming);
        // A preview survives only if no confirmation opens. The next line can expect the same
        // value for the latch because the one row with a preview opens it through preview(), which
        // latches it.
        QCOMPARE(m_model->isPreviewing(), wasPreviewing && !confirming);
        QCOMPARE(m_model->previewIsLatched(), wasPreviewing && !confirming);
    }

    void confirmClearEmptiesThumbnailsAndReselects_data()
    {
        QTest::addColumn<bool>("includingPinned");
        // Positions of the items still in the store afterwards; "b" at 1 is the pinned one.
        QTest::addColumn<QList<int>>("remaining");

        QTest::addRow("keeping pinned items") << false << QList<int> {1};
        QTest::addRow("including pinned items") << true << QList<int> {};
    }

    void confirmClearEmptiesThumbnailsAndReselects()
    {
        QFETCH(bool, includingPinned);
        QFETCH(QList<int>, remaining);
        const QList<ClipItem> items = inListOrder({storedItem(0, ClipKind::text, "a"),
            storedItem(0, ClipKind::text, "b", true), storedItem(0, ClipKind::text, "c")});
        m_history->seed(items);
        // Loading a real picture puts something into the thumbnail store first. Without it, the
        // count of 0 at the end would prove nothing.
        QVERIFY(
            !m_history->thumbnails->image(writeImageFile(QStringLiteral("cached.png"))).isNull());
        // Selects "c", which is cleared in both rows, so the selection has to move.
        m_model->setSelectedID(items.at(2).id);
        m_model->requestClear();

        m_model->confirmClear(includingPinned);
        QVERIFY(!m_model->isConfirmingClear());

        const QList<ClipItem> expected = pick(items, remaining);
        // The store may finish the clearing later, so both the items and the selection are polled
        // instead of read once.
        QTRY_COMPARE(idsOf(m_history->store->items()), idsOf(expected));
        QTRY_COMPARE(m_model->selectedID(), expected.isEmpty() ? QString() : expected.first().id);
        QCOMPARE(m_history->thumbnails->count(), 0);
    }

    void resetShowsTheWholeHistoryAgain()
    {
        const QList<ClipItem> items = mixedHistory();
        m_history->seed(items);
        // From here on, each thing that a reset might touch is moved away from its starting value,
        // so that a check below cannot pass by chance.
        m_model->setTab(HistoryTab::pinned);
        m_model->setKind(KindFilter::only(CopyKind::image));
        m_model->setSearchText(QStringLiteral("Image"));
        m_model->setIsKindMenuOpen(true);
        m_model->setKindMenuHighlight(KindFilter::only(CopyKind::link));
        m_model->preview(items.at(2));
        m_model->setIsConfirmingClear(true);
        m_model->setWillAutoPaste(true);
        QSignalSpy opened(m_model.get(), &HistoryViewModel::openCountChanged);

        m_model->reset();

        QCOMPARE(m_model->searchText(), QString());
        QCOMPARE(m_model->tab(), HistoryTab::history);
        QCOMPARE(m_model->kind(), KindFilter::any());
        QVERIFY(!m_model->isKindMenuOpen());
        // The highlight of the kind menu and the auto-paste flag survive a reset; the other values
        // checked here go back to how the model starts.
        QCOMPARE(m_model->kindMenuHighlight(), KindFilter::only(CopyKind::link));
        QVERIFY(!m_model->isConfirmingClear());
        QVERIFY(!m_model->isPreviewing());
        QVERIFY(!m_model->previewIsLatched());
        QVERIFY(m_model->willAutoPaste());
        QCOMPARE(idsOf(m_model->visibleItems()), idsOf(items));
        // A reset selects the first item, whereas a newly made model has no selection at all.
        QCOMPARE(m_model->selectedID(), items.first().id);
        QCOMPARE(m_model->openCount(), 1);

        // A reset with nothing left to undo still counts as another opening and is announced.
        m_model->reset();
        QCOMPARE(m_model->openCount(), 2);
        QCOMPARE(opened.count(), 2);
    }

    void resetForgetsWhatItKeptForDeletedItems()
    {
        const ClipItem files = TestClips::fileItem(
            TestClips::storedItem(3).id, {m_history->dir.filePath(QStringLiteral("gone.txt"))});
        QList<ClipItem> items = plainHistory(2);
        items.prepend(files);
        // Renumbers the three items so that the file comes first in the store's order too. Its
        // path stays, and no file is created there.
        items = inListOrder(items);
        m_history->seed(items);
        // A kind filter makes the memo sort the items into kinds, which gives the reset something
        // to forget.
        m_model->setKind(KindFilter::only(CopyKind::text));
        // The last check looks for this id among those the file check has acted on, so something
        // is recorded for it first.
        m_history->fileCheck->record(items.at(0), {});
        QVERIFY(m_model->listMemo().kinds().contains(items.at(0).id));

        m_model->deleteItem(items.at(0));
        m_model->reset();

        QVERIFY(!m_model->listMemo().kinds().contains(items.at(0).id));
        // The memo is pruned and not emptied: the two remaining items keep the kinds worked out
        // for them.
        QCOMPARE(m_model->listMemo().kinds().size(), 2);
        QVERIFY(!m_history->fileCheck->acted().contains(items.at(0).id));
    }

    void refreshRecordingReadsTheDefaults_data()
    {
        // An empty optional leaves the stored limit untouched, so the registered value of 500
        // applies.
        QTest::addColumn<std::optional<qint64>>("storedCap");
        QTest::addColumn<bool>("recording");
        QTest::addColumn<qint64>("cap");

        QTest::addRow("registered values") << std::optional<qint64>() << true << qint64(500);
        QTest::addRow("paused") << std::optional<qint64>() << false << qint64(500);
        QTest::addRow("a limit of 250") << std::optional<qint64>(250) << true << qint64(250);
        // Zero and negative limits are not taken literally; they fall back to 500 instead of
        // emptying the history or lifting the limit.
        QTest::addRow("a limit of 0 counts as 500")
            << std::optional<qint64>(0) << true << qint64(500);
        QTest::addRow("a negative limit counts as 500")
            << std::optional<qint64>(-5) << true << qint64(500);
    }

    void refreshRecordingReadsTheDefaults()
    {
        QFETCH(std::optional<qint64>, storedCap);
        QFETCH(bool, recording);
        QFETCH(qint64, cap);
        if (storedCap)
            m_history->defaults.setInteger(Preferences::historyCap, *storedCap);
        // The model already exists at this point and goes on with its earlier values until
        // refreshRecording() reads the defaults again.
        m_history->defaults.setBool(Preferences::recordingEnabled, recording);
        QSignalSpy capChanges(m_model.get(), &HistoryViewModel::historyCapChanged);
        QSignalSpy recordingChanges(m_model.get(), &HistoryViewModel::isRecordingChanged);

        m_model->refreshRecording();

        QCOMPARE(m_model->isRecording(), recording);
        QCOMPARE(m_model->historyCap(), cap);
        // A signal comes only with a real change. The model starts at 500 and recording, so a
        // stored limit of 0, which counts as 500, is not announced, while 250 is announced once.
        QCOMPARE(capChanges.count(), cap == 500 ? 0 : 1);
        QCOMPARE(recordingChanges.count(), recording ? 0 : 1);
    }
};

// The application object made here provides the event loop that the waits, timers and background
// work above depend on.
QTEST_MAIN(TestHistoryViewModel)
#include "tst_historyviewmodel.moc"
