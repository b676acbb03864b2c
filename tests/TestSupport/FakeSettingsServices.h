#pragma once

#include "Settings/SettingsServices.h"

#include <QList>
#include <QStringList>

// The system as the Settings model sees it, set by hand, recording what the model asks of it.
// services() hands out a record over this object, which must outlive every model using it.
class FakeSettingsServices final {
public:
    // Ctrl+Super+V, what a reset stores.
    static constexpr Shortcut defaultShortcut {9, Shortcut::control | Shortcut::command};

    SettingsPreferences preferences;
    bool trusted = false;
    ClipboardMonitor::AccessState access = ClipboardMonitor::AccessState::allowed;
    bool launchAtLogin = false;
    // setLaunchAtLogin fails and changes nothing.
    bool launchAtLoginFails = false;
    std::optional<Shortcut> shortcut = defaultShortcut;
    // Combinations another application holds.
    QList<Shortcut> taken;
    std::optional<qint64> diskUse;
    SessionCapabilities session;
    // The texts put on the clipboard, in order.
    QStringList copied;
    // Why writes to the settings fail; nothing while they succeed.
    std::optional<QString> saveFailure;
    QUrl supportFolder = QUrl::fromLocalFile(QStringLiteral("/home/user/.local/share/Sorrelwick"));

    // The name of every service called, in order.
    QStringList calls;
    QList<SettingsChange> saved;
    // The arguments of pauseHotkeys, in order.
    QList<bool> pauses;
    QList<SettingsPage> remembered;
    QList<QUrl> opened;

    SettingsServices services();
};
