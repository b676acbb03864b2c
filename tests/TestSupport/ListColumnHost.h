#pragma once

#include "Platform/NotificationCenter.h"
#include "Platform/Shortcut.h"
#include "TestSupport/HistoryFixture.h"
#include "UI/HistoryViewModel.h"
#include "UI/ListColumnServices.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include <memory>
#include <optional>

// The history list column in an offscreen window of 368 × 582, as the history panel will host it,
// over a real store in a temporary folder. Any QML warning fails the running test.
class ListColumnHost final {
public:
    explicit ListColumnHost(HistoryViewModel::Callbacks callbacks = {});
    ~ListColumnHost();

    // Loads the column; false when it did not load.
    bool show();
    QQuickItem *root() const;
    // The first item under the column, visible or not, with objectName.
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

    HistoryFixture fixture;
    NotificationCenter center;
    // The shortcut the reopen hint shows; nothing for none bound.
    std::optional<Shortcut> boundShortcut = Shortcut {9, Shortcut::command | Shortcut::control};
    std::unique_ptr<HistoryViewModel> model;
    std::unique_ptr<ListColumnServices> services;
    QQmlEngine engine;
    std::unique_ptr<QQuickView> view;
};
