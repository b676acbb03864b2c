#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QtConcurrent/QtConcurrentRun>

#include <type_traits>
#include <utility>

// Runs work on Qt's global thread pool and hands its result to done on receiver's thread. When
// receiver is destroyed first, done never runs. (For code below SorrelwickCore, which cannot use
// Async; QFuture::then with a context object asserts in Qt 6.4 when the context is gone.)
template<typename Work, typename Done>
void runOffMainThread(QObject *receiver, Work work, Done done)
{
    using Result = std::invoke_result_t<Work>;
    auto *watcher = new QFutureWatcher<Result>(receiver);
    QObject::connect(watcher, &QFutureWatcherBase::finished, receiver,
        [watcher, done = std::move(done)]() mutable {
            watcher->deleteLater();
            done(watcher->result());
        });
    watcher->setFuture(QtConcurrent::run(std::move(work)));
}
