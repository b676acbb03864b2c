/*
 * Runs SideBySideInstaller on a data folder that init() builds afresh for each test, with archives
 * whose program is a small script. The helper install() writes such an archive, waits for the
 * installer's callback and hands back its failure text, or nothing on success. Most checks then
 * read what an install may change: the link "current" and the entries under versions. The
 * installer takes its settings from m_setup, so a test that needs other settings changes them
 * before the installer is made.
 */
#include "TestSupport/TestArchive.h"
#include "Updates/Platform/SideBySideInstaller.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

using namespace std::chrono_literals;

// Installing beside the running version in a data folder of the test's own: "current" points at
// build 50 while build 49 runs; build 47 is an old leftover.
class tst_SideBySideInstaller : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void installsAndSwitches();
    void refusesABuildThatDoesNotAnswerAsAnnounced_data();
    void refusesABuildThatDoesNotAnswerAsAnnounced();
    void hangingCandidateEndsWithWhatItStarted();
    void unsafeArchiveChangesNothing();
    void stoppingBeforeTheSwitchKeepsCurrent();
    void startRemovesLeftovers();

private:
    // An empty result means success. Trouble in the helper itself also comes back as a text, so it
    // shows up in the caller's comparison.
    std::optional<QString> install(const QByteArray &buildInfoScript, qint64 announced = 57);
    QString data(const QString &path = {}) const
    {
        return m_folder->filePath(QStringLiteral("data/") + path);
    }
    QStringList versions() const;
    // symLinkTarget gives an absolute path even for a relative link, which is why
    // installsAndSwitches reads the raw target separately.
    QString current() const { return QFile::symLinkTarget(data(QStringLiteral("current"))); }

    std::unique_ptr<QTemporaryDir> m_folder;
    SideBySideInstaller::Setup m_setup;
};

void tst_SideBySideInstaller::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    for (const char *build : {"47", "49", "50"})
        QVERIFY(QDir().mkpath(data(QStringLiteral("versions/%1/bin").arg(build))));
    QVERIFY(QFile::link(QStringLiteral("versions/50"), data(QStringLiteral("current"))));
    // One second keeps the tests with a hanging program short and well inside the 10 seconds that
    // install() waits.
    m_setup = {.dataFolder = data(), .runningBuild = 49, .buildInfoTimeout = 1s};
}

// Hidden entries are listed because a partial folder such as .57.partial starts with a dot and
// would otherwise go unnoticed. Sorting by name makes the result comparable with a fixed list.
QStringList tst_SideBySideInstaller::versions() const
{
    return QDir(data(QStringLiteral("versions")))
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

std::optional<QString> tst_SideBySideInstaller::install(
    const QByteArray &buildInfoScript, qint64 announced)
{
    const QString archive = m_folder->filePath(QStringLiteral("update.tar.xz"));
    if (!TestArchive::write(archive,
            {TestArchive::script(QStringLiteral("bin/sorrelwick"), buildInfoScript),
                TestArchive::file(QStringLiteral("share/applications/sorrelwick.desktop"), "x")}))
        return QStringLiteral("the test archive could not be written");
    SideBySideInstaller installer(m_setup);
    // The outer optional is filled once the callback has run; the inner one holds the failure and
    // stays empty on success. A single optional could not tell "not finished" from "succeeded".
    std::optional<std::optional<QString>> result;
    installer.install(archive, UpdateRelease {.version = "1.57", .build = announced},
        [&result](std::optional<QString> failure) { result = failure; });
    // The wait runs the event loop, and it must come before the return because the installer is a
    // local of this function.
    if (!QTest::qWaitFor([&result] { return result.has_value(); }, 10000))
        return QStringLiteral("the installer never finished");
    return *result;
}

void tst_SideBySideInstaller::installsAndSwitches()
{
    const auto failure = install("echo 'Sorrelwick 1.57 build 57'");

    QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
    QCOMPARE(current(), data(QStringLiteral("versions/57")));
    QVERIFY(QFileInfo(data(QStringLiteral("current"))).isSymLink());
    // Relative, so that the data folder can move.
    QCOMPARE(std::filesystem::read_symlink(data(QStringLiteral("current")).toStdString()),
        std::filesystem::path("versions/57"));
    // Build 47 is gone, while 49 stays as the running build and 50 as the one "current" pointed at
    // before the switch.
    QCOMPARE(versions(), QStringList({"49", "50", "57"}));
    QVERIFY(QFileInfo::exists(data(QStringLiteral("current/bin/sorrelwick"))));
    QVERIFY(!QFileInfo::exists(data(QStringLiteral("current.new"))));
}

void tst_SideBySideInstaller::refusesABuildThatDoesNotAnswerAsAnnounced_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<qint64>("announced");
    QTest::addColumn<QString>("failure");

    const QString other = QStringLiteral("The update holds another version than announced.");
    const QString cannotStart = QStringLiteral("The new version cannot start on this system.");
    // The script answers 40 and 40 was announced, so this refusal does not come from a mismatch:
    // 40 is below the running build 49.
    QTest::addRow("an older build")
        << QByteArray("echo 'Sorrelwick 1.0 build 40'") << 40ll << other;
    QTest::addRow("another build")
        << QByteArray("echo 'Sorrelwick 1.58 build 58'") << 57ll << other;
    QTest::addRow("garbage") << QByteArray("echo 'Segmentation fault'") << 57ll << cannotStart;
    QTest::addRow("a missing library")
        << QByteArray("echo 'error while loading shared libraries' >&2; exit 127") << 57ll
        << cannotStart;
    // With exec the shell becomes the sleep, so a single process hangs; the one-second timeout has
    // to end it long before 30 seconds pass.
    QTest::addRow("never") << QByteArray("exec sleep 30") << 57ll << cannotStart;
}

void tst_SideBySideInstaller::refusesABuildThatDoesNotAnswerAsAnnounced()
{
    QFETCH(QByteArray, script);
    QFETCH(qint64, announced);
    QFETCH(QString, failure);

    QCOMPARE(install(script, announced), failure);
    QCOMPARE(current(), data(QStringLiteral("versions/50")));
    QCOMPARE(versions(), QStringList({"47", "49", "50"}));
}

void tst_SideBySideInstaller::hangingCandidateEndsWithWhatItStarted()
{
    const QString pidFile = m_folder->filePath(QStringLiteral("child.pid"));
    // "$!" is the process id of the background sleep, written to the file for the test to read.
    // "wait" keeps the script itself alive, so it runs into the timeout while it has a child.
    const QByteArray script = "sleep 60 & echo $! > '" + QFile::encodeName(pidFile) + "'; wait";

    QCOMPARE(install(script), QStringLiteral("The new version cannot start on this system."));

    QFile file(pidFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray child = file.readAll().trimmed();
    QVERIFY(!child.isEmpty());
    // Gone, or a zombie left for whichever process adopted it to reap.
    const auto running = [&child] {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(child)));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray line = stat.readAll();
        // The state letter follows the program's name, which stands in parentheses and may itself
        // contain one, so the search starts from the last ")". In "812 (sleep) S 1" that is index
        // 10, and two further on, past the space, is "S".
        return line.mid(line.lastIndexOf(')') + 2, 1) != "Z";
    };
    // Processes end some time after they are told to, so the state is polled.
    QTRY_VERIFY_WITH_TIMEOUT(!running(), 5000);
}

void tst_SideBySideInstaller::unsafeArchiveChangesNothing()
{
    const QString archive = m_folder->filePath(QStringLiteral("update.tar.xz"));
    // Unpacking a later entry below this link would write into /usr/bin, outside the version's
    // folder.
    QVERIFY(TestArchive::write(archive, {TestArchive::link("bin", "/usr/bin")}));
    SideBySideInstaller installer(m_setup);
    std::optional<std::optional<QString>> result;
    installer.install(archive, UpdateRelease {.version = "1.57", .build = 57},
        [&result](std::optional<QString> failure) { result = failure; });
    QTRY_VERIFY(result);

    QCOMPARE(*result, QStringLiteral("The update holds files that cannot be installed safely."));
    QCOMPARE(current(), data(QStringLiteral("versions/50")));
    QCOMPARE(versions(), QStringList({"47", "49", "50"}));
}

void tst_SideBySideInstaller::stoppingBeforeTheSwitchKeepsCurrent()
{
    bool unpackedBeforeSwitch = false;
    // Takes the place of the step that moves "current". It sees the new build unpacked in its
    // partial folder while "current" still means 50, then returns a text, which the installer
    // treats as a failed switch.
    m_setup.switchTo = [&unpackedBeforeSwitch](const VersionLayout &layout, qint64 build) {
        unpackedBeforeSwitch
            = QFileInfo::exists(layout.partialFolder(build) + QStringLiteral("/bin/sorrelwick"))
            && layout.currentBuild() == 50;
        return std::optional(QStringLiteral("stopped"));
    };

    QCOMPARE(install("echo 'Sorrelwick 1.57 build 57'"),
        QStringLiteral("The update could not be written: stopped."));
    QVERIFY(unpackedBeforeSwitch);
    QCOMPARE(current(), data(QStringLiteral("versions/50")));
    // The partial folder is gone again as well, since versions() would list it.
    QCOMPARE(versions(), QStringList({"47", "49", "50"}));
}

void tst_SideBySideInstaller::startRemovesLeftovers()
{
    QVERIFY(QDir().mkpath(data(QStringLiteral("versions/.57.partial/bin"))));
    QVERIFY(QDir().mkpath(data(QStringLiteral("updates"))));
    QFile download(data(QStringLiteral("updates/sorrelwick-a1b2c3.download")));
    QVERIFY(download.open(QIODevice::WriteOnly));
    download.close();

    // Called directly, without an installer. The partial folder and the download go, but 47 stays:
    // clearing leftovers does not remove a complete old version, as a successful install does.
    VersionLayout(data()).removeLeftovers();

    QCOMPARE(versions(), QStringList({"47", "49", "50"}));
    QCOMPARE(QDir(data(QStringLiteral("updates"))).entryList(QDir::Files), QStringList());
    QCOMPARE(current(), data(QStringLiteral("versions/50")));
}

QTEST_GUILESS_MAIN(tst_SideBySideInstaller)

#include "tst_sidebysideinstaller.moc"
