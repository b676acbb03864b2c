/*
 * Finds items by walking the visual tree down from the window's content item, and sends mouse
 * events to points mapped from an item to the scene. The lookups share collect(), which gathers
 * the matches in the order of the walk, so "first" means met earliest there. isShown() climbs from
 * an item to the root instead.
 */
#include "TestSupport/QuickItems.h"

#include <QTest>

#include <algorithm>

namespace QuickItems {

namespace {

void collect(QQuickItem *item, const QString &objectName, QList<QQuickItem *> &found)
{
    if (item->objectName() == objectName)
        found.append(item);
    for (QQuickItem *child : item->childItems())
        collect(child, objectName, found);
}

QPoint centreOf(const QQuickItem *item)
{
    // An item 100 wide and 40 high gives (50, 20), which is then mapped through its ancestors and
    // rounded to whole pixels.
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

} // namespace

QList<QQuickItem *> findAll(const QQuickWindow &window, const QString &objectName)
{
    QList<QQuickItem *> found;
    collect(window.contentItem(), objectName, found);
    return found;
}

QQuickItem *find(const QQuickWindow &window, const QString &objectName)
{
    const QList<QQuickItem *> found = findAll(window, objectName);
    return found.isEmpty() ? nullptr : found.first();
}

QQuickItem *findShown(const QQuickWindow &window, const QString &objectName)
{
    const QList<QQuickItem *> found = findAll(window, objectName);
    const auto shown = std::find_if(found.cbegin(), found.cend(), &isShown);
    return shown == found.cend() ? nullptr : *shown;
}

bool isShown(const QQuickItem *item)
{
    for (; item; item = item->parentItem()) {
        // Opacity is each item's own value, so a faded-out ancestor is noticed only by looking at
        // every level.
        if (!item->isVisible() || item->opacity() == 0)
            return false;
    }
    return true;
}

bool showsFocusRing(QQuickItem *item)
{
    QList<QQuickItem *> rings;
    // Starts at the children, so an item that is itself named focusRing is not its own ring.
    for (QQuickItem *child : item->childItems())
        collect(child, QStringLiteral("focusRing"), rings);
    return std::any_of(rings.cbegin(), rings.cend(), &isShown);
}

void click(QQuickWindow &window, QQuickItem *item, Qt::MouseButton button)
{
    QTest::mouseClick(&window, button, {}, centreOf(item));
}

void clickAt(QQuickWindow &window, QQuickItem *item, QPointF point)
{
    QTest::mouseClick(&window, Qt::LeftButton, {}, item->mapToScene(point).toPoint());
}

void hover(QQuickWindow &window, QQuickItem *item)
{
    QTest::mouseMove(&window, centreOf(item));
}

} // namespace QuickItems
