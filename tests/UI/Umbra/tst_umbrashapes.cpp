/*
 * Checks how a glass surface gets its outline, its fill and its shadow, by painting into plain
 * images and reading pixels back, with no window shown. Two tests run from tables: the outline
 * that a radius gives, and the fill layer chosen from four flags. Three more look at the ground
 * behind the glass, two through the ground() helper and one through a complete GlassFillPainter.
 * The last renders a shadow by itself and samples it in the shape's own coordinates. The class has
 * no fields, and each test builds what it needs.
 */
#include "UI/Umbra/GlassFillPainter.h"
#include "UI/Umbra/Materials.h"
#include "UI/Umbra/ShapePath.h"
#include "UI/Umbra/ShapeShadow.h"
#include "UI/Umbra/UmbraBackdrop.h"
#include "UI/Umbra/UmbraPalette.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTest>

#include <cmath>

class tst_UmbraShapes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls the slot with the _data suffix first, then runs the slot of the plain name
    // once for each row it added.
    void cornersFollowTheRadius_data();
    void cornersFollowTheRadius();
    void mainLayer_data();
    void mainLayer();
    void blurredGroundContinuesTheWindowGround();
    void groundWithoutTextureIsInkAndScrim();
    void blurredGroundStaysInsideTheShape();
    void shadowFallsOnlyOutsideTheShape();

private:
    static QImage ground(QSize size, QPointF offset, QSizeF backdrop, const QImage &texture);
};

void tst_UmbraShapes::cornersFollowTheRadius_data()
{
    QTest::addColumn<QVariant>("radius");
    QTest::addColumn<bool>("cornerFilled");
    QTest::addColumn<bool>("nearEdgeFilled");
    QTest::addRow("radius 0: square corners") << QVariant(0) << true << true;
    QTest::addRow("radius 16") << QVariant(16) << false << true;
    // An invalid QVariant is not the same as 0: it means that no radius was set, which makes the
    // ends half circles of 60 / 2 = 30.
    QTest::addRow("no radius: capsule") << QVariant() << false << false;
}

void tst_UmbraShapes::cornersFollowTheRadius()
{
    QFETCH(QVariant, radius);
    QFETCH(bool, cornerFilled);
    QFETCH(bool, nearEdgeFilled);
    // In 200 × 60: the very corner is filled only by square corners; a point near the left edge
    // 14 down lies inside a radius-16 corner but outside the capsule's half circle of radius 30.
    const QPainterPath path = ShapePath::make(QRectF(0, 0, 200, 60), ShapePath::radiusFrom(radius));
    // With radius 16 the corner's centre is (16, 16): (1, 1) is 21.2 away and so outside, while
    // (2, 14) is 14.1 away and inside. For the capsule the centre is (30, 30), and (2, 14) is 32.2
    // away, just outside.
    QCOMPARE(path.contains(QPointF(1, 1)), cornerFilled);
    QCOMPARE(path.contains(QPointF(2, 14)), nearEdgeFilled);
}

// Together the rows fix the order in which the flags count: opaque wins over everything, then
// nested gives Tint even with a backdrop, then a backdrop gives GroundAndTint. Compositing decides
// only when none of these applies.
void tst_UmbraShapes::mainLayer_data()
{
    QTest::addColumn<bool>("opaque");
    QTest::addColumn<bool>("nested");
    QTest::addColumn<bool>("hasBackdrop");
    QTest::addColumn<bool>("compositing");
    QTest::addColumn<GlassFillPainter::MainLayer>("layer");
    QTest::addRow("over a ground")
        << false << false << true << true << GlassFillPainter::GroundAndTint;
    QTest::addRow("nested") << false << true << true << true << GlassFillPainter::Tint;
    QTest::addRow("reduce transparency")
        << true << false << true << true << GlassFillPainter::Opaque;
    QTest::addRow("reduce transparency, nested")
        << true << true << true << true << GlassFillPainter::Opaque;
    QTest::addRow("no ground, compositing")
        << false << false << false << true << GlassFillPainter::Tint;
    QTest::addRow("no ground, no compositor")
        << false << false << false << false << GlassFillPainter::Opaque;
    // Differs from the row before only in being nested, which is enough to keep the tint without a
    // compositor.
    QTest::addRow("nested, no compositor")
        << false << true << false << false << GlassFillPainter::Tint;
}

void tst_UmbraShapes::mainLayer()
{
    QFETCH(bool, opaque);
    QFETCH(bool, nested);
    QFETCH(bool, hasBackdrop);
    QFETCH(bool, compositing);
    QFETCH(GlassFillPainter::MainLayer, layer);
    QCOMPARE(GlassFillPainter::mainLayerFor(opaque, nested, hasBackdrop, compositing), layer);
}

// Paints the ground alone, with no tint or rounded shape, for an item of the given size whose top
// left corner lies at offset within the backdrop.
QImage tst_UmbraShapes::ground(QSize size, QPointF offset, QSizeF backdrop, const QImage &texture)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A QImage made from a size and a format starts with undefined pixels, so it has to be cleared
    // before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    GlassFillPainter::paintAlignedGround(painter, offset, backdrop, texture, true);
    return image;
}

void tst_UmbraShapes::blurredGroundContinuesTheWindowGround()
{
    // A glass card at (100, 60) in a 900 × 604 window draws the ground shifted by (-100, -60):
    // each of its pixels equals the window ground's pixel under it.
    QImage texture(300, 200, QImage::Format_RGB32);
    // Red and green change by about one level per texel, but blue jumps by y from one column to
    // the next, so even a small misalignment exceeds the tolerance below.
    for (int y = 0; y < texture.height(); ++y) {
        for (int x = 0; x < texture.width(); ++x)
            texture.setPixelColor(x, y, QColor(x % 256, y, (x * y) % 256));
    }
    const QSizeF window(900, 604);
    const QImage whole = ground(window.toSize(), QPointF(), window, texture);
    // The card covers x 100 to 339 and y 60 to 209 of the window, so every lookup in the whole
    // ground stays within that image.
    const QImage card = ground(QSize(240, 150), QPointF(100, 60), window, texture);
    int worst = 0;
    for (int y = 0; y < card.height(); ++y) {
        for (int x = 0; x < card.width(); ++x) {
            const QRgb mine = card.pixel(x, y);
            const QRgb under = whole.pixel(x + 100, y + 60);
            worst = std::max({worst, std::abs(qRed(mine) - qRed(under)),
                std::abs(qGreen(mine) - qGreen(under)), std::abs(qBlue(mine) - qBlue(under))});
        }
    }
    // Sampling the texture from another origin may round one level differently.
    QVERIFY2(worst <= 2, qPrintable(QString::number(worst)));
}

void tst_UmbraShapes::groundWithoutTextureIsInkAndScrim()
{
    const QImage image = ground(QSize(50, 100), QPointF(), QSizeF(50, 100), QImage());
    for (int y = 0; y < image.height(); ++y)
        QCOMPARE(image.pixel(49, y), image.pixel(0, y));
    // Ink darkened least at 40 % of the height, most at the bottom.
    const int top = qRed(image.pixel(0, 0));
    // The image is 100 pixels high, so a row number is also a percentage of the height.
    const int lightest = qRed(image.pixel(0, 40));
    const int bottom = qRed(image.pixel(0, 99));
    QVERIFY(lightest >= top && top >= bottom && lightest > bottom);
    // The scrim may only darken, so even the lightest row must not exceed the plain ink.
    QVERIFY(lightest <= UmbraPalette::inkGround().red());
}

void tst_UmbraShapes::blurredGroundStaysInsideTheShape()
{
    // Whatever lies behind a glass surface's rounded corners (another surface's shadow) must show
    // through them.
    UmbraBackdrop backdrop;
    // Declared before the glass, which holds a pointer to it, so that it is destroyed after the
    // glass.
    backdrop.setSize(QSizeF(400, 300));
    GlassFillPainter glass;
    glass.setSize(QSizeF(120, 40));
    glass.setCornerRadius(12);
    glass.setBackdrop(&backdrop);
    // Makes sure that the ground really is painted here; a tint alone would not test its clipping.
    QCOMPARE(glass.mainLayer(), GlassFillPainter::GroundAndTint);
    QImage image(120, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    glass.paint(&painter);
    painter.end();
    // With radius 12 the centre of this pixel is 16.3 away from the corner's centre at (12, 12),
    // far enough that antialiasing leaves no trace either.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(119, 39)), 0);
    QCOMPARE(qAlpha(image.pixel(60, 20)), 255);
}

void tst_UmbraShapes::shadowFallsOnlyOutsideTheShape()
{
    const QSizeF size(200, 100);
    const QColor color = Materials::shadowColor(GlassLevel::High);
    const qreal radius = Materials::shadowRadius(GlassLevel::High);
    const QPointF offset(0, Materials::shadowY(GlassLevel::High));
    const QImage shadow = ShapeShadow::render(size, 16, color, radius, offset, 1);
    const qreal pad = ShapeShadow::pad(radius, offset);
    QCOMPARE(shadow.size(), (size + QSizeF(2 * pad, 2 * pad)).toSize());
    // The shape's top left corner lies pad pixels into the image on both axes, so shape
    // coordinates may be negative: y = -4 is four pixels above the shape.
    const auto alphaAt
        = [&](qreal x, qreal y) { return qAlpha(shadow.pixel(int(pad + x), int(pad + y))); };
    // The middle, then points three pixels in from the left, bottom and top edges, where a shadow
    // that is not cut out would show.
    for (const QPointF inside :
        {QPointF(100, 50), QPointF(3, 50), QPointF(100, 97), QPointF(100, 3)})
        QCOMPARE(alphaAt(inside.x(), inside.y()), 0);
    // Below the shape, where the offset moves the shadow, it is darkest; above, lighter.
    QVERIFY(alphaAt(100, 104) > 60);
    // Blurring spreads the colour but never makes it denser, so its own alpha is the upper limit.
    QVERIFY(alphaAt(100, 104) <= color.alpha());
    // Both points are four pixels from their edge, so the difference can come only from the
    // vertical offset.
    QVERIFY(alphaAt(100, -4) < alphaAt(100, 104));
    QCOMPARE(qAlpha(shadow.pixel(0, 0)), 0);
}

QTEST_MAIN(tst_UmbraShapes)

#include "tst_umbrashapes.moc"
