/*
 * Checks the tray icon by its pixels: each size is drawn at ratios 1 and 2, laid over a white and
 * a black ground, and walked along its silhouette to measure how much of it contrasts with the
 * ground. The helpers build on each other, from luminance to contrast ratio to the share of the
 * outline that reads, and work in device pixels throughout. Further tests bound the edge width,
 * look for both resolutions in the icon, and save a contact sheet.
 */
#include "App/MenuBarIcon.h"
#include "UI/Umbra/Ink.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QTest>

#include <cmath>

namespace {

// Undoes the sRGB transfer curve per channel before weighting, because the weights hold for linear
// light only. Black gives 0 and white gives 1; alpha is ignored, so callers pass composed colours.
double relativeLuminance(QRgb colour)
{
    const auto linear = [](int level) {
        const double c = level / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour))
        + 0.0722 * linear(qBlue(colour));
}

// The order of the arguments does not matter. Equal colours give 1, and white against black gives
// 1.05 / 0.05 = 21.
double contrastRatio(QRgb a, QRgb b)
{
    const double first = relativeLuminance(a);
    const double second = relativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// The image's pixels one for one, whatever device-pixel ratio it was drawn for.
QImage pixelForPixel(QImage image)
{
    // The image came in by value, so the caller's copy keeps its own ratio.
    image.setDevicePixelRatio(1);
    return image;
}

QImage onGround(const QImage &icon, QColor ground)
{
    QImage composed(icon.size(), QImage::Format_RGB32);
    composed.fill(ground);
    QPainter painter(&composed);
    // With its ratio left at 2, the icon would be drawn at half size and the coordinates of the
    // composed image would no longer match those of the icon.
    painter.drawImage(QPoint(0, 0), pixelForPixel(icon));
    return composed;
}

// Coordinates outside the image count as uncovered, so callers may probe past the border, and a
// covered pixel on the border belongs to the outline.
bool isCovered(const QImage &icon, int x, int y)
{
    return x >= 0 && y >= 0 && x < icon.width() && y < icon.height()
        && qAlpha(icon.pixel(x, y)) >= 128;
}

// The pixels on the outline of the crown's silhouette: covered, with an uncovered neighbour.
QList<QPoint> outline(const QImage &icon)
{
    QList<QPoint> points;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            // Only the four direct neighbours count; a pixel whose sole uncovered neighbour is
            // diagonal is left out.
            if (isCovered(icon, x, y)
                && (!isCovered(icon, x - 1, y) || !isCovered(icon, x + 1, y)
                    || !isCovered(icon, x, y - 1) || !isCovered(icon, x, y + 1)))
                points.append(QPoint(x, y));
        }
    }
    return points;
}

// How many outline pixels have, within reach of the edge's width, a pixel of the crown that
// stands out from the ground by at least 3:1: on a light ground the dark edge itself, on a dark
// ground the yellow just inside it.
double shareOfOutlineThatReads(const QImage &icon, QColor ground, int reach)
{
    const QImage composed = onGround(icon, ground);
    const QList<QPoint> points = outline(icon);
    qsizetype reading = 0;
    for (const QPoint &point : points) {
        bool reads = false;
        for (int dy = -reach; dy <= reach && !reads; ++dy) {
            for (int dx = -reach; dx <= reach && !reads; ++dx) {
                const int x = point.x() + dx;
                const int y = point.y() + dy;
                // The coverage test comes first because it also keeps pixel() from being asked for
                // a point outside the image.
                reads = isCovered(icon, x, y)
                    && contrastRatio(composed.pixel(x, y), ground.rgb()) >= 3.0;
            }
        }
        reading += reads ? 1 : 0;
    }
    // An icon without covered pixels scores 0 and so fails the test, instead of dividing by zero.
    return points.isEmpty() ? 0 : double(reading) / double(points.size());
}

} // namespace

class TestMenuBarIcon : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsOnLightAndDarkPanels_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<qreal>("ratio");
        for (const int size : MenuBarIcon::sizes()) {
            for (const qreal ratio : {1.0, 2.0})
                QTest::addRow("%d at %gx", size, ratio) << size << ratio;
        }
    }

    void readsOnLightAndDarkPanels()
    {
        QFETCH(int, size);
        QFETCH(qreal, ratio);

        const QImage icon = MenuBarIcon::image(size, ratio);

        QCOMPARE(icon.size(), QSize(qRound(size * ratio), qRound(size * ratio)));
        QVERIFY(icon.pixelColor(icon.width() / 2, icon.height() / 2) == Ink::crown());
        // The edge width is scaled to device pixels, rounded up, and given one more pixel to get
        // past the blended border. An edge of 1.0 at ratio 2 gives a reach of 3.
        const int reach = int(std::ceil(MenuBarIcon::edgeWidth(size) * ratio)) + 1;
        for (const QColor ground : {QColor(Qt::white), QColor(Qt::black)}) {
            const double share = shareOfOutlineThatReads(icon, ground, reach);
            QVERIFY2(share >= 0.95,
                qPrintable(
                    QStringLiteral("%1 of the outline reads on %2").arg(share).arg(ground.name())));
        }
    }

    void edgeIsAboutOnePixelAtTraySizes_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<qreal>("lowest");
        QTest::addColumn<qreal>("highest");
        // Equal bounds pin the edge to exactly 1 at this size; the larger sizes get a range.
        QTest::addRow("16") << 16 << 1.0 << 1.0;
        QTest::addRow("24") << 24 << 1.0 << 1.2;
        QTest::addRow("48") << 48 << 1.8 << 2.5;
    }

    void edgeIsAboutOnePixelAtTraySizes()
    {
        QFETCH(int, size);
        QFETCH(qreal, lowest);
        QFETCH(qreal, highest);
        const qreal edge = MenuBarIcon::edgeWidth(size);
        QVERIFY2(edge >= lowest && edge <= highest, qPrintable(QString::number(edge)));
    }

    void iconOffersEverySizeAtBothRatios()
    {
        const QIcon icon = MenuBarIcon::icon();
        for (const int size : MenuBarIcon::sizes()) {
            QVERIFY(icon.availableSizes().contains(QSize(size, size)));
            // The image for ratio 2 is looked up by its pixel size, so size 24 must also offer 48
            // by 48.
            QVERIFY(icon.availableSizes().contains(QSize(2 * size, 2 * size)));
        }
    }

    // Every size at both ratios on a white and a black panel, for a person to look at.
    void rendersIntoTheGallery()
    {
        constexpr int kCell = 112;
        const QList<int> &sizes = MenuBarIcon::sizes();
        QImage sheet(kCell * int(sizes.size()), 4 * kCell, QImage::Format_RGB32);
        QPainter painter(&sheet);
        for (int row = 0; row < 2; ++row) {
            const qreal ratio = row + 1;
            for (int ground = 0; ground < 2; ++ground) {
                // Each ratio takes two bands, white above black: ratio 2 on white is row 1, ground
                // 0, which starts at 2 * 112 = 224.
                const QRect band(0, (2 * row + ground) * kCell, sheet.width(), kCell);
                painter.fillRect(band, ground == 0 ? Qt::white : Qt::black);
                for (int column = 0; column < sizes.size(); ++column) {
                    const QImage icon = pixelForPixel(MenuBarIcon::image(sizes[column], ratio));
                    // Centres the icon in its cell; one of 96 pixels gets a margin of (112 - 96) /
                    // 2 = 8.
                    painter.drawImage(column * kCell + (kCell - icon.width()) / 2,
                        band.top() + (band.height() - icon.height()) / 2, icon);
                }
            }
        }
        painter.end();
        QVERIFY(QDir().mkpath(QStringLiteral(GALLERY_OUTPUT_DIR)));
        QVERIFY(sheet.save(QStringLiteral(GALLERY_OUTPUT_DIR "/MenuBarIcon.png")));
    }
};

QTEST_MAIN(TestMenuBarIcon)
#include "tst_menubaricon.moc"
