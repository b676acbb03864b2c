#pragma once

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QVariantMap>

#include <memory>

// An offscreen window on the kit's ink ground that shows one QML view of the application, with
// the ways a test finds and clicks its items. Any QML warning fails the running test.
class QuickViewHost {
public:
    QuickViewHost();
    ~QuickViewHost();
    QuickViewHost(const QuickViewHost &) = delete;
    QuickViewHost &operator=(const QuickViewHost &) = delete;

    // Loads source sized to the window, with the root's required properties; false when it did
    // not load.
    bool show(const QUrl &source, QSize size, const QVariantMap &properties);
    QQuickItem *root() const;
    // The first item under the root, visible or not, with objectName.
    QQuickItem *find(const QString &objectName) const;
    // The first such item that shows.
    QQuickItem *findShown(const QString &objectName) const;
    // Every such item, in tree order.
    QList<QQuickItem *> findAll(const QString &objectName) const;
    void click(QQuickItem *item, Qt::MouseButton button = Qt::LeftButton);
    // A left click at point in the item's own coordinates.
    void clickAt(QQuickItem *item, QPointF point);
    void hover(QQuickItem *item);
    // Whether the item and all its ancestors are visible.
    static bool isShown(const QQuickItem *item);

    QQmlEngine engine;
    std::unique_ptr<QQuickView> view;
};
