#include "Platform/SingleInstance.h"

#include "Platform/LogText.h"
#include "Platform/Logging.h"

#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

namespace {

// A message is the URLs as UTF-8, each ended by a zero byte, and then one more zero byte.
// Command-line arguments cannot contain a zero byte, so no URL is cut by the framing.
constexpr char kSeparator = '\0';
constexpr char kAcknowledgement = '\1';
// Far beyond what a desktop passes on a command line; a peer that sends more is dropped.
constexpr qsizetype kMaximumMessage = 64 * 1024;
constexpr int kTimeoutMs = 5000;

QByteArray encode(const QStringList &urls)
{
    QByteArray message;
    for (const QString &url : urls) {
        if (url.isEmpty())
            continue;
        message += url.toUtf8();
        message += kSeparator;
    }
    message += kSeparator;
    return message;
}

bool isComplete(const QByteArray &message)
{
    static const QByteArray end(2, kSeparator);
    return message.size() == 1 ? message.front() == kSeparator : message.endsWith(end);
}

QStringList decode(const QByteArray &message)
{
    QStringList urls;
    for (const QByteArray &part : message.split(kSeparator)) {
        if (!part.isEmpty())
            urls << QString::fromUtf8(part);
    }
    return urls;
}

} // namespace

QString SingleInstance::defaultSocketPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
        + QStringLiteral("/sorrelwick.socket");
}

SingleInstance::SingleInstance(const QString &socketPath, QObject *parent)
    : QObject(parent)
    , m_socketPath(socketPath)
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Role SingleInstance::claim(const QStringList &urls)
{
    // Two processes starting together must not both find no instance and both listen.
    QLockFile lock(m_socketPath + QStringLiteral(".lock"));
    lock.lock();
    switch (handOff(urls)) {
    case HandOff::delivered:
        return Role::handedOff;
    case HandOff::unanswered:
        qCWarning(lcApp, "The running Sorrelwick did not take the URLs %s",
            qUtf8Printable(LogText::urls(urls)));
        return Role::failed;
    case HandOff::noInstance:
        break;
    }
    if (!listen()) {
        qCWarning(lcApp).noquote() << "Cannot listen on" << m_socketPath << m_server.errorString()
                                   << "- later launches will not reach this instance";
    }
    return Role::primary;
}

SingleInstance::HandOff SingleInstance::handOff(const QStringList &urls) const
{
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(kTimeoutMs))
        return HandOff::noInstance;
    socket.write(encode(urls));
    if (!socket.waitForBytesWritten(kTimeoutMs) || !socket.waitForReadyRead(kTimeoutMs))
        return HandOff::unanswered;
    return socket.read(1) == QByteArray(1, kAcknowledgement) ? HandOff::delivered
                                                             : HandOff::unanswered;
}

bool SingleInstance::listen()
{
    if (m_server.listen(m_socketPath))
        return true;
    // Nobody answered on the socket (the lock keeps other starters out), so a file that is in
    // the way was left by an instance that ended without removing it.
    if (m_server.serverError() != QAbstractSocket::AddressInUseError)
        return false;
    QLocalServer::removeServer(m_socketPath);
    return m_server.listen(m_socketPath);
}

void SingleInstance::acceptConnections()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { receive(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            m_pending.remove(socket);
            socket->deleteLater();
        });
        receive(socket);
    }
}

void SingleInstance::receive(QLocalSocket *socket)
{
    QByteArray &message = m_pending[socket];
    message += socket->readAll();
    if (message.size() > kMaximumMessage) {
        qCWarning(lcApp) << "Dropped an oversized message on" << m_socketPath;
        m_pending.remove(socket);
        socket->abort();
        return;
    }
    if (!isComplete(message))
        return;
    const QStringList urls = decode(message);
    m_pending.remove(socket);
    socket->write(QByteArray(1, kAcknowledgement));
    socket->disconnectFromServer();
    Q_EMIT urlsReceived(urls);
}
