#pragma once

#include <QColor>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QVariantMap>

#include <memory>

// A QML view in an offscreen window for a test, with ways to find and click its items. Any QML
// warning fails the running test. A host that hands the view objects it owns must drop the view
// (view.reset()) in its destructor, before those objects go.
class QuickViewHost {
public:
    QuickViewHost();
    virtual ~QuickViewHost();

    // Loads source at size with the initial properties and shows it; false when it did not load.
    bool load(const QUrl &source, QSize size, const QVariantMap &initialProperties);
    // The same with the window as large as the root item wants to be, following it; true once
    // the window has grown to the root's size.
    bool loadSizedToRoot(const QUrl &source, const QVariantMap &initialProperties);
    QQuickItem *root() const;
    // The first item under the view, visible or not, with objectName.
    QQuickItem *find(const QString &objectName) const;
    // The first such item that shows.
    QQuickItem *findShown(const QString &objectName) const;
    // Every such item, in tree order.
    QList<QQuickItem *> findAll(const QString &objectName) const;
    void click(QQuickItem *item, Qt::MouseButton button = Qt::LeftButton);
    // A left click at point in the item's own coordinates.
    void clickAt(QQuickItem *item, QPointF point);
    void hover(QQuickItem *item);
    // Whether the item and all its ancestors are visible and not transparent.
    static bool isShown(const QQuickItem *item);

    QQmlEngine engine;
    std::unique_ptr<QQuickView> view;
    // What shows around and through the view's items, set before loading.
    QColor background;

protected:
    // Unloads the view and renders one more frame before the window goes: the software scene
    // graph frees a picture's texture only at a frame after the picture is gone.
    void releaseView();

private:
    bool present(const QUrl &source, const QVariantMap &initialProperties);
};
