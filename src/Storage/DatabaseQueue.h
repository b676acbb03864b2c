#pragma once

#include "Platform/Support/Async.h"
#include "Storage/DatabaseConnection.h"
#include "Storage/DatabaseMigrator.h"

#include <QFuture>
#include <QPromise>

#include <qcoro/qcorotask.h>

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>

// A serial queue over one SQLite connection.
//
// One worker thread owns the connection and runs the operations one at a time, in the order they
// were called: each call joins the queue at once, before it returns its task, so an operation
// that nobody awaits still runs, in its place. The caller co_awaits the task and resumes on its
// own thread (which needs an event loop) with the block's result or with what the block, SQLite
// or the opening threw. SQLite is never touched outside the worker thread.
//
// When SQLite finds the file damaged or not a database (in any statement, or as a block reports
// by throwing such an error), the queue gives the file up for good: the connection closes
// without writing into it, and every later operation fails with that error.
class DatabaseQueue final {
public:
    using Preparation = std::function<void(DatabaseConnection &)>;

    // Opens the database file at path, created owner-only when absent and made owner-only with
    // its -wal and -shm files when present; prepare runs on the new
    // connection before anything else. When opening fails, every operation fails with that error.
    // beforeOpening runs first on the worker (making the file's folders, say); what it throws
    // fails the opening. When the file is given up as damaged, the -wal and -shm files that were
    // not there before the opening go again while the log holds nothing, so that the folder is
    // left as it was found.
    static std::unique_ptr<DatabaseQueue> openFile(
        const QString &path, Preparation prepare = {}, std::function<void()> beforeOpening = {});
    // An unnamed in-memory database that lives as long as the queue.
    static std::unique_ptr<DatabaseQueue> openInMemory();

    // Runs what is still queued, then closes the connection on the worker and ends it.
    ~DatabaseQueue();

    DatabaseQueue(const DatabaseQueue &) = delete;
    DatabaseQueue &operator=(const DatabaseQueue &) = delete;

    // work(DatabaseConnection &) with writes refused.
    template<typename Work>
    auto read(Work work)
    {
        return submit(Access::readOnly, std::move(work));
    }

    // work(DatabaseConnection &) in one transaction, rolled back when work throws.
    template<typename Work>
    auto write(Work work)
    {
        return submit(Access::transaction, std::move(work));
    }

    QCoro::Task<> migrate(DatabaseMigrator migrator);

    // read() and migrate() as plain futures. Nothing is made for an event loop to deliver, so
    // these may be called before the application object exists.
    template<typename Work>
    auto readFuture(Work work)
    {
        return enqueueFor(Access::readOnly, std::move(work));
    }
    QFuture<void> migrateFuture(DatabaseMigrator migrator);
    // work(DatabaseConnection &) outside any transaction, for a statement that cannot run in one
    // (a checkpoint), as a plain future.
    template<typename Work>
    auto directFuture(Work work)
    {
        return enqueueFor(Access::direct, std::move(work));
    }

    // Awaits a future of this queue: its result, or what its work, SQLite or the opening threw.
    template<typename Result>
    static QCoro::Task<Result> awaitResult(QFuture<Result> future)
    {
        if constexpr (std::is_void_v<Result>)
            co_await Async::FinishedFuture<Result>(std::move(future));
        else
            co_return co_await Async::FinishedFuture<Result>(std::move(future));
    }

private:
    enum class Access { readOnly, transaction, direct };
    using Opener = std::function<DatabaseConnection()>;

    // afterGivingUp runs on the worker once a damaged file's connection has closed.
    explicit DatabaseQueue(Opener open, std::function<void()> afterGivingUp = {});

    template<typename Work>
    auto submit(Access access, Work work)
        -> QCoro::Task<std::invoke_result_t<Work, DatabaseConnection &>>
    {
        return awaitResult(enqueueFor(access, std::move(work)));
    }

    template<typename Work>
    auto enqueueFor(Access access, Work work)
        -> QFuture<std::invoke_result_t<Work, DatabaseConnection &>>
    {
        using Result = std::invoke_result_t<Work, DatabaseConnection &>;
        auto promise = std::make_shared<QPromise<Result>>();
        QFuture<Result> future = promise->future();
        promise->start();
        enqueue([this, access, promise, work = std::move(work)]() mutable {
            try {
                DatabaseConnection &connection = this->connection();
                if constexpr (std::is_void_v<Result>) {
                    perform(connection, access, [&] { work(connection); });
                } else {
                    // Reported only after perform: a commit that fails must fail the task.
                    std::optional<Result> result;
                    perform(connection, access, [&] { result.emplace(work(connection)); });
                    promise->addResult(std::move(*result));
                }
            } catch (...) {
                giveUpWhenDamaged(std::current_exception());
                promise->setException(std::current_exception());
            }
            promise->finish();
        });
        return future;
    }

    void enqueue(std::function<void()> job);
    static void perform(
        DatabaseConnection &connection, Access access, const std::function<void()> &block);
    // The worker's connection; throws the opening's error, or the damage that ended it, when
    // there is none.
    DatabaseConnection &connection();
    void giveUpWhenDamaged(const std::exception_ptr &error);
    void run(const Opener &open);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_stopping = false;

    // Touched only by the worker thread.
    std::optional<DatabaseConnection> m_connection;
    std::exception_ptr m_unusable;
    std::function<void()> m_afterGivingUp;

    // Declared last: the thread starts once every member it uses exists.
    std::thread m_worker;
};
