#include "TestSupport/PrivateSessionBus.h"

PrivateSessionBus::~PrivateSessionBus()
{
    if (!m_connectionName.isEmpty())
        QDBusConnection::disconnectFromBus(m_connectionName);
    m_daemon.terminate();
    m_daemon.waitForFinished();
}

bool PrivateSessionBus::start(const QString &connectionName)
{
    m_daemon.start(QStringLiteral("dbus-daemon"),
        {QStringLiteral("--session"), QStringLiteral("--nofork"),
            QStringLiteral("--print-address=1")});
    if (!m_daemon.waitForReadyRead(10000))
        return false;
    const QByteArray address = m_daemon.readLine().trimmed();
    if (address.isEmpty())
        return false;
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    m_connectionName = connectionName;
    return QDBusConnection::connectToBus(QString::fromUtf8(address), connectionName).isConnected();
}
