/*
 * Runs one GET from construction to a single finished(). The constructor starts the request or
 * queues a refusal, receive() moves each chunk into the sink, and complete(), stall() and fail()
 * settle the outcome. The first failure is kept in m_failure, and m_finished closes the transfer,
 * so a queued finish() that comes after cancel() reports nothing. Each accepted chunk restarts the
 * stall timer, which therefore limits silence and not the length of the whole download.
 */
#include "Updates/Platform/UpdateTransfer.h"

#include "Platform/Support/Logging.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {

// Qt's texts name the whole address, which belongs in the log, not in a window.
QString inOwnWords(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("the server refused the connection");
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("the server closed the connection");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("the server could not be found");
    case QNetworkReply::TimeoutError:
        return QStringLiteral("the connection timed out");
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("the secure connection could not be made");
    case QNetworkReply::InsecureRedirectError:
    case QNetworkReply::TooManyRedirectsError:
        return QStringLiteral("the server sent the request elsewhere");
    default:
        return QStringLiteral("the connection failed");
    }
}

} // namespace

UpdateTransfer::UpdateTransfer(QNetworkAccessManager &network, const QUrl &url, Size size,
    std::chrono::milliseconds stallTimeout, QIODevice *sink, QObject *parent)
    : QObject(parent)
    , m_size(size)
    , m_sink(sink ? sink : &m_memory)
{
    if (!sink)
        m_memory.open(QIODevice::WriteOnly);
    if (!mayFetch(url)) {
        m_failure = Failure::refused;
        m_reason = QStringLiteral("not an HTTPS address");
        // Queued, because nobody can have connected to finished() while the constructor still
        // runs.
        QMetaObject::invokeMethod(this, &UpdateTransfer::finish, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(url);
    // An https address may not lead to plain http; Qt then ends the reply with
    // InsecureRedirectError.
    request.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    m_reply = network.get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &UpdateTransfer::receive);
    connect(m_reply, &QNetworkReply::finished, this, &UpdateTransfer::complete);
    m_stallTimer.setSingleShot(true);
    m_stallTimer.setInterval(stallTimeout);
    connect(&m_stallTimer, &QTimer::timeout, this, &UpdateTransfer::stall);
    // Started with the request, so connecting and waiting for the first byte count against the
    // timeout too.
    m_stallTimer.start();
}

UpdateTransfer::~UpdateTransfer()
{
    dropReply();
}

void UpdateTransfer::cancel()
{
    // Set first, so a finish() already queued by fail() returns without a signal.
    m_finished = true;
    m_stallTimer.stop();
    dropReply();
}

void UpdateTransfer::dropReply()
{
    if (!m_reply)
        return;
    // Disconnected before abort(), which makes the reply emit finished() and would otherwise run
    // complete(). The reply is deleted later because this can be called from a handler of its own
    // signals.
    m_reply->disconnect(this);
    m_reply->abort();
    m_reply->deleteLater();
    m_reply.clear();
}

bool UpdateTransfer::mayFetch(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == u"https")
        return true;
    return url.scheme() == u"http" && QHostAddress(url.host()).isLoopback();
}

void UpdateTransfer::receive()
{
    const QByteArray bytes = m_reply->readAll();
    // Checked before the write, so the sink never holds more than the maximum. With a maximum of
    // 100 and 90 received, a chunk of 10 is written, and a chunk of 11 fails with none of it
    // written.
    if (m_received + bytes.size() > m_size.maximum) {
        fail(Failure::tooLarge, QStringLiteral("more bytes than allowed"));
        return;
    }
    if (m_sink->write(bytes) != bytes.size()) {
        fail(Failure::network, m_sink->errorString());
        return;
    }
    m_received += bytes.size();
    m_stallTimer.start();
    // Without an exact length the maximum is only a limit, so the total is given as -1, unknown.
    Q_EMIT progressed(m_received, m_size.exact ? m_size.maximum : -1);
}

void UpdateTransfer::stall()
{
    fail(Failure::stalled, QStringLiteral("the server stopped sending"));
}

void UpdateTransfer::complete()
{
    // Takes what is still buffered before the length is judged. receive() can fail here and clear
    // m_reply, so m_failure has to be checked before the reply is used again.
    if (m_reply->bytesAvailable() > 0)
        receive();
    if (m_failure != Failure::none)
        return;
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Looked at before error(), since Qt reports a status such as 404 as an error too and the
    // server's own answer says more. trimmed() drops the space left by an empty phrase.
    if (status.isValid() && status.toInt() != 200) {
        const QString phrase
            = m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        logQtError();
        fail(Failure::network,
            QStringLiteral("the server answered %1 %2").arg(status.toInt()).arg(phrase).trimmed());
        return;
    }
    if (m_reply->error() != QNetworkReply::NoError) {
        logQtError();
        fail(Failure::network, inOwnWords(m_reply->error()));
        return;
    }
    // receive() has already stopped a body that is too long, so a difference here means too few
    // bytes.
    if (m_size.exact && m_received != m_size.maximum) {
        fail(Failure::tooShort, QStringLiteral("fewer bytes than announced"));
        return;
    }
    dropReply();
    finish();
}

void UpdateTransfer::logQtError() const
{
    qCInfo(lcUpdates, "%s: %s", qPrintable(m_reply->url().toDisplayString()),
        qPrintable(m_reply->errorString()));
}

void UpdateTransfer::fail(Failure failure, const QString &reason)
{
    // The first failure wins; a later one changes neither the reason nor the number of reports.
    if (m_finished || m_failure != Failure::none)
        return;
    m_failure = failure;
    m_reason = reason;
    m_stallTimer.stop();
    dropReply();
    // Always later: the caller may delete the transfer from its finished() handler.
    QMetaObject::invokeMethod(this, &UpdateTransfer::finish, Qt::QueuedConnection);
}

void UpdateTransfer::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    m_stallTimer.stop();
    Q_EMIT finished();
}
