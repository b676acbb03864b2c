#pragma once

#include "Platform/Freedesktop/NotificationCenter.h"
#include "Services/ClipProcessor.h"
#include "Services/ClipboardMonitor.h"
#include "Services/FileCheck.h"
#include "Services/PasteService.h"
#include "TestSupport/FakePasteKeystroke.h"
#include "TestSupport/FakePasteboard.h"
#include "TestSupport/FakeWorkspace.h"
#include "TestSupport/HistoryFixture.h"
#include "UI/ThumbnailCache.h"

#include <memory>

// What a panel's controller is built over: a real store on a temporary database with its file
// check and thumbnails, the notification center, and the paste service over a fake clipboard,
// workspace and keystroke.
struct PanelBackend {
    PanelBackend()
    {
        fixture.fileCheck = std::make_unique<FileCheck>();
        fixture.thumbnails = std::make_shared<ThumbnailCache>();
    }

    HistoryFixture fixture;
    NotificationCenter center;
    FakePasteboard pasteboard;
    FakeWorkspace workspace;
    FakePasteKeystroke keystroke;
    ClipboardMonitor monitor {pasteboard, workspace, &ClipProcessor::readableText};
    PasteService paste {monitor, *fixture.store, keystroke};
};
