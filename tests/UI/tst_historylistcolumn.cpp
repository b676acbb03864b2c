/*
 * Checks the history list column by building a fresh ListColumnHost in each test, so no store,
 * preference or model state carries over from one to the next. The usual order is to seed the
 * store, set the model up, show the view, act by mouse or through the model, and then read the
 * result from Qt Quick items looked up by object name. Two tests about the file check never show
 * the view and read the entry model's roles instead. Changes that arrive by animation or
 * background work are awaited with the QTRY macros, while plain QCOMPARE and QVERIFY mark what
 * must already hold at that moment.
 */
#include "Platform/Keyboard/KeyCodes.h"
#include "Support/AppCommand.h"
#include "Support/Preferences.h"
#include "Support/Recording.h"
#include "TestSupport/ClipItems.h"
#include "TestSupport/ListColumnHost.h"
#include "UI/HistoryTab.h"
#include "UI/Umbra/UmbraPalette.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

// The history list column drawn offscreen over a real store: what shows in each state and what
// clicks do. Keys belong to the panel, so the kind menu's keys go straight to the model.
class tst_HistoryListColumn : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void emptyStoreDimsThePill();
    // Qt Test pairs slots by name: the one ending in _data fills a table, and the slot without the
    // suffix runs once for each row of it. Renaming one of a pair without the other leaves QFETCH
    // with no data to fetch.
    void clicksOutsideOpenKindMenuOnlyCloseIt_data();
    void clicksOutsideOpenKindMenuOnlyCloseIt();
    void kindMenuChoosesWhatIsLit();
    void kindMenuCountsWithGrouping();
    void openKindMenuHidesTheButtonsToolTip();
    void tabsShareTheirBaselineOnEitherTab_data();
    void tabsShareTheirBaselineOnEitherTab();
    void settingsButtonDismissesThenOpensSettings();
    void pausedCardFollowsRecording();
    void separatorsHideAroundSelection();
    void firstDisplayLeavesListAtTop();
    void firstDisplayShowsTheGroupHeaderWhole_data();
    void firstDisplayShowsTheGroupHeaderWhole();
    void deletingAtTheEndLeavesNoGapBelow_data();
    void deletingAtTheEndLeavesNoGapBelow();
    void contextMenuOffersWhatTheKindAllows_data();
    void contextMenuOffersWhatTheKindAllows();
    void reopenHintShowsBoundKeys_data();
    void reopenHintShowsBoundKeys();
    void deletedFileTurnsRowMissing();
    void glyphFollowsWhatTheCheckFinds_data();
    void glyphFollowsWhatTheCheckFinds();
    void searchedRowsShowTheirOwnEntries();
    void listIsKeptWhileASearchFindsNothing();
    void placeholderIsKeptWhileASearchFindsSomething();
};

namespace {

// Newest first, on the numbering the tests rely on: someTexts(3) gives "copy 3", "copy 2", "copy
// 1", so index i holds "copy (count - i)" and the last item is "copy 1".
QList<ClipItem> someTexts(int count)
{
    QList<ClipItem> items;
    for (int n = count; n >= 1; --n)
        items << TestClips::storedItem(n, ClipKind::text, QStringLiteral("copy %1").arg(n));
    return items;
}

// Texts come in the order findAll returns the items, which the callers compare as the order on
// screen. Items that exist but are hidden are left out, so an empty result means nothing by that
// name is visible.
QStringList shownTexts(const ListColumnHost &host, const QString &objectName)
{
    QStringList texts;
    for (QQuickItem *item : host.findAll(objectName)) {
        if (ListColumnHost::isShown(item))
            texts << item->property("text").toString();
    }
    return texts;
}

// The picture an image item names, so that its row loads a thumbnail.
void writePicture(ListColumnHost &host, const ClipItem &item)
{
    // Items without a picture pass through untouched, so a data-driven test can call this for
    // whatever kind its row holds.
    if (!item.imagePath)
        return;
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::darkCyan);
    // QVERIFY returns from the function it stands in, so a failed save marks the running test as
    // failed but leaves only this helper early.
    QVERIFY(picture.save(*host.fixture.store->imageFilePath(*item.imagePath)));
}

// Each row the list has made for an entry, as the title and pin it shows; "wrong" where they
// are not those of the entry's item.
QStringList rowsAgainstEntries(const ListColumnHost &host)
{
    QQuickItem *list = host.find(QStringLiteral("historyList"));
    const HistoryListModel &entries = *host.model->entryModel();
    // One copy of the visible items serves the whole pass, so the iterators found below stay valid
    // and each row is judged against the same list.
    const QList<ClipItem> items = host.model->visibleItems();
    QStringList rows;
    for (int index = 0; index < entries.rowCount(); ++index) {
        QQuickItem *row = nullptr;
        // itemAtIndex is called by name through the meta-object because the list is known here
        // only as a QQuickItem. It gives null for an index whose delegate is not instantiated,
        // such as one scrolled far out of view.
        QMetaObject::invokeMethod(
            list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, index));
        const QModelIndex entry = entries.index(index);
        // Group headers are entries of the model too but have no item behind them. Rows not made
        // are skipped rather than counted wrong, so the result can be shorter than the model, and
        // is empty while no row exists.
        if (!row || entry.data(HistoryListModel::IsHeaderRole).toBool())
            continue;
        const QString id = entry.data(HistoryListModel::ItemIDRole).toString();
        const auto item = std::find_if(
            items.cbegin(), items.cend(), [&id](const ClipItem &item) { return item.id == id; });
        const QString title
            = row->findChild<QQuickItem *>(QStringLiteral("title"))->property("text").toString();
        const bool pinned
            = ListColumnHost::isShown(row->findChild<QQuickItem *>(QStringLiteral("pin")));
        // Four things must agree: the entry's id is among the visible items, the title matches,
        // the pin is shown exactly when the item is pinned, and the row itself is visible. The
        // last catches a row that holds the right texts but is still hidden.
        const bool right = item != items.cend() && title == item->title()
            && pinned == item->isPinned && ListColumnHost::isShown(row);
        rows << (right ? title : QStringLiteral("wrong: ") + title);
    }
    return rows;
}

} // namespace

void tst_HistoryListColumn::emptyStoreDimsThePill()
{
    ListColumnHost host;
    QVERIFY(host.show());

    QCOMPARE(host.find(QStringLiteral("pill"))->opacity(), 0.6);
    QVERIFY(!ListColumnHost::isShown(host.find(QStringLiteral("kindTitle"))));
    QVERIFY(!ListColumnHost::isShown(host.find(QStringLiteral("clearHistory"))));
    // The search field has the focus without a click, so the two key presses sent to the window
    // below end up in the model as "ab".
    QVERIFY(host.find(QStringLiteral("searchField"))->hasActiveFocus());
    QTest::keyClick(host.view.get(), 'a');
    QTest::keyClick(host.view.get(), 'b');
    QCOMPARE(host.model->searchText(), QStringLiteral("ab"));
    QVERIFY(ListColumnHost::isShown(host.find(QStringLiteral("clearSearch"))));
}

void tst_HistoryListColumn::clicksOutsideOpenKindMenuOnlyCloseIt_data()
{
    QTest::addColumn<QString>("target");
    // Where to click, as a fraction of the target's width: the open menu covers the right of the
    // first rows.
    QTest::addColumn<qreal>("across");

    // A target 300 wide would be clicked at x = 30 for 0.1 and at x = 150 for 0.5; the height is
    // halved in either case.
    QTest::addRow("a row") << "rowButton" << 0.1;
    QTest::addRow("Clear history…") << "clearHistory" << 0.5;
    QTest::addRow("the search field") << "searchField" << 0.1;
}

void tst_HistoryListColumn::clicksOutsideOpenKindMenuOnlyCloseIt()
{
    QFETCH(QString, target);
    QFETCH(qreal, across);

    ListColumnHost host;
    host.fixture.seed(someTexts(3));
    QVERIFY(host.show());
    // Starting with nothing selected makes a leak visible: if the click reached the row under the
    // menu, selectedID would no longer be empty.
    host.model->setSelectedID(QString());
    host.model->toggleKindMenu();
    QTRY_VERIFY(ListColumnHost::isShown(host.find(QStringLiteral("kindMenu"))));

    // The target is looked up among shown items because several rows share the name rowButton.
    QQuickItem *item = host.findShown(target);
    host.clickAt(item, QPointF(across * item->width(), item->height() / 2));

    // Each check covers one way the click could have gone through: the row would be selected, the
    // clear button would ask for confirmation. The focus must stay in the search field whichever
    // target was clicked.
    QVERIFY(!host.model->isKindMenuOpen());
    QVERIFY(host.model->selectedID().isEmpty());
    QVERIFY(!host.model->isConfirmingClear());
    QVERIFY(host.find(QStringLiteral("searchField"))->hasActiveFocus());
}

void tst_HistoryListColumn::kindMenuChoosesWhatIsLit()
{
    ListColumnHost host;
    host.fixture.seed(someTexts(2));
    QVERIFY(host.show());
    host.click(host.find(QStringLiteral("kindTitle")));
    QVERIFY(host.model->isKindMenuOpen());
    QQuickItem *menu = host.find(QStringLiteral("kindMenu"));
    QCOMPARE(menu->size(), QSizeF(212, 249));
    QTRY_COMPARE(menu->opacity(), 1.0);

    host.hover(host.find(QStringLiteral("kind-link")));
    QCOMPARE(host.model->kindMenuHighlight(), KindFilter::only(CopyKind::link));
    // Moving the pointer off the menu keeps the last highlight, so the keyboard carries on from
    // where the mouse left it: down from link lands on image, and return chooses that.
    host.hover(host.find(QStringLiteral("searchField")));
    QCOMPARE(host.model->kindMenuHighlight(), KindFilter::only(CopyKind::link));
    QVERIFY(host.model->handleKindMenuKey(KeyCodes::downArrow));
    QVERIFY(host.model->handleKindMenuKey(KeyCodes::returnKey));

    // Choosing does three things at once: it sets the filter, closes the menu and retitles the
    // button that opened it.
    QCOMPARE(host.model->kind(), KindFilter::only(CopyKind::image));
    QVERIFY(!host.model->isKindMenuOpen());
    QCOMPARE(host.find(QStringLiteral("kindTitle"))->property("text").toString(),
        QStringLiteral("Images"));
}

void tst_HistoryListColumn::kindMenuCountsWithGrouping()
{
    ListColumnHost host;
    host.fixture.seed(someTexts(1000));
    QVERIFY(host.show());
    host.model->toggleKindMenu();
    QTRY_COMPARE(host.find(QStringLiteral("kindMenu"))->opacity(), 1.0);

    // All thousand items are plain texts, so two entries of the menu count 1000 and the other five
    // count none. A thousand is the smallest count that needs a grouping separator.
    QCOMPARE(shownTexts(host, QStringLiteral("count")),
        (QStringList {"1,000", "1,000", "0", "0", "0", "0", "0"}));
}

void tst_HistoryListColumn::openKindMenuHidesTheButtonsToolTip()
{
    ListColumnHost host;
    host.fixture.seed(someTexts(2));
    QVERIFY(host.show());
    QQuickItem *button = host.find(QStringLiteral("kindTitle"));
    host.hover(button);
    // The tool tip has to be seen first; without this wait, its absence at the end would prove
    // nothing.
    QTRY_COMPARE(shownTexts(host, QStringLiteral("toolTipText")),
        QStringList {QStringLiteral("Show copies of one kind")});

    host.click(button);
    QTRY_COMPARE(host.find(QStringLiteral("kindMenu"))->opacity(), 1.0);

    // The pointer still rests on the button after the click, so it is the open menu that must take
    // the tool tip away, not the end of the hover. No retry here: it has to be gone by the time
    // the menu is fully opaque.
    QCOMPARE(shownTexts(host, QStringLiteral("toolTipText")), QStringList());
}

void tst_HistoryListColumn::tabsShareTheirBaselineOnEitherTab_data()
{
    QTest::addColumn<QList<HistoryTab>>("switches");

    QTest::addRow("as opened") << QList<HistoryTab> {};
    QTest::addRow("switched to Pinned") << QList<HistoryTab> {HistoryTab::pinned};
    // Going there and back catches a size or position that is left over from the other tab after
    // the return.
    QTest::addRow("switched to Pinned and back")
        << QList<HistoryTab> {HistoryTab::pinned, HistoryTab::history};
}

// Whichever tab is selected, the two titles stand on one baseline, 12 apart: the smaller title
// takes its own width, not the larger one's.
void tst_HistoryListColumn::tabsShareTheirBaselineOnEitherTab()
{
    QFETCH(QList<HistoryTab>, switches);

    ListColumnHost host;
    host.fixture.seed(someTexts(2));
    QVERIFY(host.show());
    for (const HistoryTab tab : switches) {
        host.model->show(tab);
        QTRY_COMPARE(host.model->tab(), tab);
    }
    const QQuickItem *history = host.find(QStringLiteral("tab-History"));
    const QQuickItem *pinned = host.find(QStringLiteral("tab-Pinned"));
    // Both measures are taken in scene coordinates, since the titles' own coordinates cannot be
    // compared with each other and mapping takes in any scale applied to them.
    const auto baseline = [](const QQuickItem *title) {
        return title->mapToScene(QPointF(0, title->baselineOffset())).y();
    };
    // contentWidth is the width of the text as laid out, which can differ from the item's width.
    // Measuring from it gives the gap the eye sees.
    const auto textRight = [](const QQuickItem *title) {
        return title->mapToScene(QPointF(title->property("contentWidth").toReal(), 0)).x();
    };
    // The colour and size settle with the kit's motion.
    QTRY_VERIFY2(qAbs(baseline(history) - baseline(pinned)) < 0.5,
        qPrintable(QStringLiteral("%1 against %2").arg(baseline(history)).arg(baseline(pinned))));
    // From the right end of the History text to the left edge of the Pinned item. A gap of 11.4
    // passes and one of 13.2 fails.
    const qreal gap = pinned->mapToScene(QPointF()).x() - textRight(history);
    QVERIFY2(qAbs(gap - 12) < 1, qPrintable(QString::number(gap)));
}

void tst_HistoryListColumn::settingsButtonDismissesThenOpensSettings()
{
    // Declared before the host, and so destroyed after it: the dismiss callback and the observer
    // both hold a reference to this list.
    QStringList calls;
    HistoryViewModel::Callbacks callbacks;
    callbacks.onDismiss = [&calls] { calls << QStringLiteral("dismiss"); };
    ListColumnHost host(callbacks);
    // The command's name travels in the notification under userInfoKey. Writing it to the same
    // list as the dismiss callback is what lets the test check the order of the two as well as
    // their presence.
    host.center.observe(QString::fromLatin1(AppCommand::notification), host.model.get(),
        [&calls](const QVariantMap &info) {
            calls << info.value(QString::fromLatin1(AppCommand::userInfoKey)).toString();
        });
    QVERIFY(host.show());

    host.click(host.find(QStringLiteral("settingsButton")));

    QCOMPARE(calls, (QStringList {"dismiss", "openSettings"}));
}

void tst_HistoryListColumn::pausedCardFollowsRecording()
{
    ListColumnHost host;
    host.fixture.defaults.setBool(Preferences::recordingEnabled, false);
    // The preference was set directly and not through Recording::setEnabled, so the model is told
    // to read it again before the column is first shown.
    host.model->refreshRecording();
    QVERIFY(host.show());
    QQuickItem *resume = host.find(QStringLiteral("resume"));
    QVERIFY(ListColumnHost::isShown(resume));

    host.click(resume);
    QVERIFY(!ListColumnHost::isShown(resume));
    // Resuming must reach the stored preference too, not merely hide the card.
    QVERIFY(host.fixture.defaults.boolValue(Preferences::recordingEnabled));

    // Switches elsewhere in the application reach the column through the notification.
    Recording::setEnabled(false, host.fixture.defaults, host.center);
    QVERIFY(ListColumnHost::isShown(resume));
    Recording::setEnabled(true, host.fixture.defaults, host.center);
    QVERIFY(!ListColumnHost::isShown(resume));
}

void tst_HistoryListColumn::separatorsHideAroundSelection()
{
    ListColumnHost host;
    const QList<ClipItem> items = someTexts(4);
    host.fixture.seed(items);
    QVERIFY(host.show());
    host.model->setSelectedID(items.at(1).id);

    QStringList rules;
    for (QQuickItem *separator : host.findAll(QStringLiteral("separator"))) {
        if (!ListColumnHost::isShown(separator))
            continue;
        // A separator beside the selection stays a visible item and turns fully transparent, so
        // isShown alone cannot tell the two states apart and the colour's alpha has to be read.
        const QColor color = separator->property("color").value<QColor>();
        rules << (color.alpha() == 0 ? QStringLiteral("hidden") : QStringLiteral("shown"));
    }
    // Rows 2 to 4 carry a separator; the selected second row's and the one below it are hidden.
    QCOMPARE(rules, (QStringList {"hidden", "hidden", "shown"}));
}

void tst_HistoryListColumn::firstDisplayLeavesListAtTop()
{
    ListColumnHost host;
    const QList<ClipItem> items = someTexts(30);
    host.fixture.seed(items);
    // Selected before the view exists, so that bringing the selection into view during the first
    // layout has a chance to move the list.
    host.model->setSelectedID(items.first().id);
    QVERIFY(host.show());

    QObject *list = host.find(QStringLiteral("historyList"));
    QVERIFY(list);
    // A ListView's content need not begin at 0, so the top is where contentY equals originY. The
    // fade at the bottom shows that the thirty rows run on past the lower edge.
    QCOMPARE(list->property("contentY").toReal(), list->property("originY").toReal());
    QVERIFY(ListColumnHost::isShown(host.find(QStringLiteral("bottomFade"))));
}

void tst_HistoryListColumn::firstDisplayShowsTheGroupHeaderWhole_data()
{
    QTest::addColumn<int>("selected");
    QTest::addRow("the second row") << 1;
    QTest::addRow("the third row") << 2;
}

// Rows of several kinds, one near the top selected before the first display: the list opens at
// its start, the group's header whole above the first row, not cut by the view's top edge.
void tst_HistoryListColumn::firstDisplayShowsTheGroupHeaderWhole()
{
    // An index into the items below, not into the list's entries, which hold the group header as
    // well.
    QFETCH(int, selected);
    ListColumnHost host;
    const QList<ClipItem> items {
        TestClips::storedItem(12, ClipKind::text, QStringLiteral("Meet at the café")),
        TestClips::storedItem(11, ClipKind::text, QStringLiteral("https://quillhaven.io/a"), true),
        TestClips::storedItem(10, ClipKind::text, QStringLiteral("#FFD60A")),
        TestClips::storedItem(9, ClipKind::command, QStringLiteral("git log")),
        TestClips::storedItem(8, ClipKind::html, QStringLiteral("Landing page hero")),
        TestClips::storedItem(7, ClipKind::text, QStringLiteral("apple")),
        TestClips::storedItem(6, ClipKind::text, QStringLiteral("pear")),
        TestClips::storedItem(5, ClipKind::text, QStringLiteral("plum")),
        TestClips::storedItem(4, ClipKind::text, QStringLiteral("fig")),
        TestClips::storedItem(3, ClipKind::text, QStringLiteral("kiwi")),
    };
    host.fixture.seed(items);
    host.model->setSelectedID(items.at(selected).id);
    QVERIFY(host.show());

    QObject *list = host.find(QStringLiteral("historyList"));
    QVERIFY(list);
    QTRY_COMPARE(list->property("contentY").toReal(), list->property("originY").toReal());
}

void tst_HistoryListColumn::deletingAtTheEndLeavesNoGapBelow_data()
{
    QTest::addColumn<int>("deletions");

    QTest::addRow("the last row") << 1;
    QTest::addRow("the last rows, one after the other") << 3;
}

// The list scrolled to its end stays at its end as rows go from there: the new last row, which
// is selected, ends at the list's bottom edge, with no blank band under it.
void tst_HistoryListColumn::deletingAtTheEndLeavesNoGapBelow()
{
    QFETCH(int, deletions);

    const QList<ClipItem> items = someTexts(30);
    ListColumnHost host;
    host.fixture.seed(items);
    QVERIFY(host.show());
    QQuickItem *list = host.find(QStringLiteral("historyList"));
    // How far the selected row's bottom lies above the list's; nothing while it is not made.
    const auto gapBelowSelection = [&host, list]() -> std::optional<qreal> {
        const HistoryListModel &entries = *host.model->entryModel();
        for (int index = 0; index < entries.rowCount(); ++index) {
            // The row is looked up by id each time because entries include headers and move as
            // items are deleted, so an index into items is not an index into the list.
            if (entries.index(index).data(HistoryListModel::ItemIDRole).toString()
                != host.model->selectedID())
                continue;
            QQuickItem *row = nullptr;
            QMetaObject::invokeMethod(
                list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, index));
            if (!row)
                return std::nullopt;
            return list->height() - row->mapToItem(list, QPointF(0, row->height())).y();
        }
        return std::nullopt;
    };
    const auto atTheEnd = [&gapBelowSelection] {
        const std::optional<qreal> gap = gapBelowSelection();
        return gap && qAbs(*gap) < 1;
    };

    // Selecting the last item is what scrolls the list to its end; the deletions start only once
    // it has arrived there.
    host.model->setSelectedID(items.last().id);
    QTRY_VERIFY(atTheEnd());
    for (int n = 1; n <= deletions; ++n) {
        host.model->deleteItem(items.at(items.size() - n));
        // The selection must pass to the row above at once. With 30 items, the first round deletes
        // index 29 and expects 28, and the third deletes 27 and expects 26, which is "copy 4".
        QCOMPARE(host.model->selectedID(), items.at(items.size() - n - 1).id);
        QTRY_VERIFY2(atTheEnd(), qPrintable(QString::number(gapBelowSelection().value_or(-1))));
    }
}

void tst_HistoryListColumn::contextMenuOffersWhatTheKindAllows_data()
{
    QTest::addColumn<ClipItem>("item");
    QTest::addColumn<bool>("willAutoPaste");
    QTest::addColumn<QStringList>("entries");

    QTest::addRow("text, copying") << TestClips::storedItem(1, ClipKind::text, "hello") << false
                                   << QStringList {"Copy", "Pin", "Delete"};
    QTest::addRow("text, pasting") << TestClips::storedItem(1, ClipKind::text, "hello") << true
                                   << QStringList {"Paste", "Pin", "Delete"};
    QTest::addRow("pinned image") << TestClips::imageItem(1, true) << false
                                  << QStringList {"Copy", "Preview", "Unpin", "Delete"};
    QTest::addRow("one file") << TestClips::fileItem(1, {"/tmp/a"}) << false
                              << QStringList {"Copy", "Open", "Show in Folder", "Pin", "Delete"};
    QTest::addRow("two files") << TestClips::fileItem(1, {"/tmp/a", "/tmp/b"}) << false
                               << QStringList {
                                      "Copy", "Open Files", "Show in Folder", "Pin", "Delete"};
}

void tst_HistoryListColumn::contextMenuOffersWhatTheKindAllows()
{
    QFETCH(ClipItem, item);
    QFETCH(bool, willAutoPaste);
    QFETCH(QStringList, entries);

    ListColumnHost host;
    // The file is written before the row is made, so that the thumbnail is there to load.
    writePicture(host, item);
    host.fixture.seed({item});
    host.model->setWillAutoPaste(willAutoPaste);
    QVERIFY(host.show());
    // Noted before the right click, which must open the menu without moving the selection.
    const QString selected = host.model->selectedID();

    host.click(host.findShown(QStringLiteral("rowButton")), Qt::RightButton);

    // The menu takes a moment to appear. Waiting for some entry first and comparing afterwards
    // makes a wrong set of entries fail with both lists printed.
    QTRY_VERIFY(!shownTexts(host, QStringLiteral("menuEntry")).isEmpty());
    QCOMPARE(shownTexts(host, QStringLiteral("menuEntry")), entries);
    QCOMPARE(host.model->selectedID(), selected);
}

void tst_HistoryListColumn::reopenHintShowsBoundKeys_data()
{
    QTest::addColumn<bool>("bound");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QStringList>("caps");

    QTest::addRow("default shortcut")
        << true << "Bring this back with" << QStringList {"Ctrl", "Super", "V"};
    QTest::addRow("no shortcut") << false << "Bring this back from the tray icon."
                                 << QStringList {};
}

void tst_HistoryListColumn::reopenHintShowsBoundKeys()
{
    QFETCH(bool, bound);
    QFETCH(QString, hint);
    QFETCH(QStringList, caps);

    ListColumnHost host;
    // The host starts with a shortcut bound, so only the unbound case changes anything, and does
    // so before the column is shown.
    if (!bound)
        host.boundShortcut.reset();
    QVERIFY(host.show());

    QCOMPARE(host.find(QStringLiteral("reopenHint"))->property("text").toString(), hint);
    QStringList shown;
    // Caps are gathered whether shown or not, so without a shortcut none may exist at all. With
    // one, their order counts: modifiers first, then the key.
    for (QQuickItem *cap : host.findAll(QStringLiteral("reopenCap")))
        shown << cap->property("name").toString();
    QCOMPARE(shown, caps);
}

void tst_HistoryListColumn::deletedFileTurnsRowMissing()
{
    ListColumnHost host;
    const QString path = host.fixture.dir.filePath(QStringLiteral("report.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    host.fixture.seed({TestClips::fileItem(1, {path})});
    HistoryListModel *rows = host.model->entryModel();
    const int row = rows->indexOf(host.model->store().items().first().id);
    // Greater than 0 rather than merely found: the group header takes row 0.
    QVERIFY(row > 0);
    const QModelIndex index = rows->index(row);
    QSignalSpy changed(rows, &QAbstractItemModel::dataChanged);

    QVERIFY(!index.data(HistoryListModel::IsMissingRole).toBool());
    // Waits for the first background check to have dealt with this item, so that the next line
    // tests its finding and not just the value a row starts with.
    QTRY_VERIFY(host.fixture.fileCheck->passive().contains(host.model->store().items().first().id));
    QVERIFY(!index.data(HistoryListModel::IsMissingRole).toBool());
    QVERIFY(QFile::remove(path));
    // Drops the signals of the first check, so that what is counted later comes from the reset or
    // the check after it.
    changed.clear();
    host.model->reset();
    // No events have been processed since the reset, so the row still shows the old answer. The
    // check's result arrives while the next line waits.
    QVERIFY(!index.data(HistoryListModel::IsMissingRole).toBool());

    QTRY_VERIFY(index.data(HistoryListModel::IsMissingRole).toBool());
    // A changed role is not enough, since a view redraws the row only when the model announces the
    // change.
    QVERIFY(!changed.isEmpty());
    QCOMPARE(index.data(HistoryListModel::GlyphRole).toString(), QStringLiteral("fileMissing"));
    QCOMPARE(index.data(HistoryListModel::MetaRole).toString(),
        QStringLiteral("File manager · no longer there"));
}

void tst_HistoryListColumn::glyphFollowsWhatTheCheckFinds_data()
{
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("glyph");
    QTest::addRow("a folder") << QStringList {"Photos"} << QStringList() << "folder";
    QTest::addRow("two folders") << QStringList {"Photos", "Music"} << QStringList() << "folder";
    QTest::addRow("a file") << QStringList() << QStringList {"report.txt"} << "file";
    // One plain file among the paths is enough to keep the file glyph; the folder glyph needs all
    // of them to be folders.
    QTest::addRow("a folder and a file")
        << QStringList {"Photos"} << QStringList {"report.txt"} << "file";
}

// A row of copied folders shows a folder once the background check has found them folders.
void tst_HistoryListColumn::glyphFollowsWhatTheCheckFinds()
{
    QFETCH(QStringList, folders);
    QFETCH(QStringList, files);
    QFETCH(QString, glyph);
    ListColumnHost host;
    QStringList paths;
    for (const QString &folder : folders) {
        QVERIFY(QDir(host.fixture.dir.path()).mkpath(folder));
        paths << host.fixture.dir.filePath(folder);
    }
    for (const QString &name : files) {
        QFile file(host.fixture.dir.filePath(name));
        // Opening for writing creates the empty file, and it is closed when the QFile goes out of
        // scope at the end of each round.
        QVERIFY(file.open(QIODevice::WriteOnly));
        paths << file.fileName();
    }
    host.fixture.seed({TestClips::fileItem(1, paths)});
    HistoryListModel *rows = host.model->entryModel();
    const QString id = host.model->store().items().first().id;
    const QModelIndex index = rows->index(rows->indexOf(id));
    // Before the check has run, even a row of folders shows the file glyph.
    QCOMPARE(index.data(HistoryListModel::GlyphRole).toString(), QStringLiteral("file"));

    // The glyph of the file cases is the same before and after, so without this wait they would
    // pass before the check had looked at anything.
    QTRY_VERIFY(host.fixture.fileCheck->passive().contains(id));
    QTRY_COMPARE(index.data(HistoryListModel::GlyphRole).toString(), glyph);
}

// A search that finds nothing hides the list behind the placeholder rather than taking it down,
// so that finding something again shows the same list, rows and all, with the new entries.
void tst_HistoryListColumn::listIsKeptWhileASearchFindsNothing()
{
    ListColumnHost host;
    host.fixture.seed(someTexts(12));
    QVERIFY(host.show());
    // A QPointer turns null if the list is destroyed, so a list rebuilt under the same name cannot
    // pass for this one in the comparison below.
    const QPointer<QQuickItem> list = host.findShown(QStringLiteral("historyList"));
    QVERIFY(list);

    host.model->setSearchText(QStringLiteral("nothing holds this"));
    QTRY_VERIFY(!ListColumnHost::isShown(list));

    host.model->setSearchText(QStringLiteral("copy 1"));
    QTRY_COMPARE(host.findShown(QStringLiteral("historyList")), list.data());
    QStringList rows;
    // The assignment sits inside the condition so that each retry reads the rows afresh, and rows
    // keeps the last reading for the message and the comparison after it.
    QTRY_VERIFY2(!(rows = rowsAgainstEntries(host)).isEmpty()
            && rows.filter(QStringLiteral("wrong")).isEmpty(),
        qPrintable(rows.join(u',')));
    // The search matches anywhere in the text, so "copy 1" finds 12, 11 and 10 as well as 1,
    // newest first.
    QCOMPARE(rows, QStringList({"copy 12", "copy 11", "copy 10", "copy 1"}));
}

// Likewise the placeholder, once made, is hidden while the list shows and comes back with the
// texts of the next search that finds nothing.
void tst_HistoryListColumn::placeholderIsKeptWhileASearchFindsSomething()
{
    ListColumnHost host;
    host.fixture.seed(someTexts(12));
    QVERIFY(host.show());
    const auto titleOf = [](const QQuickItem *placeholder) {
        return placeholder->findChild<QQuickItem *>(QStringLiteral("title"))
            ->property("text")
            .toString();
    };

    host.model->setSearchText(QStringLiteral("nothing holds this"));
    QPointer<QQuickItem> placeholder;
    // Assigned within the wait because the placeholder is not made until a search has come up
    // empty.
    QTRY_VERIFY(placeholder = host.findShown(QStringLiteral("listPlaceholder")));
    QCOMPARE(titleOf(placeholder), QStringLiteral("No copies match “nothing holds this”"));

    host.model->setSearchText(QStringLiteral("copy 1"));
    QTRY_VERIFY(host.findShown(QStringLiteral("historyList")));
    // Still alive, and then hidden: the two checks together tell a kept placeholder from one taken
    // down.
    QVERIFY(placeholder);
    QVERIFY(!ListColumnHost::isShown(placeholder));

    host.model->setSearchText(QStringLiteral("nor this"));
    // The same object must return, and its title must name the new search and not the one it was
    // made for.
    QTRY_COMPARE(host.findShown(QStringLiteral("listPlaceholder")), placeholder.data());
    QCOMPARE(titleOf(placeholder), QStringLiteral("No copies match “nor this”"));
    QVERIFY(!host.findShown(QStringLiteral("historyList")));
}

// Supplies main, which creates the application object and runs the test slots. The moc output
// included after it is needed because the Q_OBJECT class is declared in this source file and not
// in a header.
QTEST_MAIN(tst_HistoryListColumn)

#include "tst_historylistcolumn.moc"

// Rows searched away are kept and given to the rows that arrive: each must show its own entry,
// its pin included, through narrowing, widening and clearing.
void tst_HistoryListColumn::searchedRowsShowTheirOwnEntries()
{
    ListColumnHost host;
    QList<ClipItem> items = someTexts(60);
    // Index 3 of 60 is "copy 57", the one pinned item.
    items[3].isPinned = true;
    host.fixture.seed(items);
    QVERIFY(host.show());

    // The searches for one digit find eleven items each, such as 5 and 50 to 59 for "copy 5", and
    // the empty one brings back all sixty. "copy 57" narrows to the pinned row alone, so the
    // widening after it and then "copy 3", which has no pinned match, would show up a pin left on
    // a reused row.
    for (const QString &search : {"copy 1", "copy 2", "", "copy 5", "copy 57", "", "copy 3"}) {
        host.model->setSearchText(search);
        QStringList rows;
        // Once the list has caught up with the entries.
        QTRY_VERIFY2(!(rows = rowsAgainstEntries(host)).isEmpty()
                && rows.filter(QStringLiteral("wrong")).isEmpty(),
            qPrintable(search + u':' + rows.join(u',')));
    }
}
