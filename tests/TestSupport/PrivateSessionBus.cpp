/*
 * Starts a dbus-daemon on a configuration written to a temporary folder, reads the address it
 * prints and publishes that to the whole process through the environment. The named connection
 * comes last, as it needs the address.
 */
#include "TestSupport/PrivateSessionBus.h"

#include <QFile>

namespace {

// The session bus's own policy, listening in the bus's folder; without
// <standard_session_servicedirs/> and without the system's included files.
const char *const configuration = R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

QString configurationPath(const QTemporaryDir &folder)
{
    return folder.filePath(QStringLiteral("session.conf"));
}

} // namespace

PrivateSessionBus::~PrivateSessionBus()
{
    // Still empty if start() never got an address, when there is no connection to drop.
    if (!m_connectionName.isEmpty())
        QDBusConnection::disconnectFromBus(m_connectionName);
    m_daemon.terminate();
    m_daemon.waitForFinished();
}

bool PrivateSessionBus::writeConfiguration() const
{
    QFile file(configurationPath(m_folder));
    // The text is flushed when file closes on return, before the daemon reads it.
    return m_folder.isValid() && file.open(QIODevice::WriteOnly)
        && file.write(QString::fromUtf8(configuration).arg(m_folder.path()).toUtf8()) > 0;
}

bool PrivateSessionBus::start(const QString &connectionName)
{
    if (!writeConfiguration())
        return false;
    // Without forking, the daemon stays the direct child that terminate() reaches; descriptor 1 is
    // the standard output read below.
    m_daemon.start(QStringLiteral("dbus-daemon"),
        {QStringLiteral("--config-file=") + configurationPath(m_folder), QStringLiteral("--nofork"),
            QStringLiteral("--print-address=1")});
    // The printed address also signals that the daemon is listening.
    if (!m_daemon.waitForReadyRead(10000))
        return false;
    const QByteArray address = m_daemon.readLine().trimmed();
    if (address.isEmpty())
        return false;
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    m_connectionName = connectionName;
    return QDBusConnection::connectToBus(QString::fromUtf8(address), connectionName).isConnected();
}
