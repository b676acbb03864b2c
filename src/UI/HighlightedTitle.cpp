#include "UI/HighlightedTitle.h"

#include "UI/HighlightedText.h"
#include "UI/Umbra/Palette.h"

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
    updateImplicitSize();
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
    updateImplicitSize();
    update();
}

void HighlightedTitle::setQuery(const QString &query)
{
    assign(m_query, query, &HighlightedTitle::queryChanged);
}

void HighlightedTitle::setFont(const QFont &font)
{
    if (m_font == font)
        return;
    m_font = font;
    Q_EMIT fontChanged();
    updateImplicitSize();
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

QList<QTextLayout::FormatRange> HighlightedTitle::formats() const
{
    QList<QTextLayout::FormatRange> ranges;
    qsizetype offset = 0;
    for (const Run &run : m_parsedRuns) {
        QTextCharFormat format;
        format.setForeground(run.muted ? m_mutedColor : m_color);
        ranges.append({int(offset), int(run.text.size()), format});
        offset += run.text.size();
    }
    QTextCharFormat marked;
    marked.setForeground(QColor(Qt::white));
    marked.setBackground(Palette::withOpacity(Palette::crown(), 0.2));
    for (const auto &[start, length] : matches(m_parsedRuns, m_query))
        ranges.append({int(start), int(length), marked});
    return ranges;
}

void HighlightedTitle::componentComplete()
{
    PaintedItem::componentComplete();
    updateImplicitSize();
}

void HighlightedTitle::updateImplicitSize()
{
    // QML's initial values are measured once, when they are all set.
    if (!isComponentComplete())
        return;
    m_measured = std::make_unique<QTextLayout>(m_text, m_font);
    const QTextLine line = layOut(*m_measured);
    setImplicitSize(line.isValid() ? std::ceil(line.naturalTextWidth()) : 0,
        std::ceil(QFontMetricsF(m_font).height()));
    updateElided();
}

void HighlightedTitle::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    PaintedItem::geometryChange(newGeometry, oldGeometry);
    if (isComponentComplete() && newGeometry.width() != oldGeometry.width())
        updateElided();
}

void HighlightedTitle::updateElided()
{
    m_fittingLength = fittingLength();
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
    // Measured when the text, font or width last changed.
    const qsizetype kept = std::min(m_fittingLength, m_text.size());
    QString shown = m_text.left(kept);
    QList<QTextLayout::FormatRange> ranges = formats();
    if (kept < m_text.size()) {
        for (QTextLayout::FormatRange &range : ranges)
            range.length = std::clamp(int(kept) - range.start, 0, range.length);
        QTextCharFormat ellipsis;
        ellipsis.setForeground(colorAt(kept));
        ranges.append({int(kept), int(kEllipsis.size()), ellipsis});
        shown += kEllipsis;
    }
    // Only what shows is shaped here, in runs split where the colours and marks change.
    QTextLayout layout(shown, m_font);
    layout.setFormats(ranges);
    const QTextLine line = layOut(layout);
    if (!line.isValid())
        return;
    const qreal top = (height() - line.height()) / 2;
    painter->setRenderHint(QPainter::TextAntialiasing);
    layout.draw(painter, QPointF(0, top));
}
