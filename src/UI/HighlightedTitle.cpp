#include "UI/HighlightedTitle.h"

#include "UI/HighlightedText.h"
#include "UI/Umbra/Palette.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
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

bool hasRightToLeft(const QString &text)
{
    const QList<uint> codePoints = text.toUcs4();
    return std::any_of(codePoints.cbegin(), codePoints.cend(), [](uint codePoint) {
        switch (QChar::direction(char32_t(codePoint))) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
            return true;
        default:
            return false;
        }
    });
}

QTextCharFormat markFormat()
{
    QTextCharFormat marked;
    marked.setForeground(QColor(Qt::white));
    marked.setBackground(Palette::withOpacity(Palette::crown(), 0.2));
    return marked;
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
    m_hasRightToLeft = hasRightToLeft(m_text);
    Q_EMIT runsChanged();
    updateImplicitSize();
    update();
}

void HighlightedTitle::setQuery(const QString &query)
{
    assign(m_query, query, &HighlightedTitle::queryChanged);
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
    updateImplicitSize();
}

void HighlightedTitle::updateImplicitSize()
{
    // QML's initial values are measured once, when they are all set.
    if (!isComponentComplete())
        return;
    forgetShown();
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
    if (!m_shown) {
        const qsizetype kept = shownLength();
        m_shown = std::make_unique<QTextLayout>(
            kept < m_text.size() ? m_text.left(kept) + kEllipsis : m_text, m_font);
        m_shown->setFormats(colourRanges());
        layOut(*m_shown);
    }
    if (m_shown->lineCount() == 0)
        return;
    const QTextLine line = m_shown->lineAt(0);
    const QPointF origin(0, (height() - line.height()) / 2);
    painter->setRenderHint(QPainter::TextAntialiasing);
    const Marks marks = shownMarks();
    if (marks.isEmpty())
        m_shown->draw(painter, origin);
    else if (m_hasRightToLeft)
        paintLaidOutAgain(painter, marks);
    else
        paintMarked(painter, line, origin, marks);
}

// Draws the kept layout as QTextLayout draws one split at the marks as well, stretch by stretch
// from the left: a marked stretch's background over the height of its glyphs' fonts, widened to
// whole pixels, then the stretch's glyphs in its colour.
void HighlightedTitle::paintMarked(
    QPainter *painter, const QTextLine &line, QPointF origin, const Marks &marks)
{
    QList<int> edges {0, int(m_shown->text().size())};
    for (const QTextLayout::FormatRange &range : m_shown->formats())
        edges << range.start;
    for (const auto &[start, length] : marks)
        edges << int(start) << int(start + length);
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    const auto isMarked = [&marks](int at) {
        return std::any_of(marks.cbegin(), marks.cend(),
            [at](const auto &mark) { return at >= mark.first && at < mark.first + mark.second; });
    };
    const QTextCharFormat marked = markFormat();
    for (qsizetype i = 0; i + 1 < edges.size(); ++i) {
        const int start = edges.at(i);
        const int end = edges.at(i + 1);
        const QList<QGlyphRun> runs = line.glyphRuns(start, end - start);
        if (isMarked(start)) {
            qreal ascent = 0;
            qreal descent = 0;
            for (const QGlyphRun &run : runs) {
                ascent = std::max(ascent, run.rawFont().ascent());
                descent = std::max(descent, run.rawFont().descent());
            }
            const qreal left = line.cursorToX(start);
            const qreal baseline = origin.y() + line.y() + line.ascent();
            painter->fillRect(QRectF(origin.x() + left, baseline - ascent,
                                  line.cursorToX(end) - left, ascent + descent)
                                  .toAlignedRect(),
                marked.background());
        }
        painter->setPen(isMarked(start) ? marked.foreground().color() : colorAt(start));
        for (const QGlyphRun &run : runs)
            painter->drawGlyphRun(origin, run);
    }
}

// Right-to-left text is shaped again with the marks as formats, as bidi reorders it around them.
void HighlightedTitle::paintLaidOutAgain(QPainter *painter, const Marks &marks)
{
    QList<QTextLayout::FormatRange> ranges = m_shown->formats();
    for (const auto &[start, length] : marks)
        ranges.append({int(start), int(length), markFormat()});
    QTextLayout layout(m_shown->text(), m_font);
    layout.setFormats(ranges);
    const QTextLine line = layOut(layout);
    layout.draw(painter, QPointF(0, (height() - line.height()) / 2));
}
