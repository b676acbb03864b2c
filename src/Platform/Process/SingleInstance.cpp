#include "Platform/Process/SingleInstance.h"

#include "Platform/Support/LogText.h"
#include "Platform/Support/Logging.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <sys/stat.h>

namespace {

// A message is the URLs as UTF-8, each ended by a zero byte, and then one more zero byte.
// Command-line arguments cannot contain a zero byte, so no URL is cut by the framing.
constexpr char kSeparator = '\0';
constexpr char kAcknowledgement = '\1';
// Far beyond what a desktop passes on a command line; a peer that sends more is dropped.
constexpr qsizetype kMaximumMessage = 64 * 1024;
constexpr int kTimeoutMs = 5000;
// A later process sends its whole message at once; a peer slower than this is not one.
constexpr int kMessageDeadlineMs = 2000;
// Later processes come one at a time, when the user starts them; a few at once is plenty.
constexpr qsizetype kMaximumClients = 4;
constexpr int kConnectRetryMs = 50;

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
    connect(&m_folderWatch, &QFileSystemWatcher::directoryChanged, this,
        &SingleInstance::keepListening);
}

SingleInstance::~SingleInstance()
{
    // The socket goes before the lock: a process that takes the lock next must not reach this
    // instance while it ends.
    m_server.close();
    m_lock.reset();
}

QString SingleInstance::lockPath(const QString &socketPath)
{
    return socketPath + QStringLiteral(".lock");
}

SingleInstance::Role SingleInstance::claim(const QStringList &urls)
{
    return claim(urls, InstanceLock(lockPath(m_socketPath)));
}

SingleInstance::Role SingleInstance::claim(const QStringList &urls, InstanceLock lock)
{
    // An instance holds the lock for its whole life, so a held lock means one runs (or is
    // starting and about to listen); a free one, that none does. Without the lock file the
    // socket alone decides, as it did before there was one.
    const bool instanceRuns = lock.state() == InstanceLock::State::heldElsewhere;
    m_lock = std::move(lock);
    switch (handOff(urls, instanceRuns)) {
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

SingleInstance::HandOff SingleInstance::handOff(const QStringList &urls, bool instanceRuns) const
{
    // A running instance that is still starting, or making its socket again, is waited for.
    const QDeadlineTimer deadline(kTimeoutMs);
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(m_socketPath);
        if (socket.waitForConnected(int(deadline.remainingTime())))
            break;
        if (!instanceRuns)
            return HandOff::noInstance;
        if (deadline.hasExpired())
            return HandOff::unanswered;
        QThread::msleep(kConnectRetryMs);
    }
    socket.write(encode(urls));
    if (!socket.waitForBytesWritten(kTimeoutMs) || !socket.waitForReadyRead(kTimeoutMs))
        return HandOff::unanswered;
    return socket.read(1) == QByteArray(1, kAcknowledgement) ? HandOff::delivered
                                                             : HandOff::unanswered;
}

bool SingleInstance::listen()
{
    if (!m_server.listen(m_socketPath)) {
        // This process holds the lock (or none can be had), so a file that is in the way was
        // left by an instance that ended without removing it.
        if (m_server.serverError() != QAbstractSocket::AddressInUseError)
            return false;
        QLocalServer::removeServer(m_socketPath);
        if (!m_server.listen(m_socketPath))
            return false;
    }
    struct stat status { };
    m_socketInode
        = ::stat(QFile::encodeName(m_socketPath).constData(), &status) == 0 ? status.st_ino : 0;
    const QString folder = QFileInfo(m_socketPath).absolutePath();
    if (!m_folderWatch.directories().contains(folder))
        m_folderWatch.addPath(folder);
    return true;
}

void SingleInstance::keepListening()
{
    struct stat status { };
    const bool ours = m_server.isListening()
        && ::stat(QFile::encodeName(m_socketPath).constData(), &status) == 0
        && S_ISSOCK(status.st_mode) && status.st_ino == m_socketInode;
    if (ours)
        return;
    // Qt stops listening for good when an accept fails (no descriptors left) and removes the
    // file; the file can also be removed from outside. Either way later launches would no
    // longer reach this instance.
    qCWarning(
        lcApp, "The socket %s stopped working; making it again", qUtf8Printable(m_socketPath));
    m_server.close();
    if (!listen()) {
        qCWarning(lcApp).noquote() << "Cannot listen on" << m_socketPath << m_server.errorString();
    }
}

void SingleInstance::acceptConnections()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { receive(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            forget(socket);
            socket->deleteLater();
        });
        QTimer::singleShot(kMessageDeadlineMs, socket, [this, socket] {
            if (m_pending.contains(socket))
                drop(socket);
        });
        m_clients.append(socket);
        m_pending.insert(socket, QByteArray());
        // The newest peer is the likeliest to be a launch that sends its message at once.
        if (m_clients.size() > kMaximumClients)
            drop(m_clients.first());
        receive(socket);
    }
    keepListening();
}

void SingleInstance::receive(QLocalSocket *socket)
{
    const auto pending = m_pending.find(socket);
    if (pending == m_pending.end())
        return;
    QByteArray &message = *pending;
    message += socket->readAll();
    if (message.size() > kMaximumMessage) {
        qCWarning(lcApp) << "Dropped an oversized message on" << m_socketPath;
        drop(socket);
        return;
    }
    if (!isComplete(message))
        return;
    const QStringList urls = decode(message);
    forget(socket);
    socket->write(QByteArray(1, kAcknowledgement));
    socket->disconnectFromServer();
    Q_EMIT urlsReceived(urls);
}

void SingleInstance::drop(QLocalSocket *socket)
{
    forget(socket);
    socket->abort();
    socket->deleteLater();
}

void SingleInstance::forget(QLocalSocket *socket)
{
    m_pending.remove(socket);
    m_clients.removeOne(socket);
}
