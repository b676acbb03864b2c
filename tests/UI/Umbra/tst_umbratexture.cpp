/*
 * Checks the blurred and saturated copy of the silk texture that glass draws. The box widths that
 * stand in for a Gaussian come first, then UmbraTexture::process() on synthetic images whose
 * results can be worked out by hand, then the faster reduced blur against the full-size one. The
 * last tests cover a missing asset and the image that blurred() keeps for the whole process. Slots
 * run in the order of their declaration, and blurredIsTheAssetProcessedOnce() must stay ahead of
 * any other test that calls blurred(), or its threads would no longer race for the first
 * computation.
 */
#include "UI/Umbra/GaussianBlur.h"
#include "UI/Umbra/UmbraTexture.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

class tst_UmbraTexture : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void boxesMatchTheSigma_data();
    void boxesMatchTheSigma();
    void keepsTheSize();
    void bordersAreNotDarkened();
    void blursWithSigma26();
    void saturatesInLinearLight();
    void reducedBlurMatchesTheFullSizeBlur_data();
    void reducedBlurMatchesTheFullSizeBlur();
    void absentWhenTheAssetIsMissing_data();
    void absentWhenTheAssetIsMissing();
    void blurredIsTheAssetProcessedOnce();
    void blurredIsKeptReducedAndDrawsAsTheFullSizeCopy();

private:
    static QImage filled(QSize size, QColor color);
    static int largestChannelDifference(const QImage &a, const QImage &b);
};

// Returns the largest difference in red, green or blue at any pixel, ignoring alpha. It walks the
// size of a, so b must be at least as large; for an empty a it returns 0.
int tst_UmbraTexture::largestChannelDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)),
                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

QImage tst_UmbraTexture::filled(QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

void tst_UmbraTexture::boxesMatchTheSigma_data()
{
    QTest::addColumn<double>("sigma");
    QTest::addRow("the texture's 26") << 26.0;
    QTest::addRow("a glass shadow's 20") << 20.0;
    QTest::addRow("a glow's 11 at twice the pixels") << 22.0;
    QTest::addRow("a glow's 11") << 11.0;
}

void tst_UmbraTexture::boxesMatchTheSigma()
{
    QFETCH(double, sigma);
    // A box of odd width w has the variance (w² - 1) / 12, and the variances of successive passes
    // add up. Widths of 51, 51 and 53, for example, give 216.7 + 216.7 + 234 = 667.3, a sigma of
    // 25.83, which is within the 0.52 allowed for 26.
    double variance = 0;
    for (const int width : GaussianBlur::boxWidths(sigma)) {
        // Only an odd width has a middle pixel; an even one would shift the image by half a pixel.
        QCOMPARE(width % 2, 1);
        variance += (width * width - 1) / 12.0;
    }
    QVERIFY2(std::abs(std::sqrt(variance) - sigma) < 0.02 * sigma,
        qPrintable(QString::number(std::sqrt(variance))));
}

void tst_UmbraTexture::keepsTheSize()
{
    // 157 is prime, so the height of a reduced copy has to be rounded, and scaling back by the
    // factor alone would miss the original size.
    QImage source = filled({301, 157}, QColor(30, 30, 34));
    source.setDevicePixelRatio(2);
    const QImage result = UmbraTexture::process(source);
    QCOMPARE(result.size(), QSize(301, 157));
    // Equal only if the result also carries the source's device pixel ratio of 2.
    QCOMPARE(result.deviceIndependentSize(), source.deviceIndependentSize());
}

void tst_UmbraTexture::bordersAreNotDarkened()
{
    // Repeating the edge outward keeps a flat image flat up to its corners; a blur that fades
    // into black beyond the edge would darken them to a quarter.
    const QImage result = UmbraTexture::process(filled({120, 80}, QColor(40, 40, 40)));
    // A grey has every channel equal to its luma, so saturation leaves it alone and the comparison
    // can be exact. At 80 pixels high, even the middle is less than two sigmas from the top and
    // bottom, so the repeated edges count there too.
    for (const QPoint point : {QPoint(0, 0), QPoint(119, 0), QPoint(0, 79), QPoint(119, 79),
             QPoint(60, 0), QPoint(0, 40), QPoint(60, 40)})
        QCOMPARE(result.pixelColor(point), QColor(40, 40, 40));
}

void tst_UmbraTexture::blursWithSigma26()
{
    // A black-to-white step: one sigma from the edge the blur reaches Φ(±1) of white, in linear
    // light (sRGB 111 and 236); two sigmas out, Φ(-2) (sRGB 42).
    QImage step = filled({600, 4}, Qt::black);
    // All rows are alike, so the vertical blur changes nothing and the profile along x is that of
    // the horizontal blur alone.
    for (int y = 0; y < step.height(); ++y) {
        for (int x = 300; x < step.width(); ++x)
            step.setPixelColor(x, y, Qt::white);
    }
    const QImage result = UmbraTexture::process(step);
    const auto levelAt = [&](int x) { return result.pixelColor(x, 2).red(); };
    // The edge lies between columns 299 and 300, so the centres of columns 274 and 325 are both
    // 25.5 pixels from it; hence 26 on one side and 25 on the other. Blurring the sRGB values
    // directly would give about 40 here instead of 111.
    QVERIFY2(std::abs(levelAt(300 - 26) - 111) <= 4, qPrintable(QString::number(levelAt(274))));
    QVERIFY2(std::abs(levelAt(300 + 25) - 236) <= 4, qPrintable(QString::number(levelAt(325))));
    QVERIFY2(std::abs(levelAt(300 - 52) - 42) <= 5, qPrintable(QString::number(levelAt(248))));
}

void tst_UmbraTexture::saturatesInLinearLight()
{
    // Colour controls at saturation 1.5 move each channel away from the Rec. 709 luma by half
    // again, on linear values: (120, 100, 90) becomes (127, 98, 82).
    const QImage result = UmbraTexture::process(filled({40, 30}, QColor(120, 100, 90)));
    // The source is flat, so the blur leaves it unchanged and only the saturation shows. For red,
    // 120 is 0.188 in linear light and the luma is 0.138; 0.138 + 1.5 × 0.050 = 0.213, which
    // encodes to 127.
    const QColor pixel = result.pixelColor(20, 15);
    QVERIFY2(std::abs(pixel.red() - 127) <= 1 && std::abs(pixel.green() - 98) <= 1
            && std::abs(pixel.blue() - 82) <= 1,
        qPrintable(pixel.name()));
}

void tst_UmbraTexture::reducedBlurMatchesTheFullSizeBlur_data()
{
    QTest::addColumn<QImage>("source");
    QTest::addRow("the silk texture") << QImage(UmbraTexture::assetPath());
    QTest::addRow("the silk texture at an odd size")
        << QImage(UmbraTexture::assetPath()).copy(0, 0, 1003, 641);
    // The edge at column 301 falls inside a block for any reduction that does not divide 301, so
    // that block averages both colours: the hardest case for the reduced blur.
    QImage step = filled({600, 400}, QColor(12, 10, 14));
    for (int y = 0; y < step.height(); ++y) {
        for (int x = 301; x < step.width(); ++x)
            step.setPixelColor(x, y, QColor(250, 200, 60));
    }
    QTest::addRow("a hard edge off the reduced grid") << step;
}

void tst_UmbraTexture::reducedBlurMatchesTheFullSizeBlur()
{
    QFETCH(QImage, source);
    // An asset that failed to load would give empty images, whose difference is 0, and the test
    // would pass without comparing anything.
    QVERIFY(!source.isNull());
    const QImage reduced = UmbraTexture::process(source);
    // A reduction of 1 blurs at full size and serves as the reference; the call above uses the
    // default.
    const QImage fullSize = UmbraTexture::process(source, 1);
    QCOMPARE(reduced.size(), fullSize.size());
    const int difference = largestChannelDifference(reduced, fullSize);
    QVERIFY2(difference <= 2, qPrintable(QString::number(difference)));
}

void tst_UmbraTexture::absentWhenTheAssetIsMissing_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("contents");
    QTest::addRow("no file") << "UmbraSilk.png" << QByteArray();
    QTest::addRow("not an image") << "UmbraSilk.png" << QByteArray("not a PNG at all");
}

void tst_UmbraTexture::absentWhenTheAssetIsMissing()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, contents);
    QTemporaryDir folder;
    const QString path = folder.filePath(fileName);
    // Empty contents mean that no file is written at all. Otherwise the QFile goes out of scope
    // with this block, which closes and flushes it before make() reads the path.
    if (!contents.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    QVERIFY(UmbraTexture::make(path).isNull());
}

void tst_UmbraTexture::blurredIsTheAssetProcessedOnce()
{
    // First read from several threads at once: all get the one image.
    QList<QFuture<QImage>> reads;
    for (int reader = 0; reader < 4; ++reader)
        reads.append(QtConcurrent::run(&UmbraTexture::blurred));
    const QImage first = reads.constFirst().result();
    // Copies of a QImage share their cache key, while images computed separately have different
    // ones even when their pixels are equal. An equal key therefore shows that every thread got
    // the same computation.
    for (QFuture<QImage> &read : reads)
        QCOMPARE(read.result().cacheKey(), first.cacheKey());
    QVERIFY(UmbraTexture::isComputed());
    // The kept image has fewer pixels, and its device pixel ratio makes up for them: at a
    // reduction of 4, for example, 250 pixels with a ratio of 0.25 still measure 1000 points.
    // QImageReader takes the expected size from the file without keeping a decoded copy.
    QCOMPARE(first.deviceIndependentSize(), QSizeF(QImageReader(UmbraTexture::assetPath()).size()));
    QCOMPARE(UmbraTexture::blurred().cacheKey(), first.cacheKey());
}

void tst_UmbraTexture::blurredIsKeptReducedAndDrawsAsTheFullSizeCopy()
{
    const QImage source(UmbraTexture::assetPath());
    const QImage kept = UmbraTexture::blurred();
    QCOMPARE(kept.size(), source.size() / UmbraTexture::defaultReduction);

    // Drawn over its size in points, as a glass surface draws it.
    QImage drawn(source.size(), QImage::Format_RGB32);
    QPainter painter(&drawn);
    // Interpolates while enlarging; without it each kept pixel would become a flat block and
    // differ visibly from the full-size copy.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(), kept.deviceIndependentSize()), kept);
    painter.end();
    // Both images have the size of the source, as largestChannelDifference() needs.
    const int difference = largestChannelDifference(drawn, UmbraTexture::process(source));
    QVERIFY2(difference <= 2, qPrintable(QString::number(difference)));
}

QTEST_MAIN(tst_UmbraTexture)

#include "tst_umbratexture.moc"
