/*
 * Answers requests from signals, so the server's thread must run an event loop. accept() ties each
 * connection to answer(), which gathers its bytes in m_pending until the headers are complete,
 * records the path and replies from m_responses.
 */
#include "TestSupport/TestHttpServer.h"

#include <QTcpSocket>

TestHttpServer::TestHttpServer(QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &TestHttpServer::accept);
}

bool TestHttpServer::listen()
{
    // Without a port given, the system picks a free one, so url() is useful only after this
    // succeeded.
    return m_server.listen(QHostAddress::LocalHost);
}

QUrl TestHttpServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
}

void TestHttpServer::serve(const QString &path, Response response)
{
    m_responses.insert(path, std::move(response));
}

void TestHttpServer::accept()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // A client may leave before its headers are complete; its entry must not outlive the
        // socket that is its key.
        connect(socket, &QObject::destroyed, this, [this, socket] { m_pending.remove(socket); });
    }
}

void TestHttpServer::answer(QTcpSocket *socket)
{
    QByteArray &received = m_pending[socket];
    received += socket->readAll();
    if (!received.contains("\r\n\r\n"))
        return;
    // "GET /a HTTP/1.1" yields "/a"; a line without a second word yields an empty path.
    const QList<QByteArray> requestLine = received.left(received.indexOf("\r\n")).split(' ');
    m_pending.remove(socket);
    const QString path = QString::fromLatin1(requestLine.value(1));
    m_requests.append(path);
    const Response response
        = m_responses.value(path, Response {.status = 404, .body = "Not Found"});

    static const QHash<int, QByteArray> reasons {
        {200, "OK"}, {404, "Not Found"}, {500, "Internal Server Error"}};
    const QByteArray reason = reasons.value(response.status, "Unknown");
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reason + "\r\n";
    head += "Content-Type: application/octet-stream\r\n";
    // The full size is announced even when cut: with 1000 bytes and cutAfter 300, the client waits
    // for 700 more.
    head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    socket->write(response.body.left(response.cutAfter.value_or(response.body.size())));
    socket->flush();
    if (response.cutAfter && response.stallAtCut)
        return;
    // Bytes still queued are sent before the connection closes.
    socket->disconnectFromHost();
}
