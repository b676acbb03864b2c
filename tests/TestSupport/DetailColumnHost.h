#pragma once

#include "TestSupport/HistoryFixture.h"
#include "TestSupport/QuickViewHost.h"
#include "UI/HistoryViewModel.h"

#include <memory>

// The history detail column in an offscreen window of 508 × 582, the room the history panel
// leaves it beside the list, over a real store in a temporary folder. The clock stands at
// 1 March 2026, 12:00. Any QML warning fails the running test.
class DetailColumnHost final : public QuickViewHost {
public:
    explicit DetailColumnHost(HistoryViewModel::Callbacks callbacks = {});
    ~DetailColumnHost() override;

    // Loads the column at width; false when it did not load.
    bool show(int width = 508);

    HistoryFixture fixture;
    std::unique_ptr<HistoryViewModel> model;
};
