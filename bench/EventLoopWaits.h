#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <functional>

// Runs the event loop until done holds; false when limit passed first.
inline bool waitFor(
    const std::function<bool()> &done, std::chrono::milliseconds limit = std::chrono::seconds(5))
{
    QElapsedTimer elapsed;
    elapsed.start();
    // Only wakes the loop to look at the limit; what done waits for wakes it itself.
    QTimer wake;
    wake.start(50);
    while (!done()) {
        if (std::chrono::milliseconds(elapsed.elapsed()) > limit)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

inline void runEventLoopFor(std::chrono::milliseconds duration)
{
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
}
