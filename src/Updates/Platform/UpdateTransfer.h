#pragma once

#include <QBuffer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <chrono>

class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;

// One GET of the updater: the feed, release notes or an archive. It streams the body into a
// sink (or into memory), stops as soon as more than the allowed bytes arrive, and fails when the
// server sends nothing for the stall timeout. It starts when made and reports finished() once,
// always from the event loop.
class UpdateTransfer final : public QObject {
    Q_OBJECT

public:
    enum class Failure {
        none,
        refused, // not an address the updater fetches from
        network, // Qt's error, or a status other than 200
        stalled,
        tooLarge,
        tooShort, // fewer bytes than the exact length asked for
    };

    struct Size {
        qint64 maximum = 0;
        bool exact = false; // the body must be exactly maximum bytes long
    };

    // Into sink when given (it must be open for writing and outlive the transfer), else into
    // memory (data()).
    UpdateTransfer(QNetworkAccessManager &network, const QUrl &url, Size size,
        std::chrono::milliseconds stallTimeout, QIODevice *sink = nullptr,
        QObject *parent = nullptr);
    ~UpdateTransfer() override;

    // Stops at once: nothing more is written into the sink and finished() is not reported.
    void cancel();

    // HTTPS, or plain HTTP to this machine only (what tests serve).
    static bool mayFetch(const QUrl &url);

    Failure failure() const { return m_failure; }
    // Why it failed, lower case and without the address: "the server answered 404 Not Found",
    // "the server stopped sending", … (Qt's own text with the address goes to the log).
    QString reason() const { return m_reason; }
    QByteArray data() const { return m_memory.data(); }

Q_SIGNALS:
    void progressed(qint64 received, qint64 total);
    void finished();

private:
    void receive();
    void stall();
    void complete();
    void logQtError() const;
    void fail(Failure failure, const QString &reason);
    void finish();
    void dropReply();

    Size m_size;
    QBuffer m_memory;
    QIODevice *m_sink;
    QPointer<QNetworkReply> m_reply;
    QTimer m_stallTimer;
    qint64 m_received = 0;
    Failure m_failure = Failure::none;
    QString m_reason;
    bool m_finished = false;
};
