// The installed application on a private X server with openbox, updating itself from a local
// feed: the offer shows, Return installs, and "Relaunch now" starts the new build in the same
// process; a tampered archive changes nothing.

#include "Platform/Process/Defaults.h"
#include "Support/BuildInfo.h"
#include "Support/Preferences.h"
#include "TestSupport/AppRun.h"
#include "TestSupport/TestArchive.h"
#include "TestSupport/TestHttpServer.h"
#include "TestSupport/TestSigningKey.h"
#include "TestSupport/UpdateOverrideKeys.h"
#include "TestSupport/XvfbTestMain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <filesystem>

#include <sys/utsname.h>

namespace {

// Bounds each wait by itself, not the whole test. The QTRY macros stop polling as soon as their
// condition holds, so a larger value slows only the runs that fail.
constexpr int kTimeoutMs = 30000;

// Fills the arch attribute of the feed's archive entry, so the offer is for the machine the test
// runs on, for example x86_64. It is empty when uname fails.
QString machineArchitecture()
{
    utsname system {};
    return ::uname(&system) == 0 ? QString::fromLatin1(system.machine) : QString();
}

} // namespace

class tst_UpdateEndToEnd : public QObject {
    Q_OBJECT

public:
    explicit tst_UpdateEndToEnd(XvfbSession &session)
        : m_session(session)
    {
    }

private:
    // Held by reference: the session belongs to the caller and has to outlive this object.
    XvfbSession &m_session;
    // Replaced in init() and deleted in cleanup(), so each data row has its own installation,
    // settings, history and pid file.
    std::unique_ptr<QTemporaryDir> m_home;
    TestHttpServer m_server;
    // One key for both sides: it signs the archive, and its public half goes into the
    // application's settings.
    TestSigningKey m_key;
    // Set by install(), which therefore has to run before serveNextBuild() and before any path
    // under versions/ is worked out.
    qint64 m_installedBuild = 0;

    QString dataFolder() const { return m_home->filePath(QStringLiteral("data/Sorrelwick")); }
    // The link as written, relative.
    QString current() const
    {
        // The overload with an error code does not throw, so a missing link reads as an empty
        // string and the test can go on polling. read_symlink returns the link's own text without
        // resolving it, which is why the result compares with a relative path such as versions/42.
        std::error_code error;
        const auto target = std::filesystem::read_symlink(
            (dataFolder() + QStringLiteral("/current")).toStdString(), error);
        return error ? QString() : QString::fromStdString(target.string());
    }
    QString relaunchedPidFile() const { return m_home->filePath(QStringLiteral("relaunched.pid")); }

    // The install step (scripts/install.sh), from this build, into the temporary home.
    void install()
    {
        QProcess script;
        // Starts from the full environment so the script still finds its tools through PATH; the
        // two values replaced below keep the installation out of the real user's folders.
        // dataFolder() relies on the same data path.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_home->filePath(QStringLiteral("home")));
        environment.insert(
            QStringLiteral("XDG_DATA_HOME"), m_home->filePath(QStringLiteral("data")));
        script.setProcessEnvironment(environment);
        script.start(QStringLiteral("bash"),
            {QStringLiteral(SORRELWICK_SOURCE_DIR "/scripts/install.sh"),
                QStringLiteral("--from-build"), QStringLiteral(SORRELWICK_BUILD_DIR)});
        QVERIFY(script.waitForFinished(kTimeoutMs));
        QVERIFY2(script.exitCode() == 0, script.readAllStandardError().constData());

        QProcess buildInfo;
        // The number comes from the installed program itself, because it also names the version's
        // folder: build 41 lies in versions/41.
        buildInfo.start(dataFolder() + "/current/bin/sorrelwick", {QStringLiteral("--build-info")});
        QVERIFY(buildInfo.waitForFinished(kTimeoutMs));
        const std::optional<qint64> build = BuildInfo::build(buildInfo.readAllStandardOutput());
        QVERIFY(build);
        m_installedBuild = *build;
        // The application built for tests, which takes the feed and key the test stores.
        const QString executable
            = dataFolder() + QStringLiteral("/versions/%1/bin/sorrelwick").arg(m_installedBuild);
        // QFile::copy does not overwrite an existing file, so the installed executable has to go
        // first.
        QVERIFY(QFile::remove(executable));
        QVERIFY(QFile::copy(QStringLiteral(SORRELWICK_BINARY_FOR_TESTS), executable));
    }

    // The next build: a script that answers --build-info and otherwise writes the process's id
    // and stays, signed (or its bytes changed after signing), offered by the feed.
    void serveNextBuild(bool tampered)
    {
        // With build 41 installed this offers 42; the test works out the folder it expects from
        // the same sum.
        const qint64 next = m_installedBuild + 1;
        const QString path = m_home->filePath(QStringLiteral("next.tar.xz"));
        // In the script, $$ is the shell's process id, and exec turns that shell into sleep
        // without changing the id. The process recorded in the pid file therefore stays alive
        // under that number for up to 120 seconds.
        QVERIFY(TestArchive::write(path,
            {TestArchive::script(QStringLiteral("bin/sorrelwick"),
                QStringLiteral("if [ \"$1\" = --build-info ]; then echo 'Sorrelwick 2.0 build %1'; "
                               "exit 0; fi\necho $$ > '%2'\nexec sleep 120")
                    .arg(next)
                    .arg(relaunchedPidFile())
                    .toUtf8())}));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray archive = file.readAll();
        // Signed before any tampering, so the signature in the feed always belongs to the intact
        // bytes.
        const QByteArray signature = m_key.sign(archive);
        // Flips the lowest bit of the middle byte. The size stays the same, so the length given in
        // the feed is still right and only the signature fails to match.
        if (tampered)
            archive[archive.size() / 2] = char(archive[archive.size() / 2] ^ 0x01);
        m_server.serve(QStringLiteral("/next.tar.xz"), {.body = archive});
        m_server.serve(QStringLiteral("/feed.xml"),
            {.body = QStringLiteral(
                 "<updates><release version=\"2.0\" build=\"%1\"><archive arch=\"%2\" url=\"%3\" "
                 "length=\"%4\" signature=\"%5\"/></release></updates>")
                         .arg(next)
                         .arg(machineArchitecture(),
                             m_server.url(QStringLiteral("/next.tar.xz")).toString())
                         .arg(archive.size())
                         .arg(QString::fromLatin1(signature.toBase64()))
                         .toUtf8()});
    }

    // The feed, the key and a short schedule through the keys that stand in for the build's.
    void pointAtTheServer()
    {
        Defaults defaults(AppRun::defaultsFile(m_home->path()));
        // The first start's setup guide would stand in front of the update window.
        defaults.setBool(Preferences::hasCompletedOnboarding, true);
        // The address comes from the listening server, so initTestCase() has to have called
        // listen() before init() gets here.
        defaults.setString(
            UpdateOverrideKeys::feedUrl, m_server.url(QStringLiteral("/feed.xml")).toString());
        defaults.setString(UpdateOverrideKeys::publicKey, m_key.publicKeyBase64());
        defaults.setInteger(UpdateOverrideKeys::checkInterval, 1);
    }

    QStringList updateWindows() const
    {
        // The pattern is anchored at both ends, so a window that merely contains these words in
        // its title does not count. xdotool prints one window id per line; a search without a
        // result gives an empty list.
        const auto found = m_session.run(QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                QStringLiteral("^Software Update$")});
        return found ? QString::fromLatin1(*found).split(u'\n', Qt::SkipEmptyParts) : QStringList();
    }

    // Return on the one update window shown.
    void pressReturnInTheUpdateWindow(AppRun &app)
    {
        // One search for both: a second one may find nothing where the first found the window.
        QStringList windows;
        QTRY_VERIFY2_WITH_TIMEOUT(
            (windows = updateWindows()).size() == 1, qPrintable(app.log()), kTimeoutMs);
        const QString window = windows.constFirst();
        // With --sync, xdotool waits until the window is active before it sends Return. The key
        // names no window and goes to whichever has the focus, so without the wait it could land
        // elsewhere.
        QVERIFY(m_session.run(QStringLiteral("xdotool"),
            {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window,
                QStringLiteral("key"), QStringLiteral("Return")}));
    }

    // An X11 selection is served by the program that owns it, so xclip has to keep running for the
    // text to be readable; -quiet keeps it in the foreground. The file is closed first so that
    // xclip finds all of its bytes.
    void copy(const QByteArray &text)
    {
        QFile file(m_home->filePath(QStringLiteral("copied")));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.close();
        m_session.startClient(QStringLiteral("xclip"),
            {QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                QStringLiteral("-i"), file.fileName()});
    }

    // Opens the database anew at each call, read-only, so polling neither creates nor changes the
    // history the application is writing.
    int storedCopies() const
    {
        SQLite::Database database(
            (dataFolder() + QStringLiteral("/sorrelwick.sqlite")).toStdString(),
            SQLite::OPEN_READONLY);
        SQLite::Statement count(database, "SELECT COUNT(*) FROM clipItem");
        return count.executeStep() ? count.getColumn(0).getInt() : -1;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // windowactivate needs a window manager, so this comes before any test looks for the
        // update window.
        QVERIFY(m_session.startWindowManager());
        QVERIFY(m_server.listen());
    }

    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        // Access for the owner alone is what the XDG base directory specification asks of a
        // runtime directory.
        QVERIFY(QDir(m_home->path())
                    .mkdir(QStringLiteral("runtime"),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        install();
        pointAtTheServer();
    }

    void cleanup() { m_home.reset(); }

    void updatesAndRelaunchesInTheSameProcess_data()
    {
        QTest::addColumn<bool>("tampered");
        QTest::addRow("signed") << false;
        QTest::addRow("tampered") << true;
    }

    void updatesAndRelaunchesInTheSameProcess()
    {
        QFETCH(bool, tampered);

        // The feed and archive have to be in place before the application starts, as it may look
        // for updates soon afterwards.
        serveNextBuild(tampered);
        const QString installed = current();
        AppRun app(dataFolder() + "/current/bin/sorrelwick",
            AppRun::environment(m_session.display(), m_home->path()));
        // Waits for the monitor so that the copy below happens while it is watching.
        QTRY_VERIFY2_WITH_TIMEOUT(
            app.log().contains(QStringLiteral("Clipboard monitoring started.")),
            qPrintable(app.log()), kTimeoutMs);
        copy("kept across the update");
        // Fixes the history at one row before the update; the same count at the end shows that the
        // update kept it.
        QTRY_COMPARE_WITH_TIMEOUT(storedCopies(), 1, kTimeoutMs);

        pressReturnInTheUpdateWindow(app);
        if (tampered) {
            QTRY_VERIFY2_WITH_TIMEOUT(app.log().contains(QStringLiteral(
                                          "The download is not signed by Sorrelwick. Nothing "
                                          "was changed.")),
                qPrintable(app.log()), kTimeoutMs);
            // A refused archive leaves three things as they were: the old process runs on, the
            // link names the same version, and the new build never ran.
            QVERIFY(app.isRunning());
            QCOMPARE(current(), installed);
            QVERIFY(!QFile::exists(relaunchedPidFile()));
            return;
        }
        const QString next = QStringLiteral("versions/%1").arg(m_installedBuild + 1);
        // Installing moves the link, say from versions/41 to versions/42, before anything is
        // relaunched. Waiting for this also keeps the second Return from reaching the window
        // before the installation is done.
        QTRY_COMPARE_WITH_TIMEOUT(current(), next, kTimeoutMs);
        // "Relaunch now" is the installed step's primary button.
        pressReturnInTheUpdateWindow(app);
        QTRY_VERIFY2_WITH_TIMEOUT(
            QFile::exists(relaunchedPidFile()), qPrintable(app.log()), kTimeoutMs);
        QFile pid(relaunchedPidFile());
        QVERIFY(pid.open(QIODevice::ReadOnly));
        // Equal ids show that the new build replaced the program inside the process the test
        // started; a newly spawned child would have written a different number.
        QCOMPARE(pid.readAll().trimmed().toLongLong(), app.processId());
        QCOMPARE(current(), next);
        QCOMPARE(storedCopies(), 1);
    }
};

int main(int argc, char **argv)
{
    return runOnXvfb<tst_UpdateEndToEnd>(argc, argv);
}

#include "tst_updateendtoend.moc"
