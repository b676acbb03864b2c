/*
 * Runs an install as a chain in which each step starts the next: install unpacks into the partial
 * folder, checkBuild runs the unpacked executable, and switchTo or discard finishes. The file work
 * goes through runOffMainThread, while the candidate process is followed through its signals. The
 * done callback is handed along the chain and called by the step that ends it.
 */
#include "Updates/Platform/SideBySideInstaller.h"

#include "Platform/Support/OffMainThread.h"
#include "Support/BuildInfo.h"
#include "Updates/Platform/ArchiveExtraction.h"

#include <QDir>
#include <QProcess>
#include <QTimer>

#include <csignal>
#include <unistd.h>

namespace {

const QString unsafeArchive
    = QStringLiteral("The update holds files that cannot be installed safely.");
const QString otherVersion = QStringLiteral("The update holds another version than announced.");
const QString cannotStart = QStringLiteral("The new version cannot start on this system.");

QString notWritten(const QString &reason)
{
    return QStringLiteral("The update could not be written: %1.").arg(reason);
}

} // namespace

SideBySideInstaller::SideBySideInstaller(Setup setup, QObject *parent)
    : QObject(parent)
    , m_setup(std::move(setup))
    , m_layout(m_setup.dataFolder)
{
}

void SideBySideInstaller::install(
    const QString &archivePath, const UpdateRelease &release, Done done)
{
    const qint64 build = release.build;
    runOffMainThread(
        this,
        [layout = m_layout, archivePath, build] {
            QDir().mkpath(layout.versionsFolder());
            // extract needs a folder that does not exist yet, so what an interrupted install of
            // the same build left is cleared first.
            QDir(layout.partialFolder(build)).removeRecursively();
            return ArchiveExtraction::extract(archivePath, layout.partialFolder(build));
        },
        [this, build, done = std::move(done)](const ArchiveExtraction::Outcome &outcome) {
            if (outcome.kind == ArchiveExtraction::Outcome::Kind::unsafe)
                done(unsafeArchive);
            else if (outcome.kind == ArchiveExtraction::Outcome::Kind::notWritten)
                done(notWritten(outcome.reason));
            else
                checkBuild(build, done);
        });
}

void SideBySideInstaller::checkBuild(qint64 build, Done done)
{
    auto *process = new QProcess(this);
    // The candidate leads a process group of its own, so that a hanging one is ended together
    // with whatever it started.
    process->setChildProcessModifier([] { ::setpgid(0, 0); });
    auto *limit = new QTimer(process);
    limit->setSingleShot(true);
    // The check on the id matters: kill with 0 would signal this application's own process group.
    connect(limit, &QTimer::timeout, process, [process] {
        // Not yet reaped, so the group's number still names the candidate's group.
        if (const qint64 leader = process->processId(); leader > 0)
            ::kill(-static_cast<pid_t>(leader), SIGKILL);
        process->kill();
    });
    // Reached through finished, or through a failed start, which emits no finished. A timeout
    // comes here through finished too: the killed process has a crash exit, which counts as not
    // starting.
    const auto answered = [this, process, build, done](bool started) {
        process->deleteLater();
        const auto announced
            = started && process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0
            ? BuildInfo::build(process->readAllStandardOutput())
            : std::nullopt;
        // With 57 running and 58 announced by the feed, only the answer 58 goes on to the switch.
        if (!announced)
            discard(build, cannotStart, done);
        else if (*announced != build || *announced <= m_setup.runningBuild)
            discard(build, otherVersion, done);
        else
            switchTo(build, done);
    };
    connect(process, &QProcess::finished, this, [answered] { answered(true); });
    // Other errors, such as a crash, are followed by finished; answering them here as well would
    // call done twice.
    connect(process, &QProcess::errorOccurred, this, [answered](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            answered(false);
    });
    // Keeps warnings on standard error out of the text that BuildInfo::build reads.
    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->start(m_layout.partialFolder(build) + QStringLiteral("/bin/sorrelwick"),
        {QString::fromLatin1(BuildInfo::option)});
    limit->start(m_setup.buildInfoTimeout);
}

void SideBySideInstaller::switchTo(qint64 build, Done done)
{
    runOffMainThread(
        this,
        [layout = m_layout, build, running = m_setup.runningBuild, apply = m_setup.switchTo] {
            // Read before the switch, which changes the current build.
            const auto previous = layout.currentBuild();
            const auto failure = apply(layout, build);
            if (failure)
                QDir(layout.partialFolder(build)).removeRecursively();
            else
                layout.removeOldVersions(previous, running);
            return failure;
        },
        [done](const std::optional<QString> &failure) {
            done(failure ? std::optional(notWritten(*failure)) : std::nullopt);
        });
}

void SideBySideInstaller::discard(qint64 build, const QString &failure, Done done)
{
    // The failure is reported whether or not the removal succeeds.
    runOffMainThread(
        this, [folder = m_layout.partialFolder(build)] { return QDir(folder).removeRecursively(); },
        [failure, done](bool) { done(failure); });
}
