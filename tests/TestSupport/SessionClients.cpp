/*
 * Runs programs in an environment asked for anew at each launch, either to their end with run() or
 * as kept clients with start(). Kept processes belong to this object until endAll(), after which
 * the pointers start() returned are no longer valid. startFocusedXterm() uses both ways: the
 * terminal is kept, and xdotool runs to its end against it.
 */
#include "SessionClients.h"

#include <QDebug>

#include <sys/stat.h>

void ensureX11SocketFolder()
{
    mkdir("/tmp/.X11-unix", 01777);
    // A umask of 022 would take the others' write permission from a new folder, and mkdir() leaves
    // an existing one as it is; this sets the mode in both cases.
    chmod("/tmp/.X11-unix", 01777);
}

SessionClients::SessionClients(std::function<QProcessEnvironment()> environment)
    : m_environment(std::move(environment))
{
}

SessionClients::~SessionClients()
{
    endAll();
}

std::optional<QByteArray> SessionClients::run(const QString &program, const QStringList &arguments,
    std::chrono::milliseconds timeout, const QByteArray &input)
{
    QProcess process;
    process.setProcessEnvironment(m_environment());
    process.start(program, arguments);
    if (!process.waitForStarted(5000))
        return std::nullopt;
    process.write(input);
    // A program that reads its input to the end can finish only after this; bytes still buffered
    // are written first.
    process.closeWriteChannel();
    if (!process.waitForFinished(int(timeout.count()))) {
        process.kill();
        process.waitForFinished(2000);
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning().noquote() << program << arguments.join(u' ') << "failed:"
                             << QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

QProcess *SessionClients::start(
    const QString &program, const QStringList &arguments, const QByteArray &input)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(m_environment());
    process->start(program, arguments);
    // The result is not reported: a client that did not start is kept too, and callers look at its
    // state().
    process->waitForStarted(5000);
    process->write(input);
    process->closeWriteChannel();
    // Growing the vector moves only the owning pointers, so processes returned earlier stay where
    // they are.
    m_clients.push_back(std::move(process));
    return m_clients.back().get();
}

bool SessionClients::startFocusedXterm(const QString &title, std::chrono::milliseconds timeout)
{
    QProcess *xterm = start(QStringLiteral("xterm"), {QStringLiteral("-title"), title});
    return xterm->state() == QProcess::Running
        && run(QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                QStringLiteral("--name"), title, QStringLiteral("windowactivate"),
                QStringLiteral("--sync")},
            timeout);
}

void SessionClients::endAll()
{
    // Newest first, so that none sees what it depends on vanish before it ends.
    while (!m_clients.empty()) {
        m_clients.back()->kill();
        m_clients.back()->waitForFinished(2000);
        m_clients.pop_back();
    }
}
