#pragma once

#include "Platform/Session/SessionCapabilities.h"
#include "Services/ClipboardMonitor.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What one card of the Permissions page says about one thing the application needs from the
// desktop session: whether it has it, in words and as a short status, and whether the user has
// to act (the card and its status then take the needs-you tone).
struct PermissionCardState {
    Q_GADGET
    QML_VALUE_TYPE(permissionCardState)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString detail MEMBER detail FINAL)
    Q_PROPERTY(QString status MEMBER status FINAL)
    Q_PROPERTY(bool needsYou MEMBER needsYou FINAL)

public:
    QString title;
    QString detail;
    QString status;
    bool needsYou = false;

    // Reading what other applications copy. The session cannot ask first, so an undecided
    // access counts as denied.
    static PermissionCardState clipboard(
        ClipboardMonitor::AccessState access, const SessionCapabilities &session);
    // Pressing Ctrl+V in the application the user came from, which needs synthetic key input.
    static PermissionCardState automaticPasting(bool trusted, const SessionCapabilities &session);

    friend bool operator==(const PermissionCardState &, const PermissionCardState &) = default;
};
