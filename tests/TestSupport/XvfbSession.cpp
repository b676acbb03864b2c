/*
 * Runs Xvfb and X clients as child processes and points DISPLAY at the server while it lives.
 * start() has to succeed first, since it learns the display number that launch() hands to later
 * clients. run() and readSelection() own their process for one call, while startClient() keeps it
 * in m_clients until stop(). Failures in start() and startWindowManager() go through fail(), which
 * tears the session down, so a failed window manager takes the server with it.
 */
#include "XvfbSession.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QProcessEnvironment>
#include <QTest>
#include <QThread>

#include <xcb/xcb.h>

using namespace std::chrono_literals;

namespace {
// Generous: a loaded two-core machine can take many seconds to start a server or openbox.
constexpr auto kStartTimeout = 30s;
// How many times openbox is started before the session gives up.
constexpr int kManagerStarts = 3;
} // namespace

XvfbSession::XvfbSession() = default;

XvfbSession::~XvfbSession()
{
    stop();
}

bool XvfbSession::start(const QStringList &serverArguments)
{
    // Taken before the variable is overwritten. An empty optional means that DISPLAY was unset,
    // which stop() restores by unsetting it instead of leaving an empty value.
    if (qEnvironmentVariableIsSet("DISPLAY"))
        m_previousDisplay = qgetenv("DISPLAY");
    m_server = std::make_unique<QProcess>();
    m_server->setProcessChannelMode(QProcess::SeparateChannels);
    // -displayfd 1: the server picks a free display and writes its number to standard output.
    m_server->start(QStringLiteral("Xvfb"),
        QStringList {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
            QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
            QStringLiteral("tcp")}
            + serverArguments);
    if (!m_server->waitForStarted(5000))
        return fail(QStringLiteral("Xvfb did not start: ") + m_server->errorString());

    QByteArray number;
    const QDeadlineTimer deadline(kStartTimeout);
    // The number can arrive in pieces, so output gathers until the newline that ends it: "9" and
    // then "9\n" give display :99. Each wait lasts at most 100 ms, so a server that dies is
    // noticed long before the deadline.
    while (!number.contains('\n') && !deadline.hasExpired()) {
        if (m_server->state() != QProcess::Running)
            return fail(QStringLiteral("Xvfb exited: ")
                + QString::fromLocal8Bit(m_server->readAllStandardError()));
        m_server->waitForReadyRead(100);
        number += m_server->readAllStandardOutput();
    }
    if (!number.contains('\n'))
        return fail(QStringLiteral("Xvfb announced no display"));

    m_display = u':' + QString::fromLatin1(number.trimmed());
    qputenv("DISPLAY", m_display.toLatin1());
    return true;
}

bool XvfbSession::startWindowManager()
{
    // On a loaded machine openbox now and then exits at start with status 1; a new start then
    // takes the screen. What it said is kept for the failure message.
    QString attempts;
    // One deadline covers all the starts together: a first openbox that hangs for 30 seconds
    // leaves no time for a second.
    const QDeadlineTimer deadline(kStartTimeout);
    for (int attempt = 1; attempt <= kManagerStarts && !deadline.hasExpired(); ++attempt) {
        QProcess *manager
            = startClient(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        bool announced = false;
        while (!deadline.hasExpired()) {
            // Waiting on the process, not sleeping, sees an exit at once and reads its output.
            if (manager->waitForFinished(20))
                break;
            announced = managerAnnounced();
            if (announced && managerMapsWindows(deadline))
                return true;
        }
        const QString step = manager->state() != QProcess::Running
            ? QStringLiteral("it exited with %1").arg(manager->exitCode())
            : announced ? QStringLiteral("announced, but it mapped no window in time")
                        : QStringLiteral("not announced in time");
        const QString said = QString::fromLocal8Bit(manager->readAllStandardError()).trimmed();
        qWarning().noquote() << "openbox, start" << attempt << "did not take the screen:" << step
                             << said;
        attempts += QStringLiteral("; start %1: %2 %3").arg(attempt).arg(step, said);
    }
    return fail(QStringLiteral("openbox did not take the screen") + attempts);
}

bool XvfbSession::managerAnnounced()
{
    // A successful xprop is not enough, as it can also exit with 0 when the root window lacks the
    // property; only a printed window id counts.
    const auto property = run(QStringLiteral("xprop"),
        {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
    return property && property->contains("window id");
}

bool XvfbSession::managerMapsWindows(const QDeadlineTimer &deadline)
{
    // openbox announces itself before it handles map requests, and may drop a request that
    // arrives during its start. A sentinel window, mapped again until the manager has made it
    // viewable, shows that the manager now maps what clients map.
    xcb_connection_t *connection = xcb_connect(m_display.toLatin1().constData(), nullptr);
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t sentinel = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, sentinel, screen->root, 0, 0, 1, 1, 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    bool viewable = false;
    // The request goes out again after ten looks 20 ms apart, about every 200 ms, so a dropped one
    // costs little time. The deadline is that of startWindowManager(), not a fresh one.
    while (!viewable && !deadline.hasExpired()) {
        xcb_map_window(connection, sentinel);
        xcb_flush(connection);
        for (int attempt = 0; attempt < 10 && !viewable; ++attempt) {
            QThread::msleep(20);
            xcb_get_window_attributes_reply_t *attributes = xcb_get_window_attributes_reply(
                connection, xcb_get_window_attributes(connection, sentinel), nullptr);
            // No reply, as after a connection error, counts as not viewable. The reply belongs to
            // the caller and is freed on each pass; free() accepts null.
            viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
            free(attributes);
        }
    }
    xcb_destroy_window(connection, sentinel);
    xcb_disconnect(connection);
    return viewable;
}

// Can run more than once, as after a failed start and again in the destructor: each part forgets
// what it has ended.
void XvfbSession::stop()
{
    // Clients first, newest first, so that none sees its server vanish before it ends.
    while (!m_clients.empty()) {
        m_clients.back()->kill();
        m_clients.back()->waitForFinished(2000);
        m_clients.pop_back();
    }
    if (m_server) {
        // Xvfb gets two seconds to end by itself, so that it can remove its lock and socket;
        // kill() leaves no chance for that.
        m_server->terminate();
        if (!m_server->waitForFinished(2000)) {
            m_server->kill();
            m_server->waitForFinished(2000);
        }
        m_server.reset();
    }
    // Filled only once start() is about to change DISPLAY; a start that failed earlier leaves the
    // variable alone.
    if (!m_display.isEmpty()) {
        if (m_previousDisplay)
            qputenv("DISPLAY", *m_previousDisplay);
        else
            qunsetenv("DISPLAY");
        m_display.clear();
    }
}

// Blocks without running this process's event loop, so a client that needs an answer from this
// process, such as a reader of its clipboard, would wait in vain; readSelection() serves that
// case.
std::optional<QByteArray> XvfbSession::run(const QString &program, const QStringList &arguments,
    std::chrono::milliseconds timeout, const QByteArray &input)
{
    const std::unique_ptr<QProcess> process = launch(program, arguments);
    if (!process->waitForStarted(5000))
        return std::nullopt;
    if (!input.isNull())
        process->write(input);
    // Sends end of file after any pending input; without it a client that reads standard input to
    // its end would run into the timeout.
    process->closeWriteChannel();
    if (!process->waitForFinished(int(timeout.count()))) {
        process->kill();
        process->waitForFinished(2000);
        return std::nullopt;
    }
    if (process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0) {
        qWarning().noquote() << program << arguments.join(u' ') << "failed:"
                             << QString::fromLocal8Bit(process->readAllStandardError()).trimmed();
        return std::nullopt;
    }
    return process->readAllStandardOutput();
}

QByteArray XvfbSession::readClipboard(const QString &target)
{
    return readSelection(QStringLiteral("clipboard"), target);
}

QByteArray XvfbSession::readSelection(const QString &selection, const QString &target)
{
    const std::unique_ptr<QProcess> xclip = launch(QStringLiteral("xclip"),
        {QStringLiteral("-o"), QStringLiteral("-selection"), selection, QStringLiteral("-t"),
            target});
    const QDeadlineTimer deadline(10s);
    while (xclip->state() != QProcess::NotRunning && !deadline.hasExpired())
        QTest::qWait(10);
    // A failed read is not told apart from an empty selection: both give what xclip printed,
    // perhaps nothing. An xclip still running after ten seconds is killed by QProcess's
    // destructor.
    return xclip->readAllStandardOutput();
}

// The process stays owned by m_clients and the pointer is valid until stop(); a program that could
// not be started shows only in the returned process's state.
QProcess *XvfbSession::startClient(const QString &program, const QStringList &arguments)
{
    m_clients.push_back(launch(program, arguments));
    m_clients.back()->waitForStarted(5000);
    return m_clients.back().get();
}

std::unique_ptr<QProcess> XvfbSession::launch(const QString &program, const QStringList &arguments)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    process->setProcessEnvironment(environment);
    process->start(program, arguments);
    return process;
}

bool XvfbSession::fail(const QString &message)
{
    m_error = message;
    stop();
    return false;
}
