/*
 * Checks the PNG encoder against Qt's own writer. Helpers build images of different depths, alpha
 * and content, and the data function turns them into rows. For each row the image goes through
 * both encoders, both results are decoded by the same Qt reader, and pixels, colour space and
 * density must agree. A null image must give no result.
 */
#include "Imaging/PngEncoder.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTest>

#include <random>

namespace {

// Qt's own PNG writer at its default settings: the reference for what a stored image must hold.
QByteArray referencePng(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return bytes;
}

// Gradients with grain, as a camera picture has; every channel uses all of its levels.
QImage photo(QImage::Format format)
{
    QImage image(640, 480, format);
    // The fixed seed gives the same grain on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> grain(-20, 20);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Grain can push a base outside a channel's range: 250 + 20 is held at 255, 5 - 20 at
            // 0.
            const auto level = [&](int base) { return std::clamp(base + grain(random), 0, 255); };
            image.setPixelColor(x, y,
                QColor(level(x * 255 / image.width()), level(y * 255 / image.height()),
                    level((x + y) % 256)));
        }
    }
    return image;
}

// Window-like flat areas, anti-aliased text and shapes, and a band of partial transparency, drawn
// premultiplied as a screenshot tool composes it.
QImage screenshotWithAlpha()
{
    QImage image(800, 500, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(40, 42, 54));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(40, 40, 300, 200, QColor(90, 140, 220));
    painter.setBrush(QColor(255, 255, 255, 90));
    painter.drawEllipse(200, 120, 400, 260);
    painter.setPen(Qt::white);
    for (int y = 20; y < image.height(); y += 18)
        painter.drawText(20, y, QStringLiteral("The quick brown fox %1").arg(y));
    // DestinationIn keeps what is already drawn and scales it by the alpha of the fill. The top
    // 120 rows thus fade from fully transparent at the left edge to unchanged at the right; the
    // rows below are not touched.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    QLinearGradient fade(0, 0, image.width(), 0);
    fade.setColorAt(0, QColor(0, 0, 0, 0));
    fade.setColorAt(1, QColor(0, 0, 0, 255));
    painter.fillRect(0, 0, image.width(), 120, fade);
    return image;
}

// Samples that 8 bits cannot hold (not multiples of 257), with and without alpha.
QImage sixteenBit(QImage::Format format)
{
    QImage image(300, 200, format);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgba64 *>(image.scanLine(y));
        // Red, green and alpha stay within 16 bits (red ends at 299 * 211 + 3 = 63092), while blue
        // wraps around in the cast. RGBX64 requires its fourth sample to be 65535.
        for (int x = 0; x < image.width(); ++x)
            line[x] = QRgba64::fromRgba64(quint16(x * 211 + 3), quint16(y * 317 + 5),
                quint16((x * y) * 13 + 1),
                format == QImage::Format_RGBX64 ? 65535 : quint16(x * 200 + y));
    }
    return image;
}

QImage greys16()
{
    QImage image(256, 64, QImage::Format_Grayscale16);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<quint16 *>(image.scanLine(y));
        // The largest sample is 255 * 251 + 63 * 3 = 64194, so nothing wraps.
        for (int x = 0; x < image.width(); ++x)
            line[x] = quint16(x * 251 + y * 3);
    }
    return image;
}

QImage withMetadata(QImage image)
{
    // This only tags the image with the profile; the pixel values stay as they are.
    image.setColorSpace(QColorSpace::DisplayP3);
    image.setDotsPerMeterX(11811); // 300 per inch
    image.setDotsPerMeterY(11811);
    return image;
}

// Pixels as 16-bit unpremultiplied values, whatever format the decoder chose.
QImage comparable(const QImage &image)
{
    // Images of different formats do not compare equal in Qt, so both sides are brought to one
    // format first. 16 bits keep deep samples whole, and 8-bit ones widen without loss.
    return image.convertToFormat(QImage::Format_RGBA64);
}

} // namespace

class TestPngEncoder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void storesThePixelsQtsWriterStores_data()
    {
        QTest::addColumn<QImage>("image");

        QTest::addRow("opaque photo") << photo(QImage::Format_RGB32);
        QTest::addRow("opaque photo with a colour profile and density")
            << withMetadata(photo(QImage::Format_RGB32));
        QTest::addRow("screenshot with alpha") << screenshotWithAlpha();
        QTest::addRow("16-bit with alpha") << sixteenBit(QImage::Format_RGBA64);
        QTest::addRow("16-bit opaque") << sixteenBit(QImage::Format_RGBX64);
        QTest::addRow("16-bit grey") << greys16();
        QTest::addRow("8-bit grey")
            << photo(QImage::Format_RGB32).convertToFormat(QImage::Format_Grayscale8);
        QTest::addRow("palette") << screenshotWithAlpha().convertToFormat(QImage::Format_Indexed8);
        QTest::addRow("one pixel") << QImage(1, 1, QImage::Format_ARGB32);
    }

    void storesThePixelsQtsWriterStores()
    {
        QFETCH(QImage, image);

        const std::optional<QByteArray> png = PngEncoder::encode(image);

        // A failed check leaves the test here, before the empty optional would be dereferenced.
        QVERIFY(png);
        const QImage decoded = QImage::fromData(*png, "png");
        // The decoded result is held against Qt's output and not the source image, because storing
        // premultiplied pixels as PNG's unpremultiplied ones rounds them.
        const QImage reference = QImage::fromData(referencePng(image), "png");
        // Two null images would compare equal, so a failed decode has to be caught first.
        QVERIFY(!decoded.isNull());
        QCOMPARE(decoded.size(), image.size());
        QCOMPARE(comparable(decoded), comparable(reference));
        QCOMPARE(decoded.colorSpace(), reference.colorSpace());
        QCOMPARE(decoded.dotsPerMeterX(), reference.dotsPerMeterX());
        QCOMPARE(decoded.dotsPerMeterY(), reference.dotsPerMeterY());
    }

    void nullImageGivesNothing() { QVERIFY(!PngEncoder::encode(QImage())); }
};

// Drawing text needs fonts and so a QGuiApplication, which the guiless main would not create.
QTEST_MAIN(TestPngEncoder)
#include "tst_pngencoder.moc"
