#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A session bus of the test's own (dbus-daemon), made the process's session bus, with one named
// connection to it for the side the test plays there (a portal, a file manager). Start it before
// anything in the process asks for the session bus; it ends with the object. The bus has a
// configuration of its own: it starts no service on demand, so only the names the test takes
// are on it, whatever services the machine has installed.
class PrivateSessionBus final {
public:
    PrivateSessionBus() = default;
    PrivateSessionBus(const PrivateSessionBus &) = delete;
    PrivateSessionBus &operator=(const PrivateSessionBus &) = delete;
    ~PrivateSessionBus();

    // Starts the daemon and connects connectionName to it; false when either failed.
    bool start(const QString &connectionName);
    // The test's own connection to the bus.
    QDBusConnection connection() const { return QDBusConnection(m_connectionName); }

private:
    bool writeConfiguration() const;

    QTemporaryDir m_folder;
    QProcess m_daemon;
    QString m_connectionName;
};
