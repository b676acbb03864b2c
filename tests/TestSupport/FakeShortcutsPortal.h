#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QStringList>
#include <QVariantMap>

// The desktop's GlobalShortcuts portal as a desktop offers it, on a test's private bus: the
// version property, CreateSession and BindShortcuts answered through Request objects' Response
// signals, ConfigureShortcuts, and the signals a test sends at will (Activated,
// ShortcutsChanged, the session's Closed). Register it at /org/freedesktop/portal/desktop.
class FakeShortcutsPortal final : public QDBusVirtualObject {
public:
    explicit FakeShortcutsPortal(QDBusConnection bus);

    // Nothing offered: every call fails as on a bus without the portal.
    bool offered = true;
    uint version = 1;
    // The Response codes: 0 granted, 1 cancelled by the user, 2 refused otherwise.
    uint sessionResponse = 0;
    uint bindResponse = 0;
    // The trigger_description reported for every bound shortcut.
    QString trigger = QStringLiteral("Ctrl+Meta+V");

    // What the client asked for: the session made, and each bound shortcut's id with its
    // properties; the sessions ConfigureShortcuts was asked for.
    QString session;
    QList<std::pair<QString, QVariantMap>> bound;
    QStringList configured;

    // Sends the portal's signals for the session made (or another one).
    void activate(const QString &id, const QVariantMap &options, const QString &session = {});
    void changeTrigger(const QString &id, const QString &trigger);
    void closeSession();

    QString introspect(const QString &path) const override;
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;

private:
    void respond(const QDBusMessage &call, uint response, const QVariantMap &results);
    void emitSignal(const QString &path, const QString &interface, const QString &name,
        const QList<QVariant> &arguments);

    QDBusConnection m_bus;
};
