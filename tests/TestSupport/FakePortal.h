#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

class PrivateSessionBus;

// One interface of the desktop's portal as a desktop offers it, on a test's private bus: the
// requests answered through Request objects' Response signals, the session made, its Closed
// signal sent at will, its Close recorded. publish() puts it at the portal's path.
class FakePortal : public QDBusVirtualObject {
public:
    // Starts the test's bus and takes the portal's name on the test's connection.
    static bool startBus(PrivateSessionBus &bus);

    explicit FakePortal(QDBusConnection bus);

    // Serves the portal's path and the request and session objects below it; withdraw() ends it.
    bool publish();
    void withdraw();

    // Nothing offered: every call fails as on a bus without the portal.
    bool offered = true;
    // The session made last, and the sessions the client closed.
    QString session;
    QStringList closed;

    // Sends the session's Closed signal.
    void closeSession();

    QString introspect(const QString &path) const override;
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) final;

protected:
    // Handles one call to the offered portal; false for a member it does not know.
    virtual bool handleCall(const QDBusMessage &call) = 0;

    // The options, the last argument of every request method.
    static QVariantMap optionsOf(const QDBusMessage &call);
    // Makes session the path of the session that call asks for.
    void makeSession(const QDBusMessage &call);
    // Answers a request method: its Request object's path, then the Response signal.
    void respond(const QDBusMessage &call, uint response, const QVariantMap &results);
    void emitSignal(const QString &path, const QString &interface, const QString &name,
        const QList<QVariant> &arguments);

    QDBusConnection m_bus;
};
