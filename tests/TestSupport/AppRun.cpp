/*
 * Starts a built application as a child process and observes it from outside: through its merged
 * output, its exit, its windows on the X display and the socket in its runtime folder. The path
 * helpers and the environment agree on one folder layout under a home, so a test makes the home,
 * builds the environment from it, starts the run and then asks about that same home. Output is
 * gathered when a method reads it, into one log that grows over the run.
 */
#include "TestSupport/AppRun.h"

#include "Platform/Process/Defaults.h"
#include "Support/Preferences.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QTest>

namespace {

// Bounds each single wait, not a whole call: handOver() may spend it once on connecting and again
// on the answer.
constexpr int kTimeoutMs = 20000;

} // namespace

AppRun::AppRun(
    const QString &program, const QProcessEnvironment &environment, const QStringList &arguments)
{
    // Environment and channel mode take effect only for a process started after they are set, so
    // start() comes last.
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(program, arguments);
}

AppRun::~AppRun()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QProcessEnvironment AppRun::environment(const QString &display, const QString &home)
{
    const QDir folder(home);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder.filePath(QStringLiteral("data")));
    environment.insert(
        QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config")));
    environment.insert(
        QStringLiteral("XDG_RUNTIME_DIR"), folder.filePath(QStringLiteral("runtime")));
    // Without a session bus Qt uses the XEmbed tray; "disabled:" keeps libdbus from
    // autolaunching one.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    environment.insert(
        QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("io.quillhaven.Sorrelwick.*=true"));
    // The application chooses its Qt platform itself.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return environment;
}

QProcessEnvironment AppRun::panelEnvironment(const QString &display, const QString &home)
{
    QProcessEnvironment environment = AppRun::environment(display, home);
    // Without the ground's texture: the GL driver Xvfb offers (loaded and unloaded at run time)
    // leaves allocations at exit that LeakSanitizer reports without a module to name, and the
    // software scene graph keeps the last texture it drew until the process ends.
    environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    environment.insert(QStringLiteral("SORRELWICK_REDUCE_TRANSPARENCY"), QStringLiteral("1"));
    return environment;
}

std::unique_ptr<QTemporaryDir> AppRun::makeHome()
{
    auto home = std::make_unique<QTemporaryDir>();
    // Only the owner may enter the runtime folder, as the XDG specification asks of
    // XDG_RUNTIME_DIR.
    if (!QDir(home->path())
             .mkdir(
                 QStringLiteral("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return nullptr;
    completeOnboarding(home->path());
    return home;
}

QString AppRun::visibleWindow(const QString &title)
{
    QProcess search;
    search.start(QStringLiteral("xdotool"),
        {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
            u'^' + QRegularExpression::escape(title) + u'$'});
    search.waitForFinished(kTimeoutMs);
    return QString::fromLatin1(search.readAllStandardOutput().trimmed());
}

// The "config" here is the folder environment() sets as XDG_CONFIG_HOME; the two must change
// together.
QString AppRun::defaultsFile(const QString &home)
{
    return QDir(home).filePath(QStringLiteral("config/io.quillhaven/Sorrelwick.ini"));
}

QString AppRun::databaseFile(const QString &home)
{
    return QDir(home).filePath(QStringLiteral("data/Sorrelwick/sorrelwick.sqlite"));
}

void AppRun::completeOnboarding(const QString &home)
{
    Defaults(defaultsFile(home)).setBool(Preferences::hasCompletedOnboarding, true);
}

std::optional<std::chrono::milliseconds> AppRun::handOver(
    const QString &home, const QByteArray &url)
{
    QLocalSocket socket;
    QElapsedTimer answered;
    answered.start();
    socket.connectToServer(QDir(home).filePath(QStringLiteral("runtime/sorrelwick.socket")));
    if (!socket.waitForConnected(kTimeoutMs))
        return std::nullopt;
    // The message is the URL's bytes and two zero bytes after them, so a URL of 10 bytes is sent
    // as 12.
    socket.write(url + '\0' + '\0');
    // The first byte to arrive counts as the acknowledgement; its content is not looked at.
    while (socket.bytesAvailable() == 0) {
        if (!socket.waitForReadyRead(kTimeoutMs))
            return std::nullopt;
    }
    return std::chrono::milliseconds(answered.elapsed());
}

std::chrono::milliseconds AppRun::longestAnswer(
    const QString &home, std::chrono::milliseconds probedFor)
{
    std::chrono::milliseconds longest {0};
    QElapsedTimer probing;
    probing.start();
    while (probing.elapsed() < probedFor.count()) {
        const std::optional<std::chrono::milliseconds> answer
            = handOver(home, "sorrelwick://responsiveness-probe");
        // A launch without an answer counts as the largest possible duration, so it exceeds
        // whatever bound a test compares with instead of being passed over.
        longest = std::max(longest, answer.value_or(std::chrono::milliseconds::max()));
        QTest::qWait(50);
    }
    return longest;
}

bool AppRun::waitForLog(const QString &text)
{
    QDeadlineTimer deadline(kTimeoutMs);
    while (!log().contains(text) && !deadline.hasExpired()) {
        // waitForReadyRead() returns false both when 100 ms pass quietly and when the process
        // ends; only the second stops the loop early. The check after the loop reads the log once
        // more, for text written just before the end.
        if (!m_process.waitForReadyRead(100) && m_process.state() == QProcess::NotRunning)
            break;
    }
    return log().contains(text);
}

bool AppRun::terminate()
{
    m_process.terminate();
    return finishedWithSuccess();
}

bool AppRun::finishedWithSuccess()
{
    // The order matters: exit status and code mean something only once the process has finished. A
    // process ended by a signal reports CrashExit and so counts as a failure.
    return m_process.waitForFinished(kTimeoutMs) && m_process.exitStatus() == QProcess::NormalExit
        && m_process.exitCode() == 0;
}

QString AppRun::log()
{
    // readAll() takes the bytes out of the process's buffer, so they are appended to m_log;
    // otherwise a later search would miss earlier text.
    m_log += QString::fromLocal8Bit(m_process.readAll());
    return m_log;
}
