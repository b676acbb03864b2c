#pragma once

#include "TestSupport/FakePortal.h"

#include <QStringList>

// The desktop's GlobalShortcuts portal as a desktop offers it, on a test's private bus: the
// version property, CreateSession and BindShortcuts answered through Request objects' Response
// signals, ConfigureShortcuts, and the signals a test sends at will (Activated,
// ShortcutsChanged, the session's Closed). Register it at /org/freedesktop/portal/desktop.
class FakeShortcutsPortal final : public FakePortal {
public:
    using FakePortal::FakePortal;

    uint version = 1;
    // The Response codes: 0 granted, 1 cancelled by the user, 2 refused otherwise.
    uint sessionResponse = 0;
    uint bindResponse = 0;
    // The trigger_description reported for every bound shortcut.
    QString trigger = QStringLiteral("Ctrl+Meta+V");

    // What the client asked for: each bound shortcut's id with its properties; the sessions
    // ConfigureShortcuts was asked for (the session made is FakePortal::session).
    QList<std::pair<QString, QVariantMap>> bound;
    QStringList configured;

    // Sends the portal's signals for the session made (or another one).
    void activate(const QString &id, const QVariantMap &options, const QString &session = {});
    void changeTrigger(const QString &id, const QString &trigger);

protected:
    bool handleCall(const QDBusMessage &message) override;
};
