#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>

#include <optional>

// An HTTP/1.1 server on 127.0.0.1 for the updater's tests. Each path answers with a status and a
// body, whole, or cut short: stalling (sending no more) or dropping the connection after a
// number of bytes of the body. Unknown paths answer 404.
class TestHttpServer final : public QObject {
    Q_OBJECT

public:
    struct Response {
        int status = 200;
        QByteArray body;
        // Send only this many bytes of the body, announcing all of it…
        std::optional<qint64> cutAfter;
        // …and then keep the connection open (a stall) instead of closing it.
        bool stallAtCut = false;
    };

    explicit TestHttpServer(QObject *parent = nullptr);

    bool listen();
    QUrl url(const QString &path) const;
    void serve(const QString &path, Response response);
    // Every path asked for, in order.
    QStringList requests() const { return m_requests; }

private:
    void accept();
    void answer(QTcpSocket *socket);

    QTcpServer m_server;
    QHash<QString, Response> m_responses;
    QStringList m_requests;
    QHash<QTcpSocket *, QByteArray> m_pending;
};
