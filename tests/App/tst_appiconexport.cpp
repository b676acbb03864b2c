#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

// The icon files of the desktop entry, written by the build's own icon tool: the scalable SVG
// draws what the PNG of the same size shows.
class tst_AppIconExport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void svgDrawsWhatThePngShows();
    void refusesWithoutSizes();

private:
    static double meanDifference(const QImage &a, const QImage &b);
};

double tst_AppIconExport::meanDifference(const QImage &a, const QImage &b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q))
                + std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
        }
    }
    return sum / (4.0 * a.width() * a.height());
}

void tst_AppIconExport::svgDrawsWhatThePngShows()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QCOMPARE(
        QProcess::execute(QStringLiteral(ICON_TOOL), {folder.path(), QStringLiteral("128")}), 0);

    const QImage png(folder.filePath(QStringLiteral("128x128/apps/sorrelwick.png")));
    QCOMPARE(png.size(), QSize(128, 128));
    QSvgRenderer svg(folder.filePath(QStringLiteral("scalable/apps/sorrelwick.svg")));
    QVERIFY(svg.isValid());
    QCOMPARE(svg.viewBoxF(), QRectF(0, 0, 1024, 1024));

    QImage drawn(png.size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    svg.render(&painter);
    painter.end();
    // Anti-aliasing differs a little between the two renderers; a filled crown or a missing
    // edge would differ by far more.
    const double difference = meanDifference(png.convertToFormat(drawn.format()), drawn);
    QVERIFY2(difference < 0.5, qPrintable(QString::number(difference)));
    // The corners lie outside the rounded tile.
    QCOMPARE(qAlpha(png.pixel(0, 0)), 0);
}

void tst_AppIconExport::refusesWithoutSizes()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QCOMPARE(QProcess::execute(QStringLiteral(ICON_TOOL), {folder.path()}), 2);
}

QTEST_MAIN(tst_AppIconExport)

#include "tst_appiconexport.moc"
