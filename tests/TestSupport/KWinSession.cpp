/*
 * Runs KWin as a child process under its own session bus and learns the X11 display and bus
 * address from a file that the session's command writes. start() prepares a temporary runtime
 * folder, launches the process and waits for that file; the values read from it then go into the
 * environment of clients and, on request, of this process. A failing step goes through fail(),
 * which stops the session as well.
 */
#include "KWinSession.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// Generous: a loaded two-core machine can take many seconds to start KWin and XWayland.
constexpr auto kStartTimeout = 30s;
// A bare name, which Wayland places in the runtime folder; waylandDisplay() builds the same path.
const auto kSocket = QStringLiteral("wayland-kwin");
// Written by the session's own command once KWin runs it: by then XWayland takes clients.
const auto kReadyFile = QStringLiteral("session");

} // namespace

// The clients get a function and not a value, as the display and bus address stay empty until
// start() has read them.
KWinSession::KWinSession()
    : m_clients([this] { return environment(); })
{
}

KWinSession::~KWinSession()
{
    stop();
}

bool KWinSession::start()
{
    m_runtime = std::make_unique<QTemporaryDir>();
    if (!m_runtime->isValid())
        return fail(QStringLiteral("no temporary folder"));
    // The XDG rules want a runtime folder that only its owner can enter.
    chmod(QFile::encodeName(m_runtime->path()).constData(), 0700);
    // XWayland makes its socket there; KWin refuses to start it without the folder.
    ensureX11SocketFolder();
    const QString installed = QStandardPaths::findExecutable(QStringLiteral("kwin_wayland"));
    const QString copy = m_runtime->filePath(QStringLiteral("kwin_wayland"));
    if (installed.isEmpty() || !QFile::copy(installed, copy))
        return fail(QStringLiteral("kwin_wayland is not installed"));

    const QString ready = m_runtime->filePath(kReadyFile);
    // The rename makes the ready file appear complete: the wait below tests only that it exists,
    // and a half-written one could lack the bus address. Line one is the display, such as ":1",
    // line two the address. The sleep keeps the session open, since KWin exits with this command.
    const QString session = QStringLiteral("sh -c 'printf \"%s\\n%s\\n\" \"$DISPLAY\" "
                                           "\"$DBUS_SESSION_BUS_ADDRESS\" > %1.new && "
                                           "mv %1.new %1 && exec sleep infinity'")
                                .arg(ready);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime->path());
    environment.insert(QStringLiteral("HOME"), m_runtime->path());
    // Otherwise the session would inherit the display and bus of the desktop the test runs on.
    for (const char *name : {"WAYLAND_DISPLAY", "DISPLAY", "DBUS_SESSION_BUS_ADDRESS"})
        environment.remove(QString::fromLatin1(name));
    m_process.setProcessEnvironment(environment);
    // Runs in the child before the program starts and makes it the leader of a new group, whose id
    // is then its process id; stop() signals the group by that number.
    m_process.setChildProcessModifier([] { setpgid(0, 0); });
    m_process.start(QStringLiteral("dbus-run-session"),
        {QStringLiteral("--"), copy, QStringLiteral("--virtual"), QStringLiteral("--xwayland"),
            QStringLiteral("--no-lockscreen"), QStringLiteral("--socket"), kSocket,
            QStringLiteral("--exit-with-session"), session});
    // An early exit ends the wait too, so a failed launch is reported at once and not after thirty
    // seconds.
    const bool started = QTest::qWaitFor(
        [&] { return QFile::exists(ready) || m_process.state() == QProcess::NotRunning; },
        int(std::chrono::milliseconds(kStartTimeout).count()));
    QFile answer(ready);
    if (!started || !answer.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("KWin announced no session in time: ")
            + QString::fromLocal8Bit(m_process.readAllStandardError().right(2000)));
    // value() gives an empty array for a missing line, so a short file ends in the error below.
    const QList<QByteArray> lines = answer.readAll().split('\n');
    m_x11Display = QString::fromLocal8Bit(lines.value(0));
    m_busAddress = QString::fromLocal8Bit(lines.value(1));
    if (m_x11Display.isEmpty() || m_busAddress.isEmpty())
        return fail(QStringLiteral("KWin's session names no X11 display or bus"));
    return true;
}

void KWinSession::stop()
{
    m_clients.endAll();
    // Zero when nothing runs, which makes a second stop() harmless; signalling group 0 would hit
    // the test itself.
    const qint64 group = m_process.processId();
    if (group > 0) {
        ::kill(pid_t(-group), SIGTERM);
        if (!m_process.waitForFinished(5000))
            ::kill(pid_t(-group), SIGKILL);
        m_process.waitForFinished(2000);
        // XWayland and the bus belong to the group too.
        ::kill(pid_t(-group), SIGKILL);
    }
    m_x11Display.clear();
    m_busAddress.clear();
    // Last, as the processes keep their sockets in this folder.
    m_runtime.reset();
}

QString KWinSession::waylandDisplay() const
{
    return m_runtime ? m_runtime->filePath(kSocket) : QString();
}

QProcessEnvironment KWinSession::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), waylandDisplay());
    environment.insert(QStringLiteral("DISPLAY"), m_x11Display);
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_busAddress);
    if (m_runtime)
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime->path());
    return environment;
}

void KWinSession::exportToThisProcess() const
{
    qputenv("DISPLAY", m_x11Display.toLocal8Bit());
    qputenv("WAYLAND_DISPLAY", waylandDisplay().toLocal8Bit());
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_busAddress.toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
}

bool KWinSession::startFocusedXterm(const QString &title)
{
    return m_clients.startFocusedXterm(title, kStartTimeout);
}

bool KWinSession::fail(const QString &message)
{
    // stop() leaves m_error alone, so the message outlives the teardown.
    m_error = message;
    stop();
    return false;
}
