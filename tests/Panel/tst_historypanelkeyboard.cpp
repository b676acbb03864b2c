// The history panel's key rules on the panel window offscreen, over a real store: which key does
// what in which mode, what passes on to the search field, and the Space hold of the preview.

#include "Panel/PanelHost.h"
#include "Services/HistoryStore.h"
#include "TestSupport/ClipItems.h"
#include "TestSupport/QuickItems.h"
#include "UI/HistoryViewModel.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace {

// Twelve text items, the newest first, so that the page keys have room.
QList<ClipItem> twelveItems()
{
    // Counts down, so index i holds item 12 - i: `items.at(0)` is item 12 and `items.at(11)` is
    // item 1. The row numbers in the list key tests rely on this order.
    QList<ClipItem> items;
    for (int n = 12; n >= 1; --n)
        items << TestClips::storedItem(n);
    return items;
}

// The row buttons shown, from the top of the list down.
QList<QQuickItem *> rowButtonsTopDown(const QQuickWindow &window)
{
    QList<QQuickItem *> rows;
    // The search also turns up buttons that exist but are not shown, and those must not count as
    // rows.
    for (QQuickItem *row : QuickItems::findAll(window, QStringLiteral("rowButton"))) {
        if (QuickItems::isShown(row))
            rows << row;
    }
    // Each button's own y is relative to its parent, so the positions are mapped to the scene
    // before they are compared. The sort also frees callers from the order in which the items were
    // found, so that `at(1)` is the second row on screen.
    std::sort(rows.begin(), rows.end(), [](const QQuickItem *a, const QQuickItem *b) {
        return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
    });
    return rows;
}

// The text the last clipboard write carried; empty for none.
QString lastWrittenText(const FakePasteboard &pasteboard)
{
    // `last()` needs a non-empty list, hence the early return when nothing was written.
    if (pasteboard.writes().isEmpty())
        return {};
    // One write can carry several representations of the same copy. The first of the plain string
    // type is taken, and a write without one gives the same empty result as no write.
    for (const Pasteboard::Representation &representation : pasteboard.writes().last()) {
        if (representation.type == QLatin1String(PasteboardType::string))
            return QString::fromUtf8(representation.data);
    }
    return {};
}

// The row is counted in the visible, filtered list and not in the store. With the search "2" over
// twelve items, Copy 2 is row 1 although it is the eleventh in the store. The result is -1 when no
// visible item has the selected ID, which includes an empty list.
int selectedRow(const HistoryViewModel &model)
{
    const QList<ClipItem> items = model.visibleItems();
    for (qsizetype row = 0; row < items.size(); ++row) {
        if (items.at(row).id == model.selectedID())
            return int(row);
    }
    return -1;
}

} // namespace

// Each test builds its own PanelHost, seeds the store before showing the panel, sets the model's
// state and then sends keys to the window. Results are read from the model, the store, the fake
// pasteboard and `host.recorder.pressed`, which lists the keys that passed on to the search field.
// QCOMPARE is used where the effect must be there as soon as the key is handled, QTRY_COMPARE
// where it may follow later.
class TestHistoryPanelKeyboard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Escape closes the top-most of: the confirmation, the preview, the kind menu, the search
    // text, the panel.
    void escapePrecedence_data()
    {
        // The number says how many layers are open, counted from the panel up. A row opens its own
        // layer and those below it, so "preview" with 4 has the panel, search text, kind menu and
        // preview open, but no confirmation.
        QTest::addColumn<int>("layers");
        QTest::addRow("confirmation") << 5;
        QTest::addRow("preview") << 4;
        QTest::addRow("kind menu") << 3;
        QTest::addRow("search text") << 2;
        QTest::addRow("the panel") << 1;
    }

    void escapePrecedence()
    {
        QFETCH(int, layers);
        PanelHost host;
        host.fixture.seed({TestClips::imageItem(2), TestClips::storedItem(1)});
        host.show();
        HistoryViewModel &model = host.controller->model();
        // A single space is enough to make the search text non-empty.
        if (layers >= 2)
            model.setSearchText(QStringLiteral(" "));
        if (layers >= 3)
            model.setIsKindMenuOpen(true);
        if (layers >= 4)
            model.preview(TestClips::imageItem(2));
        if (layers >= 5)
            model.setIsConfirmingClear(true);

        // One press must close one layer and leave the rest. With 4 layers the preview goes, while
        // the kind menu, the search text and the panel stay.
        host.press(Qt::Key_Escape);
        // False in every row: the confirmation either was not opened or was the top layer and has
        // just been closed.
        QCOMPARE(model.isConfirmingClear(), false);
        // Each comparison asks whether another layer lay above this one. The preview survives only
        // with 5 layers, where the confirmation took the key.
        QCOMPARE(model.isPreviewing(), layers > 4);
        QCOMPARE(model.isKindMenuOpen(), layers > 3);
        // Empty with 2 layers, because Escape cleared it, and with 1, because it was not set. With
        // 3 or more a higher layer took the key and the space remains.
        QCOMPARE(model.searchText().isEmpty(), layers <= 2);
        QCOMPARE(host.controller->isVisible(), layers > 1);
        QCOMPARE(host.recorder.pressed, QList<int>());
    }

    void listKeys_data()
    {
        // `from` and `to` are rows of the visible list, counted from 0, so 11 is the last of the
        // twelve.
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("kindMenu");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to"); // -1: nothing selected

        const Qt::KeyboardModifiers none;
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        QTest::addRow("Down") << int(Qt::Key_Down) << none << "" << false << 0 << 1;
        // The selection stops at the ends and does not wrap, so Up on row 0 stays on row 0.
        QTest::addRow("Up at the top") << int(Qt::Key_Up) << none << "" << false << 0 << 0;
        QTest::addRow("Alt does not count")
            << int(Qt::Key_Down) << Qt::KeyboardModifiers(Qt::AltModifier) << "" << false << 3 << 4;
        QTest::addRow("Ctrl+Down from the first")
            << int(Qt::Key_Down) << ctrl << "" << false << 0 << 11;
        QTest::addRow("Ctrl+Up") << int(Qt::Key_Up) << ctrl << "" << false << 5 << 0;
        // A page is eight rows, as the row from 0 to 8 below shows. From row 6 it would end at 14,
        // so it is held at the last row, 11; likewise Page Up from row 3 stops at 0.
        QTest::addRow("Page Down near the end")
            << int(Qt::Key_PageDown) << none << "" << false << 6 << 11;
        QTest::addRow("Page Up near the start")
            << int(Qt::Key_PageUp) << none << "" << false << 3 << 0;
        // The page keys go on moving the list's selection under an open kind menu. Plain Down has
        // no such row, since there it moves the menu's highlight instead.
        QTest::addRow("Page Down with the kind menu open")
            << int(Qt::Key_PageDown) << none << "" << true << 0 << 8;
        QTest::addRow("Home") << int(Qt::Key_Home) << none << "" << false << 5 << 0;
        QTest::addRow("End") << int(Qt::Key_End) << none << "" << false << 0 << 11;
        // "2" finds Copy 12 and Copy 2, the first and the last but one of the list.
        QTest::addRow("Down while searching")
            << int(Qt::Key_Down) << none << "2" << false << 0 << 1;
        QTest::addRow("End while searching") << int(Qt::Key_End) << none << "2" << false << 0 << 1;
        // The key is still taken although there is no row to go to: it must neither select
        // anything nor reach the search field.
        QTest::addRow("Home on an empty list")
            << int(Qt::Key_Home) << none << "nothing matches" << false << 0 << -1;
        QTest::addRow("End on an empty list")
            << int(Qt::Key_End) << none << "nothing matches" << false << 0 << -1;
    }

    void listKeys()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, search);
        QFETCH(bool, kindMenu);
        QFETCH(int, from);
        QFETCH(int, to);
        PanelHost host;
        const QList<ClipItem> items = twelveItems();
        host.fixture.seed(items);
        host.show();
        HistoryViewModel &model = host.controller->model();
        // The start row indexes the full list and is selected before the search narrows it. The
        // searching rows start from 0 because item 12 is the first row both before and after
        // filtering by "2".
        model.setSelectedID(items.at(from).id);
        model.setSearchText(search);
        model.setIsKindMenuOpen(kindMenu);

        host.press(key, modifiers);
        QCOMPARE(selectedRow(model), to);
        QCOMPARE(model.isKindMenuOpen(), kindMenu);
        // Navigation keys are taken even when they change nothing, as with Up on the first row.
        // Passed on, Home or End would move the cursor in the search field.
        QCOMPARE(host.recorder.pressed, QList<int>());
    }

    void commandKeys_data()
    {
        // `itemsAfter` starts from three seeded copies, so only a deletion brings it to 2. The
        // last four columns describe the state after the key.
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("kindMenu");
        QTest::addColumn<bool>("passedOn");
        QTest::addColumn<int>("itemsAfter");
        QTest::addColumn<bool>("pinned");
        QTest::addColumn<bool>("confirming");
        QTest::addColumn<bool>("visible");

        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        QTest::addRow("Ctrl+Backspace deletes the selection")
            << int(Qt::Key_Backspace) << ctrl << "" << false << false << 2 << false << false
            << true;
        // With text in the field it deletes the word before the cursor there.
        QTest::addRow("Ctrl+Backspace while searching edits the field")
            << int(Qt::Key_Backspace) << ctrl << "Copy" << false << true << 3 << false << false
            << true;
        // The search text "Copy" matches all three items. It shows that Shift sets this key apart
        // from the word deletion above: the field does not get it, and nothing is deleted until
        // the confirmation is answered.
        QTest::addRow("Ctrl+Shift+Backspace asks to clear")
            << int(Qt::Key_Backspace) << ctrlShift << "Copy" << false << false << 3 << false << true
            << true;
        QTest::addRow("Ctrl+Delete passes on")
            << int(Qt::Key_Delete) << ctrl << "" << false << true << 3 << false << false << true;
        QTest::addRow("Backspace without Ctrl passes on")
            << int(Qt::Key_Backspace) << Qt::KeyboardModifiers() << "" << false << true << 3
            << false << false << true;
        QTest::addRow("Ctrl+P pins")
            << int(Qt::Key_P) << ctrl << "" << false << false << 3 << true << false << true;
        QTest::addRow("Ctrl+P pins with the kind menu open")
            << int(Qt::Key_P) << ctrl << "" << true << false << 3 << true << false << true;
        QTest::addRow("Ctrl+W hides")
            << int(Qt::Key_W) << ctrl << "" << false << false << 3 << false << false << false;
        QTest::addRow("Ctrl+A passes on")
            << int(Qt::Key_A) << ctrl << "" << false << true << 3 << false << false << true;
        // The same key as in the pin rows but without Ctrl, so the modifier alone decides between
        // a command and typing.
        QTest::addRow("a letter passes on") << int(Qt::Key_P) << Qt::KeyboardModifiers() << ""
                                            << false << true << 3 << false << false << true;
    }

    void commandKeys()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, search);
        QFETCH(bool, kindMenu);
        QFETCH(bool, passedOn);
        QFETCH(int, itemsAfter);
        QFETCH(bool, pinned);
        QFETCH(bool, confirming);
        QFETCH(bool, visible);
        PanelHost host;
        host.fixture.seed(
            {TestClips::storedItem(3), TestClips::storedItem(2), TestClips::storedItem(1)});
        host.show();
        HistoryViewModel &model = host.controller->model();
        model.setSearchText(search);
        model.setIsKindMenuOpen(kindMenu);
        // The ID is kept from before the key, because a deletion moves the selection on. It must
        // not be empty, or the delete and pin rows would have nothing to act on.
        const QString selected = model.selectedID();
        QVERIFY(!selected.isEmpty());

        host.press(key, modifiers);
        // The recorder holds the bare key without its modifiers, so Ctrl+A is expected as Key_A. A
        // key is either passed on once or not at all.
        QCOMPARE(host.recorder.pressed, passedOn ? QList<int> {key} : QList<int>());
        const QList<ClipItem> &items = host.fixture.store->items();
        QCOMPARE(items.size(), itemsAfter);
        // Both halves matter. After a pin the selected copy is still first and now pinned; after
        // the deletion the first item is another copy, so the ID differs and the result is false
        // as expected.
        QCOMPARE(items.first().id == selected && items.first().isPinned, pinned);
        QCOMPARE(model.isConfirmingClear(), confirming);
        QCOMPARE(host.controller->isVisible(), visible);
    }

    void rowMenuKeys_data()
    {
        // Each entry packs a key and its modifiers into one int, which the test unpacks again
        // before sending.
        QTest::addColumn<QList<int>>("keys"); // key combinations
        QTest::addColumn<QStringList>("textsAfter");
        QTest::addColumn<QString>("pinned");
        QTest::addColumn<QString>("copied");
        QTest::addColumn<bool>("menuOpen");
        QTest::addColumn<bool>("visible");

        // The parameter type lets a bare key and a key joined with Qt::CTRL be written alike: a
        // Qt::Key converts implicitly to a QKeyCombination without modifiers.
        const auto combo = [](QKeyCombination combination) { return combination.toCombined(); };
        const QStringList all {"Copy 3", "Copy 2", "Copy 1"};
        QTest::addRow("Ctrl+Backspace deletes the menu's row")
            << QList {combo(Qt::CTRL | Qt::Key_Backspace)} << QStringList {"Copy 3", "Copy 1"} << ""
            << "" << false << true;
        // Pinning leaves the order of the store as it was, so the expected texts are still the
        // full list.
        QTest::addRow("Ctrl+P pins the menu's row")
            << QList {combo(Qt::CTRL | Qt::Key_P)} << all << "Copy 2"
            << "" << false << true;
        QTest::addRow("Return copies the menu's row") << QList {combo(Qt::Key_Return)} << all << ""
                                                      << "Copy 2" << false << false;
        QTest::addRow("Escape closes the menu only") << QList {combo(Qt::Key_Escape)} << all << ""
                                                     << "" << false << true;
        QTest::addRow("Down moves within the menu") << QList {combo(Qt::Key_Down)} << all << ""
                                                    << "" << true << true;
        // The menu opens with no entry highlighted, so the first Down lands on Copy. Return then
        // gives the same result as without any highlight.
        QTest::addRow("Down then Return chooses the highlighted entry")
            << QList {combo(Qt::Key_Down), combo(Qt::Key_Return)} << all << ""
            << "Copy 2" << false << false;
        // The first Down highlights Copy and the second goes straight to Pin. Were the divider or
        // a hidden entry to count as a stop, Return would not pin.
        QTest::addRow("the second Down passes the divider and hidden entries to Pin")
            << QList {combo(Qt::Key_Down), combo(Qt::Key_Down), combo(Qt::Key_Return)} << all
            << "Copy 2"
            << "" << false << true;
        // Three Downs go Copy, Pin, Delete; two Ups go back to Pin and then Copy. Return must
        // therefore copy and hide the panel, leaving the store unchanged.
        QTest::addRow("Up from Delete passes Pin and the divider to Copy")
            << QList {combo(Qt::Key_Down), combo(Qt::Key_Down), combo(Qt::Key_Down),
                   combo(Qt::Key_Up), combo(Qt::Key_Up), combo(Qt::Key_Return)}
            << all << ""
            << "Copy 2" << false << false;
        QTest::addRow("a letter stays with the menu") << QList {combo(Qt::Key_A)} << all << ""
                                                      << "" << true << true;
        // Without the row menu this key hides the panel. While the menu is open it must not get
        // through to that command.
        QTest::addRow("Ctrl+W stays with the menu")
            << QList {combo(Qt::CTRL | Qt::Key_W)} << all << ""
            << "" << true << true;
    }

    // With the first row selected and the menu of the second open, the menu's keys act on the
    // second row or on the menu, never on the selection.
    void rowMenuKeys()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QStringList, textsAfter);
        QFETCH(QString, pinned);
        QFETCH(QString, copied);
        QFETCH(bool, menuOpen);
        QFETCH(bool, visible);
        PanelHost host;
        host.fixture.seed(
            {TestClips::storedItem(3), TestClips::storedItem(2), TestClips::storedItem(1)});
        host.show();
        HistoryViewModel &model = host.controller->model();
        QQuickWindow &window = *host.controller->panel();
        // The row buttons may appear only some time after the panel is shown. Waiting for three of
        // them also makes `at(1)` below valid.
        QTRY_COMPARE(rowButtonsTopDown(window).size(), 3);
        const QString selected = model.selectedID();
        // The selection sits on the first row while the menu opens on the second, so a key that
        // acted on the selection would change Copy 3 and be noticed.
        QCOMPARE(selected, TestClips::storedItem(3).id);

        QuickItems::click(window, rowButtonsTopDown(window).at(1), Qt::RightButton);
        QTRY_VERIFY(QuickItems::findShown(window, QStringLiteral("menuEntry")));
        QVERIFY(model.isRowMenuOpen());
        // The selection as the panel hid: hidden, the panel is reset for its next showing once
        // the history changes.
        QString selectedAtHiding;
        // The context object of the connection. It is declared after the host and the string, so
        // it is destroyed before them and breaks the connection; the panel going away at the end
        // of the test cannot call the lambda with dead references.
        const QObject watching;
        // Direct connection within one thread: the lambda runs while the window is changing its
        // visibility, before a later reset can alter the selection. A new showing clears the
        // value.
        connect(&window, &QWindow::visibleChanged, &watching,
            [&](bool shown) { selectedAtHiding = shown ? QString() : model.selectedID(); });
        for (const int key : keys) {
            const QKeyCombination combination = QKeyCombination::fromCombined(key);
            host.press(combination.key(), combination.keyboardModifiers());
        }

        QStringList texts;
        for (const ClipItem &item : host.fixture.store->items()) {
            texts << item.text.value_or(QString());
            // An empty `pinned` matches none of the seeded texts, so in those rows every copy must
            // be unpinned. Otherwise exactly the named one is pinned.
            QCOMPARE(item.isPinned, item.text == pinned);
        }
        QCOMPARE(texts, textsAfter);
        // The write may come after the key has been handled, so the text is waited for.
        QTRY_COMPARE(lastWrittenText(host.pasteboard), copied);
        QCOMPARE(model.isRowMenuOpen(), menuOpen);
        // The model's flag above changes at once, while the entries on screen may take longer to
        // appear or go. None may be shown when the panel itself is hidden.
        QTRY_COMPARE(QuickItems::findShown(window, QStringLiteral("menuEntry")) != nullptr,
            menuOpen && visible);
        QCOMPARE(host.controller->isVisible(), visible);
        // A panel still open is asked for its selection directly; for a hidden one the value
        // caught at hiding is used. Either way it must still be the first row.
        QCOMPARE(visible ? model.selectedID() : selectedAtHiding, selected);
        // The letter and the other keys were kept from the search field behind the menu.
        QVERIFY(model.searchText().isEmpty());
    }

    void menuKeysOpenTheSelectedRowsMenu_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("kindMenu");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("passedOn");

        const Qt::KeyboardModifiers none;
        const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
        QTest::addRow("Menu") << int(Qt::Key_Menu) << none << "" << false << true << false;
        QTest::addRow("Shift+F10") << int(Qt::Key_F10) << shift << "" << false << true << false;
        QTest::addRow("Menu while searching")
            << int(Qt::Key_Menu) << none << "Copy" << false << true << false;
        QTest::addRow("Menu closes the kind menu")
            << int(Qt::Key_Menu) << none << "" << true << true << false;
        // F10 is a menu key only together with Shift.
        QTest::addRow("F10 alone passes on")
            << int(Qt::Key_F10) << none << "" << false << false << true;
        // The key is taken all the same: no menu opens, and the search field does not see it.
        QTest::addRow("Menu with nothing selected")
            << int(Qt::Key_Menu) << none << "nothing matches" << false << false << false;
    }

    // The desktop's menu keys open the menu of the selected row, whose keys then act on it.
    void menuKeysOpenTheSelectedRowsMenu()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, search);
        QFETCH(bool, kindMenu);
        QFETCH(bool, opens);
        QFETCH(bool, passedOn);
        PanelHost host;
        host.fixture.seed(
            {TestClips::storedItem(3), TestClips::storedItem(2), TestClips::storedItem(1)});
        host.show();
        HistoryViewModel &model = host.controller->model();
        QQuickWindow &window = *host.controller->panel();
        model.setSearchText(search);
        // The middle row is chosen because it is not the one selected on showing, so the menu must
        // follow the selection. With the search "nothing matches" there is no selection, and
        // setting one here would undo the case being tested.
        if (!model.selectedID().isEmpty())
            model.setSelectedID(TestClips::storedItem(2).id);
        model.setIsKindMenuOpen(kindMenu);

        host.press(key, modifiers);
        QCOMPARE(model.isRowMenuOpen(), opens);
        QTRY_COMPARE(QuickItems::findShown(window, QStringLiteral("menuEntry")) != nullptr, opens);
        // Opening the row menu closes the kind menu; a key that opens nothing leaves it as it was.
        QCOMPARE(model.isKindMenuOpen(), kindMenu && !opens);
        QCOMPARE(host.recorder.pressed, passedOn ? QList<int> {key} : QList<int>());
        // Without an open menu there is no row menu item to dereference below.
        if (!opens)
            return;
        QCOMPARE(model.rowMenuItem()->id, TestClips::storedItem(2).id);
        host.press(Qt::Key_Return);
        QTRY_COMPARE(lastWrittenText(host.pasteboard), QStringLiteral("Copy 2"));
    }

    void confirmationKeys_data()
    {
        // Both cases seed two copies, the older one pinned; `allPinned` pins the other too.
        // `remaining` is therefore 1 after the default clear and 2 when nothing was removed.
        QTest::addColumn<bool>("allPinned");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("confirming");
        QTest::addColumn<int>("remaining");

        QTest::addRow("Return clears all but the pinned")
            << false << int(Qt::Key_Return) << false << 1;
        QTest::addRow("keypad Enter clears all but the pinned")
            << false << int(Qt::Key_Enter) << false << 1;
        // With nothing unpinned there is no default to choose, so Return is taken but the card
        // stays open.
        QTest::addRow("Return with only pinned copies does nothing")
            << true << int(Qt::Key_Return) << true << 2;
        QTest::addRow("Down is taken") << false << int(Qt::Key_Down) << true << 2;
        QTest::addRow("a letter is taken") << false << int(Qt::Key_A) << true << 2;
    }

    // With one pinned and one unpinned copy the card offers Cancel, "Clear all 2" and the
    // default "Clear 1, keep pinned". Tab and Shift+Tab go round these buttons only, Space
    // presses the focused one, and Return still takes the default whichever has the focus.
    void confirmationButtonsByKeyboard_data()
    {
        // The seed is one pinned and one unpinned copy, so the number remaining tells which button
        // acted: 2 for Cancel, 1 for the default and 0 for "Clear all 2".
        QTest::addColumn<QList<int>>("keys"); // key combinations
        QTest::addColumn<int>("remaining");

        const auto combo = [](QKeyCombination combination) { return combination.toCombined(); };
        QTest::addRow("Tab, Space cancels")
            << QList {combo(Qt::Key_Tab), combo(Qt::Key_Space)} << 2;
        QTest::addRow("Tab twice, Space clears all")
            << QList {combo(Qt::Key_Tab), combo(Qt::Key_Tab), combo(Qt::Key_Space)} << 0;
        // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, not as Key_Tab. Going
        // backwards from the start, the default is the first button reached.
        QTest::addRow("Shift+Tab reaches the default last; Space keeps the pinned")
            << QList {combo(Qt::SHIFT | Qt::Key_Backtab), combo(Qt::Key_Space)} << 1;
        // Four Tabs go Cancel, Clear all, the default and Cancel again. Space then cancels and
        // both copies remain.
        QTest::addRow("Tab wraps round the card") << QList {combo(Qt::Key_Tab), combo(Qt::Key_Tab),
            combo(Qt::Key_Tab), combo(Qt::Key_Tab), combo(Qt::Key_Space)}
                                                  << 2;
        // Two Tabs put the focus on Clear all, which would leave 0 copies if Return pressed it.
        // The expected 1 shows that the default was taken.
        QTest::addRow("Return on Clear all takes the default")
            << QList {combo(Qt::Key_Tab), combo(Qt::Key_Tab), combo(Qt::Key_Return)} << 1;
    }

    void confirmationButtonsByKeyboard()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, remaining);
        PanelHost host;
        host.fixture.seed({TestClips::storedItem(2), TestClips::storedItem(1, true)});
        host.show();
        HistoryViewModel &model = host.controller->model();
        QQuickWindow &window = *host.controller->panel();
        model.requestClear();
        // The card must be on screen before the first Tab, since its buttons are what the focus
        // moves between.
        QTRY_VERIFY(QuickItems::findShown(window, QStringLiteral("clearCard")));
        for (const int key : keys) {
            const QKeyCombination combination = QKeyCombination::fromCombined(key);
            host.press(combination.key(), combination.keyboardModifiers());
            // Checked only after a move of the focus: Space and Return close the card, and the
            // focus goes back to the search field.
            if (combination.key() == Qt::Key_Tab || combination.key() == Qt::Key_Backtab) {
                // The focused button shows the kit's ring.
                QQuickItem *focused = window.activeFocusItem();
                QVERIFY(focused);
                QVERIFY(QuickItems::showsFocusRing(focused));
            }
        }

        // Every sequence ends with a key that closes the card, whichever button it chose.
        QVERIFY(!model.isConfirmingClear());
        QTRY_COMPARE(host.fixture.store->items().size(), remaining);
        // Typing goes on in the search field.
        QVERIFY(QuickItems::find(window, QStringLiteral("searchField"))->hasActiveFocus());
    }

    // The confirmation takes every key; Return and keypad Enter choose its default, which keeps
    // the pinned copies, and only when there is one.
    void confirmationKeys()
    {
        QFETCH(bool, allPinned);
        QFETCH(int, key);
        QFETCH(bool, confirming);
        QFETCH(int, remaining);
        PanelHost host;
        host.fixture.seed({TestClips::storedItem(2, allPinned), TestClips::storedItem(1, true)});
        host.show();
        HistoryViewModel &model = host.controller->model();
        model.requestClear();
        host.press(key);
        QCOMPARE(model.isConfirmingClear(), confirming);
        QTRY_COMPARE(host.fixture.store->items().size(), remaining);
        QCOMPARE(host.recorder.pressed, QList<int>());
    }

    void spaceTapAndHold_data()
    {
        // `opened` is the state of the preview before the key. A press shorter than 200 ms is a
        // tap and one of 200 ms or more is a hold, hence the rows with 190 and 200.
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("opened"); // "", "transient" or "latched"
        QTest::addColumn<bool>("repeats");
        QTest::addColumn<int>("heldMs");
        QTest::addColumn<bool>("previewing");
        QTest::addColumn<bool>("latched");
        QTest::addColumn<bool>("passedOn");

        QTest::addRow("tap keeps a transient preview")
            << ""
            << "transient" << false << 190 << true << true << false;
        QTest::addRow("hold of 0.2 s closes it")
            << ""
            << "transient" << false << 200 << false << false << false;
        // Space goes down at 10000, repeats at 10100 and is released at 10250. From the first
        // press that is 250 ms, a hold; counted from the repeat it would be 150 ms, a tap, and the
        // preview would stay.
        QTest::addRow("repeats do not restart the hold")
            << ""
            << "transient" << true << 250 << false << false << false;
        QTest::addRow("tap on a kept preview closes it")
            << ""
            << "latched" << false << 50 << false << false << false;
        QTest::addRow("tap opens a kept preview") << ""
                                                  << "" << false << 50 << true << true << false;
        // The same key state as in the tap above, but held past the limit: the preview appears on
        // the press and is gone after the release.
        QTest::addRow("hold shows the preview until release")
            << ""
            << "" << false << 300 << false << false << false;
        QTest::addRow("Space while searching is typed")
            << "x"
            << "" << false << 50 << false << false << true;
    }

    void spaceTapAndHold()
    {
        QFETCH(QString, search);
        QFETCH(QString, opened);
        QFETCH(bool, repeats);
        QFETCH(int, heldMs);
        QFETCH(bool, previewing);
        QFETCH(bool, latched);
        QFETCH(bool, passedOn);
        PanelHost host;
        host.fixture.seed({TestClips::imageItem(2), TestClips::storedItem(1)});
        host.show();
        HistoryViewModel &model = host.controller->model();
        model.setSearchText(search);
        // `openPreview()` gives the transient preview and `preview()` the latched one, which a tap
        // closes instead of keeping.
        if (opened == u"transient")
            model.openPreview();
        else if (opened == u"latched")
            model.preview(TestClips::imageItem(2));

        // The clock is moved by hand, so a difference as small as 190 against 200 ms does not
        // depend on the speed of the machine.
        host.now = 10000;
        // Press and release are sent separately so that the clock can move between them.
        host.send(QEvent::KeyPress, Qt::Key_Space);
        // The selected image shows while Space is down, unless Space is typed into the field.
        QCOMPARE(model.isPreviewing(), search.isEmpty());
        if (repeats) {
            // Auto-repeat arrives as a release and a press, both flagged as repeats by the last
            // argument. That release must not end the hold. The clock moves 100 ms here and the
            // rest afterwards, so the total is still `heldMs`.
            host.now += 100;
            host.send(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, true);
            host.send(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, true);
            host.now += heldMs - 100;
        } else {
            host.now += heldMs;
        }
        host.send(QEvent::KeyRelease, Qt::Key_Space);
        QCOMPARE(model.isPreviewing(), previewing);
        QCOMPARE(model.previewIsLatched(), latched);
        QCOMPARE(host.recorder.pressed, passedOn ? QList<int> {Qt::Key_Space} : QList<int>());
    }

    // A kind chosen with Return from the menu opened by its button leaves the next Space to the
    // preview of the kind's first copy. A tap is told by the times the window system gave its
    // press and release, not by when they are handled: opening the preview the first time, over
    // a list just rebuilt for the kind, can keep the release waiting longer than a tap lasts.
    void spaceAfterChoosingAKindWithReturn()
    {
        PanelHost host;
        host.fixture.seed({TestClips::storedItem(3), TestClips::imageItem(2)});
        host.show();
        HistoryViewModel &model = host.controller->model();
        QQuickWindow &window = *host.controller->panel();
        QuickItems::click(window, QuickItems::find(window, QStringLiteral("kindTitle")));
        QVERIFY(model.isKindMenuOpen());
        // At most seven Downs, so a highlight that does not reach the image kind fails the
        // comparison below instead of looping for ever.
        for (int n = 0; n < 7 && model.kindMenuHighlight() != KindFilter::only(CopyKind::image);
             ++n)
            host.press(Qt::Key_Down);
        QCOMPARE(model.kindMenuHighlight(), KindFilter::only(CopyKind::image));
        host.press(Qt::Key_Return);
        QVERIFY(!model.isKindMenuOpen());
        // The image was the second row before the choice. It becomes selected because the list now
        // holds only images, and the Space below acts on it.
        QCOMPARE(model.selectedID(), TestClips::imageItem(2).id);

        host.now = 10000;
        host.send(QEvent::KeyPress, Qt::Key_Space);
        // Real time passes beyond the 200 ms limit while the event times lie only 10 ms apart. If
        // the handler measured by the moment of handling, this would be a hold and the preview
        // would close on release.
        QTest::qSleep(300);
        host.now += 10;
        host.send(QEvent::KeyRelease, Qt::Key_Space);
        QVERIFY(model.isPreviewing());
        QVERIFY(model.previewIsLatched());
        QCOMPARE(host.recorder.pressed, QList<int>());
    }

    // A paste takes what the clipboard's reader reads, in place of the field's selection: the
    // field's own paste would ask the clipboard's owner on the main thread.
    void pasteIntoTheSearchField_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addRow("Ctrl+V") << int(Qt::Key_V) << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::addRow("Shift+Insert")
            << int(Qt::Key_Insert) << Qt::KeyboardModifiers(Qt::ShiftModifier);
    }

    void pasteIntoTheSearchField()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        PanelHost host;
        host.fixture.seed({TestClips::storedItem(1)});
        host.show();
        HistoryViewModel &model = host.controller->model();
        model.setSearchText(QStringLiteral("find it"));
        auto *field
            = host.controller->panel()->findChild<QQuickItem *>(QStringLiteral("searchField"));
        QVERIFY(field);
        // Characters 5 up to 7 of "find it" are "it". Replacing them gives "find the word"; an
        // insertion without replacing would leave "it" in the text. The call goes by name because
        // the field is held here only as a QQuickItem.
        QMetaObject::invokeMethod(field, "select", Q_ARG(int, 5), Q_ARG(int, 7));
        host.pasteboard.copy({{QString::fromLatin1(PasteboardType::string), "the word"}});

        host.press(key, modifiers);
        // The clipboard is read away from the key handler, so the text arrives later and has to be
        // waited for.
        QTRY_COMPARE(model.searchText(), QStringLiteral("find the word"));
        // The field must not see the shortcut, or it would run its own paste as well.
        QCOMPARE(host.recorder.pressed, QList<int>());
    }

    // The rules belong to the panel window: keys typed in another window of ours change nothing.
    void keysInAnotherWindowChangeNothing()
    {
        PanelHost host;
        host.fixture.seed({TestClips::storedItem(2), TestClips::storedItem(1)});
        host.show();
        QQuickWindow other;
        // In the panel these keys would delete the selected copy and hide the window, so either
        // one acting here shows in the checks below.
        for (const auto &[key, modifiers] : {std::pair(Qt::Key_Backspace, Qt::ControlModifier),
                 std::pair(Qt::Key_Escape, Qt::NoModifier)}) {
            QKeyEvent event(QEvent::KeyPress, key, modifiers);
            // The event is delivered directly to the other window and handled before the call
            // returns, so the checks need not wait.
            QCoreApplication::sendEvent(&other, &event);
        }
        QCOMPARE(host.fixture.store->items().size(), 2);
        QVERIFY(host.controller->isVisible());
    }
};

// Supplies `main()` with the Qt application object that windows need. The class is declared in a
// source file, so its generated moc code has to be included after it.
QTEST_MAIN(TestHistoryPanelKeyboard)
#include "tst_historypanelkeyboard.moc"
