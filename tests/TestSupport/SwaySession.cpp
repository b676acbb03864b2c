/*
 * Runs a headless sway as an unprivileged user and lets clients of the current user connect to its
 * Wayland and X11 displays. start() makes the runtime folders and the configuration, launches
 * sway, waits for both display names and then has XWayland admit this user; a step that fails goes
 * through fail(), which keeps the message and stops the session. The display names then reach
 * clients through environment(), which is read at each launch. Windows are focused and looked up
 * through swaymsg, except an xterm, which xdotool activates.
 */
#include "SwaySession.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// Generous: a loaded two-core machine can take many seconds to start sway and XWayland.
constexpr auto kStartTimeout = 30s;
constexpr auto kStopTimeout = 5s;
constexpr auto kStepWait = 50ms;
// The file the configuration's exec line writes XWayland's display into once sway runs it.
const auto kDisplayFile = QStringLiteral("x-display");

// The focused node of sway's tree: tiled windows in "nodes", floating ones (such as a fixed-size
// panel) in "floating_nodes".
QJsonObject focusedNode(const QJsonObject &node)
{
    // The search is depth first, and an empty object means that nothing below this node has the
    // focus.
    if (node.value(u"focused").toBool())
        return node;
    for (const QString &children : {QStringLiteral("nodes"), QStringLiteral("floating_nodes")}) {
        for (const QJsonValue &child : node.value(children).toArray()) {
            const QJsonObject focused = focusedNode(child.toObject());
            if (!focused.isEmpty())
                return focused;
        }
    }
    return {};
}

} // namespace

// The environment is handed over as a callback because no display name is known yet.
SwaySession::SwaySession()
    : m_clients([this] { return environment(); })
{
}

SwaySession::~SwaySession()
{
    stop();
}

bool SwaySession::start()
{
    const passwd *user = getpwnam("nobody");
    // Used when the user database has no entry named nobody.
    m_uid = user ? user->pw_uid : 65534;
    m_gid = user ? user->pw_gid : 65534;
    // Two folders, as each has mode 0700 and so serves a single user: the first goes to the
    // session's user, the second stays with this one for its clients.
    m_sessionRuntime = std::make_unique<QTemporaryDir>();
    m_clientRuntime = std::make_unique<QTemporaryDir>();
    if (!m_sessionRuntime->isValid() || !m_clientRuntime->isValid())
        return fail(QStringLiteral("no temporary folder"));
    const QByteArray runtime = QFile::encodeName(m_sessionRuntime->path());
    // Giving a folder to another user takes root's rights, so for an ordinary user start() ends
    // here.
    if (chown(runtime.constData(), m_uid, m_gid) != 0 || chmod(runtime.constData(), 0700) != 0
        || chmod(QFile::encodeName(m_clientRuntime->path()).constData(), 0700) != 0)
        return fail(QStringLiteral("could not hand the runtime folder to the session's user"));
    // XWayland makes its socket there; on a fresh machine only root could make the folder (and
    // the umask would take the others' write permission from it).
    ensureX11SocketFolder();

    const QString config = m_sessionRuntime->filePath(QStringLiteral("config"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("could not write the sway configuration"));
    // Written and renamed, so that a reader never sees half a display name.
    file.write(QStringLiteral("xwayland enable\n"
                              "exec sh -c 'echo \"$DISPLAY\" > %1.new && mv %1.new %1'\n")
                   .arg(m_sessionRuntime->filePath(kDisplayFile))
                   .toLocal8Bit());
    file.close();
    // The file belongs to this process's user, while sway reads it as the session's user and so
    // needs the others' read permission.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);

    // Built from nothing, so that the display variables of a surrounding desktop do not reach
    // sway.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    environment.insert(QStringLiteral("HOME"), m_sessionRuntime->path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_sessionRuntime->path());
    // With these, wlroots needs no screen, input device or graphics card: it makes one virtual
    // output and draws in software.
    environment.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    environment.insert(QStringLiteral("WLR_HEADLESS_OUTPUTS"), QStringLiteral("1"));
    environment.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    environment.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    m_compositor
        = asSessionUser(QStringLiteral("sway"), {QStringLiteral("--config"), config}, environment);
    if (!m_compositor->waitForStarted(5000))
        return fail(QStringLiteral("sway did not start: ") + m_compositor->errorString());
    // The order matters: xhost needs the X11 display name that waitForCompositor() reads.
    return waitForCompositor() && letThisUserIntoXWayland();
}

bool SwaySession::waitForCompositor()
{
    const QDir runtime(m_sessionRuntime->path());
    const QDeadlineTimer deadline(kStartTimeout);
    while (!deadline.hasExpired()) {
        // Looked at in every round, so an early exit fails at once with sway's own output instead
        // of using up the thirty seconds.
        if (m_compositor->state() != QProcess::Running)
            return fail(QStringLiteral("sway exited: ")
                + QString::fromLocal8Bit(m_compositor->readAllStandardError()));
        // QDir::System is what makes the listing include sockets. The pattern matches both a
        // socket such as wayland-1 and its wayland-1.lock, which is skipped below.
        const QStringList sockets = runtime.entryList(
            {QStringLiteral("wayland-*")}, QDir::System | QDir::Files, QDir::Name);
        QFile display(runtime.filePath(kDisplayFile));
        // The exec line runs once sway has made its socket and XWayland's.
        if (display.open(QIODevice::ReadOnly)) {
            m_x11Display = QString::fromLocal8Bit(display.readAll().trimmed());
            const auto socket = std::find_if(sockets.cbegin(), sockets.cend(),
                [](const QString &name) { return !name.endsWith(u".lock"); });
            // Both names must be there; a display file that holds only a line break leads to
            // another round.
            if (socket != sockets.cend() && !m_x11Display.isEmpty()) {
                // A full path, because clients get another XDG_RUNTIME_DIR than sway and would
                // look for a bare name in the wrong folder.
                m_waylandDisplay = runtime.filePath(*socket);
                return true;
            }
        }
        // Serves as the pause between rounds, but returns early when sway exits.
        m_compositor->waitForFinished(int(std::chrono::milliseconds(kStepWait).count()));
    }
    return fail(QStringLiteral("sway announced no display in time: ")
        + QString::fromLocal8Bit(m_compositor->readAllStandardError()));
}

bool SwaySession::letThisUserIntoXWayland()
{
    // XWayland starts at its first client, which may take seconds: xhost is tried until it
    // gets through.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    environment.insert(QStringLiteral("DISPLAY"), m_x11Display);
    const passwd *self = getpwuid(getuid());
    // For root this gives "+si:localuser:root", which admits local connections of that one user.
    const QString grant = QStringLiteral("+si:localuser:")
        + (self ? QString::fromLocal8Bit(self->pw_name) : QStringLiteral("root"));
    QString said;
    const QDeadlineTimer deadline(kStartTimeout);
    while (!deadline.hasExpired()) {
        // Runs as the user XWayland itself runs as, since this process's user may not be admitted
        // before the grant.
        const std::unique_ptr<QProcess> xhost
            = asSessionUser(QStringLiteral("xhost"), {grant}, environment);
        // One attempt may wait thirty seconds, and the deadline is checked only between attempts,
        // so the whole can take about twice as long.
        if (xhost->waitForFinished(int(std::chrono::milliseconds(kStartTimeout).count()))
            && xhost->exitStatus() == QProcess::NormalExit && xhost->exitCode() == 0)
            return true;
        // Replaced at each attempt, so a failure reports what the last one said.
        said = QString::fromLocal8Bit(xhost->readAllStandardError()).trimmed();
        QThread::msleep(std::chrono::milliseconds(kStepWait).count() * 4);
    }
    return fail(QStringLiteral("XWayland did not let this user in: ") + said);
}

std::unique_ptr<QProcess> SwaySession::asSessionUser(
    const QString &program, const QStringList &arguments, const QProcessEnvironment &environment)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment);
    // setpriv wants a choice about supplementary groups when the group id changes; clearing them
    // keeps this process's groups from the program. The start is not awaited here, so each caller
    // waits in its own way.
    process->start(QStringLiteral("setpriv"),
        QStringList {QStringLiteral("--reuid=%1").arg(m_uid),
            QStringLiteral("--regid=%1").arg(m_gid), QStringLiteral("--clear-groups"), program}
            + arguments);
    return process;
}

// A stopped sway keeps its sockets and connections but answers nothing until it is continued.
// Without a running compositor the call does nothing.
void SwaySession::setCompositorStopped(bool stopped)
{
    // setpriv runs sway in its own place: the process is sway's.
    if (m_compositor && m_compositor->processId() > 0)
        ::kill(pid_t(m_compositor->processId()), stopped ? SIGSTOP : SIGCONT);
}

// Can be called in any state and more than once: fail() calls it halfway through a start, and the
// destructor calls it again.
void SwaySession::stop()
{
    // Clients first, so that none sees its compositor vanish before it ends.
    m_clients.endAll();
    if (m_compositor) {
        // sway ends XWayland with itself.
        m_compositor->terminate();
        if (!m_compositor->waitForFinished(int(std::chrono::milliseconds(kStopTimeout).count()))) {
            // Also ends a sway that is still held by SIGSTOP, which does not act on the request to
            // terminate.
            m_compositor->kill();
            m_compositor->waitForFinished(2000);
        }
        m_compositor.reset();
    }
    m_waylandDisplay.clear();
    m_x11Display.clear();
    // The folders go last, as sway's sockets lie in the first one for as long as it runs.
    m_sessionRuntime.reset();
    m_clientRuntime.reset();
}

QProcessEnvironment SwaySession::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), m_waylandDisplay);
    environment.insert(QStringLiteral("DISPLAY"), m_x11Display);
    // Before start() and after stop() there is no such folder, and the inherited XDG_RUNTIME_DIR
    // stays.
    if (m_clientRuntime)
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_clientRuntime->path());
    return environment;
}

// Call it after start(), when the names are known, and before the application object is made, as
// Qt picks its platform plugin then.
void SwaySession::exportToThisProcess() const
{
    qputenv("DISPLAY", m_x11Display.toLocal8Bit());
    qputenv("WAYLAND_DISPLAY", m_waylandDisplay.toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
}

bool SwaySession::startFocusedXterm(const QString &title)
{
    return m_clients.startFocusedXterm(title, kStartTimeout);
}

bool SwaySession::startFocusedNativeWindow(const QString &appId, const QStringList &command)
{
    QProcess *foot = startClient(
        QStringLiteral("foot"), QStringList {QStringLiteral("--app-id=") + appId} + command);
    // The command fails until the window is mapped.
    const QString focus = QStringLiteral("[app_id=\"%1\"] focus").arg(appId);
    const QDeadlineTimer deadline(kStartTimeout);
    // Tries every 50 ms for up to thirty seconds, and gives up early when foot exits.
    while (foot->state() == QProcess::Running && !deadline.hasExpired()) {
        if (swayCommand(focus))
            return true;
        QThread::msleep(std::chrono::milliseconds(kStepWait).count());
    }
    qWarning().noquote() << "foot did not get the focus:"
                         << QString::fromLocal8Bit(foot->readAllStandardError()).trimmed();
    return false;
}

// Puts the terminal into raw mode without echo, so that each typed byte goes straight to cat and
// into file, with no line editing in between. Both paths stand in single quotes in the shell line
// and so must not contain one.
bool SwaySession::startRecordingNativeWindow(const QString &appId, const QString &file)
{
    // Made after stty has run, so its existence tells that raw mode is on. One left by an earlier
    // recording would end the wait at once, so each recording needs a file name of its own.
    const QString ready = file + QStringLiteral(".ready");
    if (!startFocusedNativeWindow(appId,
            {QStringLiteral("sh"), QStringLiteral("-c"),
                QStringLiteral("stty raw -echo && touch '%1' && exec cat > '%2'")
                    .arg(ready, file)}))
        return false;
    const QDeadlineTimer deadline(kStartTimeout);
    while (!QFile::exists(ready) && !deadline.hasExpired())
        QThread::msleep(std::chrono::milliseconds(kStepWait).count());
    // Asked once more, because the loop also ends at the deadline.
    return QFile::exists(ready);
}

bool SwaySession::swayCommand(const QString &command)
{
    return swaymsg({command}).has_value();
}

QString SwaySession::focusedX11Window()
{
    const std::optional<QByteArray> tree
        = swaymsg({QStringLiteral("-t"), QStringLiteral("get_tree")});
    if (!tree)
        return {};
    // "window" is the X11 id of an XWayland view, null for a native one.
    const QJsonValue window = focusedNode(QJsonDocument::fromJson(*tree).object()).value(u"window");
    // Gives the id in decimal, such as "4194310". The result is empty for a native window, when
    // nothing has the focus, and when swaymsg failed.
    return window.isDouble() ? QString::number(qint64(window.toDouble())) : QString();
}

std::optional<QByteArray> SwaySession::swaymsg(const QStringList &arguments)
{
    // sway puts its process id into the socket's name, so the socket is found by pattern. The
    // folder exists only between start() and stop(), and so does the use of this method.
    const QStringList sockets = QDir(m_sessionRuntime->path())
                                    .entryList({QStringLiteral("sway-ipc.*.sock")}, QDir::System);
    if (sockets.isEmpty())
        return std::nullopt;
    QProcess swaymsg;
    QProcessEnvironment environment = this->environment();
    // Replaces a SWAYSOCK inherited from a surrounding sway, which would otherwise get the
    // command.
    environment.insert(
        QStringLiteral("SWAYSOCK"), QDir(m_sessionRuntime->path()).filePath(sockets.first()));
    swaymsg.setProcessEnvironment(environment);
    swaymsg.start(QStringLiteral("swaymsg"), arguments);
    // swaymsg exits with an error when sway rejects a command, which is how swayCommand() learns
    // that a window is not there yet.
    if (!swaymsg.waitForFinished(int(std::chrono::milliseconds(kStartTimeout).count()))
        || swaymsg.exitStatus() != QProcess::NormalExit || swaymsg.exitCode() != 0)
        return std::nullopt;
    return swaymsg.readAllStandardOutput();
}

std::optional<QByteArray> SwaySession::run(const QString &program, const QStringList &arguments,
    std::chrono::milliseconds timeout, const QByteArray &input)
{
    return m_clients.run(program, arguments, timeout, input);
}

QProcess *SwaySession::startClient(
    const QString &program, const QStringList &arguments, const QByteArray &input)
{
    return m_clients.start(program, arguments, input);
}

bool SwaySession::fail(const QString &message)
{
    // stop() leaves m_error alone, so the reason outlives the cleanup. The message is complete
    // before stop() runs and can therefore quote output of the process that stop() destroys.
    m_error = message;
    stop();
    return false;
}
