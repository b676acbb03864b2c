#pragma once

#include "Platform/Freedesktop/NotificationCenter.h"
#include "Platform/Keyboard/Shortcut.h"
#include "TestSupport/HistoryFixture.h"
#include "TestSupport/QuickViewHost.h"
#include "UI/HistoryViewModel.h"
#include "UI/ListColumnServices.h"

#include <memory>
#include <optional>

// The history list column in an offscreen window of 368 × 582, as the history panel will host it,
// over a real store in a temporary folder. Any QML warning fails the running test.
class ListColumnHost final : public QuickViewHost {
public:
    explicit ListColumnHost(HistoryViewModel::Callbacks callbacks = {});
    ~ListColumnHost() override;

    // Loads the column; false when it did not load.
    bool show();

    HistoryFixture fixture;
    NotificationCenter center;
    // The shortcut the reopen hint shows; nothing for none bound.
    std::optional<Shortcut> boundShortcut = Shortcut {9, Shortcut::command | Shortcut::control};
    std::unique_ptr<HistoryViewModel> model;
    std::unique_ptr<ListColumnServices> services;
};
