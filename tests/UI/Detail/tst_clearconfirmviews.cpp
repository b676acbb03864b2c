/*
 * Loads the clear and auto-paste views from their QML resources and checks them as a user meets
 * them: keys and clicks go in through the window, and results come out as signals, model state,
 * texts and item rectangles. DialogHost gives the dialog plain counts and records its signals;
 * ModelViewHost puts a view over a real history model. Items are found by objectName, so renaming
 * one in the QML breaks the tests here. Each test makes its own host and must see show() succeed
 * before it touches the view.
 */
#include "Settings/PermissionCardState.h"
#include "TestSupport/ClipItems.h"
#include "TestSupport/HistoryFixture.h"
#include "TestSupport/QmlWarnings.h"
#include "TestSupport/QuickViewHost.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTest>

// The clear dialog, its layer over the history model and the auto-paste-blocked card, evaluated
// offscreen: what keys and clicks do, where the card sits, how the layer follows the model, and
// how the blocked card lays out its rows in its fixed height. (The layer's fade is the kit's
// animation, which follows Reduce Motion by itself.)
class tst_ClearConfirmViews : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void keysFollowTheShortcutSetting_data();
    void keysFollowTheShortcutSetting();
    void onlyTheBackdropCancels_data();
    void onlyTheBackdropCancels();
    void clearButtonsTellWhetherPinnedGo_data();
    void clearButtonsTellWhetherPinnedGo();
    void cardSitsAtTopOrCentre_data();
    void cardSitsAtTopOrCentre();
    void widestChoicesStayInsideTheCard_data();
    void widestChoicesStayInsideTheCard();
    void layerFollowsTheModelAndRecounts();
    void blockedCardKeepsItsHeight_data();
    void blockedCardKeepsItsHeight();
    void blockedCardPictureShowsThePermissionsCard_data();
    void blockedCardPictureShowsThePermissionsCard();
    void blockedCardButtonAsksForAccess();
};

namespace {

const QSize kPanel(900, 604);

// The dialog alone, as the Settings window or the panel would place it.
struct DialogHost : QuickViewHost {
    // An invalid top leaves cardTop unset, which is how a caller asks for a centred card. Returns
    // false when loading or activation fails, and then the spies are still null.
    bool show(int total, int pinned, bool keyboardShortcuts, const QVariant &top = QVariant())
    {
        QVariantMap properties {{QStringLiteral("total"), total},
            {QStringLiteral("pinned"), pinned},
            {QStringLiteral("keyboardShortcuts"), keyboardShortcuts}};
        if (top.isValid())
            properties.insert(QStringLiteral("cardTop"), top);
        if (!QuickViewHost::load(
                QUrl(QStringLiteral("qrc:/Sorrelwick/UI/Detail/ClearConfirmDialog.qml")), kPanel,
                properties))
            return false;
        // The dialog's shortcuts answer in the active window only.
        view->requestActivate();
        if (!QTest::qWaitForWindowActive(view.get()))
            return false;
        // The signals are looked up by name on the loaded root object, hence the string form; the
        // spies can be made only once that object exists.
        cancels = std::make_unique<QSignalSpy>(root(), SIGNAL(cancel()));
        clears = std::make_unique<QSignalSpy>(root(), SIGNAL(clear(bool)));
        return true;
    }

    std::unique_ptr<QSignalSpy> cancels;
    std::unique_ptr<QSignalSpy> clears;
};

// A view of the history model in a window of size, over a real store.
struct ModelViewHost : QuickViewHost {
    // Makes the model from fixture, so fixture has to be declared before model; members are built
    // in that order and destroyed in reverse.
    explicit ModelViewHost(HistoryViewModel::Callbacks callbacks = {})
        : model(fixture.makeModel(HistoryViewModel::Timing::desktop(), std::move(callbacks)))
    {
    }
    // view belongs to the base and would outlive the model, leaving QML bindings on a destroyed
    // object; it goes first.
    ~ModelViewHost() { view.reset(); }

    bool show(const QString &file, QSize size)
    {
        return QuickViewHost::load(QUrl(QStringLiteral("qrc:/Sorrelwick/UI/Detail/") + file), size,
            {{QStringLiteral("model"), QVariant::fromValue(model.get())}});
    }

    HistoryFixture fixture;
    std::unique_ptr<HistoryViewModel> model;
};

QList<ClipItem> texts(int count)
{
    // Highest number first: texts(3) holds copy 3, copy 2 and copy 1, so first() is copy 3.
    QList<ClipItem> items;
    for (int n = count; n >= 1; --n)
        items << TestClips::storedItem(n, ClipKind::text, QStringLiteral("copy %1").arg(n));
    return items;
}

// Scene coordinates let items with different parents be compared with each other and with the
// window.
QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

} // namespace

void tst_ClearConfirmViews::initTestCase()
{
    QmlWarnings::failTests();
    // Texts and the widths measured from them depend on how numbers are written, so the locale is
    // fixed.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void tst_ClearConfirmViews::keysFollowTheShortcutSetting_data()
{
    QTest::addColumn<bool>("keyboardShortcuts");
    QTest::addColumn<int>("pinned");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("cancels");
    QTest::addColumn<QVariantList>("clears");

    const Qt::KeyboardModifiers none;
    QTest::addRow("escape cancels")
        << true << 0 << int(Qt::Key_Escape) << none << 1 << QVariantList();
    QTest::addRow("return keeps pinned")
        << true << 2 << int(Qt::Key_Return) << none << 0 << QVariantList {false};
    // The keypad's key has a separate code and arrives with its own modifier; with nothing pinned
    // the signal's argument is false as well.
    QTest::addRow("keypad enter keeps pinned")
        << true << 0 << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 0
        << QVariantList {false};
    // All five copies are pinned, so only the clear-all button is there and Return must not run
    // it.
    QTest::addRow("return without a default button")
        << true << 5 << int(Qt::Key_Return) << none << 0 << QVariantList();
    QTest::addRow("escape left to the panel")
        << false << 0 << int(Qt::Key_Escape) << none << 0 << QVariantList();
    QTest::addRow("return left to the panel")
        << false << 0 << int(Qt::Key_Return) << none << 0 << QVariantList();
}

void tst_ClearConfirmViews::keysFollowTheShortcutSetting()
{
    QFETCH(bool, keyboardShortcuts);
    QFETCH(int, pinned);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, cancels);
    QFETCH(QVariantList, clears);

    DialogHost host;
    QVERIFY(host.show(5, pinned, keyboardShortcuts));
    QTest::keyClick(host.view.get(), Qt::Key(key), modifiers);
    QCOMPARE(host.cancels->count(), cancels);
    // Collects the argument of each clear, so one comparison covers both how often it came and
    // what it said: {false} is a single clear that spares pinned copies.
    QVariantList cleared;
    for (const QList<QVariant> &call : *host.clears)
        cleared << call.first();
    QCOMPARE(cleared, clears);
}

void tst_ClearConfirmViews::onlyTheBackdropCancels_data()
{
    QTest::addColumn<QString>("objectName");
    // Where in the item, as fractions of its size.
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<int>("cancels");

    // In the 900 by 604 panel the two backdrop points fall at about (9, 6) and (450, 574), outside
    // the card.
    QTest::addRow("backdrop corner") << "clearBackdrop" << QPointF(0.01, 0.01) << 1;
    QTest::addRow("backdrop below the card") << "clearBackdrop" << QPointF(0.5, 0.95) << 1;
    QTest::addRow("glow") << "redLight" << QPointF(0.5, 0.05) << 0;
    // 0.02 of the 492-point width is about 10 points in, within the 27-point padding beside the
    // content.
    QTest::addRow("card padding") << "clearCard" << QPointF(0.02, 0.9) << 0;
    QTest::addRow("bar") << "clearBar" << QPointF(0.5, 0.5) << 0;
}

void tst_ClearConfirmViews::onlyTheBackdropCancels()
{
    QFETCH(QString, objectName);
    QFETCH(QPointF, at);
    QFETCH(int, cancels);

    DialogHost host;
    QVERIFY(host.show(5, 2, false, 134));
    QQuickItem *item = host.find(objectName);
    QVERIFY(item);
    host.clickAt(item, QPointF(item->width() * at.x(), item->height() * at.y()));
    QCOMPARE(host.cancels->count(), cancels);
    // Holds for each row: a click beside the buttons must not clear anything, whether or not it
    // cancels.
    QCOMPARE(host.clears->count(), 0);
}

void tst_ClearConfirmViews::clearButtonsTellWhetherPinnedGo_data()
{
    QTest::addColumn<int>("pinned");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("includingPinned");

    QTest::addRow("clear all") << 2 << "Clear all 5" << true;
    QTest::addRow("keep pinned") << 2 << "Clear 3, keep pinned" << false;
    QTest::addRow("nothing pinned") << 0 << "Clear 5" << false;
}

void tst_ClearConfirmViews::clearButtonsTellWhetherPinnedGo()
{
    QFETCH(int, pinned);
    QFETCH(QString, title);
    QFETCH(bool, includingPinned);

    DialogHost host;
    QVERIFY(host.show(5, pinned, false));
    const QList<QQuickItem *> buttons = host.findAll(QStringLiteral("clearChoice"));
    // The buttons share one objectName, so the title tells them apart.
    const auto button = std::find_if(buttons.cbegin(), buttons.cend(),
        [&](const QQuickItem *b) { return b->property("text").toString() == title; });
    QVERIFY(button != buttons.cend());
    host.click(*button);
    // Checked before the argument is read, as first() needs a recorded call.
    QCOMPARE(host.clears->count(), 1);
    QCOMPARE(host.clears->first().first().toBool(), includingPinned);
    QCOMPARE(host.cancels->count(), 0);
}

void tst_ClearConfirmViews::cardSitsAtTopOrCentre_data()
{
    QTest::addColumn<QVariant>("top");

    QTest::addRow("panel") << QVariant(134);
    QTest::addRow("centred") << QVariant();
}

void tst_ClearConfirmViews::cardSitsAtTopOrCentre()
{
    QFETCH(QVariant, top);

    DialogHost host;
    QVERIFY(host.show(5, 2, false, top));
    const QRectF card = sceneRect(host.find(QStringLiteral("clearCard")));
    QCOMPARE(card.width(), 492.0);
    QCOMPARE(card.center().x(), kPanel.width() / 2.0);
    // An unset top means centred, with half a point allowed for a card of odd height that is
    // placed on whole points.
    if (top.isValid())
        QCOMPARE(card.top(), top.toReal());
    else
        QVERIFY(qAbs(card.center().y() - kPanel.height() / 2.0) <= 0.5);
    QCOMPARE(sceneRect(host.find(QStringLiteral("clearBackdrop"))), QRectF(QPointF(), kPanel));
}

void tst_ClearConfirmViews::widestChoicesStayInsideTheCard_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("pinned");
    QTest::addColumn<qreal>("cardWidth");

    QTest::addRow("one pinned among a thousand") << 1000 << 1 << 492.0;
    // The width is left open, since these longer titles may make the card grow: 2000 and 22 give
    // "Clear all 2,000" beside "Clear 1,978, keep pinned".
    QTest::addRow("a full history of the largest limit, some pinned") << 2000 << 22 << 0.0;
    // Pinned copies outlive the limit, so the counts have no bound of their own.
    QTest::addRow("tens of thousands pinned") << 12000 << 10000 << 0.0;
}

// The card keeps its width while the buttons fit it, and grows rather than let them run into
// its padding. A card width of 0 only asks for the buttons to fit.
void tst_ClearConfirmViews::widestChoicesStayInsideTheCard()
{
    QFETCH(int, total);
    QFETCH(int, pinned);
    QFETCH(qreal, cardWidth);

    DialogHost host;
    QVERIFY(host.show(total, pinned, false, 134));
    const QRectF card = sceneRect(host.find(QStringLiteral("clearCard")));
    // The content area: at the usual 492 points, 492 - 27 - 27 = 438 remain for the bar and the
    // buttons.
    const QRectF inside = card.adjusted(27, 27, -27, -23);
    if (cardWidth > 0)
        QCOMPARE(card.width(), cardWidth);
    QCOMPARE(sceneRect(host.find(QStringLiteral("clearBar"))).width(), inside.width());
    QList<QQuickItem *> row = host.findAll(QStringLiteral("clearChoice"));
    row.prepend(host.find(QStringLiteral("cancelClear")));
    // Walks the row from left to right: a button may start no further left than the previous one
    // ended, and none may pass the right edge, so overlap and overflow both fail.
    qreal previousRight = inside.left();
    for (const QQuickItem *button : row) {
        const QRectF rect = sceneRect(button);
        QVERIFY2(rect.left() >= previousRight && rect.right() <= inside.right(),
            qPrintable(button->property("text").toString()));
        previousRight = rect.right();
    }
    // Guards the loop above, which would also pass with too few buttons: cancel, clear all and
    // keep pinned must all be there.
    QCOMPARE(row.size(), 3);
    for (const char *legend : {"goesLegend", "staysLegend"})
        QVERIFY(inside.contains(sceneRect(host.findShown(QLatin1String(legend)))));
}

void tst_ClearConfirmViews::layerFollowsTheModelAndRecounts()
{
    ModelViewHost host;
    const QList<ClipItem> items = texts(3);
    host.fixture.seed(items);
    QVERIFY(host.show(QStringLiteral("ClearConfirmLayer.qml"), kPanel));
    QQuickItem *dialog = host.find(QStringLiteral("clearDialog"));
    QVERIFY(!dialog->isVisible());

    host.model->requestClear();
    // The layer fades in, so the test waits for full opacity before it reads or clicks.
    QTRY_COMPARE(dialog->opacity(), 1.0);
    QCOMPARE(host.findShown(QStringLiteral("goesLegend"))->property("text"), "3 copies go");
    QVERIFY(!host.findShown(QStringLiteral("staysLegend")));

    // The pin changes while the dialog is open: 3 and 0 become 2 and 1 without a new request, and
    // a second clear button appears.
    host.fixture.store->togglePin(items.first());
    QCOMPARE(host.findShown(QStringLiteral("goesLegend"))->property("text"), "2 copies go");
    QCOMPARE(host.findShown(QStringLiteral("staysLegend"))->property("text"), "1 pinned stays");
    QCOMPARE(host.findAll(QStringLiteral("clearChoice")).size(), 2);

    host.click(host.find(QStringLiteral("cancelClear")));
    QVERIFY(!host.model->isConfirmingClear());
    QTRY_VERIFY(!dialog->isVisible());
    // Hidden, it takes no clicks: a click where the backdrop was cancels nothing twice.
    QSignalSpy reopened(host.model.get(), &HistoryViewModel::isConfirmingClearChanged);
    host.clickAt(host.root(), QPointF(10, 10));
    QCOMPARE(reopened.count(), 0);

    host.model->requestClear();
    QTRY_COMPARE(dialog->opacity(), 1.0);
    // The last choice is the one that keeps pinned copies, so of three copies only the pinned one
    // may remain.
    host.click(host.findAll(QStringLiteral("clearChoice")).last());
    QVERIFY(!host.model->isConfirmingClear());
    // Waits, so that the test does not rely on the store having dropped the items when the click
    // returns.
    QTRY_COMPARE(host.fixture.store->items().size(), 1);
    QVERIFY(host.fixture.store->items().first().isPinned);
}

void tst_ClearConfirmViews::blockedCardKeepsItsHeight_data()
{
    QTest::addColumn<int>("width");

    QTest::addRow("wide column") << 500;
    QTest::addRow("narrow column") << 380;
    QTest::addRow("very narrow") << 300;
}

void tst_ClearConfirmViews::blockedCardKeepsItsHeight()
{
    QFETCH(int, width);

    ModelViewHost host;
    // Loaded at the 136 points that the card is to ask for itself, whatever the width.
    QVERIFY(host.show(QStringLiteral("AutoPasteBlockedCard.qml"), QSize(width, 136)));
    QCOMPARE(host.root()->implicitHeight(), 136.0);

    const QRectF status = sceneRect(host.find(QStringLiteral("blockedStatus")));
    const QRectF explanation = sceneRect(host.find(QStringLiteral("blockedExplanation")));
    const QRectF actions = sceneRect(host.find(QStringLiteral("blockedActions")));
    QVERIFY2(status.bottom() <= explanation.top() - 4, "the explanation keeps its 4 points");
    QVERIFY2(explanation.bottom() <= actions.top() - 8, "the spacer keeps its 8 points");
    QCOMPARE(actions.height(), 40.0);
    // The top and bottom padding give way equally, never beyond 17.
    const qreal topPadding = status.top();
    const qreal bottomPadding = 136 - actions.bottom();
    // Both are what the rows leave over: if the rows with their gaps take 110 points, 26 are left
    // and each side gets 13.
    QCOMPARE(topPadding, bottomPadding);
    QVERIFY(topPadding >= 0 && topPadding <= 17);

    const QRectF button = sceneRect(host.find(QStringLiteral("openSettings")));
    const QRectF picture = sceneRect(host.find(QStringLiteral("settingPicture")));
    // The row is fixed from both sides: at a width of 500 the button ends at 481, and the picture
    // runs from 19 to 10 points before the button, taking up what is left.
    QCOMPARE(button.height(), 40.0);
    QCOMPARE(button.right(), width - 19.0);
    QCOMPARE(picture.left(), 19.0);
    QCOMPARE(picture.right(), button.left() - 10);
}

void tst_ClearConfirmViews::blockedCardPictureShowsThePermissionsCard_data()
{
    blockedCardKeepsItsHeight_data();
}

// The picture shows what the Permissions page says while pasting is blocked, its texts side by
// side within it at any width of the column.
void tst_ClearConfirmViews::blockedCardPictureShowsThePermissionsCard()
{
    QFETCH(int, width);

    ModelViewHost host;
    QVERIFY(host.show(QStringLiteral("AutoPasteBlockedCard.qml"), QSize(width, 136)));
    // The expected texts come from PermissionCardState, not from literals, so the picture has to
    // follow when that wording changes.
    const PermissionCardState blocked
        = PermissionCardState::automaticPasting(false, SessionCapabilities {DesktopSession::x11});
    const QQuickItem *title = host.find(QStringLiteral("pictureTitle"));
    const QQuickItem *status = host.find(QStringLiteral("pictureStatus"));
    QCOMPARE(title->property("text").toString(), blocked.title);
    QStringList statusTexts;
    // Only text items count; the class is matched by name, as QQuickText is not public API.
    // Comparing the whole list also catches an extra text.
    for (const QQuickItem *child : status->childItems()) {
        if (child->inherits("QQuickText"))
            statusTexts << child->property("text").toString();
    }
    QCOMPARE(statusTexts, QStringList {blocked.status});

    const QRectF picture = sceneRect(host.find(QStringLiteral("settingPicture")));
    const QRectF titleRect = sceneRect(title);
    const QQuickItem *pageName = host.find(QStringLiteral("picturePage"));
    const QRectF page = sceneRect(pageName);
    const QRectF statusRect = sceneRect(status);
    QVERIFY(statusRect.left() >= picture.left() && statusRect.right() <= picture.right());
    QVERIFY2(titleRect.right() <= statusRect.left(), "the title gives way");
    // The page's name may vanish for want of room; while shown it needs 8 points after the title
    // and must end before the status.
    QVERIFY2(!pageName->isVisible()
            || (page.left() >= titleRect.right() + 8 && page.right() <= statusRect.left()),
        "the page's name gives way");
}

void tst_ClearConfirmViews::blockedCardButtonAsksForAccess()
{
    // Declared before host, so that it outlives the model whose callback refers to it.
    int asked = 0;
    HistoryViewModel::Callbacks callbacks;
    callbacks.onGrantAccessibility = [&asked] { ++asked; };
    ModelViewHost host(std::move(callbacks));
    QVERIFY(host.show(QStringLiteral("AutoPasteBlockedCard.qml"), QSize(500, 136)));

    host.click(host.find(QStringLiteral("openSettings")));
    QCOMPARE(asked, 1);
}

QTEST_MAIN(tst_ClearConfirmViews)

#include "tst_clearconfirmviews.moc"
