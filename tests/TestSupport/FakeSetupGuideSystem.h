#pragma once

#include "Onboarding/SetupGuideSystem.h"

#include <QStringList>

// The system as the setup guide sees it, set by hand, recording the changes the guide asks for.
// system() hands out a record over this object, which must outlive every model using it.
class FakeSetupGuideSystem final {
public:
    ClipboardMonitor::AccessState pasteboard = ClipboardMonitor::AccessState::allowed;
    bool trusted = true;
    bool autoPaste = false;
    bool launchesAtLogin = false;
    // setLaunchesAtLogin fails and changes nothing.
    bool launchAtLoginFails = false;
    std::optional<QStringList> shortcutKeys
        = QStringList {QStringLiteral("⌃"), QStringLiteral("⌘"), QStringLiteral("V")};
    SessionCapabilities session;
    // The texts put on the clipboard, in order.
    QStringList copied;
    // Why writes to the settings fail; nothing while they succeed.
    std::optional<QString> saveFailure;

    // Each change asked for, in order: "setAutoPaste(true)", "requestAccessibility",
    // "setLaunchesAtLogin(false)" …
    QStringList calls;

    SetupGuideSystem system();
};
