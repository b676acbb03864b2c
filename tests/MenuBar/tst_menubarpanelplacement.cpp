// Where the tray panel goes against the tray icon, without a display: the sides it keeps to,
// which way it opens, the rounding, the screen it picks and how it grows.

#include "MenuBar/MenuBarPanelPlacement.h"

#include <QTest>

using Placement = MenuBarPanelPlacement;

// Works on plain rectangles passed to static functions, so no window or screen object is created.
// Each _data function fills a table whose rows Qt Test feeds one at a time to the slot of the same
// name, and the column names and types there have to match the slot's QFETCH lines.
class tst_MenuBarPanelPlacement : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void placesAgainstTheAnchor_data();
    void placesAgainstTheAnchor();
    void keepsTheEdgeFacingTheTray_data();
    void keepsTheEdgeFacingTheTray();
    void anchorsOnTheIconElseThePointer();
    void picksTheScreenHoldingTheAnchor_data();
    void picksTheScreenHoldingTheAnchor();
};

void tst_MenuBarPanelPlacement::placesAgainstTheAnchor_data()
{
    QTest::addColumn<QRectF>("anchor");
    QTest::addColumn<QRectF>("available");
    QTest::addColumn<int>("height");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<bool>("hangsBelow");

    // A 1280 × 800 screen with a 24-high tray bar at the top or at the bottom.
    const QRectF belowTopBar(0, 24, 1280, 776);
    const QRectF aboveBottomBar(0, 0, 1280, 776);
    // The expected frames are 340 wide. The icon's middle is 600 + 12 = 612, so the left is 612 -
    // 170 = 442, and the top is the icon's bottom edge, 24, plus the gap of 8.
    QTest::addRow("tray at the top: centred, 8 under the icon")
        << QRectF(600, 0, 24, 24) << belowTopBar << 400 << QRect(442, 32, 340, 400) << true;
    // Opening upwards, the bottom edge comes first: 776 - 8 = 768, and a height of 400 then puts
    // the top at 368.
    QTest::addRow("tray at the bottom: centred, 8 over the icon")
        << QRectF(600, 776, 24, 24) << aboveBottomBar << 400 << QRect(442, 368, 340, 400) << false;
    // Centring would give 14 - 170 = -156, which is raised to 0 + 8. In the next row it would give
    // 1268 - 170 = 1098, which is lowered to 1280 - 340 - 8 = 932.
    QTest::addRow("icon near the left edge: 8 inside it")
        << QRectF(2, 0, 24, 24) << belowTopBar << 300 << QRect(8, 32, 340, 300) << true;
    // The right edge is left + width (1280), not QRect's right() (1279).
    QTest::addRow("icon near the right edge: 8 inside it")
        << QRectF(1256, 776, 24, 24) << aboveBottomBar << 300 << QRect(932, 468, 340, 300) << false;
    QTest::addRow("mid x 1000.5 rounds 830.5 away from zero")
        << QRectF(990, 0, 21, 24) << QRectF(0, 24, 2560, 1416) << 300 << QRect(831, 32, 340, 300)
        << true;
    // Negative coordinates tell rounding away from zero apart from adding a half and truncating,
    // which would turn -1169.5 into -1169.
    QTest::addRow("left of the primary screen, -1169.5 rounds to -1170")
        << QRectF(-1010, 0, 21, 24) << QRectF(-1280, 24, 1280, 776) << 300
        << QRect(-1170, 32, 340, 300) << true;
    // A point has no edges of its own, so both gaps are measured from y = 700. That is past the
    // area's middle, 400, hence the top at 700 - 8 - 200 = 492.
    QTest::addRow("zero-size pointer anchor in the lower half opens upwards") << QRectF(500, 700, 0,
        0) << QRectF(0, 0, 1280, 800) << 200 << QRect(330, 492, 340, 200) << false;
    QTest::addRow("zero-size pointer anchor in the upper half opens downwards") << QRectF(500, 100,
        0, 0) << QRectF(0, 0, 1280, 800) << 200 << QRect(330, 108, 340, 200) << true;
    // The limits cross here: the left would have to be at least 8 and at most 300 - 340 - 8 = -48.
    // Neither is applied, and the centred 110 - 170 = -60 stands.
    QTest::addRow("screen too narrow to clamp: centred, unclamped")
        << QRectF(100, 0, 20, 20) << QRectF(0, 0, 300, 800) << 200 << QRect(-60, 28, 340, 200)
        << true;
    // Anchor and area share the middle y = 12, so this row also settles a tie: the panel opens
    // downwards.
    QTest::addRow("no screen: the anchor as the area, centred under it")
        << QRectF(600, 0, 24, 24) << QRectF(600, 0, 24, 24) << 1 << QRect(442, 32, 340, 1) << true;
}

void tst_MenuBarPanelPlacement::placesAgainstTheAnchor()
{
    QFETCH(QRectF, anchor);
    QFETCH(QRectF, available);
    QFETCH(int, height);
    QFETCH(QRect, frame);
    QFETCH(bool, hangsBelow);

    const Placement placement = Placement::place(anchor, available, height);
    QCOMPARE(placement.frame, frame);
    QCOMPARE(placement.hangsBelow, hangsBelow);
}

void tst_MenuBarPanelPlacement::keepsTheEdgeFacingTheTray_data()
{
    QTest::addColumn<bool>("hangsBelow");
    QTest::addColumn<int>("height");
    QTest::addColumn<QRect>("frame");

    // Opened 1 high before the card reported its height, then at its height, then shrunk.
    QTest::addRow("below the tray: the top stays") << true << 450 << QRect(100, 32, 340, 450);
    // The bottom edge is 767 + 1 = 768 before and after growing, so the new top is 768 - 450 =
    // 318.
    QTest::addRow("above the tray: the bottom stays") << false << 450 << QRect(100, 318, 340, 450);
}

void tst_MenuBarPanelPlacement::keepsTheEdgeFacingTheTray()
{
    QFETCH(bool, hangsBelow);
    QFETCH(int, height);
    QFETCH(QRect, frame);

    const Placement opened
        = {hangsBelow ? QRect(100, 32, 340, 1) : QRect(100, 767, 340, 1), hangsBelow};
    const Placement grown = opened.withHeight(height);
    QCOMPARE(grown.frame, frame);
    QCOMPARE(grown.hangsBelow, hangsBelow);
    // Shrinking back has to give the very placement it started from, so repeated height changes
    // cannot make the panel drift.
    QCOMPARE(grown.withHeight(1), opened);
}

void tst_MenuBarPanelPlacement::anchorsOnTheIconElseThePointer()
{
    QCOMPARE(Placement::anchor(QRect(600, 776, 24, 24), QPoint(5, 5)), QRectF(600, 776, 24, 24));
    // A StatusNotifierItem tray says nothing of where its icon is.
    QCOMPARE(Placement::anchor(QRect(), QPoint(612, 790)), QRectF(612, 790, 0, 0));
}

void tst_MenuBarPanelPlacement::picksTheScreenHoldingTheAnchor_data()
{
    QTest::addColumn<QRectF>("anchor");
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<int>("primary");
    QTest::addColumn<int>("screen");

    // The two screens touch at x = 1280: the first covers 0 to 1279, so a point on the seam
    // belongs to the second alone.
    const QList<QRect> twoScreens {QRect(0, 0, 1280, 800), QRect(1280, 0, 1920, 1080)};
    QTest::addRow("the second screen holds the centre")
        << QRectF(2000, 0, 24, 24) << twoScreens << 0 << 1;
    // The icon starts on the first screen, but its centre is 1268 + 12 = 1280. The centre decides,
    // not the left edge.
    QTest::addRow("x = 1280 lies on the second screen")
        << QRectF(1268, 0, 24, 24) << twoScreens << 0 << 1;
    // The primary is index 1 here so that the answer differs from the first-screen fallback of the
    // next row.
    QTest::addRow("off every screen: the primary")
        << QRectF(-500, -500, 24, 24) << twoScreens << 1 << 1;
    QTest::addRow("off every screen, no primary: the first")
        << QRectF(-500, -500, 24, 24) << twoScreens << -1 << 0;
    QTest::addRow("no screen") << QRectF(10, 10, 24, 24) << QList<QRect>() << -1 << -1;
}

void tst_MenuBarPanelPlacement::picksTheScreenHoldingTheAnchor()
{
    QFETCH(QRectF, anchor);
    QFETCH(QList<QRect>, screens);
    QFETCH(int, primary);
    QFETCH(int, screen);

    // The table uses -1 for "none" in both directions: here it becomes an absent primary, and
    // below an absent result becomes -1 again.
    const std::optional<qsizetype> picked = Placement::screenFor(
        anchor, screens, primary >= 0 ? std::optional<qsizetype>(primary) : std::nullopt);
    QCOMPARE(picked.value_or(-1), qsizetype(screen));
}

QTEST_APPLESS_MAIN(tst_MenuBarPanelPlacement)

#include "tst_menubarpanelplacement.moc"
