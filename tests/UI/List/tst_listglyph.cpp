/*
 * Feeds short SVG path strings to the path reader and checks the QPainterPath that comes back,
 * then checks the outlines, pens and placement of the named glyphs. Straight-line and cubic cases
 * are compared as text through one helper that writes a path out element by element. Arcs are
 * compared by points and bounds instead, since their control points are no round numbers. The
 * glyph checks take a 24-unit grid as their base, so expected widths, dashes and positions are
 * that grid scaled to the size asked for.
 */
#include "UI/List/ListGlyph.h"
#include "UI/List/SVGPath.h"

#include <QTest>

// The path reader of the list glyphs and the glyphs' strokes.
class tst_ListGlyph : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsPath_data();
    void readsPath();
    void readsArcs_data();
    void readsArcs();
    void everyGlyphHasAnOutlineInsideTheGrid();
    void strokesScaleWithSize_data();
    void strokesScaleWithSize();
    void placesGlyphAtTopLeftOfNonSquareRect();

private:
    static QString described(const QPainterPath &path);
};

// "M x,y" for a move, "L x,y" for a line, "C x1,y1 x2,y2 x,y" for a curve; two decimals.
QString tst_ListGlyph::described(const QPainterPath &path)
{
    // Up to six significant digits without trailing zeros, so 3.0 prints as "3" and 0.00001 as
    // "1e-05"; the expected strings have to be written the same way.
    const auto point = [](const QPainterPath::Element &e) {
        return QStringLiteral("%1,%2").arg(
            QString::number(e.x, 'g', 6), QString::number(e.y, 'g', 6));
    };
    QStringList parts;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            parts << QStringLiteral("M") + point(e);
        } else if (e.isLineTo()) {
            parts << QStringLiteral("L") + point(e);
        } else if (e.isCurveTo()) {
            // QPainterPath stores a cubic as three elements in a row: the first control point, the
            // second one and the end point. Only the first answers to isCurveTo(), so the other
            // two are read from here.
            parts << QStringLiteral("C%1 %2 %3")
                         .arg(point(e), point(path.elementAt(i + 1)), point(path.elementAt(i + 2)));
            i += 2;
        }
    }
    return parts.join(u' ');
}

void tst_ListGlyph::readsPath_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("path");

    // A relative move at the start counts from 0,0, and the pairs after it are lines, each
    // relative to the point before: 1+3,2+4 gives 4,6, then 4+5,6+6 gives 9,12.
    QTest::addRow("relative move, then relative lines") << "m1 2 3 4 5 6"
                                                        << "M1,2 L4,6 L9,12";
    QTest::addRow("absolute move, then an absolute line") << "M1 2 3 4"
                                                          << "M1,2 L3,4";
    QTest::addRow("horizontal and vertical") << "M1 1h2v3H0V0"
                                             << "M1,1 L3,1 L3,4 L0,4 L0,0";
    // Both control points and the end count from the curve's start at 1,1, not from each other:
    // 1,0 becomes 2,1, then 2,1 becomes 3,2 and 2,2 becomes 3,3.
    QTest::addRow("cubic, relative to the point before") << "M1 1c1 0 2 1 2 2"
                                                         << "M1,1 C2,1 3,2 3,3";
    QTest::addRow("sign starts a number") << "M0-7.07"
                                          << "M0,-7.07";
    QTest::addRow("second dot starts a number") << "M7.54.54"
                                                << "M7.54,0.54";
    QTest::addRow("1.5.5") << "M1.5.5"
                           << "M1.5,0.5";
    QTest::addRow("minus dot five and an exponent") << "M-.5 1e-5"
                                                    << "M-0.5,1e-05";
    QTest::addRow("commas and spaces separate") << "M 1 , 2,L3,4"
                                                << "M1,2 L3,4";
    // Malformed input is no error: reading ends there, the unfinished command adds nothing and
    // what was read before it stays.
    QTest::addRow("dangling exponent stops") << "M1 1L1e 2"
                                             << "M1,1";
    QTest::addRow("lone minus stops") << "M1 1L- 2"
                                      << "M1,1";
    QTest::addRow("Q is not read") << "M0 0L1 1Q2 2 3 3"
                                   << "M0,0 L1,1";
    // Closing draws the line back to 0,0. Unlike a move or a line, a close has no implicit
    // repetition, so bare numbers after it end the reading.
    QTest::addRow("numbers after a close stop") << "M0 0L1 0Z 2 3"
                                                << "M0,0 L1,0 L0,0";
    QTest::addRow("a command after a close goes on") << "M0 0L1 0ZM5 5"
                                                     << "M0,0 L1,0 L0,0 M5,5";
    QTest::addRow("empty") << ""
                           << "";
    QTest::addRow("separators only") << " , ,"
                                     << "";
    QTest::addRow("a tab stops") << "M1 1\tL2 2"
                                 << "M1,1";
    QTest::addRow("a line break stops") << "M1 1\nL2 2"
                                        << "M1,1";
    QTest::addRow("missing number stops") << "M1 1L2"
                                          << "M1,1";
    QTest::addRow("arc of zero radius is a line") << "M0 0A0 5 0 0 1 4 4"
                                                  << "M0,0 L4,4";
    QTest::addRow("arc flag other than 0 or 1 stops") << "M0 0A5 5 0 2 1 10 0"
                                                      << "M0,0";
    QTest::addRow("missing arc flag stops") << "M0 0A5 5 0 0"
                                            << "M0,0";
    // An Arabic-Indic digit, which QChar::isDigit() would accept; the reader takes ASCII digits
    // only.
    QTest::addRow("non-ASCII digit stops") << "M1 1L٣ 2"
                                           << "M1,1";
}

void tst_ListGlyph::readsPath()
{
    QFETCH(QString, data);
    QFETCH(QString, path);

    QCOMPARE(described(SVGPath::parse(data)), path);
}

void tst_ListGlyph::readsArcs_data()
{
    QTest::addColumn<QString>("data");
    // The number of cubics the arcs become, one for each quarter turn in these rows.
    QTest::addColumn<int>("curves");
    // The point where the first half of the curves ends, which tells an arc through the top from
    // one through the bottom.
    QTest::addColumn<QPointF>("middle");
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<QRectF>("bounds");

    // From one end of a diameter to the other: two quarter-turn curves through the top.
    QTest::addRow("half circle, flags touching the next number")
        << "M0 0A5 5 0 0110 0" << 2 << QPointF(5, -5) << QPointF(10, 0) << QRectF(0, -5, 10, 5);
    QTest::addRow("half circle the other way")
        << "M0 0A5 5 0 0 0 10 0" << 2 << QPointF(5, 5) << QPointF(10, 0) << QRectF(0, 0, 10, 5);
    // Two back-to-back arcs, the second by implicit repetition: a full circle.
    QTest::addRow("full circle from two arcs")
        << "M19 11a8 8 0 1 1-16 0 8 8 0 1 1 16 0" << 4 << QPointF(3, 11) << QPointF(19, 11)
        << QRectF(3, 3, 16, 16);
    // Radii too small for the chord grow until the arc just spans it.
    QTest::addRow("radii grown to reach")
        << "M0 0A1 1 0 0 1 10 0" << 2 << QPointF(5, -5) << QPointF(10, 0) << QRectF(0, -5, 10, 5);
}

void tst_ListGlyph::readsArcs()
{
    QFETCH(QString, data);
    QFETCH(int, curves);
    QFETCH(QPointF, middle);
    QFETCH(QPointF, end);
    QFETCH(QRectF, bounds);

    const QPainterPath path = SVGPath::parse(data);
    // One element for the move and three for each curve: 7 for a half circle, 13 for the full one.
    QCOMPARE(path.elementCount(), 1 + 3 * curves);
    const auto at = [&path](int i) { return QPointF(path.elementAt(i).x, path.elementAt(i).y); };
    // With 2 curves this is element 3, the end of the first; with 4 it is element 6, the end of
    // the second. An odd number of curves would land on a control point, so rows need an even one.
    const QPointF halfway = at(3 * curves / 2);
    QVERIFY2(QLineF(halfway, middle).length() < 1e-9, qPrintable(described(path)));
    QVERIFY(QLineF(at(path.elementCount() - 1), end).length() < 1e-9);
    // Cubics only approximate a circle, so the box gets a wider tolerance than the points on the
    // arc.
    const QRectF drawn = path.boundingRect();
    QVERIFY2(std::abs(drawn.left() - bounds.left()) < 0.05
            && std::abs(drawn.top() - bounds.top()) < 0.05
            && std::abs(drawn.width() - bounds.width()) < 0.05
            && std::abs(drawn.height() - bounds.height()) < 0.05,
        qPrintable(described(path)));
}

void tst_ListGlyph::everyGlyphHasAnOutlineInsideTheGrid()
{
    // Adding or removing a glyph means changing this number; it also keeps the loop below from
    // passing on an empty list.
    QCOMPARE(ListGlyph::names().size(), 15);
    for (const QString &name : ListGlyph::names()) {
        const QRectF bounds = ListGlyph::outline(name).boundingRect();
        QVERIFY2(!ListGlyph::outline(name).isEmpty(), qPrintable(name));
        // From 1 to 23 on both axes: a stroke 2 wide reaches 1 beyond the outline and so still
        // fits the 24-unit grid.
        QVERIFY2(QRectF(1, 1, 22, 22).contains(bounds), qPrintable(name));
    }
    QVERIFY(ListGlyph::outline(QStringLiteral("nothing")).isEmpty());
}

void tst_ListGlyph::strokesScaleWithSize_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qreal>("size");
    QTest::addColumn<qreal>("width");
    // The drawn length of a dash and of a gap, in points; 0 for a solid line.
    QTest::addColumn<qreal>("dash");

    // The width is weight times size over 24: 2 at 24 points, 1 at 12 and 4/3 at 16. Dashes shrink
    // alike, from 3 to 2.
    QTest::addRow("24 points, weight 2") << "text" << 24.0 << 2.0 << 0.0;
    QTest::addRow("12 points, weight 2") << "text" << 12.0 << 1.0 << 0.0;
    QTest::addRow("missing file at 24") << "fileMissing" << 24.0 << 2.0 << 3.0;
    QTest::addRow("missing file at 16") << "fileMissing" << 16.0 << 4.0 / 3 << 2.0;
}

void tst_ListGlyph::strokesScaleWithSize()
{
    QFETCH(QString, name);
    QFETCH(qreal, size);
    QFETCH(qreal, width);
    QFETCH(qreal, dash);

    const QPen pen = ListGlyph::pen(name, size, 2, Qt::white);
    QCOMPARE(pen.widthF(), width);
    QCOMPARE(pen.capStyle(), Qt::RoundCap);
    QCOMPARE(pen.joinStyle(), Qt::RoundJoin);
    if (dash == 0) {
        QCOMPARE(pen.style(), Qt::SolidLine);
        return;
    }
    // QPen measures dashes in pen widths, so they are multiplied back into points: 1.5 times 2 is
    // 3, and 1.5 times 4/3 is 2.
    const QList<qreal> pattern = pen.dashPattern();
    QCOMPARE(pattern.size(), 2);
    QCOMPARE(pattern.at(0) * pen.widthF(), dash);
    QCOMPARE(pattern.at(1) * pen.widthF(), dash);
}

void tst_ListGlyph::placesGlyphAtTopLeftOfNonSquareRect()
{
    const QRectF grid = ListGlyph::outline(QStringLiteral("close")).boundingRect();
    const QRectF placed
        = ListGlyph::pathIn(QStringLiteral("close"), QRectF(10, 20, 30, 20)).boundingRect();
    // The shorter side sets the scale, so the 30 by 20 rectangle holds a 20 by 20 glyph at its
    // left edge, with the spare 10 on the right.
    const qreal k = 20.0 / 24;
    QCOMPARE(placed.topLeft(), QPointF(10 + k * grid.left(), 20 + k * grid.top()));
    QCOMPARE(placed.size(), grid.size() * k);
}

QTEST_GUILESS_MAIN(tst_ListGlyph)

#include "tst_listglyph.moc"
