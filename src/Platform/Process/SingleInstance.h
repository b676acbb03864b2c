#pragma once

#include "Platform/Process/InstanceLock.h"

#include <QFileSystemWatcher>
#include <QHash>
#include <QList>
#include <QLocalServer>
#include <QObject>
#include <QStringList>

#include <optional>

#include <sys/types.h>

class QLocalSocket;

// One running application per user. A later process hands the URLs it was started with to the
// running one over a local socket in the user's runtime folder and ends; the running one
// delivers them through urlsReceived().
//
// Which process is the instance is decided by an exclusive lock (flock) on a file beside the
// socket that the instance holds for its whole life; the kernel lets it go when the process ends,
// however it ends. So a second recorder can never run, even when the socket is gone. The socket
// file is the user's only (the runtime folder is private, the socket itself is made user-only);
// one a crashed instance left behind is replaced, and one that disappears or stops listening
// while the instance runs is made again.
//
// Peers are served a few at a time: when more connect, the one connected longest goes, and a
// peer that has not sent a whole message within 2 s, or sends more than 64 KiB, is dropped.
class SingleInstance final : public QObject {
    Q_OBJECT

public:
    enum class Role {
        // This process is the instance and listens for later ones.
        primary,
        // A running instance confirmed it took the URLs; this process should end with success.
        handedOff,
        // An instance runs but did not confirm; this process should end with failure.
        failed,
    };

    // "sorrelwick.socket" in the user's runtime folder; the lock is that path + ".lock".
    static QString defaultSocketPath();

    explicit SingleInstance(
        const QString &socketPath = defaultSocketPath(), QObject *parent = nullptr);
    ~SingleInstance() override;

    // The instance lock beside the socket at socketPath.
    static QString lockPath(const QString &socketPath = defaultSocketPath());

    // Hands urls to the running instance or, when none runs, becomes the instance. Blocks for at
    // most a few seconds, before the event loop runs. When the socket cannot be made the process
    // still becomes primary, only without hearing of later processes.
    Role claim(const QStringList &urls);
    // The same with the lock at lockPath() taken already, before the application object existed.
    Role claim(const QStringList &urls, InstanceLock lock);

Q_SIGNALS:
    // URLs a later process was started with, in their order; on the main thread.
    void urlsReceived(const QStringList &urls);

private:
    enum class HandOff { delivered, noInstance, unanswered };

    HandOff handOff(const QStringList &urls, bool instanceRuns) const;
    bool listen();
    void keepListening();
    void acceptConnections();
    void receive(QLocalSocket *socket);
    void drop(QLocalSocket *socket);
    void forget(QLocalSocket *socket);

    QString m_socketPath;
    std::optional<InstanceLock> m_lock;
    QLocalServer m_server;
    QFileSystemWatcher m_folderWatch;
    ino_t m_socketInode = 0;
    // Peers that have not sent a whole message yet, in the order they connected.
    QList<QLocalSocket *> m_clients;
    QHash<QLocalSocket *, QByteArray> m_pending;
};
