#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <chrono>

#include <time.h>

// Measures how long the main thread goes without answering: a zero-delay timer runs on every
// pass of the event loop, and the longest gap between two of its runs is kept. Time the thread
// spent ready but waiting for a processor (other work on a loaded machine) does not count: the
// probe measures what the application makes the thread wait for, not the machine's load.
class ResponsivenessProbe final {
public:
    ResponsivenessProbe()
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { record(); });
        m_waitedForProcessor = waitedForProcessor();
        m_processorTime = processorTime();
        m_sinceLast.start();
        m_timer.start();
    }

    std::chrono::milliseconds longestGap() const { return std::chrono::milliseconds(m_longestGap); }

    // The most processor time the main thread itself spent within one gap: what work done on the
    // main thread costs, apart from its waits on other processes (the X server among them).
    std::chrono::milliseconds longestBusyStretch() const
    {
        return std::chrono::milliseconds(m_longestBusy / 1'000'000);
    }

private:
    // Nanoseconds this thread has spent on a run queue, from the scheduler's statistics.
    static qint64 waitedForProcessor()
    {
        QFile stats(QStringLiteral("/proc/thread-self/schedstat"));
        if (!stats.open(QIODevice::ReadOnly))
            return 0;
        const QList<QByteArray> fields = stats.readAll().split(' ');
        return fields.size() > 1 ? fields.at(1).toLongLong() : 0;
    }

    // Nanoseconds of processor time this thread has used.
    static qint64 processorTime()
    {
        timespec used {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
        return qint64(used.tv_sec) * 1'000'000'000 + used.tv_nsec;
    }

    void record()
    {
        const qint64 used = processorTime();
        m_longestBusy = std::max(m_longestBusy, used - m_processorTime);
        m_processorTime = used;
        const qint64 waited = waitedForProcessor();
        const qint64 gap = m_sinceLast.restart() - (waited - m_waitedForProcessor) / 1'000'000;
        m_waitedForProcessor = waited;
        m_longestGap = std::max(m_longestGap, gap);
    }

    QTimer m_timer;
    QElapsedTimer m_sinceLast;
    qint64 m_waitedForProcessor = 0;
    qint64 m_longestGap = 0;
    qint64 m_processorTime = 0;
    qint64 m_longestBusy = 0;
};
