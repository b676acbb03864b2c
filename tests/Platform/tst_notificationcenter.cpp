/*
 * Checks how posted notifications reach observers registered under a name with a context object. A
 * post on the main thread runs the matching callbacks before it returns, while one from another
 * thread waits for the main thread's event loop. Each test builds its own center, so no
 * registration carries over, and the callbacks record into locals captured by reference.
 */
#include "Platform/Freedesktop/NotificationCenter.h"

#include <QTest>
#include <QThread>

class TestNotificationCenter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void postOnTheMainThreadDeliversBeforeReturning()
    {
        NotificationCenter center;
        QObject context;
        QStringList seen;
        center.observe(QStringLiteral("a"), &context,
            [&](const QVariantMap &info) { seen << info.value(QStringLiteral("k")).toString(); });
        center.observe(QStringLiteral("b"), &context,
            [&](const QVariantMap &) { seen << QStringLiteral("b"); });

        center.post(QStringLiteral("a"), {{QStringLiteral("k"), QStringLiteral("v")}});
        QCOMPARE(seen, QStringList {QStringLiteral("v")});
    }

    void postFromAnotherThreadArrivesOnTheMainThread()
    {
        NotificationCenter center;
        QObject context;
        QThread *deliveredOn = nullptr;
        center.observe(QStringLiteral("a"), &context,
            [&](const QVariantMap &) { deliveredOn = QThread::currentThread(); });

        std::unique_ptr<QThread> poster(QThread::create([&] { center.post(QStringLiteral("a")); }));
        poster->start();
        poster->wait();
        // The main thread has run no events since the post, so a pointer set by now would mean
        // delivery on the posting thread. QTRY_COMPARE then runs the event loop.
        QCOMPARE(deliveredOn, nullptr);
        QTRY_COMPARE(deliveredOn, QThread::currentThread());
    }

    void observersEndWithTheirContext()
    {
        NotificationCenter center;
        int calls = 0;
        {
            QObject context;
            center.observe(QStringLiteral("a"), &context, [&](const QVariantMap &) { ++calls; });
            center.post(QStringLiteral("a"));
        }
        // The context is destroyed by now, so this post must leave the count at 1.
        center.post(QStringLiteral("a"));
        QCOMPARE(calls, 1);
    }

    void observerAddedDuringDeliverySeesOnlyLaterPosts()
    {
        NotificationCenter center;
        QObject context;
        int inner = 0;
        center.observe(QStringLiteral("a"), &context, [&](const QVariantMap &) {
            center.observe(QStringLiteral("a"), &context, [&](const QVariantMap &) { ++inner; });
        });
        center.post(QStringLiteral("a"));
        QCOMPARE(inner, 0);
        // The observer added during the first post runs now; the one added during this post would
        // wait for a third.
        center.post(QStringLiteral("a"));
        QCOMPARE(inner, 1);
    }
};

QTEST_GUILESS_MAIN(TestNotificationCenter)
#include "tst_notificationcenter.moc"
