#pragma once

#include "MenuBar/MenuBarPanelModel.h"
#include "Services/FileCheck.h"
#include "TestSupport/FakeDesktopAppearance.h"
#include "TestSupport/HistoryFixture.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include <memory>

// The tray panel's card in an offscreen window as tall as the card, as the tray panel will host
// it (without its own shadow), over a real store in a temporary folder; its clock stands at
// 2026-03-01 12:00 local time. Any QML warning fails the running test. The callbacks record
// what the model asked for.
class MenuBarPanelHost final {
public:
    MenuBarPanelHost();
    ~MenuBarPanelHost();

    // Loads the card; false when it did not load.
    bool show();
    QQuickItem *find(const QString &objectName) const;
    QQuickItem *findShown(const QString &objectName) const;
    QList<QQuickItem *> findAll(const QString &objectName) const;
    void click(QQuickItem *item);
    void hover(QQuickItem *item);

    HistoryFixture fixture;
    FileCheck fileCheck;
    QDateTime now;
    std::unique_ptr<MenuBarPanelModel> model;
    // "openHistory", "copy:<id>", "recording:false" …, in order.
    QStringList calls;
    QQmlEngine engine;
    FakeDesktopAppearance *desktop;
    // What shows through the card's translucent glass, as the desktop would under the panel.
    QColor backdrop;
    std::unique_ptr<QQuickView> view;
};
