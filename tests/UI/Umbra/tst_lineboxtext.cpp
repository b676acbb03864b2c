#include "UI/Umbra/Brand.h"
#include "UI/Umbra/LineBoxText.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QTest>

// The kit's line-box text: which font's metrics place the lines, where the baselines fall within
// each box, and that a laid-out text is exactly its number of lines times the box.
class tst_LineBoxText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void centresTheGlyphBoxInTheLineBox_data();
    void centresTheGlyphBoxInTheLineBox();
    void laysOutWholeLineBoxes_data();
    void laysOutWholeLineBoxes();
};

void tst_LineBoxText::centresTheGlyphBoxInTheLineBox_data()
{
    QTest::addColumn<qreal>("lineHeight");
    QTest::addColumn<qreal>("size");
    QTest::addColumn<bool>("mono");
    QTest::addColumn<bool>("hasInter");
    QTest::addColumn<int>("pixelSize");
    const struct {
        const char *name;
        qreal lineHeight;
        qreal size;
        bool mono;
        int pixelSize;
    } pairs[] = {
        {"reading 23/15", 23, 15, false, 15},
        {"origin 18/12.5", 18, 12.5, false, 13},
        {"host 30/22", 30, 22, false, 22},
        {"path 24/16", 24, 16, false, 16},
        {"full link 19/12.5 mono", 19, 12.5, true, 13},
        {"command 21/13 mono", 21, 13, true, 13},
    };
    for (const auto &pair : pairs) {
        for (const bool hasInter : {true, false}) {
            QTest::addRow("%s, %s", pair.name, hasInter ? "Inter" : "system font")
                << pair.lineHeight << pair.size << pair.mono << hasInter << pair.pixelSize;
        }
    }
}

void tst_LineBoxText::centresTheGlyphBoxInTheLineBox()
{
    QFETCH(qreal, lineHeight);
    QFETCH(qreal, size);
    QFETCH(bool, mono);
    QFETCH(bool, hasInter);
    QFETCH(int, pixelSize);

    // The kit sets fractional sizes on whole pixels; the metrics come from the font drawn.
    const QFont font = LineBoxText::metricsFont(qRound(size), mono, hasInter);
    QCOMPARE(font.pixelSize(), pixelSize);
    QCOMPARE(font.weight(), QFont::Normal);
    if (mono)
        QVERIFY(QFontInfo(font).fixedPitch());
    else
        QCOMPARE(font.family() == QStringLiteral("Inter"), hasInter);

    // The spare height of the box is split evenly above the ascent and below the descent.
    const QFontMetricsF metrics(font);
    const qreal baseline = LineBoxText::firstBaseline(lineHeight, font);
    const qreal above = baseline - metrics.ascent();
    const qreal below = lineHeight - baseline - metrics.descent();
    QVERIFY2(above > 0, qPrintable(QString::number(above)));
    QVERIFY(qAbs(above - below) < 1e-9);
}

void tst_LineBoxText::laysOutWholeLineBoxes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("width");
    QTest::addColumn<qreal>("topPadding");
    QTest::addColumn<int>("lines");

    const QString words = QStringLiteral("a few words that wrap ").repeated(6);
    QTest::addRow("one line") << QStringLiteral("Meet at the café") << 400.0 << 0.0 << 1;
    QTest::addRow("line feeds") << QStringLiteral("one\ntwo\n\nfour") << 400.0 << 0.0 << 4;
    QTest::addRow("CRLF breaks the line once") << QStringLiteral("one\r\ntwo") << 400.0 << 0.0 << 2;
    QTest::addRow("wrapped at the width") << words << 120.0 << 0.0 << -1;
    QTest::addRow("padded above") << QStringLiteral("one\ntwo") << 400.0 << 4.0 << 2;
    QTest::addRow("empty") << QString() << 400.0 << 0.0 << 0;
}

void tst_LineBoxText::laysOutWholeLineBoxes()
{
    QFETCH(QString, text);
    QFETCH(qreal, width);
    QFETCH(qreal, topPadding);
    QFETCH(int, lines);

    LineBoxText item;
    item.setFont(Brand::interRule(Brand::hasInter(), 15, QFont::Normal));
    item.setLineHeight(23);
    item.setTopPadding(topPadding);
    item.setText(text);
    item.setWidth(width);

    if (lines < 0)
        QVERIFY(item.lineCount() > 2);
    else
        QCOMPARE(item.lineCount(), lines);
    QCOMPARE(item.implicitHeight(), topPadding + item.lineCount() * 23);
    const qreal first
        = LineBoxText::firstBaseline(23, LineBoxText::metricsFont(15, false, Brand::hasInter()));
    const QList<qreal> baselines = item.baselines();
    if (!text.isEmpty())
        QCOMPARE(baselines.size(), item.lineCount());
    for (int line = 0; line < item.lineCount(); ++line)
        QCOMPARE(baselines.at(line), topPadding + first + line * 23);
}

QTEST_MAIN(tst_LineBoxText)

#include "tst_lineboxtext.moc"
