#pragma once

#include <QHash>
#include <QLocalServer>
#include <QObject>
#include <QStringList>

class QLocalSocket;

// One running application per user. A later process hands the URLs it was started with to the
// running one over a local socket in the user's runtime folder and ends; the running one
// delivers them through urlsReceived().
//
// The socket file is the user's only (the runtime folder is private, the socket itself is made
// user-only). A socket file left behind by a crashed instance is replaced.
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

    // "sorrelwick.socket" in the user's runtime folder.
    static QString defaultSocketPath();

    explicit SingleInstance(
        const QString &socketPath = defaultSocketPath(), QObject *parent = nullptr);
    ~SingleInstance() override;

    // Hands urls to the running instance or, when none runs, becomes the instance. Blocks for at
    // most a few seconds, before the event loop runs. When the socket cannot be made the process
    // still becomes primary, only without hearing of later processes.
    Role claim(const QStringList &urls);

Q_SIGNALS:
    // URLs a later process was started with, in their order; on the main thread.
    void urlsReceived(const QStringList &urls);

private:
    enum class HandOff { delivered, noInstance, unanswered };

    HandOff handOff(const QStringList &urls) const;
    bool listen();
    void acceptConnections();
    void receive(QLocalSocket *socket);

    QString m_socketPath;
    QLocalServer m_server;
    QHash<QLocalSocket *, QByteArray> m_pending;
};
