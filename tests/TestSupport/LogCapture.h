#pragma once

#include <QMutex>
#include <QStringList>
#include <QtGlobal>

// Records the messages of one logging category while it exists; messages of other categories go
// on to the handler that was installed before. One capture at a time.
class LogCapture final {
public:
    explicit LogCapture(const char *category);
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList messages() const;
    void clear();

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);

    QByteArray m_category;
    QtMessageHandler m_previous;
    mutable QMutex m_mutex;
    QStringList m_messages;
};
