#include "UI/Umbra/Brand.h"
#include "UI/Umbra/LineBoxText.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTextLayout>

#include <cmath>
#include <limits>

// The kit's line-box text: which font's metrics place the lines, where the baselines fall within
// each box, and that a laid-out text is exactly its number of lines times the box.
class tst_LineBoxText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void centresTheGlyphBoxInTheLineBox_data();
    void centresTheGlyphBoxInTheLineBox();
    void laysOutWholeLineBoxes_data();
    void laysOutWholeLineBoxes();
    void laysOutDownToTheShownHeight_data();
    void laysOutDownToTheShownHeight();
    void paintsTheShownLinesAsUnbounded_data();
    void paintsTheShownLinesAsUnbounded();
    void measuresOnceQmlHasSetEverything();
    void measuresItsWidestLine_data();
    void measuresItsWidestLine();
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
    // The monospaced face is whichever font the system names "monospace", not a font this test
    // could count on: fontconfig does not mark each of them fixed-pitch (Noto Sans Mono it does
    // not), so the check is only that the lines are placed by the face the kit draws them in.
    if (mono)
        QCOMPARE(
            QFontInfo(font).family(), QFontInfo(Brand().monoFont(size, QFont::Normal)).family());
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

namespace {

const QString tenLines = QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9\n10");

void setUp(LineBoxText &item, const QString &text, qreal width)
{
    item.setFont(Brand::interRule(Brand::hasInter(), 15, QFont::Normal));
    item.setLineHeight(23);
    item.setText(text);
    item.setWidth(width);
}

QImage painted(LineBoxText &item, int height)
{
    QImage image(int(item.width()), height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    item.paint(&painter);
    return image;
}

} // namespace

void tst_LineBoxText::laysOutDownToTheShownHeight_data()
{
    QTest::addColumn<qreal>("shownHeight");
    QTest::addColumn<qreal>("topPadding");
    QTest::addColumn<int>("lines");

    QTest::addRow("unbounded") << std::numeric_limits<qreal>::infinity() << 0.0 << 10;
    QTest::addRow("room for all") << 230.0 << 0.0 << 10;
    QTest::addRow("exactly two boxes, then the one past them") << 46.0 << 0.0 << 3;
    QTest::addRow("part of a third") << 50.0 << 0.0 << 3;
    QTest::addRow("padding takes room") << 46.0 << 4.0 << 2;
    QTest::addRow("below what shows, still one line") << -30.0 << 0.0 << 1;
}

// Laid out down to the first line box that ends past the shown height, so that a text that runs
// on still measures taller than what shows (the fade's cue), and one that fits is all there.
void tst_LineBoxText::laysOutDownToTheShownHeight()
{
    QFETCH(qreal, shownHeight);
    QFETCH(qreal, topPadding);
    QFETCH(int, lines);

    LineBoxText item;
    item.setTopPadding(topPadding);
    item.setShownHeight(shownHeight);
    setUp(item, tenLines, 200);

    QCOMPARE(item.lineCount(), lines);
    QCOMPARE(item.baselines().size(), lines);
    QCOMPARE(item.implicitHeight(), topPadding + lines * 23);
    if (lines < 10)
        QVERIFY(item.implicitHeight() > shownHeight);

    item.setShownHeight(std::numeric_limits<qreal>::infinity());
    QCOMPARE(item.lineCount(), 10);
}

void tst_LineBoxText::paintsTheShownLinesAsUnbounded_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariantList>("marks");

    const QString words = QStringLiteral("marked words wrap along the line ");
    const auto marksAt = [](std::initializer_list<int> starts) {
        QVariantList marks;
        for (const int start : starts)
            marks << QVariantMap {{"start", start}, {"length", 5}};
        return marks;
    };
    QTest::addRow("a few lines") << words.repeated(20) << marksAt({7});
    // Shaped only in part: marks before, across and far past the shaped part.
    QTest::addRow("a long paragraph") << words.repeated(300) << marksAt({7, 250, 9000});
    QTest::addRow("long lines after line feeds")
        << (words.repeated(3) + u'\n').repeated(100) << marksAt({40, 3000});
}

// What shows of a bounded text, marks included, is drawn exactly as without the bound, and as
// without measuring its width.
void tst_LineBoxText::paintsTheShownLinesAsUnbounded()
{
    QFETCH(QString, text);
    QFETCH(QVariantList, marks);

    LineBoxText whole;
    whole.setMarks(marks);
    setUp(whole, text, 180);
    LineBoxText bounded;
    bounded.setMarks(marks);
    bounded.setShownHeight(70);
    setUp(bounded, text, 180);
    QVERIFY(bounded.lineCount() < whole.lineCount());
    QCOMPARE(bounded.implicitWidth(), whole.implicitWidth());

    const QImage shown = painted(bounded, 70);
    QCOMPARE(shown, painted(whole, 70));
    LineBoxText unmarked;
    unmarked.setShownHeight(70);
    setUp(unmarked, text, 180);
    QVERIFY(shown != painted(unmarked, 70));

    // Not measured, it lays out and paints the same lines.
    LineBoxText unmeasured;
    unmeasured.setMarks(marks);
    unmeasured.setShownHeight(70);
    unmeasured.setMeasuresWidth(false);
    setUp(unmeasured, text, 180);
    QCOMPARE(unmeasured.lineCount(), bounded.lineCount());
    QCOMPARE(unmeasured.implicitHeight(), bounded.implicitHeight());
    QCOMPARE(unmeasured.implicitWidth(), 0.0);
    QCOMPARE(painted(unmeasured, 70), shown);
}

// QML sets the values one by one before the component completes; the text is measured once it
// has them all, and not left unmeasured.
void tst_LineBoxText::measuresOnceQmlHasSetEverything()
{
    LineBoxText item;
    QQmlParserStatus &creation = item;
    creation.classBegin();
    setUp(item, tenLines, 200);
    QCOMPARE(item.lineCount(), 0);
    creation.componentComplete();
    QCOMPARE(item.lineCount(), 10);
    QCOMPARE(item.implicitHeight(), 230.0);
}

void tst_LineBoxText::measuresItsWidestLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("widestLine");

    const QString longLine = QStringLiteral("a paragraph that runs on ").repeated(300);
    QTest::addRow("one line") << QStringLiteral("Meet at the café")
                              << QStringLiteral("Meet at the café");
    QTest::addRow("the widest of several")
        << QStringLiteral("short\na much longer middle line\nmid")
        << QStringLiteral("a much longer middle line");
    QTest::addRow("CRLF lines") << QStringLiteral("one\r\ntwo three")
                                << QStringLiteral("two three");
    QTest::addRow("longer than any box") << longLine << QString();
    QTest::addRow("a long line after a short one")
        << QStringLiteral("short\n") + longLine << QString();
}

// The implicit width is the widest line as set without wrapping; a line wider than any box
// measures the bound.
void tst_LineBoxText::measuresItsWidestLine()
{
    QFETCH(QString, text);
    QFETCH(QString, widestLine);

    LineBoxText item;
    setUp(item, text, 200);

    if (widestLine.isEmpty()) {
        QCOMPARE(item.implicitWidth(), LineBoxText::widestMeasured);
        return;
    }
    QTextLayout alone(widestLine, Brand::interRule(Brand::hasInter(), 15, QFont::Normal));
    alone.beginLayout();
    QTextLine line = alone.createLine();
    line.setLineWidth(1e6);
    alone.endLayout();
    QCOMPARE(item.implicitWidth(), std::ceil(line.naturalTextWidth()));
}

QTEST_MAIN(tst_LineBoxText)

#include "tst_lineboxtext.moc"
