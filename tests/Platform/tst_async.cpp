/*
 * Follows work as it hops between threads: what detached work returns or throws, on which thread
 * the awaiting coroutine goes on, and what becomes of work nobody awaits. The coroutines in the
 * anonymous namespace do the hopping, and the slots drive them through AWAIT_OK or
 * TestAsync::await. Where a result must arrive without being awaited, QTRY_COMPARE or qWait keeps
 * the event loop turning meanwhile.
 */
#include "Platform/Support/Async.h"
#include "Platform/Support/Logging.h"
#include "TestSupport/AwaitTask.h"

#include <QSemaphore>
#include <QTest>
#include <QThread>

#include <qcoro/qcorosignal.h>

#include <atomic>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {

struct Hops {
    QThread *workedOn = nullptr;
    QThread *resumedOn = nullptr;
    int result = 0;
};

QCoro::Task<Hops> workInBackground()
{
    Hops hops;
    // Capturing hops by reference works because this coroutine's frame, which holds it, stays
    // suspended until the lambda is done.
    hops.result = co_await Async::detached(Async::Priority::utility, [&hops] {
        hops.workedOn = QThread::currentThread();
        return 42;
    });
    hops.resumedOn = QThread::currentThread();
    co_return hops;
}

QCoro::Task<QString> failInBackground()
{
    try {
        // The exception leaves the worker and must arrive with its type intact, since only
        // std::invalid_argument is caught below. An empty result would mean that nothing was
        // thrown.
        co_await Async::detached(
            Async::Priority::userInitiated, [] { throw std::invalid_argument("bad input"); });
    } catch (const std::invalid_argument &error) {
        co_return QString::fromUtf8(error.what());
    }
    co_return QString();
}

// A signal of our own: awaiting a Qt signal that carries QPrivateSignal (QTimer::timeout) trips
// UndefinedBehaviorSanitizer inside QCoro.
class Gate : public QObject {
    Q_OBJECT

Q_SIGNALS:
    void opened();
};

QCoro::Task<> waitFor(Gate *gate)
{
    co_await qCoro(gate, &Gate::opened);
}

} // namespace

class TestAsyncHelpers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void detachedWorkRunsOffTheMainThreadAndResumesOnIt()
    {
        AWAIT_OK(outcome, workInBackground());
        const Hops hops = *outcome.value;
        QCOMPARE(hops.result, 42);
        QVERIFY(hops.workedOn != nullptr);
        QVERIFY(hops.workedOn != QThread::currentThread());
        QCOMPARE(hops.resumedOn, QThread::currentThread());
    }

    void theWorksOwnExceptionReachesTheAwaiter()
    {
        AWAIT_OK(outcome, failInBackground());
        QCOMPARE(*outcome.value, QStringLiteral("bad input"));
    }

    void awaitingReportsAHangInsteadOfHanging()
    {
        Gate gate;
        const auto outcome = TestAsync::await(waitFor(&gate), 100ms);
        QVERIFY(!outcome.ok());
        QCOMPARE(outcome.error, QStringLiteral("task did not finish in time"));
        // Let the abandoned coroutine finish, so that its frame is freed.
        Q_EMIT gate.opened();
        QTest::qWait(50);
    }

    void mainThreadTasksStartedElsewhereRunOnTheMainThread()
    {
        QThread *ranOn = nullptr;
        std::unique_ptr<QThread> starter(QThread::create([&ranOn] {
            Async::onMainThread(
                [&ranOn]() -> QCoro::Task<> {
                    ranOn = QThread::currentThread();
                    co_return;
                },
                lcHistory());
        }));
        starter->start();
        // Blocks this thread without turning its event loop, so the task can run here only once
        // QTRY_COMPARE processes events.
        starter->wait();
        QTRY_COMPARE(ranOn, QThread::currentThread());
    }

    void aFailureNobodyAwaitsIsLogged()
    {
        // Must be set up before the failure is logged. QTest fails the test if the message never
        // comes.
        QTest::ignoreMessage(QtWarningMsg, "Background task failed: lost");
        Async::onMainThread(
            []() -> QCoro::Task<> {
                co_await Async::detached(
                    Async::Priority::utility, [] { throw std::runtime_error("lost"); });
            },
            lcHistory());
        QTest::qWait(200);
    }

    // Quitting waits for what runs on either pool, up to its bound, and says when it gave up.
    void finishingWaitsForBackgroundWorkWithinItsBound()
    {
        using namespace std::chrono_literals;
        std::atomic<int> finished = 0;
        QSemaphore release;
        Async::runInBackground(Async::Priority::utility, [&] {
            QThread::msleep(150);
            ++finished;
        });
        Async::runInBackground(Async::Priority::userInitiated, [&] {
            release.acquire();
            ++finished;
        });
        // After 300 ms the job that sleeps 150 ms is done and the other still waits for the
        // semaphore, hence false and a count of 1.
        QVERIFY(!Async::finishBackgroundWork(300ms));
        QCOMPARE(finished.load(), 1);
        release.release();
        // Both jobs hold references to locals of this slot, so the second one has to end before
        // the slot returns.
        QVERIFY(Async::finishBackgroundWork(5s));
        QCOMPARE(finished.load(), 2);
    }
};

QTEST_GUILESS_MAIN(TestAsyncHelpers)
#include "tst_async.moc"
