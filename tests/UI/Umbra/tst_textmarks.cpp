/*
 * Draws one laid-out text twice into equal images, once through QTextLayout's own selections and
 * once through TextMarks::draw(), and requires the images to match pixel for pixel. Both drawings
 * use the same layout, position and painter state, so a difference comes from how the marks are
 * drawn. Each table row gives a text, the index where its own colour starts, and the stretches to
 * mark, as start and length.
 */
#include "UI/Umbra/TextMarks.h"
#include "UI/Umbra/UmbraPalette.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTextLayout>

#include <memory>

Q_DECLARE_METATYPE(TextMarks::Stretches)

// Marks drawn over a laid-out text: they look as Qt's own selections of the same stretches would,
// and leave every glyph outside them where the unmarked text has it.
class tst_TextMarks : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void drawsAsSelections_data();
    void drawsAsSelections();
};

namespace {

constexpr QSize kCanvas(240, 90);
// Fractions of a pixel in both directions, so a drawing that rounded its position would not match.
const QPointF kPosition(6.5, 4.25);

// The text wrapped at 200 pixels, in a font with kerning (Inter, which the project installs, kerns
// "AV" and "To"); from colouredFrom on (when not -1) in a colour of its own, the rest in the
// painter's.
std::unique_ptr<QTextLayout> laidOut(const QString &text, int colouredFrom)
{
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(15);
    auto layout = std::make_unique<QTextLayout>(text, font);
    if (colouredFrom >= 0) {
        QTextCharFormat muted;
        muted.setForeground(QColor(120, 130, 140));
        layout->setFormats({{colouredFrom, int(text.size()) - colouredFrom, muted}});
    }
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    // Keeps the shaped glyphs after endLayout() instead of only the line data.
    layout->setCacheEnabled(true);
    layout->beginLayout();
    for (qreal y = 0;; y += 20) {
        QTextLine line = layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(200);
        line.setPosition(QPointF(0, y));
    }
    layout->endLayout();
    return layout;
}

QImage painted(const std::function<void(QPainter &)> &paint)
{
    QImage image(kCanvas, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(30, 30, 30));
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setPen(QColor(200, 180, 120));
    paint(painter);
    return image;
}

} // namespace

void tst_TextMarks::drawsAsSelections_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("colouredFrom");
    QTest::addColumn<TextMarks::Stretches>("stretches");

    using Stretches = TextMarks::Stretches;
    const QString words = QStringLiteral("AVAVA To Wa release review of the quarterly plan");
    QTest::addRow("no marks") << words << -1 << Stretches {};
    // Marks "VA" at 1 and 2, so both ends of the stretch cut a kerned pair.
    QTest::addRow("inside kerned pairs") << words << -1 << Stretches {{1, 2}};
    QTest::addRow("several on one line") << words << -1 << Stretches {{0, 1}, {9, 2}, {12, 7}};
    QTest::addRow("across a wrap") << words << -1 << Stretches {{20, 15}};
    // The text has 48 characters: the first stretch stops exactly at its end, and the second lies
    // wholly outside and must change nothing.
    QTest::addRow("to the end, and past it") << words << -1 << Stretches {{45, 3}, {500, 3}};
    // From 9 on the text has its own colour, so the stretch from 6 to 10 ("To Wa") crosses that
    // change, and the one from 20 to 26 lies wholly in the coloured part.
    QTest::addRow("over the text's own colours") << words << 9 << Stretches {{6, 5}, {20, 7}};
    QTest::addRow("right to left")
        << QStringLiteral("שלום עולם hello") << -1 << Stretches {{5, 4}, {10, 5}};
}

void tst_TextMarks::drawsAsSelections()
{
    QFETCH(QString, text);
    QFETCH(int, colouredFrom);
    QFETCH(TextMarks::Stretches, stretches);
    const std::unique_ptr<QTextLayout> layout = laidOut(text, colouredFrom);

    QList<QTextLayout::FormatRange> selections;
    QTextCharFormat marked;
    // TextMarks::draw() takes no colours, so these are the looks it must give by itself: white
    // text on the crown colour at 0.2.
    marked.setForeground(QColor(Qt::white));
    marked.setBackground(UmbraPalette::withOpacity(UmbraPalette::crown(), 0.2));
    for (const auto &[start, length] : stretches)
        selections.append({int(start), int(length), marked});
    const QImage asSelections
        = painted([&](QPainter &painter) { layout->draw(&painter, kPosition, selections); });
    const QImage asMarks = painted(
        [&](QPainter &painter) { TextMarks::draw(&painter, *layout, kPosition, stretches); });
    QCOMPARE(asMarks, asSelections);
}

QTEST_MAIN(tst_TextMarks)
#include "tst_textmarks.moc"
