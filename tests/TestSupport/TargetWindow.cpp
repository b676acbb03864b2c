/*
 * Follows the client process through its standard output: complete lines are moved into one
 * growing list, which the queries then search. Nothing reads in the background, so each query
 * first takes in new output, while lines() shows just what earlier calls collected.
 */
#include "TestSupport/TargetWindow.h"

#include "TestSupport/XvfbSession.h"

#include <QDeadlineTimer>
#include <QProcess>

#include <algorithm>

TargetWindow::TargetWindow(XvfbSession &session, const QString &title)
    : m_session(session)
    , m_process(session.startClient(QStringLiteral(TARGET_WINDOW_CLIENT),
          {title, QStringLiteral("-platform"), QStringLiteral("xcb")}))
    , m_title(title)
{
}

QString TargetWindow::windowId()
{
    // xdotool's search exits on an X error when a window it walks past is destroyed meanwhile
    // (the window manager's frames come and go while it starts): such a search is made again.
    for (int attempt = 0; attempt < 3 && m_windowId.isEmpty(); ++attempt) {
        // The name is matched as a regular expression; the anchors keep "Paste" from also finding
        // "Paste 2".
        const auto found = m_session.run(QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                QStringLiteral("--name"), u'^' + m_title + u'$'});
        if (found)
            m_windowId = QString::fromLatin1(found->split('\n').value(0).trimmed());
    }
    return m_windowId;
}

bool TargetWindow::waitForLine(const QByteArray &line, std::chrono::milliseconds timeout)
{
    const QDeadlineTimer deadline(timeout);
    readLines();
    // Lines are never dropped, so one reported before this call satisfies it at once.
    while (!m_lines.contains(line)) {
        if (deadline.hasExpired() || m_process->state() != QProcess::Running)
            return false;
        m_process->waitForReadyRead(int(std::max<qint64>(deadline.remainingTime(), 1)));
        readLines();
    }
    return true;
}

bool TargetWindow::wasTypedInto()
{
    readLines();
    return std::any_of(m_lines.cbegin(), m_lines.cend(),
        [](const QByteArray &line) { return line.startsWith("key ") || line.startsWith("text "); });
}

qsizetype TargetWindow::count(const QByteArray &line)
{
    // A zero wait takes in what the pipe already holds without blocking, even when no event loop
    // runs.
    m_process->waitForReadyRead(0);
    readLines();
    return m_lines.count(line);
}

void TargetWindow::readLines()
{
    // An unfinished line stays in the process's buffer for a later call.
    while (m_process->canReadLine())
        m_lines.append(m_process->readLine().chopped(1));
}
