#pragma once

#include <QList>
#include <QPointF>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>

// Finding and driving the items of a Qt Quick window the way a user would, for view tests.
namespace QuickItems {

// Every item under the window's content with objectName, visible or not, in tree order.
QList<QQuickItem *> findAll(const QQuickWindow &window, const QString &objectName);
// The first such item; nothing when there is none.
QQuickItem *find(const QQuickWindow &window, const QString &objectName);
// The first such item that shows.
QQuickItem *findShown(const QQuickWindow &window, const QString &objectName);
// Whether the item and all its ancestors are visible and not fully transparent.
bool isShown(const QQuickItem *item);
// Whether the kit's focus ring shows on the item (a shown "focusRing" among its descendants).
bool showsFocusRing(QQuickItem *item);

// A click at the item's centre.
void click(QQuickWindow &window, QQuickItem *item, Qt::MouseButton button = Qt::LeftButton);
// A left click at point in the item's own coordinates.
void clickAt(QQuickWindow &window, QQuickItem *item, QPointF point);
// Moves the pointer to the item's centre.
void hover(QQuickWindow &window, QQuickItem *item);

} // namespace QuickItems
