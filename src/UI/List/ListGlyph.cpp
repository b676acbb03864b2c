/*
 * Turns glyph names into stroked outlines. On first use the string table is parsed through SVGPath
 * into a hash of paths in grid units; paint looks up its path there, scales it to the item's size
 * and strokes it with a pen scaled to match. Table and hash are static and shared between items,
 * and names() reads the same table, so the two cannot drift apart.
 */
#include "UI/List/ListGlyph.h"

#include "UI/List/SVGPath.h"

#include <QHash>
#include <QPainter>

#include <utility>
#include <vector>

namespace {

constexpr qreal kGrid = 24;

// The artwork: one to four strokes per glyph, about two units clear of the grid's edges so that
// round caps are never cut.
const std::vector<std::pair<QString, QStringList>> &outlineTable()
{
    // A vector keeps the written order, which names() passes on.
    static const std::vector<std::pair<QString, QStringList>> table = {
        {QStringLiteral("text"), {"M4 6h16", "M4 12h11", "M4 18h14"}},
        {QStringLiteral("link"),
            {"M9.5 14.5a4.5 4.5 0 0 0 6.36 0l3.18-3.18a4.5 4.5 0 0 0-6.36-6.36l-1.4 1.4",
                "M14.5 9.5a4.5 4.5 0 0 0-6.36 0l-3.18 3.18a4.5 4.5 0 0 0 6.36 6.36l1.4-1.4"}},
        {QStringLiteral("terminal"), {"M5 7l5 5-5 5", "M12 18h7"}},
        {QStringLiteral("file"),
            {"M14 3H6.5A1.5 1.5 0 0 0 5 4.5v15A1.5 1.5 0 0 0 6.5 21h11a1.5 1.5 0 0 0 1.5-1.5V8z",
                "M14 3v5h5"}},
        {QStringLiteral("folder"),
            {"M3 6.5A1.5 1.5 0 0 1 4.5 5h4.4l2.1 2.5h8.5A1.5 1.5 0 0 1 21 9v9.5a1.5 1.5 0 0 1-1.5 "
             "1.5h-15A1.5 1.5 0 0 1 3 18.5z",
                "M3 10.5h18"}},
        {QStringLiteral("fileMissing"),
            {"M14 3H6.5A1.5 1.5 0 0 0 5 4.5v15A1.5 1.5 0 0 0 6.5 21h11a1.5 1.5 0 0 0 1.5-1.5V8z"}},
        {QStringLiteral("frame"), {"M3 7.5h18", "M3 16.5h18", "M7.5 3v18", "M16.5 3v18"}},
        {QStringLiteral("image"),
            {"M6 4h12a2 2 0 0 1 2 2v12a2 2 0 0 1-2 2H6a2 2 0 0 1-2-2V6a2 2 0 0 1 2-2z",
                "M10.5 9a1.5 1.5 0 1 1-3 0 1.5 1.5 0 1 1 3 0", "M20 15l-5-5L5 20"}},
        {QStringLiteral("pin"),
            {"M12 16v5",
                "M9 3.5h6a.75.75 0 0 1 0 1.5h-.5v4.5l3 3V16h-11v-3.5l3-3V5H9a.75.75 0 0 1 0-1.5z"}},
        {QStringLiteral("search"), {"M19 11a8 8 0 1 1-16 0 8 8 0 1 1 16 0", "M16.7 16.7L21 21"}},
        {QStringLiteral("close"), {"M6 6l12 12", "M18 6L6 18"}},
        {QStringLiteral("check"), {"M5 12.5l4.5 4.5L19 7"}},
        {QStringLiteral("chevronDown"), {"M6 9l6 6 6-6"}},
        {QStringLiteral("chevronUp"), {"M6 15l6-6 6 6"}},
        {QStringLiteral("settings"),
            {"M4 8h10", "M19 8a2.5 2.5 0 1 1-5 0 2.5 2.5 0 1 1 5 0", "M10 16h10",
                "M10 16a2.5 2.5 0 1 1-5 0 2.5 2.5 0 1 1 5 0"}},
    };
    return table;
}

const QHash<QString, QPainterPath> &paths()
{
    static const QHash<QString, QPainterPath> built = [] {
        QHash<QString, QPainterPath> result;
        for (const auto &[name, strings] : outlineTable()) {
            QPainterPath path;
            // Strings are added as separate subpaths, so strokes stay unconnected: "close" becomes
            // two crossing lines.
            for (const QString &string : strings)
                path.addPath(SVGPath::parse(string));
            result.insert(name, path);
        }
        return result;
    }();
    return built;
}

} // namespace

ListGlyph::ListGlyph(QQuickItem *parent)
    : PaintedItem(parent)
{
    setImplicitSize(m_size, m_size);
}

void ListGlyph::setSize(qreal size)
{
    if (m_size == size)
        return;
    m_size = size;
    // The implicit size changes before sizeChanged goes out, so handlers see both values in step.
    setImplicitSize(size, size);
    Q_EMIT sizeChanged();
    update();
}

const QStringList &ListGlyph::names()
{
    static const QStringList all = [] {
        QStringList result;
        for (const auto &entry : outlineTable())
            result << entry.first;
        return result;
    }();
    return all;
}

const QPainterPath &ListGlyph::outline(const QString &name)
{
    // The function returns a reference, so an unknown name needs an empty path that outlives the
    // call.
    static const QPainterPath empty;
    const auto found = paths().constFind(name);
    return found == paths().cend() ? empty : *found;
}

QPainterPath ListGlyph::pathIn(const QString &name, const QRectF &rect)
{
    // Points are scaled first and translated second. In a 48 × 36 rect k is 36 / 24 = 1.5, so grid
    // point (4, 6) lands 6 right of and 9 below the top-left corner; the spare width stays on the
    // right.
    const qreal k = std::min(rect.width(), rect.height()) / kGrid;
    return QTransform::fromTranslate(rect.left(), rect.top()).scale(k, k).map(outline(name));
}

QPen ListGlyph::pen(const QString &name, qreal size, qreal weight, const QColor &color)
{
    // The path is already scaled when stroked, so the width must be scaled as well: weight 2 at
    // size 16 gives 2 * 16 / 24, about 1.33.
    QPen pen(color, weight * size / kGrid, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setMiterLimit(10);
    // The pattern divides by weight, so a weight of 0 gets no dashes. At weight 2 a dash is 1.5
    // pen widths of 2 grid units each, which makes 3 units at whatever size.
    if (name == QStringLiteral("fileMissing") && weight > 0) {
        // A pen's dash pattern counts in pen widths: 3 grid units are 3 / weight of them.
        pen.setDashPattern({3 / weight, 3 / weight});
        pen.setDashOffset(0);
    }
    return pen;
}

void ListGlyph::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->strokePath(
        pathIn(m_name, QRectF(0, 0, m_size, m_size)), pen(m_name, m_size, m_weight, m_color));
}
