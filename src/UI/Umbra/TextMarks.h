#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>

#include <utility>

class QPainter;
class QTextLayout;

// Marked stretches of a laid-out text, drawn white on the crown colour at 20 % over the layout
// rather than made part of it: the layout is shaped without them, so marks that change at every
// keystroke only repaint, and no glyph moves where a mark begins or ends.
namespace TextMarks {

// Starts and lengths in the layout's text, in UTF-16 units.
using Stretches = QList<std::pair<qsizetype, qsizetype>>;

// Where the stretches lie on the layout's lines, in whole pixels from position: on each line a
// stretch reaches, the span between its two ends there.
QPainterPath area(const QTextLayout &layout, QPointF position, const Stretches &stretches);

// The layout at position in its own colours (and the painter's pen where it has none), with the
// stretches marked.
void draw(
    QPainter *painter, const QTextLayout &layout, QPointF position, const Stretches &stretches);

} // namespace TextMarks
