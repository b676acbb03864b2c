#pragma once

#include "Platform/Support/Async.h"

#include <utility>

// Drops value on a worker thread. Freeing a list of thousands of items touches memory all over the
// heap (each item's strings are shared and counted), which would cost a keystroke milliseconds on
// the main thread. Only for values whose copies are safe to release on another thread, as Qt's
// implicitly shared types and std::shared_ptr are.
template<typename T>
void releaseInBackground(T value)
{
    Async::runInBackground(
        Async::Priority::utility, [held = std::move(value)]() mutable { held = T(); });
}
