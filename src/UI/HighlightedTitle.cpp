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

QString HighlightedTitle::text() const
{
    QString joined;
    for (const Run &run : parsedRuns())
        joined += run.text;
    return joined;
}

QList<HighlightedTitle::Run> HighlightedTitle::parsedRuns() const
{
    QList<Run> runs;
    for (const QVariant &value : m_runs) {
        const QVariantMap map = value.toMap();
        runs.append({map.value(QStringLiteral("text")).toString(),
            map.value(QStringLiteral("muted")).toBool()});
    }
    return runs;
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

QList<QTextLayout::FormatRange> HighlightedTitle::formats(const QList<Run> &runs) const
{
    QList<QTextLayout::FormatRange> ranges;
    qsizetype offset = 0;
    for (const Run &run : runs) {
        QTextCharFormat format;
        format.setForeground(run.muted ? m_mutedColor : m_color);
        ranges.append({int(offset), int(run.text.size()), format});
        offset += run.text.size();
    }
    QTextCharFormat marked;
    marked.setForeground(QColor(Qt::white));
    marked.setBackground(Palette::withOpacity(Palette::crown(), 0.2));
    for (const auto &[start, length] : matches(runs, m_query))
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
    QTextLayout layout(text(), m_font);
    const QTextLine line = layOut(layout);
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
    const QString whole = text();
    m_fittingLength = fittingLength(whole);
    const bool elided = m_fittingLength < whole.size();
    if (m_isElided != elided) {
        m_isElided = elided;
        Q_EMIT isElidedChanged();
    }
}

// How much of text fits with an ellipsis after it; all of it when the whole text fits.
qsizetype HighlightedTitle::fittingLength(const QString &text) const
{
    QTextLayout layout(text, m_font);
    const QTextLine line = layOut(layout);
    if (!line.isValid() || line.naturalTextWidth() <= width())
        return text.size();
    const qreal room = width() - QFontMetricsF(m_font).horizontalAdvance(kEllipsis);
    // xToCursor answers on grapheme boundaries, so no cluster is split.
    return room <= 0 ? 0 : line.xToCursor(room, QTextLine::CursorBetweenCharacters);
}

// The colour of the run at offset, which the ellipsis takes when it cuts that run.
QColor HighlightedTitle::colorAt(const QList<Run> &runs, qsizetype offset) const
{
    for (const Run &run : runs) {
        if (offset < run.text.size())
            return run.muted ? m_mutedColor : m_color;
        offset -= run.text.size();
    }
    return m_color;
}

void HighlightedTitle::paint(QPainter *painter)
{
    const QList<Run> runs = parsedRuns();
    const QString whole = text();
    // Measured when the text, font or width last changed.
    const qsizetype kept = std::min(m_fittingLength, whole.size());
    QString shown = whole.left(kept);
    QList<QTextLayout::FormatRange> ranges = formats(runs);
    if (kept < whole.size()) {
        for (QTextLayout::FormatRange &range : ranges)
            range.length = std::clamp(int(kept) - range.start, 0, range.length);
        QTextCharFormat ellipsis;
        ellipsis.setForeground(colorAt(runs, kept));
        ranges.append({int(kept), int(kEllipsis.size()), ellipsis});
        shown += kEllipsis;
    }
    QTextLayout layout(shown, m_font);
    layout.setFormats(ranges);
    const QTextLine line = layOut(layout);
    if (!line.isValid())
        return;
    const qreal top = (height() - line.height()) / 2;
    painter->setRenderHint(QPainter::TextAntialiasing);
    layout.draw(painter, QPointF(0, top));
}
