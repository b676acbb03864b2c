/*
 * Checks the mark as geometry: a weight and a frame pick a shape, fit() gives the transform from
 * design units into a target rectangle, and path() gives the outline drawn there. The tables list
 * probe points and rectangles whose expected values follow from the design coordinates, and the
 * test bodies ask the path what it contains or how far it reaches. The app icon is checked through
 * its metrics, with the mark's artwork scaled from the 1024-unit canvas as the reference.
 */
#include "UI/Umbra/SorrelwickAppIconPainter.h"
#include "UI/Umbra/SorrelwickMarkShape.h"

#include <QTest>

#include <cmath>

using Weight = SorrelwickMarkShape::Weight;
using Frame = SorrelwickMarkShape::Frame;

// The product mark's geometry, checked through bounding boxes and containment
// rather than pixels.
class tst_SorrelwickMark : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void frontCardAndCrownAtScaleOne_data();
    void frontCardAndCrownAtScaleOne();
    void designBoxIsCentredAtTheLargestScale_data();
    void designBoxIsCentredAtTheLargestScale();
    void weightsDifferOnlyInTheBackOutline_data();
    void weightsDifferOnlyInTheBackOutline();
    void zeroRectCollapsesOntoItsCentre();
    void appIconMetrics_data();
    void appIconMetrics();
};

namespace {

// The tolerance is absolute because some expected coordinates are 0, where a relative one would
// leave no room for rounding.
bool near(QPointF a, QPointF b)
{
    return std::abs(a.x() - b.x()) < 1e-6 && std::abs(a.y() - b.y()) < 1e-6;
}

bool near(const QRectF &a, const QRectF &b)
{
    return near(a.topLeft(), b.topLeft()) && near(a.bottomRight(), b.bottomRight());
}

QString text(const QRectF &rect)
{
    return QStringLiteral("(%1, %2, %3 × %4)")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

const QRectF atScaleOne(0, 0, 680, 680);

} // namespace

void tst_SorrelwickMark::frontCardAndCrownAtScaleOne_data()
{
    // In a 680 × 680 rectangle at the origin the mark frame is drawn at scale 1, moved by
    // (-185, -155). The crown's centre line is design x 330 + 0.95 × 150 = 472.5, here 287.5.
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("filled");
    QTest::addRow("front card, left of the crown") << QPointF(100, 400) << true;
    QTest::addRow("front card, under the crown") << QPointF(287.5, 600) << true;
    QTest::addRow("crown body") << QPointF(287.5, 400) << false;
    // This probe and the next, 0.4 apart, enclose the band's lowest edge: design y 695 is still
    // cut out of the card, and 695.4 is card again.
    QTest::addRow("crown band, just above its lowest edge") << QPointF(287.5, 540.0) << false;
    QTest::addRow("front card, just below the band") << QPointF(287.5, 540.4) << true;
    QTest::addRow("between the body and the band") << QPointF(287.5, 484) << true;
    QTest::addRow("back card's top edge") << QPointF(350, 35) << true;
    QTest::addRow("inside the back card, above the front") << QPointF(350, 120) << false;
    // The front card ends at x 77 + 420 = 497, so 509 lies 12 units beyond it, where the back
    // card's outline is cut away.
    QTest::addRow("gap between front card and back outline") << QPointF(509, 465) << false;
}

void tst_SorrelwickMark::frontCardAndCrownAtScaleOne()
{
    QFETCH(QPointF, point);
    QFETCH(bool, filled);
    const SorrelwickMarkShape shape(Weight::Regular, Frame::Mark);
    QCOMPARE(shape.path(atScaleOne).contains(point), filled);

    // Taking the (-185, -155) shift back gives the card's design box: x 262 to 682, y 340 to 826.
    const QRectF front
        = shape.fit(atScaleOne).map(shape.artwork(Weight::Regular).frontCard).boundingRect();
    QVERIFY2(near(front, QRectF(77, 185, 420, 486)), qPrintable(text(front)));
}

void tst_SorrelwickMark::designBoxIsCentredAtTheLargestScale_data()
{
    QTest::addColumn<Frame>("frame");
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QRectF>("box");
    QTest::addRow("mark, square at scale 1") << Frame::Mark << atScaleOne << atScaleOne;
    // The scale follows the smaller side and the rest is split evenly: 400 × 200 gives a box of
    // 200 with (400 - 200) / 2 = 100 free on the left.
    QTest::addRow("mark, twice as wide as high")
        << Frame::Mark << QRectF(0, 0, 400, 200) << QRectF(100, 0, 200, 200);
    QTest::addRow("mark, twice as high as wide")
        << Frame::Mark << QRectF(0, 0, 200, 400) << QRectF(0, 100, 200, 200);
    QTest::addRow("mark, moved and halved")
        << Frame::Mark << QRectF(50, 30, 340, 340) << QRectF(50, 30, 340, 340);
    QTest::addRow("tile, the icon canvas")
        << Frame::Tile << QRectF(0, 0, 1024, 1024) << QRectF(0, 0, 1024, 1024);
    QTest::addRow("tile, wide") << Frame::Tile << QRectF(0, 0, 128, 64) << QRectF(32, 0, 64, 64);
}

void tst_SorrelwickMark::designBoxIsCentredAtTheLargestScale()
{
    QFETCH(Frame, frame);
    QFETCH(QRectF, rect);
    QFETCH(QRectF, box);
    const SorrelwickMarkShape shape(Weight::Regular, frame);
    const QRectF fitted = shape.fit(rect).mapRect(SorrelwickMarkShape::designBox(frame));
    QVERIFY2(near(fitted, box), qPrintable(text(fitted)));
    // The box could fit while the artwork reached past it, so the drawn path's own bounds are
    // checked too.
    const QRectF drawn = shape.path(rect).boundingRect();
    QVERIFY2(box.contains(drawn), qPrintable(text(drawn)));
}

void tst_SorrelwickMark::weightsDifferOnlyInTheBackOutline_data()
{
    // Design units. The back card's outline is centred on x 762 at its right; the clearance
    // starts at y 316 (regular) or 304 (menuBar) along the back card's left edge, x 390.
    QTest::addColumn<Weight>("weight");
    QTest::addColumn<qreal>("outlineRight");
    QTest::addColumn<bool>("leftEdgeAt310");
    // Half the outline's width is added to its centre line: 762 + 26 = 788 here, and 762 + 32 =
    // 794 for the heavier menuBar outline.
    QTest::addRow("regular") << Weight::Regular << 762.0 + 26 << true;
    QTest::addRow("menuBar") << Weight::MenuBar << 762.0 + 32 << false;
}

void tst_SorrelwickMark::weightsDifferOnlyInTheBackOutline()
{
    QFETCH(Weight, weight);
    QFETCH(qreal, outlineRight);
    QFETCH(bool, leftEdgeAt310);
    const SorrelwickMarkShape::Artwork &artwork = SorrelwickMarkShape::artwork(weight);
    QCOMPARE(artwork.frontCard, SorrelwickMarkShape::artwork(Weight::Regular).frontCard);
    QVERIFY(std::abs(artwork.backOutline.boundingRect().right() - outlineRight) < 1e-6);
    // The probes go down the left edge: 300 is above both clearances, 330 is inside both, and 310
    // lies between 304 and 316, so only the regular weight still has outline there.
    QVERIFY(artwork.backOutline.contains(QPointF(390, 300)));
    QCOMPARE(artwork.backOutline.contains(QPointF(390, 310)), leftEdgeAt310);
    QVERIFY(!artwork.backOutline.contains(QPointF(390, 330)));
}

void tst_SorrelwickMark::zeroRectCollapsesOntoItsCentre()
{
    const QPainterPath path
        = SorrelwickMarkShape(Weight::Regular, Frame::Mark).path(QRectF(50, 40, 0, 0));
    // Without elements the loop below would check nothing and pass. The elements include the
    // curves' control points, so these too must land on the centre.
    QVERIFY(path.elementCount() > 0);
    for (int i = 0; i < path.elementCount(); ++i)
        QVERIFY(near(path.elementAt(i), QPointF(50, 40)));
}

void tst_SorrelwickMark::appIconMetrics_data()
{
    QTest::addColumn<qreal>("size");
    QTest::addColumn<qreal>("tileSide");
    QTest::addColumn<qreal>("cornerRadius");
    QTest::addColumn<qreal>("edgeWidth");
    QTest::addRow("1024") << 1024.0 << 1012.0 << 232.0 << 12.0;
    // Each value is the 1024 row's divided by 16: 1012 / 16 = 63.25, 232 / 16 = 14.5 and 12 / 16 =
    // 0.75.
    QTest::addRow("64") << 64.0 << 63.25 << 14.5 << 0.75;
}

void tst_SorrelwickMark::appIconMetrics()
{
    QFETCH(qreal, size);
    QFETCH(qreal, tileSide);
    QFETCH(qreal, cornerRadius);
    QFETCH(qreal, edgeWidth);
    const QRectF frame(0, 0, size, size);
    const auto icon = SorrelwickAppIconPainter::geometry(frame);
    QCOMPARE(icon.tile.size(), QSizeF(tileSide, tileSide));
    QCOMPARE(icon.tile.center(), frame.center());
    QCOMPARE(icon.cornerRadius, cornerRadius);
    QCOMPARE(icon.edgeWidth, edgeWidth);
    // The mark sits where it sits on the 1024-unit canvas.
    const QRectF mark = icon.mark.boundingRect();
    const SorrelwickMarkShape::Artwork &artwork = SorrelwickMarkShape::artwork(Weight::Regular);
    // Scaling about the origin is enough because the frame starts at (0, 0); at size 64 the
    // outline's right edge, design x 788, lands at 49.25.
    const QRectF expected
        = QTransform::fromScale(size / 1024, size / 1024)
              .mapRect(artwork.backOutline.boundingRect().united(artwork.frontCard.boundingRect()));
    QVERIFY2(near(mark, expected), qPrintable(text(mark)));
}

QTEST_APPLESS_MAIN(tst_SorrelwickMark)

#include "tst_sorrelwickmark.moc"
