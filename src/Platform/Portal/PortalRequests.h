#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

// Calls to one interface of the desktop's portal that answer later, through the Response signal
// of the Request object each call makes (org.freedesktop.portal.Request). The request's path is
// computed from the connection's unique name and the handle token before the call, so that the
// answer cannot arrive before we listen for it. Tokens are unique in the whole process, so that
// several portal clients on one connection never share a request's or a session's path.
//
// Lives on the thread of its owner, which gives it the connection once it has one.
class PortalRequests final : public QObject {
    Q_OBJECT

public:
    // response: 0 granted, 1 cancelled by the user, 2 ended otherwise.
    using ResponseHandler = std::function<void(uint response, const QVariantMap &results)>;
    // The call itself failed (no such interface, arguments refused): the method and the error.
    using FailureHandler = std::function<void(const QString &method, const QString &error)>;

    PortalRequests(
        QDBusConnection bus, QString interface, FailureHandler failed, QObject *parent = nullptr);

    // A token for a handle_token or session_handle_token option, new in this process.
    static QString newToken();

    // Calls method with arguments, the last of which is the options; handler runs with the
    // Response of its request, failed (of the constructor) when the call itself fails.
    void request(const QString &method, QList<QVariant> arguments, ResponseHandler handler);

private Q_SLOTS:
    void onResponse(const QDBusMessage &message);

private:
    QDBusConnection m_bus;
    QString m_interface;
    FailureHandler m_failed;
    QHash<QString, ResponseHandler> m_pending;
};
