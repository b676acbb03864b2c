#pragma once

#include "MenuBar/MenuBarPanelModel.h"
#include "Services/FileCheck.h"
#include "TestSupport/FakeDesktopAppearance.h"
#include "TestSupport/HistoryFixture.h"
#include "TestSupport/QuickViewHost.h"

#include <memory>

// The tray panel's card in an offscreen window as tall as the card, as the tray panel hosts it
// (without its own shadow), over a real store in a temporary folder; its clock stands at
// 2026-03-01 12:00 local time. Any QML warning fails the running test. The callbacks record
// what the model asked for.
class MenuBarPanelHost final : public QuickViewHost {
public:
    MenuBarPanelHost();
    ~MenuBarPanelHost() override;

    // Loads the card; false when it did not load. What shows through the card's translucent
    // glass is the background, as the desktop would under the panel.
    bool show();

    HistoryFixture fixture;
    FileCheck fileCheck;
    QDateTime now;
    std::unique_ptr<MenuBarPanelModel> model;
    // "openHistory", "copy:<id>", "recording:false" …, in order.
    QStringList calls;
    FakeDesktopAppearance *desktop;
};
