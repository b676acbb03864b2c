#include "UI/HighlightedTitle.h"

#include "UI/HighlightedText.h"
#include "UI/Umbra/TextMarks.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

const QString kEllipsis = QStringLiteral("…");

// One line of text laid out with the formats; the line is valid only while layout lives.
QTextLine layOut(QTextLayout &layout)
{
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(1e6);
    layout.endLayout();
    return line;
}

} // namespace

HighlightedTitle::HighlightedTitle(QQuickItem *parent)
    : PaintedItem(parent)
{
    requestLayout();
}

void HighlightedTitle::setRuns(const QVariantList &runs)
{
    if (m_runs == runs)
        return;
    m_runs = runs;
    m_parsedRuns.clear();
    m_text.clear();
    for (const QVariant &value : m_runs) {
        const QVariantMap map = value.toMap();
        m_parsedRuns.append({map.value(QStringLiteral("text")).toString(),
            map.value(QStringLiteral("muted")).toBool()});
        m_text += m_parsedRuns.constLast().text;
    }
    Q_EMIT runsChanged();
    requestLayout();
    update();
}

void HighlightedTitle::setQuery(const QString &query)
{
    if (m_query == query)
        return;
    m_query = query;
    Q_EMIT queryChanged();
    // Most rows keep their marks while a query grows: those are not painted again. The marks are
    // drawn over the shaped title, which stays as it is.
    if (const Marks marks = shownMarks(); marks != m_shownMarks) {
        m_shownMarks = marks;
        update();
    }
}

void HighlightedTitle::setColor(const QColor &color)
{
    if (m_color != color)
        forgetShown();
    assign(m_color, color, &HighlightedTitle::colorChanged);
}

void HighlightedTitle::setMutedColor(const QColor &color)
{
    if (m_mutedColor != color)
        forgetShown();
    assign(m_mutedColor, color, &HighlightedTitle::mutedColorChanged);
}

void HighlightedTitle::forgetShown()
{
    m_shown.reset();
}

void HighlightedTitle::setFont(const QFont &font)
{
    if (m_font == font)
        return;
    m_font = font;
    Q_EMIT fontChanged();
    requestLayout();
    update();
}

QList<std::pair<qsizetype, qsizetype>> HighlightedTitle::matches(
    const QList<Run> &runs, const QString &query)
{
    QList<std::pair<qsizetype, qsizetype>> found;
    qsizetype offset = 0;
    for (const Run &run : runs) {
        for (const TextRange &range : HighlightedText::matching(run.text, query).matches)
            found.append({offset + range.start, range.length});
        offset += run.text.size();
    }
    return found;
}

// The runs' colours over what shows, the ellipsis in the colour of the run it cuts.
QList<QTextLayout::FormatRange> HighlightedTitle::colourRanges() const
{
    const qsizetype kept = shownLength();
    QList<QTextLayout::FormatRange> ranges;
    qsizetype offset = 0;
    for (const Run &run : m_parsedRuns) {
        QTextCharFormat format;
        format.setForeground(run.muted ? m_mutedColor : m_color);
        ranges.append(
            {int(offset), int(std::clamp(kept - offset, qsizetype(0), run.text.size())), format});
        offset += run.text.size();
    }
    if (kept < m_text.size()) {
        QTextCharFormat ellipsis;
        ellipsis.setForeground(colorAt(kept));
        ranges.append({int(kept), int(kEllipsis.size()), ellipsis});
    }
    return ranges;
}

// The matches within what shows, cut where the title is cut.
HighlightedTitle::Marks HighlightedTitle::shownMarks() const
{
    const qsizetype kept = shownLength();
    Marks marks;
    for (const auto &[start, length] : matches(m_parsedRuns, m_query)) {
        if (start < kept)
            marks.append({start, std::min(length, kept - start)});
    }
    return marks;
}

void HighlightedTitle::componentComplete()
{
    PaintedItem::componentComplete();
    requestLayout();
}

void HighlightedTitle::layOutNow()
{
    forgetShown();
    m_measured = std::make_unique<QTextLayout>(m_text, m_font);
    // Kept shaped for finding the cut, which would otherwise shape the title again.
    m_measured->setCacheEnabled(true);
    const QTextLine line = layOut(*m_measured);
    setImplicitSize(line.isValid() ? std::ceil(line.naturalTextWidth()) : 0,
        std::ceil(QFontMetricsF(m_font).height()));
    updateElided();
}

void HighlightedTitle::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    PaintedItem::geometryChange(newGeometry, oldGeometry);
    if (isComponentComplete() && !layoutPending() && newGeometry.width() != oldGeometry.width())
        updateElided();
}

void HighlightedTitle::updateElided()
{
    const qsizetype fitting = fittingLength();
    if (fitting != m_fittingLength)
        forgetShown();
    m_fittingLength = fitting;
    const bool elided = m_fittingLength < m_text.size();
    if (m_isElided != elided) {
        m_isElided = elided;
        Q_EMIT isElidedChanged();
    }
}

// How much of the title fits with an ellipsis after it; all of it when the whole title fits.
qsizetype HighlightedTitle::fittingLength() const
{
    if (!m_measured || m_measured->lineCount() == 0)
        return m_text.size();
    const QTextLine line = m_measured->lineAt(0);
    if (line.naturalTextWidth() <= width())
        return m_text.size();
    const qreal room = width() - QFontMetricsF(m_font).horizontalAdvance(kEllipsis);
    // xToCursor answers on grapheme boundaries, so no cluster is split.
    return room <= 0 ? 0 : line.xToCursor(room, QTextLine::CursorBetweenCharacters);
}

// The colour of the run at offset, which the ellipsis takes when it cuts that run.
QColor HighlightedTitle::colorAt(qsizetype offset) const
{
    for (const Run &run : m_parsedRuns) {
        if (offset < run.text.size())
            return run.muted ? m_mutedColor : m_color;
        offset -= run.text.size();
    }
    return m_color;
}

void HighlightedTitle::paint(QPainter *painter)
{
    if (!m_shown)
        layOutShown();
    m_shownMarks = shownMarks();
    if (m_shown->lineCount() == 0)
        return;
    const QTextLine line = m_shown->lineAt(0);
    painter->setRenderHint(QPainter::TextAntialiasing);
    TextMarks::draw(painter, *m_shown, QPointF(0, (height() - line.height()) / 2), m_shownMarks);
}

// Only what shows is shaped, in stretches split where the colours change.
void HighlightedTitle::layOutShown()
{
    const qsizetype kept = shownLength();
    m_shown = std::make_unique<QTextLayout>(
        kept < m_text.size() ? m_text.left(kept) + kEllipsis : m_text, m_font);
    m_shown->setFormats(colourRanges());
    // Kept shaped for placing the marks at every painting.
    m_shown->setCacheEnabled(true);
    layOut(*m_shown);
}
