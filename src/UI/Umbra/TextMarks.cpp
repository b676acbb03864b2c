#include "UI/Umbra/TextMarks.h"

#include "UI/Umbra/UmbraPalette.h"

#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace {

// Where the stretch from start to end lies on line: a span the line's height tall for each run of
// its glyphs there, as the line's own shaping placed them, so that a stretch across a change of
// writing direction marks each side where it shows.
void addSpansOnLine(
    QPainterPath &area, const QTextLine &line, QPointF position, qsizetype start, qsizetype end)
{
    const qsizetype from = std::max<qsizetype>(start, line.textStart());
    const qsizetype to = std::min<qsizetype>(end, line.textStart() + line.textLength());
    if (from >= to)
        return;
    const qreal height
        = line.ascent() + line.descent() + (line.leadingIncluded() ? line.leading() : 0);
    for (const QGlyphRun &run : line.glyphRuns(int(from), int(to - from))) {
        const QRectF bounds = run.boundingRect();
        area.addRect(QRectF(bounds.x(), line.y(), bounds.width(), height)
                         .translated(position)
                         .toAlignedRect());
    }
}

} // namespace

QPainterPath TextMarks::area(
    const QTextLayout &layout, QPointF position, const Stretches &stretches)
{
    QPainterPath area;
    area.setFillRule(Qt::WindingFill);
    for (int index = 0; index < layout.lineCount(); ++index) {
        const QTextLine line = layout.lineAt(index);
        for (const auto &[start, length] : stretches)
            addSpansOnLine(area, line, position, start, start + length);
    }
    return area;
}

void TextMarks::draw(
    QPainter *painter, const QTextLayout &layout, QPointF position, const Stretches &stretches)
{
    const QPainterPath marked = area(layout, position, stretches);
    if (marked.isEmpty()) {
        layout.draw(painter, position);
        return;
    }
    // Glyphs may reach past the layout's box (overhangs, accents): the unmarked part is all
    // around the marks, not only within the box.
    const QRectF box = layout.boundingRect().translated(position);
    QPainterPath unmarked;
    unmarked.addRect(box.adjusted(-box.height(), -box.height(), box.height(), box.height()));
    unmarked = unmarked.subtracted(marked);

    painter->save();
    painter->setClipPath(unmarked, Qt::IntersectClip);
    layout.draw(painter, position);
    painter->restore();

    painter->fillPath(marked, UmbraPalette::withOpacity(UmbraPalette::crown(), 0.2));
    // The whole text as one selection in white, drawn only within the marks: the layout's own
    // colours give way to it without the text being shaped again.
    QTextCharFormat white;
    white.setForeground(QColor(Qt::white));
    painter->save();
    painter->setClipPath(marked, Qt::IntersectClip);
    layout.draw(painter, position, {{0, int(layout.text().size()), white}});
    painter->restore();
}
