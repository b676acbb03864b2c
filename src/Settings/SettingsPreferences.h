#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The four preferences the Settings window edits, as read at one moment.
struct SettingsPreferences {
    Q_GADGET
    QML_VALUE_TYPE(settingsPreferences)
    Q_PROPERTY(bool recordingEnabled MEMBER recordingEnabled FINAL)
    Q_PROPERTY(int historyCap MEMBER historyCap FINAL)
    Q_PROPERTY(bool autoPaste MEMBER autoPaste FINAL)
    Q_PROPERTY(bool automaticUpdateChecks MEMBER automaticUpdateChecks FINAL)

public:
    bool recordingEnabled = true;
    // The limit as the history applies it: a stored value below 1 reads as 500.
    int historyCap = 500;
    bool autoPaste = false;
    // Absent or unreadable reads as on.
    bool automaticUpdateChecks = true;

    friend bool operator==(const SettingsPreferences &, const SettingsPreferences &) = default;
};
