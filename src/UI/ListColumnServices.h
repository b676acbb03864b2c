#pragma once

#include "Platform/Keyboard/Shortcut.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class Defaults;
class HistoryViewModel;
class NotificationCenter;

// What the history list column asks of the application beyond its model: opening Settings,
// resuming recording, and the keycaps of the shortcut that brings the panel back. While it lives
// it keeps the model's recording state in step with every recording switch of the application.
//
// Main thread only.
class ListColumnServices final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application makes the list column's services.")

public:
    // boundShortcut gives the shortcut bound to open the history, or nothing when none is.
    ListColumnServices(HistoryViewModel &model, Defaults &defaults, NotificationCenter &center,
        std::function<std::optional<Shortcut>()> boundShortcut, QObject *parent = nullptr);

    // Sends the open-settings command.
    Q_INVOKABLE void openSettings();
    // Turns recording on for the whole application, then shows it at once.
    Q_INVOKABLE void resumeRecording();
    // The caps of the bound shortcut as Linux names ("Ctrl", "Super", "V"); undefined when no
    // shortcut is bound. Read anew at each call.
    Q_INVOKABLE QVariant boundKeys() const;

    // The caps of a display string: each leading modifier symbol (⌃ ⌥ ⇧ ⌘) on its own cap, the
    // rest, when not empty, on one more.
    static QStringList keycapsOf(const QString &displayString);

private:
    HistoryViewModel &m_model;
    Defaults &m_defaults;
    NotificationCenter &m_center;
    std::function<std::optional<Shortcut>()> m_boundShortcut;
};
