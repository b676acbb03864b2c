/*
 * Drives the tray panel's model without a window and checks what a view would get from it. For
 * each test init() builds a new store, file check and model; the tests then change the store and
 * expect the model to follow by itself, apart from the ages, which are refreshed on request.
 * Targets travel as string keys, such as "settings" or "recent:" plus an item's id, and hover(),
 * perform() and highlightedKey() share them. What the model asks of the outside is collected as
 * text in m_calls. Time comes from m_now, which stands still unless a test moves it.
 */
#include "MenuBar/MenuBarPanelModel.h"
#include "TestSupport/AwaitTask.h"
#include "TestSupport/ClipItems.h"
#include "TestSupport/HistoryFixture.h"
#include "TestSupport/MenuBarCalls.h"
#include "TestSupport/RawClips.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using Action = MenuBarPanelModel::Action;
using Target = MenuBarPanelModel::Target;
using TestClips::storedItem;

// The tray panel's model over a real store in a temporary database: its summary, its targets,
// the highlight, what performing a target asks for, and the recent list as QML sees it.
class tst_MenuBarPanelModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests, while init() and cleanup() run around every test and every data
    // row, so no row sees the copies or the highlight of the one before.
    void initTestCase();
    void init();
    void cleanup();
    void summarisesTheHistory_data();
    void summarisesTheHistory();
    void listsTheLiveTargets_data();
    void listsTheLiveTargets();
    void movesTheHighlight_data();
    void movesTheHighlight();
    void leavingATargetKeepsTheNextOnesHighlight();
    void performsTargets_data();
    void performsTargets();
    void performingRecordingFlipsItOnce();
    void thumbnailURLs_data();
    void thumbnailURLs();
    void newCopyInsertsAtTheTopAndDropsTheSixthRow();
    void clearEmptiesTheRecentList();
    void pinChangeUpdatesOneRow();
    void highlightAnnouncesOnlyTheRowsItLeavesAndEnters();
    void agesAreWorkedOutAgainAtEachShowing();
    void rowTurnsMissingWhenTheFileCheckFindsTheFilesGone();

private:
    // Seeds n text items, newest first; the pinned ones are the first `pinned`.
    QList<ClipItem> seed(int n, int pinned = 0);
    QStringList targetKeys() const;
    QStringList recentIDs() const;

    // The model holds on to the store and the file check, so both are built before it and released
    // after it.
    std::unique_ptr<HistoryFixture> m_history;
    std::unique_ptr<FileCheck> m_fileCheck;
    // The model reads this through a callback, so assigning to it moves the model's clock at once.
    QDateTime m_now;
    std::unique_ptr<MenuBarPanelModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    QStringList m_calls;
};

namespace {

// A change to make between seeding and the step under test.
using Change = std::function<void(HistoryStore &, MenuBarPanelModel &, const QList<ClipItem> &)>;

// Builds the key from the item's fixed id without asking the store, so the data functions can name
// rows before anything is seeded.
QString recentKey(int n)
{
    return Target::recent(storedItem(n).id).key();
}

const QStringList kTiles {QStringLiteral("openHistory"), QStringLiteral("recording")};
// In the order the panel shows them. listsTheLiveTargets_data() picks from this by position,
// leaving out index 2, the update check.
const QStringList kMenuRows {QStringLiteral("clearHistory"), QStringLiteral("settings"),
    QStringLiteral("checkForUpdates"), QStringLiteral("quit")};

} // namespace

Q_DECLARE_METATYPE(Change)

void tst_MenuBarPanelModel::initTestCase()
{
    // The summary groups thousands as "1,234", which would vary with the locale of the machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void tst_MenuBarPanelModel::init()
{
    m_history = std::make_unique<HistoryFixture>();
    m_fileCheck = std::make_unique<FileCheck>();
    // One hour after the base time of the test items, which puts their ages right at the step from
    // minutes to hours.
    m_now = TestClips::start.addSecs(3600);
    m_model = std::make_unique<MenuBarPanelModel>(
        *m_history->store, *m_fileCheck, [this] { return m_now; });
    // Attached while the list is still empty, so it follows every later insert, removal and move
    // and fails the test when the row signals do not match the rows.
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_model->recentModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // One test object serves the whole run, so the calls of the previous test would otherwise
    // still be here.
    m_calls.clear();
    m_model->installCallbacks(recordingMenuBarCalls(m_calls));
}

void tst_MenuBarPanelModel::cleanup()
{
    // The reverse of init(): the tester watches the model, and the model uses the file check and
    // the store.
    m_tester.reset();
    m_model.reset();
    m_fileCheck.reset();
    m_history.reset();
}

QList<ClipItem> tst_MenuBarPanelModel::seed(int n, int pinned)
{
    QList<ClipItem> items;
    // Counts down so that the newest comes first. With n = 3 and pinned = 1, item 3 gives 0 < 1
    // and is pinned, while item 2 gives 1 < 1 and is not.
    for (int number = n; number >= 1; --number)
        items << storedItem(number, n - number < pinned);
    m_history->seed(items);
    return items;
}

QStringList tst_MenuBarPanelModel::targetKeys() const
{
    QStringList keys;
    for (const Target &target : m_model->targets())
        keys << target.key();
    return keys;
}

QStringList tst_MenuBarPanelModel::recentIDs() const
{
    QStringList ids;
    const MenuBarRecentModel &recent = *m_model->recentModel();
    for (int row = 0; row < recent.rowCount(); ++row)
        ids << recent.index(row).data(MenuBarRecentModel::ItemIDRole).toString();
    return ids;
}

void tst_MenuBarPanelModel::summarisesTheHistory_data()
{
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("pinned");
    QTest::addColumn<QString>("summary");

    // Covers the wording's three turns: a text of its own for no copies, the singular for one, and
    // the pinned part left out when nothing is pinned.
    QTest::addRow("empty") << 0 << 0 << "No copies yet";
    QTest::addRow("one pinned") << 1 << 1 << "1 copy · 1 pinned";
    QTest::addRow("three unpinned") << 3 << 0 << "3 copies";
    QTest::addRow("grouped thousands") << 1234 << 2 << "1,234 copies · 2 pinned";
}

void tst_MenuBarPanelModel::summarisesTheHistory()
{
    QFETCH(int, copies);
    QFETCH(int, pinned);
    QFETCH(QString, summary);
    QSignalSpy changed(m_model.get(), &MenuBarPanelModel::historySummaryChanged);

    seed(copies, pinned);

    QCOMPARE(m_model->historySummary(), summary);
    // An empty seed leaves the text as it was, so nothing is announced. 1,234 copies seeded
    // together count as one change, not one per copy.
    QCOMPARE(changed.count(), copies == 0 ? 0 : 1);
}

void tst_MenuBarPanelModel::listsTheLiveTargets_data()
{
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("canCheckForUpdates");
    QTest::addColumn<QStringList>("keys");

    // The update row leaves the target list altogether when checking is not possible; it is not
    // kept as a dead entry.
    const QStringList withoutUpdates {kMenuRows.at(0), kMenuRows.at(1), kMenuRows.at(3)};
    QStringList fiveRecent;
    // Of seven copies the five newest are listed, 7 down to 3; copies 2 and 1 do not become
    // targets.
    for (int n = 7; n >= 3; --n)
        fiveRecent << recentKey(n);

    QTest::addRow("empty") << 0 << true << kTiles + kMenuRows;
    QTest::addRow("empty, no update check") << 0 << false << kTiles + withoutUpdates;
    QTest::addRow("seven copies") << 7 << true << kTiles + fiveRecent + kMenuRows;
    QTest::addRow("seven copies, no update check")
        << 7 << false << kTiles + fiveRecent + withoutUpdates;
}

void tst_MenuBarPanelModel::listsTheLiveTargets()
{
    QFETCH(int, copies);
    QFETCH(bool, canCheckForUpdates);
    QFETCH(QStringList, keys);

    seed(copies);
    m_model->setCanCheckForUpdates(canCheckForUpdates);

    QCOMPARE(targetKeys(), keys);
    QCOMPARE(m_model->recentModel()->rowCount(), std::min(copies, 5));
}

void tst_MenuBarPanelModel::movesTheHighlight_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("highlighted");

    const Change none = [](HistoryStore &, MenuBarPanelModel &, const QList<ClipItem> &) {};
    // Six copies are seeded, so the recent rows are 6, 5, 4, 3 and 2, between the recording tile
    // and clearHistory. An empty start stands for no highlight.
    QTest::addRow("down from nothing") << QString() << none << 1 << "openHistory";
    QTest::addRow("up from nothing") << QString() << none << -1 << "quit";
    QTest::addRow("down wraps from quit") << "quit" << none << 1 << "openHistory";
    QTest::addRow("up wraps from open history") << "openHistory" << none << -1 << "quit";
    QTest::addRow("down into the recent rows") << "recording" << none << 1 << recentKey(6);
    QTest::addRow("up from the menu into the recent rows")
        << "clearHistory" << none << -1 << recentKey(2);
    // A highlight whose target is gone counts as no highlight, so Down starts over at the top
    // instead of going on to quit, the next row below.
    QTest::addRow("update row vanished")
        << "checkForUpdates"
        << Change([](HistoryStore &, MenuBarPanelModel &model, const QList<ClipItem> &) {
               model.setCanCheckForUpdates(false);
           })
        << 1 << "openHistory";
    QTest::addRow("down skips the disabled update row")
        << "settings"
        << Change([](HistoryStore &, MenuBarPanelModel &model, const QList<ClipItem> &) {
               model.setCanCheckForUpdates(false);
           })
        << 1 << "quit";
    // Using the sixth copy moves it to the top and pushes the fifth one out of the list.
    QTest::addRow("recent row pushed to sixth") << recentKey(
        2) << Change([](HistoryStore &store, MenuBarPanelModel &, const QList<ClipItem> &items) {
        // items.at(5) is copy 1. Using it makes the list 1, 6, 5, 4, 3, so the highlighted copy 2
        // is no longer a target and Up starts from the end, at quit.
        store.markUsed(items.at(5));
    }) << -1 << "quit";
}

void tst_MenuBarPanelModel::movesTheHighlight()
{
    QFETCH(QString, start);
    QFETCH(Change, change);
    QFETCH(int, step);
    QFETCH(QString, highlighted);
    const QList<ClipItem> items = seed(6);
    m_model->setHighlighted(Target::fromKey(start));
    // The change comes after the highlight is set, so the target can disappear from under it.
    change(*m_history->store, *m_model, items);

    m_model->moveHighlight(step);

    QCOMPARE(m_model->highlightedKey(), highlighted);
}

void tst_MenuBarPanelModel::leavingATargetKeepsTheNextOnesHighlight()
{
    seed(2);
    QSignalSpy changed(m_model.get(), &MenuBarPanelModel::highlightedChanged);

    m_model->hover(QStringLiteral("settings"), true);
    m_model->hover(recentKey(1), true);
    // Moving between rows can report the new row's entry before the old row's exit. A late exit
    // must not clear a highlight that has already moved on, so it counts just for the row still
    // highlighted.
    m_model->hover(QStringLiteral("settings"), false);
    QCOMPARE(m_model->highlightedKey(), recentKey(1));

    m_model->hover(recentKey(1), false);
    QCOMPARE(m_model->highlightedKey(), QString());
    // Settings, copy 1, then nothing. The late exit from settings announces nothing.
    QCOMPARE(changed.count(), 3);
}

void tst_MenuBarPanelModel::performsTargets_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("canCheckForUpdates");
    QTest::addColumn<QStringList>("calls");

    QTest::addRow("open history") << "openHistory" << true << QStringList {"openHistory"};
    QTest::addRow("clear history") << "clearHistory" << true << QStringList {"clearHistory"};
    QTest::addRow("settings") << "settings" << true << QStringList {"settings"};
    QTest::addRow("quit") << "quit" << true << QStringList {"quit"};
    QTest::addRow("update check") << "checkForUpdates" << true << QStringList {"checkForUpdates"};
    // With checking turned off the key no longer names a live target, so performing it asks for
    // nothing.
    QTest::addRow("update check while one runs") << "checkForUpdates" << false << QStringList {};
    QTest::addRow("recent row") << recentKey(3) << true << QStringList {"copy:" + storedItem(3).id};
    // Six copies are seeded and five listed, so copy 1 is still in the store but has no row, and a
    // stale key for it is ignored.
    QTest::addRow("recent row pushed out") << recentKey(1) << true << QStringList {};
    // The prefix without an id names no copy.
    QTest::addRow("unknown key") << "recent:" << true << QStringList {};
}

void tst_MenuBarPanelModel::performsTargets()
{
    QFETCH(QString, key);
    QFETCH(bool, canCheckForUpdates);
    QFETCH(QStringList, calls);
    seed(6);
    m_model->setCanCheckForUpdates(canCheckForUpdates);
    // Parked on a target that most rows do not perform: perform() has to act on the key it is
    // given, not on the highlight, and leave the highlight where it is.
    m_model->setHighlighted(Target {Target::Kind::quit, {}});

    m_model->perform(key);

    QCOMPARE(m_calls, calls);
    QCOMPARE(m_model->highlightedKey(), QStringLiteral("quit"));
    QVERIFY(m_model->isRecording());
}

void tst_MenuBarPanelModel::performingRecordingFlipsItOnce()
{
    QSignalSpy changed(m_model.get(), &MenuBarPanelModel::isRecordingChanged);

    m_model->perform(QStringLiteral("recording"));
    QVERIFY(!m_model->isRecording());
    // The callback receives the new state, not the old one.
    QCOMPARE(m_calls, QStringList {"recording:false"});
    QCOMPARE(changed.count(), 1);

    m_model->perform(QStringLiteral("recording"));
    QVERIFY(m_model->isRecording());
    // The extra parentheses keep the comma inside the braces from being read as another macro
    // argument.
    QCOMPARE(m_calls, (QStringList {"recording:false", "recording:true"}));
}

void tst_MenuBarPanelModel::thumbnailURLs_data()
{
    QTest::addColumn<ClipItem>("item");
    QTest::addColumn<QString>("file"); // empty for no URL

    const ClipItem image = TestClips::imageItem(1);
    ClipItem withThumbnail = image;
    withThumbnail.thumbPath = image.id + "-thumb.png";
    // Its image name is still a good one, yet no URL is expected: a thumbnail name that leads out
    // of the folder is refused and does not fall back to the full image.
    ClipItem escaping = image;
    escaping.thumbPath = QStringLiteral("../secret.png");
    ClipItem escapingImage = image;
    escapingImage.imagePath = QStringLiteral("../../.ssh/id_ed25519");

    QTest::addRow("image with a thumbnail") << withThumbnail << *withThumbnail.thumbPath;
    // Without a thumbnail the full image stands in.
    QTest::addRow("image without a thumbnail") << image << *image.imagePath;
    QTest::addRow("text") << storedItem(2) << QString();
    QTest::addRow("thumbnail name leaving the folder") << escaping << QString();
    QTest::addRow("image name leaving the folder") << escapingImage << QString();
}

void tst_MenuBarPanelModel::thumbnailURLs()
{
    QFETCH(ClipItem, item);
    QFETCH(QString, file);

    const std::optional<QUrl> url = m_model->thumbnailURL(item);

    if (file.isEmpty()) {
        QVERIFY(!url);
        // The row ends here, since there is no URL to dereference below.
        return;
    }
    QVERIFY(url);
    QCOMPARE(*url, QUrl::fromLocalFile(QDir(m_history->store->imagesDirectory()).filePath(file)));
}

void tst_MenuBarPanelModel::newCopyInsertsAtTheTopAndDropsTheSixthRow()
{
    const QList<ClipItem> items = seed(5);
    QSignalSpy inserted(m_model->recentModel(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(m_model->recentModel(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(m_model->recentModel(), &QAbstractItemModel::modelReset);

    // Recording finishes later, which is why the item count is polled before the rows are read.
    m_history->store->record(clipOf(RawClip::Text {QStringLiteral("fresh copy"), std::nullopt}));

    QTRY_COMPARE(m_history->store->items().size(), 6);
    const QStringList ids = recentIDs();
    QCOMPARE(ids.size(), 5);
    QCOMPARE(ids.first(), m_history->store->items().first().id);
    // The four newest of the old copies keep their order below the new one; the fifth has dropped
    // out.
    QCOMPARE(ids.mid(1), TestClips::idsOf(items).first(4));
    QCOMPARE(inserted.count(), 1);
    // Argument 1 of these signals is the first row affected, after the parent index.
    QCOMPARE(inserted.first().at(1).toInt(), 0);
    QCOMPARE(removed.count(), 1);
    // Row 4 shows that the old last row leaves before the new one comes in; the other way round it
    // would be row 5, and the list would briefly hold six.
    QCOMPARE(removed.first().at(1).toInt(), 4);
    // A reset would make a view rebuild all its rows for one new copy.
    QCOMPARE(reset.count(), 0);
    // The summary counts the whole history, not just the five listed.
    QCOMPARE(m_model->historySummary(), QStringLiteral("6 copies"));
}

void tst_MenuBarPanelModel::clearEmptiesTheRecentList()
{
    seed(3, 1);

    // One of the three copies is pinned, and it has to go as well for the list and the summary to
    // end up empty.
    QVERIFY(TestAsync::await(m_history->store->clear(true)).ok());

    QCOMPARE(m_model->recentModel()->rowCount(), 0);
    QCOMPARE(m_model->historySummary(), QStringLiteral("No copies yet"));
    QCOMPARE(targetKeys(), kTiles + kMenuRows);
}

void tst_MenuBarPanelModel::pinChangeUpdatesOneRow()
{
    const QList<ClipItem> items = seed(3);
    QSignalSpy changed(m_model->recentModel(), &QAbstractItemModel::dataChanged);
    QSignalSpy moved(m_model->recentModel(), &QAbstractItemModel::rowsMoved);

    m_history->store->togglePin(items.at(1));

    QCOMPARE(changed.count(), 1);
    // Arguments 0 and 1 are the first and last index of the changed range; both being row 1 means
    // the neighbours are left alone.
    QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
    QCOMPARE(changed.first().at(1).toModelIndex().row(), 1);
    QVERIFY(m_model->recentModel()
                ->index(1)
                .data(MenuBarRecentModel::ItemRole)
                .value<ClipItem>()
                .isPinned);
    // Pinning does not reorder the recent list, so the row keeps its place.
    QCOMPARE(moved.count(), 0);
    QCOMPARE(recentIDs(), TestClips::idsOf(items));
}

void tst_MenuBarPanelModel::highlightAnnouncesOnlyTheRowsItLeavesAndEnters()
{
    seed(3);
    const MenuBarRecentModel &recent = *m_model->recentModel();
    QSignalSpy changed(&recent, &QAbstractItemModel::dataChanged);

    m_model->hover(recentKey(3), true);
    m_model->hover(recentKey(1), true);
    m_model->hover(QStringLiteral("quit"), true);

    QList<int> rows;
    for (const QList<QVariant> &signal : changed) {
        // Naming the one role that changed spares the view from reading the others again.
        QCOMPARE(
            signal.at(2).value<QList<int>>(), QList<int> {MenuBarRecentModel::IsHighlightedRole});
        rows << signal.at(0).toModelIndex().row();
    }
    // Entering copy 3 announces row 0; moving to copy 1 announces rows 0 and 2; moving to quit,
    // which has no row in this list, announces row 2 alone.
    QCOMPARE(rows, (QList<int> {0, 0, 2, 2}));
    QVERIFY(!recent.index(2).data(MenuBarRecentModel::IsHighlightedRole).toBool());
}

void tst_MenuBarPanelModel::agesAreWorkedOutAgainAtEachShowing()
{
    ClipItem older = storedItem(1);
    // Used 30 seconds after the base time and seen at 3600, so its age is 3570 seconds, which
    // rounds down to 59 minutes. 30 seconds later it is exactly an hour.
    older.lastUsedAt = TestClips::start.addSecs(30);
    m_history->seed({storedItem(2), older});
    const MenuBarRecentModel &recent = *m_model->recentModel();
    const auto ages = [&recent] {
        return QStringList {recent.index(0).data(MenuBarRecentModel::AgeRole).toString(),
            recent.index(1).data(MenuBarRecentModel::AgeRole).toString()};
    };
    QCOMPARE(ages(), (QStringList {"58m", "59m"}));
    QSignalSpy changed(&recent, &QAbstractItemModel::dataChanged);

    m_now = m_now.addSecs(30);
    // The ages are kept from the last time they were worked out, so moving the clock alone changes
    // nothing.
    QCOMPARE(ages(), (QStringList {"58m", "59m"})); // nothing ticks while the panel shows
    m_model->refreshAges();
    QCOMPARE(ages(), (QStringList {"58m", "1h"}));
    // The other row still reads 58m after the refresh and is not announced.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
}

void tst_MenuBarPanelModel::rowTurnsMissingWhenTheFileCheckFindsTheFilesGone()
{
    // Nothing creates this file, so the check is bound to find it missing.
    const QString gone = m_history->dir.filePath(QStringLiteral("gone.pdf"));
    m_history->seed({TestClips::fileItem(1, {gone})});
    // A plain index may be kept across the wait because the row is neither moved nor removed, just
    // updated in place.
    const QModelIndex row = m_model->recentModel()->index(0);
    // The row first shows the file as present and turns to missing when the check reports back, so
    // the list does not wait for the disk.
    QCOMPARE(row.data(MenuBarRecentModel::GlyphRole).toString(), QStringLiteral("file"));

    QTRY_COMPARE(row.data(MenuBarRecentModel::GlyphRole).toString(), QStringLiteral("fileMissing"));
    QVERIFY(row.data(MenuBarRecentModel::IsMissingRole).toBool());
}

QTEST_MAIN(tst_MenuBarPanelModel)
#include "tst_menubarpanelmodel.moc"
