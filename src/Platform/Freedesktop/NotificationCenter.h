#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <functional>
#include <vector>

// The application's in-process notification centre: a name with a user-info map, delivered to
// every observer of that name on the main thread.
//
// A post made on the main thread runs the observers before post() returns, so a caller can rely
// on their effects right after posting. A post from another thread is queued to the main thread.
class NotificationCenter final : public QObject {
    Q_OBJECT

public:
    using Observer = std::function<void(const QVariantMap &userInfo)>;

    explicit NotificationCenter(QObject *parent = nullptr);

    // Calls observer for every later post of name, for as long as context lives.
    void observe(const QString &name, QObject *context, Observer observer);

    void post(const QString &name, const QVariantMap &userInfo = {});

private:
    struct Registration {
        QString name;
        QPointer<QObject> context;
        Observer observer;
    };

    void deliver(const QString &name, const QVariantMap &userInfo);

    std::vector<Registration> m_registrations;
};
