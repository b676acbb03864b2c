#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QStringList>
#include <QtGlobal>

#include <initializer_list>

// Records the messages of logging categories while it exists, in the order they come; messages of
// other categories go on to the handler that was installed before. One capture at a time.
class LogCapture final {
public:
    explicit LogCapture(const char *category);
    explicit LogCapture(std::initializer_list<const char *> categories);
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList messages() const;
    void clear();

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);

    QList<QByteArray> m_categories;
    QtMessageHandler m_previous;
    mutable QMutex m_mutex;
    QStringList m_messages;
};
