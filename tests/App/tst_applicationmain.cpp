#include "App/AppDelegate.h"
#include "App/ApplicationMain.h"
#include "App/SorrelwickApp.h"
#include "Models/ClipItem.h"
#include "Platform/Process/SingleInstance.h"
#include "TestSupport/AppRun.h"
#include "TestSupport/RawClips.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// What the process looked like when it asked to be replaced.
struct ExecCall {
    QString path;
    QStringList arguments;
    bool applicationGone = false;
    bool instanceReleased = false;
    int storedItems = -1;
};

bool lockIsFree(const QString &lockPath)
{
    const int descriptor = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool free = ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
    ::close(descriptor);
    return free;
}

int storedItems(const QString &databasePath)
{
    SQLite::Database database(databasePath.toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement count(database, "SELECT COUNT(*) FROM " + ClipItem::tableName.toStdString());
    return count.executeStep() ? count.getColumn(0).getInt() : -1;
}

// Calls act once the application's start-up job has ended, so that none of it is left waiting.
void whenStartedUp(SorrelwickApp &app, const std::function<void(HistoryStore &)> &act)
{
    AppDelegate &delegate = *app.delegate();
    if (delegate.monitor().isRunning()) {
        act(delegate.history());
        return;
    }
    QObject::connect(&delegate, &AppDelegate::startUpFinished, &app,
        [&delegate, act] { act(delegate.history()); });
}

} // namespace

// The whole application process, offscreen, with its folders in a temporary home and exec
// replaced: a relaunch starts the current version only once the application has let go of
// everything a new instance needs.
class tst_ApplicationMain : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;
    std::optional<ExecCall> m_exec;

    QString dataFolder() const { return m_home.filePath(QStringLiteral("data/Sorrelwick")); }

    int run(std::function<void(SorrelwickApp &)> launched)
    {
        char name[] = "sorrelwick";
        char *argv[] = {name, nullptr};
        int argc = 1;
        const ApplicationMain::Process process {
            .exec =
                [this](const char *path, char *const arguments[]) {
                    ExecCall call {.path = QString::fromLocal8Bit(path)};
                    for (char *const *argument = arguments; *argument; ++argument)
                        call.arguments << QString::fromLocal8Bit(*argument);
                    call.applicationGone = !QCoreApplication::instance();
                    call.instanceReleased
                        = lockIsFree(SingleInstance::defaultSocketPath() + QStringLiteral(".lock"))
                        && !QFile::exists(SingleInstance::defaultSocketPath());
                    call.storedItems = storedItems(
                        QDir(dataFolder()).filePath(QStringLiteral("sorrelwick.sqlite")));
                    m_exec = call;
                    errno = ENOENT;
                    return -1;
                },
            .launched = std::move(launched),
        };
        return ApplicationMain::run(argc, argv, process);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        const QString runtime = m_home.filePath(QStringLiteral("runtime"));
        QVERIFY(QDir().mkpath(runtime));
        QVERIFY(
            QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
        qputenv("XDG_DATA_HOME", m_home.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        // Past the first start: these runs are not about the setup guide.
        AppRun::completeOnboarding(m_home.path());
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    void relaunchComesAfterTheQueueDrainedAndTheInstanceWasReleased()
    {
        // One copy is stored; its deletion joins the database queue just before the relaunch
        // is asked for.
        const int status = run([](SorrelwickApp &app) {
            whenStartedUp(app, [&app](HistoryStore &history) {
                // The list shows a copy just before its row joins the queue: the deletion comes
                // after that.
                QObject::connect(
                    &history, &HistoryStore::itemsChanged, &app,
                    [&app, &history] {
                        if (history.items().size() != 1)
                            return;
                        history.deleteItem(history.items().constFirst());
                        Q_EMIT app.relaunchRequested();
                    },
                    Qt::QueuedConnection);
                history.record(
                    clipOf(RawClip::Text {QStringLiteral("deleted before the relaunch"), {}}));
            });
        });

        QCOMPARE(status, 0);
        QVERIFY(m_exec);
        const QString executable = dataFolder() + QStringLiteral("/current/bin/sorrelwick");
        QCOMPARE(m_exec->path, executable);
        QCOMPARE(m_exec->arguments, QStringList {executable});
        QVERIFY(m_exec->applicationGone);
        QVERIFY(m_exec->instanceReleased);
        QCOMPARE(m_exec->storedItems, 0);
    }
};

QTEST_APPLESS_MAIN(tst_ApplicationMain)
#include "tst_applicationmain.moc"
