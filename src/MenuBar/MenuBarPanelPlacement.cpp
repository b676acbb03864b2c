/*
 * Works out which screen the tray panel belongs to and where its frame goes, using only the
 * numbers passed in. The rectangle from anchor serves both to pick a screen in screenFor and to
 * position the frame in place. The side chosen in place is kept in hangsBelow, so withHeight can
 * resize the frame without deciding it again.
 */
#include "MenuBar/MenuBarPanelPlacement.h"

#include <algorithm>
#include <cmath>

namespace {

int roundAwayFromZero(double value)
{
    return int(std::lround(value));
}

} // namespace

QRectF MenuBarPanelPlacement::anchor(const QRect &iconGeometry, QPoint pointer)
{
    // A geometry without width or without height counts as not given.
    if (!iconGeometry.isEmpty())
        return QRectF(iconGeometry);
    return QRectF(QPointF(pointer), QSizeF(0, 0));
}

std::optional<qsizetype> MenuBarPanelPlacement::screenFor(
    const QRectF &anchor, const QList<QRect> &screens, std::optional<qsizetype> primary)
{
    if (screens.isEmpty())
        return std::nullopt;
    const QPointF centre = anchor.center();
    // Right and bottom edges as left + width and top + height: QRect's own stop one short.
    const auto holding = std::find_if(screens.cbegin(), screens.cend(), [centre](QRect screen) {
        return centre.x() >= screen.x() && centre.x() < screen.x() + screen.width()
            && centre.y() >= screen.y() && centre.y() < screen.y() + screen.height();
    });
    if (holding != screens.cend())
        return holding - screens.cbegin();
    // An index outside the list is passed over in favour of the first screen.
    if (primary && *primary >= 0 && *primary < screens.size())
        return primary;
    return 0;
}

MenuBarPanelPlacement MenuBarPanelPlacement::place(
    const QRectF &anchor, const QRectF &available, int height)
{
    double x = anchor.center().x() - width / 2.0;
    const double leftmost = available.left() + gap;
    const double rightmost = available.left() + available.width() - gap - width;
    // This holds once available is wider than 356 (340 plus 8 on both sides). In an area from 0 to
    // 1920, an anchor centred at 1892 asks for x = 1722 and gets 1572.
    if (rightmost > leftmost)
        x = std::min(rightmost, std::max(leftmost, x));
    // An anchor right on the middle (as when it stands for a missing screen itself) hangs below.
    const bool below = anchor.center().y() <= available.top() + available.height() / 2;
    const double y = below ? anchor.top() + anchor.height() + gap : anchor.top() - gap - height;
    return {QRect(roundAwayFromZero(x), roundAwayFromZero(y), width, height), below};
}

MenuBarPanelPlacement MenuBarPanelPlacement::withHeight(int height) const
{
    QRect resized = frame;
    // Setting the top leaves the bottom edge alone: top 700 and height 300, resized to 200, give
    // top 800 with the edge still at 1000.
    if (hangsBelow)
        resized.setHeight(height);
    else
        resized.setTop(frame.top() + frame.height() - height);
    return {resized, hangsBelow};
}
