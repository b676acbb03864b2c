#pragma once

#include "Platform/Support/Async.h"

#include <QFuture>
#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <type_traits>
#include <utility>

// Coroutines that work for an object and must not go on into it once it is destroyed: a service
// or controller whose task awaits work off the main thread may be destroyed before the work ends
// (at the end of the process, or of a test's fixture).
namespace Async {

// What an await guarded by whileAlive throws when the object its coroutine works for was
// destroyed while it waited. Not a std::exception: handlers of failed work must not take it for
// a failure and go on into the destroyed object. The runners of unawaited tasks drop it quietly.
struct OwnerGone { };

// Awaits work for a coroutine of owner, and resumes that coroutine only while owner exists:
// otherwise it throws OwnerGone, also when the work itself failed, so that the coroutine unwinds
// without touching owner or what owner was given. Owner is checked on the awaiting thread.
template<typename T>
QCoro::Task<T> whileAlive(const QObject *owner, QCoro::Task<T> work)
{
    const QPointer<const QObject> alive(owner);
    const auto throwIfGone = [&alive] {
        if (!alive)
            throw OwnerGone();
    };
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(work);
        } else {
            T result = co_await std::move(work);
            throwIfGone();
            co_return result;
        }
    } catch (...) {
        throwIfGone();
        throw;
    }
    if constexpr (std::is_void_v<T>)
        throwIfGone();
}

// The same for a future.
template<typename T>
QCoro::Task<T> whileAlive(const QObject *owner, QFuture<T> future)
{
    return whileAlive(owner, [](QFuture<T> future) -> QCoro::Task<T> {
        if constexpr (std::is_void_v<T>)
            co_await FinishedFuture<T>(std::move(future));
        else
            co_return co_await FinishedFuture<T>(std::move(future));
    }(std::move(future)));
}

} // namespace Async
