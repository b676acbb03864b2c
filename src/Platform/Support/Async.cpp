/*
 * Holds the two thread pools, the bounded wait for them at the end of the process, and the wrapper
 * that catches what an unawaited coroutine throws.
 */
#include "Platform/Support/Async.h"
#include "Platform/Support/WhileAlive.h"

#include <QDeadlineTimer>

namespace Async {

namespace {

QThreadPool *makePool(QThread::Priority priority)
{
    // Never deleted: threadPool() keeps each pool in a static pointer, so no static destructor
    // waits for its work.
    auto *pool = new QThreadPool;
    pool->setThreadPriority(priority);
    return pool;
}

} // namespace

QThreadPool *threadPool(Priority priority)
{
    static QThreadPool *const utility = makePool(QThread::LowPriority);
    static QThreadPool *const userInitiated = makePool(QThread::NormalPriority);
    return priority == Priority::utility ? utility : userInitiated;
}

void runInBackground(Priority priority, std::function<void()> work)
{
    threadPool(priority)->start(std::move(work));
}

bool finishBackgroundWork(std::chrono::milliseconds bound)
{
    const QDeadlineTimer deadline(bound);
    // Both waits share one deadline: with a bound of 3000 ms, 2000 spent on the utility pool leave
    // 1000 for the other.
    const auto waitForPool = [&deadline](Priority priority) {
        return threadPool(priority)->waitForDone(int(deadline.remainingTime()));
    };
    return waitForPool(Priority::utility) && waitForPool(Priority::userInitiated);
}

namespace detail {

// start is taken by value so that the coroutine frame keeps it, and a lambda's captures with it,
// alive across the suspension.
QCoro::Task<> runLogged(std::function<QCoro::Task<>()> start, const QLoggingCategory &category)
{
    try {
        co_await start();
    } catch (const OwnerGone &) {
        // The object the task worked for went first, as at the end of the process: nothing left
        // to do.
    } catch (const std::exception &error) {
        qCWarning(category) << "Background task failed:" << error.what();
    } catch (...) {
        qCWarning(category) << "Background task failed with an unknown error";
    }
}

} // namespace detail

} // namespace Async
