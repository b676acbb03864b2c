#pragma once

#include "Platform/Portal/PortalRequests.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

// A client's way to one interface of the desktop's portal, and the one session it holds there at
// a time (org.freedesktop.portal.Session): the session bus, reached off the main thread since
// connecting waits for the daemon; the interface's version; calls and requests on the session
// held; and its end, by the client or by the desktop. Every D-Bus call is asynchronous.
//
// Lives on the thread of its client, where every handler runs; none runs once it is destroyed.
class PortalSession final : public QObject {
    Q_OBJECT

public:
    struct Handlers {
        // The bus could not be reached; nothing else is heard then.
        std::function<void()> noBus;
        // The interface's version once the bus is reached, or none and the error's name where
        // the bus has no portal or the portal no such interface.
        std::function<void(std::optional<uint> version, const QString &error)> version;
        // A request itself failed.
        PortalRequests::FailureHandler failed;
        // The desktop closed the session held.
        std::function<void()> closed;
    };

    // bus is called on a worker thread.
    PortalSession(QString interface, Handlers handlers, std::function<QDBusConnection()> bus,
        QObject *parent = nullptr);
    // Closes the session held.
    ~PortalSession() override;

    // Whether the bus was reached; the requests below need it.
    bool hasBus() const { return m_requests != nullptr; }
    // The session held; empty for none.
    const QString &path() const { return m_path; }

    // Asks the desktop for a new session; done runs with its response and the session's path
    // (empty where it named none), which is the client's to hold or to close.
    void create(std::function<void(uint response, const QString &session)> done);
    // From now on the desktop's closing of session is heard.
    void hold(const QString &session);
    // Closes the session held and holds none; nothing when none is held.
    void close();
    // Closes a session that is not held; nothing for an empty path.
    void closeUnheld(const QString &session) const;
    // Holds none, without closing the session held: the desktop closed it.
    void forget();

    // Requests method of the session held, with arguments after the session's path, the last of
    // them the options; handler runs with the Response of its request.
    void request(
        const QString &method, QList<QVariant> arguments, PortalRequests::ResponseHandler handler);
    // Calls method of the session held, with arguments after the session's path.
    QDBusPendingCall call(const QString &method, QList<QVariant> arguments) const;
    // Connects a signal of the interface to receiver's slot.
    void connectSignal(const QString &name, QObject *receiver, const char *slot);

private Q_SLOTS:
    void onClosed(const QDBusMessage &message);

private:
    void start(const QDBusConnection &bus);
    QList<QVariant> onSession(QList<QVariant> arguments) const;

    QString m_interface;
    Handlers m_handlers;
    std::optional<QDBusConnection> m_bus;
    PortalRequests *m_requests = nullptr;
    QString m_path;
};
