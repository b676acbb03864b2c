/*
 * Keeps registrations in one list and runs the matching observers in the order they registered,
 * always on the thread this object lives in.
 */
#include "Platform/Freedesktop/NotificationCenter.h"

#include <QThread>

NotificationCenter::NotificationCenter(QObject *parent)
    : QObject(parent)
{
}

void NotificationCenter::observe(const QString &name, QObject *context, Observer observer)
{
    Q_ASSERT(QThread::currentThread() == thread());
    m_registrations.push_back({name, context, std::move(observer)});
}

void NotificationCenter::post(const QString &name, const QVariantMap &userInfo)
{
    if (QThread::currentThread() == thread()) {
        deliver(name, userInfo);
        return;
    }
    // The lambda holds its own copies of the arguments, since the caller's may be gone when the
    // queued call runs.
    QMetaObject::invokeMethod(
        this, [this, name, userInfo] { deliver(name, userInfo); }, Qt::QueuedConnection);
}

void NotificationCenter::deliver(const QString &name, const QVariantMap &userInfo)
{
    std::erase_if(m_registrations, [](const Registration &r) { return r.context.isNull(); });
    // An observer may register further observers; those see the next post, not this one.
    const auto registrations = m_registrations;
    for (const Registration &registration : registrations) {
        // The context is tested again because an observer called earlier in this loop may have
        // destroyed it.
        if (registration.name == name && registration.context)
            registration.observer(userInfo);
    }
}
