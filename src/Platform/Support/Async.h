#pragma once

#include <QCoreApplication>
#include <QException>
#include <QFutureWatcher>
#include <QLoggingCategory>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <coroutine>
#include <exception>
#include <functional>
#include <type_traits>

// How the application leaves the main thread and comes back to it.
//
// Background work runs on one of two thread pools and is awaited from a coroutine on the main
// thread, which resumes there: models change only on the main thread.
namespace Async {

enum class Priority {
    utility, // capture, file writes, disk measuring, unawaited bookkeeping
    userInitiated, // work the user is waiting to see, such as decoding an image for a preview
};

QThreadPool *threadPool(Priority priority);

// Suspends until a future has finished and resumes from the awaiting thread's event loop, also
// when the future finished before it was awaited: the awaiting code never continues inside the
// call that started the work, so a model is not changed under a caller that is still reading it.
template<typename T>
class FinishedFuture {
public:
    explicit FinishedFuture(QFuture<T> future)
        : m_future(std::move(future))
    {
    }

    bool await_ready() const noexcept { return false; }

    void await_suspend(std::coroutine_handle<> awaiting)
    {
        auto *watcher = new QFutureWatcher<T>;
        QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, awaiting] {
            watcher->deleteLater();
            awaiting.resume();
        });
        // A watcher posts the finished signal even for a future that has already finished.
        watcher->setFuture(m_future);
    }

    T await_resume()
    {
        if constexpr (std::is_void_v<T>)
            m_future.waitForFinished();
        else
            return m_future.result();
    }

private:
    QFuture<T> m_future;
};

// Runs work on a background thread; the awaiting coroutine resumes on its own thread's event
// loop with the result, or with the exception work threw.
template<typename Work>
auto detached(Priority priority, Work work) -> QCoro::Task<std::invoke_result_t<Work>>
{
    using Result = std::invoke_result_t<Work>;
    // Named before awaiting: an inline temporary inside co_await is destroyed twice by g++ 12.
    auto future = QtConcurrent::run(threadPool(priority), std::move(work));
    try {
        if constexpr (std::is_void_v<Result>)
            co_await FinishedFuture<Result>(future);
        else
            co_return co_await FinishedFuture<Result>(future);
    } catch (const QUnhandledException &wrapped) {
        // QtConcurrent wraps foreign exceptions; hand the caller the one the work threw.
        if (wrapped.exception())
            std::rethrow_exception(wrapped.exception());
        throw;
    }
}

// Runs work on a background thread without anyone waiting for it or its result.
void runInBackground(Priority priority, std::function<void()> work);

// Waits until both pools are idle, at most bound; whether they are. The process must not exit
// while their work runs: it would meet the libraries' teardown (image plug-ins, Qt's globals).
bool finishBackgroundWork(std::chrono::milliseconds bound);

namespace detail {
QCoro::Task<> runLogged(std::function<QCoro::Task<>()> start, const QLoggingCategory &category);
}

// Starts a coroutine on the main thread that nobody awaits: at once when called there, queued
// to the main thread otherwise. What it throws is logged in category, never lost silently.
template<typename Start>
void onMainThread(Start start, const QLoggingCategory &category)
{
    auto run = [start = std::move(start), &category]() mutable {
        detail::runLogged(std::move(start), category);
    };
    QCoreApplication *application = QCoreApplication::instance();
    if (QThread::currentThread() == application->thread())
        run();
    else
        QMetaObject::invokeMethod(application, std::move(run), Qt::QueuedConnection);
}

} // namespace Async
