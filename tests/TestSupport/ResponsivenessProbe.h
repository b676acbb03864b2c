#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <chrono>

// Measures how long the main thread goes without answering: a zero-delay timer runs on every
// pass of the event loop, and the longest gap between two of its runs is kept.
class ResponsivenessProbe final {
public:
    ResponsivenessProbe()
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout,
            [this] { m_longestGap = std::max(m_longestGap, m_sinceLast.restart()); });
        m_sinceLast.start();
        m_timer.start();
    }

    std::chrono::milliseconds longestGap() const
    {
        return std::chrono::milliseconds(std::max(m_longestGap, m_sinceLast.elapsed()));
    }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceLast;
    qint64 m_longestGap = 0;
};
