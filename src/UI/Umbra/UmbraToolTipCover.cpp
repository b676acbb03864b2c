#include "UI/Umbra/UmbraToolTipCover.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>

namespace {

// The popups' overlay takes every click to close popups, but lies open to whatever it does not
// cover with a popup of its own.
bool takesPointer(const QQuickItem &item)
{
    return item.isEnabled() && !item.inherits("QQuickOverlay")
        && (item.acceptedMouseButtons() != Qt::NoButton || item.acceptHoverEvents());
}

struct Search {
    QPointF point; // in scene coordinates
    const QQuickItem *owner;
    const QQuickItem *ignored;
};

// The topmost visible item under item (itself included) that takes the pointer at the point, as
// the window delivers events: children over their parent, higher z over lower, later siblings
// over earlier ones. The owner counts as taking it, whether it does or its handlers do.
const QQuickItem *pointerTarget(const QQuickItem &item, const Search &search)
{
    if (&item == search.owner)
        return &item;
    if (!item.isVisible() || &item == search.ignored)
        return nullptr;
    const QPointF local = item.mapFromScene(search.point);
    if (item.clip() && !item.contains(local))
        return nullptr;
    QList<QQuickItem *> children = item.childItems();
    std::stable_sort(children.begin(), children.end(),
        [](const QQuickItem *a, const QQuickItem *b) { return a->z() < b->z(); });
    for (auto child = children.crbegin(); child != children.crend(); ++child) {
        if (const QQuickItem *target = pointerTarget(**child, search))
            return target;
    }
    return takesPointer(item) && item.contains(local) ? &item : nullptr;
}

} // namespace

bool UmbraToolTipCover::isCovered(const QQuickItem *owner, const QQuickItem *ignored)
{
    if (!owner || !owner->window() || !owner->isVisible())
        return false;
    const QPointF centre = owner->mapToScene(QPointF(owner->width() / 2, owner->height() / 2));
    const QQuickItem *target
        = pointerTarget(*owner->window()->contentItem(), {centre, owner, ignored});
    return target && target != owner;
}
