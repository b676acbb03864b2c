/*
 * Runs whole cycles of Updater against a local HTTP server, with recording objects for the
 * dialogs, the installer, the link opener and the delegate. init() lays out an installed build 50;
 * a test then serves a feed, makes an updater and calls start(). A cycle begins with
 * checkForUpdates(), or on schedule by moving m_now to the wanted wake time and calling m_due.
 * Network replies arrive through the event loop, so tests wait for the delegate to report the end
 * before comparing the recorded steps.
 */
#include "Platform/Process/Defaults.h"
#include "Support/Preferences.h"
#include "TestSupport/RecordingDesktopOpener.h"
#include "TestSupport/RecordingUserDriver.h"
#include "TestSupport/TestHttpServer.h"
#include "TestSupport/TestSigningKey.h"
#include "Updates/Platform/Installer.h"
#include "Updates/Platform/Updater.h"
#include "Updates/Platform/UpdaterDelegate.h"

#include <QDir>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Lets QTest carry an optional number in a data column, where an empty value means "not set".
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

using namespace std::chrono_literals;

constexpr qint64 runningBuild = 50;
const QString architecture = QStringLiteral("x86_64");
// Qt reports the owner's bits twice, as the owner and as the user running the test.
constexpr QFile::Permissions userBits = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;

struct RecordingDelegate final : UpdaterDelegate {
    struct End {
        UpdateCheckKind kind;
        std::optional<UpdateError> error;
    };
    // One entry for each finished cycle, in order. Its size is how the tests notice that a cycle
    // has ended, or has ended twice.
    QList<End> ends;
    // While this holds a text, each cycle is refused, whichever kind it is.
    std::optional<QString> veto;

    std::optional<QString> mayPerform(UpdateCheckKind) override { return veto; }
    void didFinishCycle(UpdateCheckKind kind, const std::optional<UpdateError> &error) override
    {
        ends.append({kind, error});
    }
};

// Reads what it is handed while the updater still holds it, and reports success.
struct ReadingInstaller final : Installer {
    QList<QByteArray> installed;
    QFile::Permissions permissions;

    // Calls done before returning, so the updater's completion runs inside its own call to
    // install().
    void install(const QString &archivePath, const UpdateRelease &,
        std::function<void(std::optional<QString>)> done) override
    {
        QFile archive(archivePath);
        // A failed check returns from here without calling done; the cycle then does not finish
        // and the waiting test fails as well.
        QVERIFY(archive.open(QIODevice::ReadOnly));
        // Contents and permissions are copied now because the archive is expected to be gone from
        // the updates folder once the cycle has ended.
        installed.append(archive.readAll());
        permissions = archive.permissions();
        done(std::nullopt);
    }
};

// 5000 bytes that are the same on each call, so that a signature made over one copy fits another.
// Each value is i * 7 cut to one byte: i = 37 gives 259, stored as 3.
QByteArray archiveBytes()
{
    QByteArray bytes;
    for (int i = 0; i < 5000; ++i)
        bytes.append(char(i * 7));
    return bytes;
}

} // namespace

// The updater against a local HTTP server, with a recording driver, on a fake clock.
class tst_Updater : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void downloadEndsTheCycleOnce_data();
    void downloadEndsTheCycleOnce();
    void failedCheckIsShown_data();
    void failedCheckIsShown();
    void upToDate();
    void informationOnlyReleaseOpensItsLink();
    void skippedBuildIsPassedOverOnlyBySchedule();
    void buildWaitingForRelaunchIsTheOneToBeat_data();
    void buildWaitingForRelaunchIsTheOneToBeat();
    void releaseNotesReachTheOffer();
    void cancellingTheDownloadChangesNothing();
    void noRequestWithoutSelfUpdating_data();
    void noRequestWithoutSelfUpdating();
    void malformedConfigurationDoesNotStart_data();
    void malformedConfigurationDoesNotStart();
    void firstScheduledCheck_data();
    void firstScheduledCheck();
    void scheduleRepeatsRetriesAndFollowsTheKey();

private:
    std::unique_ptr<Updater> makeUpdater(const UpdateConfiguration &configuration);
    std::unique_ptr<Updater> makeUpdater() { return makeUpdater(configuration()); }
    UpdateConfiguration configuration() const;
    void serveFeed(const QByteArray &releases);
    void serveRelease(qint64 length, const QByteArray &signature);
    QString dataFolder() const { return m_folder->filePath(QStringLiteral("data")); }
    QStringList leftInUpdates() const;
    // Gives an invalid date when no wake is set, so a comparison fails with a message where
    // dereferencing an empty optional would be undefined.
    QDateTime wake() const { return m_wake.value_or(QDateTime()); }
    // Waits for the cycle's one end and makes sure no second follows.
    void waitForOneEnd();

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<Defaults> m_defaults;
    std::unique_ptr<TestHttpServer> m_server;
    RecordingUserDriver m_driver;
    ReadingInstaller m_installer;
    RecordingDesktopOpener m_opener;
    RecordingDelegate m_delegate;
    TestSigningKey m_key;
    // Read when makeUpdater() runs; a test that needs another place for the executable changes it
    // before that.
    InstallLayout m_layout;
    // The updater's clock. Moving it fires nothing by itself: a scheduled check runs when the test
    // calls m_due.
    QDateTime m_now;
    // The latest wake time the updater asked for; empty while it wants none.
    std::optional<QDateTime> m_wake;
    std::function<void()> m_due;
};

void tst_Updater::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    m_defaults = std::make_unique<Defaults>(m_folder->filePath(QStringLiteral("settings.ini")));
    m_server = std::make_unique<TestHttpServer>();
    QVERIFY(m_server->listen());
    // QTest uses one fixture object for all functions and rows, so records from an earlier one
    // would carry over without these resets.
    m_driver = {};
    m_installer = {};
    m_opener = {};
    m_delegate = {};
    const QString bin = dataFolder() + QStringLiteral("/versions/%1/bin").arg(runningBuild);
    QVERIFY(QDir().mkpath(bin));
    // An empty file is enough, since what matters about the executable is its place in the layout.
    QFile executable(bin + QStringLiteral("/sorrelwick"));
    QVERIFY(executable.open(QIODevice::WriteOnly));
    m_layout = {executable.fileName(), dataFolder()};
    // A fixed time in UTC keeps the date sums exact, with no clock change in between.
    m_now = QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);
    m_wake.reset();
    m_due = {};
}

void tst_Updater::cleanup()
{
    // The folder goes last because the settings file lives in it.
    m_server.reset();
    m_defaults.reset();
    m_folder.reset();
}

UpdateConfiguration tst_Updater::configuration() const
{
    // A configuration that starts; tests spoil one field of a copy. The feed is plain HTTP, which
    // is accepted for this local server but not for another host, as
    // malformedConfigurationDoesNotStart shows. The interval of 86400 seconds is one day.
    return {.feedUrl = m_server->url(QStringLiteral("/feed.xml")).toString(),
        .publicKey = m_key.publicKeyBase64(),
        .checkInterval = 86400s,
        .build = runningBuild,
        .version = QStringLiteral("1.50"),
        .selfUpdate = true};
}

std::unique_ptr<Updater> tst_Updater::makeUpdater(const UpdateConfiguration &configuration)
{
    // Both functions capture the fixture. wakeAt stores the request where a real one would set a
    // timer, and an empty time clears m_wake.
    Updater::Timing timing {.now = [this] { return m_now; },
        .wakeAt =
            [this](std::optional<QDateTime> at, std::function<void()> due) {
                m_wake = at;
                m_due = std::move(due);
            }};
    // The stall timeout of 500 ms lets a silent download fail well within the 10 seconds that
    // waitForOneEnd() allows.
    return std::make_unique<Updater>(Updater::Setup {.configuration = configuration,
        .layout = m_layout,
        .defaults = *m_defaults,
        .driver = m_driver,
        .installer = m_installer,
        .opener = m_opener,
        .delegate = &m_delegate,
        .architecture = architecture,
        .stallTimeout = 500ms,
        .timing = timing});
}

void tst_Updater::serveFeed(const QByteArray &releases)
{
    // With no releases this is still a readable feed, one that has nothing to offer.
    m_server->serve(QStringLiteral("/feed.xml"), {.body = "<updates>" + releases + "</updates>"});
}

void tst_Updater::serveRelease(qint64 length, const QByteArray &signature)
{
    // Length and signature are announced as given and need not fit what the server sends, which is
    // what the failing download rows rely on.
    serveFeed(QStringLiteral(R"(<release version="1.57" build="57"><archive arch="%1" url="%2" )"
                             R"(length="%3" signature="%4"/></release>)")
                  .arg(architecture, m_server->url(QStringLiteral("/57.tar.xz")).toString())
                  .arg(length)
                  .arg(QString::fromLatin1(signature.toBase64()))
                  .toUtf8());
}

QStringList tst_Updater::leftInUpdates() const
{
    // A folder that does not exist lists as empty too, so tests can ask this whether or not a
    // download ever began.
    return QDir(dataFolder() + QStringLiteral("/updates"))
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

void tst_Updater::waitForOneEnd()
{
    QTRY_COMPARE_WITH_TIMEOUT(m_delegate.ends.size(), 1, 10000);
    // Gives a second end the chance to arrive. The count runs from init(), so this helper suits
    // the first cycle of a test; later ones compare the size themselves.
    QTest::qWait(50);
    QCOMPARE(m_delegate.ends.size(), 1);
}

void tst_Updater::downloadEndsTheCycleOnce_data()
{
    QTest::addColumn<QByteArray>("served");
    QTest::addColumn<qint64>("announcedLength");
    QTest::addColumn<QByteArray>("signature");
    QTest::addColumn<std::optional<qint64>>("cutAfter");
    QTest::addColumn<bool>("stall");
    QTest::addColumn<QString>("failure"); // a pattern of the dialog's line; empty: installed

    const QByteArray good = archiveBytes();
    QByteArray changed = good;
    // Flips a single bit and keeps the length, so the size check passes and the signature has to
    // catch it.
    changed[1234] = char(changed[1234] ^ 0x01);
    const QByteArray signature = m_key.sign(good);
    const qint64 length = good.size();
    const QString sizeWrong
        = QStringLiteral("^The download has the wrong size\\. Nothing was changed\\.$");
    const QString notSigned
        = QStringLiteral("^The download is not signed by Sorrelwick\\. Nothing was changed\\.$");
    // Left empty, it tells the server to send the whole body.
    const std::optional<qint64> whole;

    QTest::addRow("good") << good << length << signature << whole << false << QString();
    QTest::addRow("a byte changed")
        << changed << length << signature << whole << false << notSigned;
    // 4000 bytes arrive where 5000 were announced. The size is reported even though the signature
    // would not fit either.
    QTest::addRow("short") << good.left(4000) << length << signature << whole << false << sizeWrong;
    QTest::addRow("long") << good + "more" << length << signature << whole << false << sizeWrong;
    QTest::addRow("wrong key") << good << length << TestSigningKey('w').sign(good) << whole << false
                               << notSigned;
    // The server sends 1000 of 5000 bytes and then holds the connection open, so nothing but the
    // stall timeout can end the wait. The "dropped" row stops at the same byte but closes the
    // connection.
    QTest::addRow("stalled") << good << length << signature << std::optional<qint64>(1000) << true
                             << QStringLiteral(
                                    "^The download stopped: the server stopped sending\\. "
                                    "Nothing was changed\\.$");
    QTest::addRow("dropped") << good << length << signature << std::optional<qint64>(1000) << false
                             << QStringLiteral(
                                    "^The download stopped: the server closed the connection\\. "
                                    "Nothing was changed\\.$");
    QTest::addRow("404") << QByteArray() << length << signature << whole << false
                         << QStringLiteral(
                                "^The download stopped: the server answered 404 Not Found\\. "
                                "Nothing was changed\\.$");
}

void tst_Updater::downloadEndsTheCycleOnce()
{
    QFETCH(QByteArray, served);
    QFETCH(qint64, announcedLength);
    QFETCH(QByteArray, signature);
    QFETCH(std::optional<qint64>, cutAfter);
    QFETCH(bool, stall);
    QFETCH(QString, failure);

    serveRelease(announcedLength, signature);
    // An empty body is not served at all, and the server then answers the archive's address with
    // 404.
    if (!served.isEmpty())
        m_server->serve(QStringLiteral("/57.tar.xz"),
            {.body = served, .cutAfter = cutAfter, .stallAtCut = stall});
    m_driver.answer = UpdateAnswer::install;
    const auto updater = makeUpdater();
    // start() returns an error when it fails, so an empty result means the updater is running.
    QVERIFY(!updater->start());
    updater->checkForUpdates();
    waitForOneEnd();

    const auto &end = m_delegate.ends.first();
    QCOMPARE(end.kind, UpdateCheckKind::userInitiated);
    // A download that fails a check must not reach the installer at all; a good one reaches it
    // exactly once.
    QCOMPARE(m_installer.installed.size(), failure.isEmpty() ? 1 : 0);
    // The downloaded file is removed after success and failure alike.
    QCOMPARE(leftInUpdates(), QStringList());
    QVERIFY(updater->canCheckForUpdates());
    if (failure.isEmpty()) {
        QVERIFY(!end.error);
        QCOMPARE(m_installer.installed.first(), served);
        // With the repeated user bits masked out, the archive is readable and writable by its
        // owner alone. The folder below has the owner's execute bit in addition, which is needed
        // to enter it.
        QCOMPARE(m_installer.permissions & ~userBits, QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(QFile::permissions(dataFolder() + QStringLiteral("/updates")) & ~userBits,
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(m_driver.steps,
            QStringList({"checking", "offer 57", "downloading", "installing", "installed 1.57"}));
        // The cycle is already over here; the signal comes when the user asks through the callback
        // the driver kept, not from the install itself.
        QSignalSpy relaunch(updater.get(), &Updater::relaunchRequested);
        m_driver.relaunch();
        QCOMPARE(relaunch.size(), 1);
        return;
    }
    QVERIFY(end.error);
    QCOMPARE(end.error->code, UpdateError::Code::updateFailed);
    QCOMPARE(end.error->title, QStringLiteral("The update failed"));
    QVERIFY2(
        QRegularExpression(failure).match(end.error->line).hasMatch(), qPrintable(end.error->line));
    // The delegate and the dialog must tell the same story, so the expected text is built from the
    // reported error.
    QCOMPARE(
        m_driver.steps.last(), QStringLiteral("problem The update failed: ") + end.error->line);
}

void tst_Updater::failedCheckIsShown_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("feed");
    QTest::addColumn<QString>("line");

    const QString unreadable = QStringLiteral("^The update feed could not be read\\.$");
    QTest::addRow("not XML") << 200 << QByteArray("{\"updates\": []}") << unreadable;
    // One byte more than 1 MiB, the largest feed that is read.
    QTest::addRow("over 1 MiB") << 200 << QByteArray(1024 * 1024 + 1, ' ') << unreadable;
    // In the window's words, without Qt's text and the address.
    QTest::addRow("404") << 404 << QByteArray("gone")
                         << QStringLiteral("^The server answered 404 Not Found\\.$");
    QTest::addRow("500") << 500 << QByteArray("down")
                         << QStringLiteral("^The server answered 500 Internal Server Error\\.$");
}

void tst_Updater::failedCheckIsShown()
{
    QFETCH(int, status);
    QFETCH(QByteArray, feed);
    QFETCH(QString, line);

    m_server->serve(QStringLiteral("/feed.xml"), {.status = status, .body = feed});
    const auto updater = makeUpdater();
    QVERIFY(!updater->start());
    updater->checkForUpdates();
    waitForOneEnd();

    const auto &error = m_delegate.ends.first().error;
    QVERIFY(error);
    QCOMPARE(error->code, UpdateError::Code::checkFailed);
    QCOMPARE(error->title, QStringLiteral("Could not check for updates"));
    QVERIFY2(QRegularExpression(line).match(error->line).hasMatch(), qPrintable(error->line));
    QCOMPARE(m_driver.steps,
        QStringList({"checking", "problem Could not check for updates: " + error->line}));
}

void tst_Updater::upToDate()
{
    // The offered build equals the running one, so it is not newer. The link makes it a valid
    // release without an archive.
    serveFeed(
        R"(<release version="1.50" build="50"><infoLink>https://x.test/</infoLink></release>)");
    const auto updater = makeUpdater();
    QSignalSpy canCheck(updater.get(), &Updater::canCheckForUpdatesChanged);
    QVERIFY(!updater->canCheckForUpdates());
    QVERIFY(!updater->start());
    QVERIFY(updater->canCheckForUpdates());
    updater->checkForUpdates();
    QVERIFY(!updater->canCheckForUpdates());
    // A second request while a check runs brings the dialog forward, recorded as "in focus", and
    // starts no second cycle: the server sees one request.
    updater->checkForUpdates();
    waitForOneEnd();

    QVERIFY(!m_delegate.ends.first().error);
    QCOMPARE(m_driver.steps, QStringList({"checking", "in focus", "up to date 1.50"}));
    QCOMPARE(m_server->requests(), QStringList({"/feed.xml"}));
    QVERIFY(updater->canCheckForUpdates());
    // Three changes: start() allows checks, the first checkForUpdates() forbids them and the end
    // of the cycle allows them again. The repeated call in between changes nothing.
    QCOMPARE(canCheck.size(), 3);
}

void tst_Updater::informationOnlyReleaseOpensItsLink()
{
    serveFeed(
        R"(<release version="2.0" build="60"><infoLink>https://x.test/2.0</infoLink></release>)");
    // For a release without an archive, the install answer opens its link in place of a download,
    // and the cycle ends without an error.
    m_driver.answer = UpdateAnswer::install;
    const auto updater = makeUpdater();
    QVERIFY(!updater->start());
    updater->checkForUpdates();
    waitForOneEnd();

    QVERIFY(!m_delegate.ends.first().error);
    QCOMPARE(m_opener.openedUrls, QList<QUrl>({QUrl(QStringLiteral("https://x.test/2.0"))}));
    QCOMPARE(m_server->requests(), QStringList({"/feed.xml"}));
    QCOMPARE(m_installer.installed.size(), 0);
}

void tst_Updater::skippedBuildIsPassedOverOnlyBySchedule()
{
    // Length and signature are filler: the answer is to skip, so no archive is fetched or
    // verified.
    serveRelease(10, QByteArray(64, 's'));
    m_driver.answer = UpdateAnswer::skip;
    const auto updater = makeUpdater();
    QVERIFY(!updater->start());
    updater->checkForUpdates();
    waitForOneEnd();
    QCOMPARE(m_defaults->integer(Preferences::skippedUpdateBuild), 57);

    // Plays the timer: the clock moves to the wanted time, then the stored function runs as it
    // would when due.
    m_now = *m_wake;
    m_due();
    QTRY_COMPARE(m_delegate.ends.size(), 2);
    QCOMPARE(m_delegate.ends.last().kind, UpdateCheckKind::scheduled);
    // The same two steps as before: the scheduled cycle ran to its end but showed nothing, because
    // 57 was skipped.
    QCOMPARE(m_driver.steps, QStringList({"checking", "offer 57"}));

    updater->checkForUpdates();
    QTRY_COMPARE(m_delegate.ends.size(), 3);
    // Asking by hand offers 57 again although it is still stored as skipped.
    QCOMPARE(m_driver.steps.last(), QStringLiteral("offer 57"));
}

void tst_Updater::buildWaitingForRelaunchIsTheOneToBeat_data()
{
    QTest::addColumn<bool>("scheduled");
    QTest::addColumn<qint64>("installed"); // the build "current" points at
    QTest::addColumn<QStringList>("steps");

    // 57 in the feed is not above the 57 already installed, so there is nothing to offer. The
    // dialog still names 1.50, the version that is running.
    QTest::addRow("asked, 57 installed")
        << false << 57ll << QStringList({"checking", "up to date 1.50"});
    QTest::addRow("scheduled, 57 installed") << true << 57ll << QStringList();
    QTest::addRow("asked, 56 installed") << false << 56ll << QStringList({"checking", "offer 57"});
    // Compared with the same case asked by hand, "checking" is absent: a scheduled cycle stays
    // silent until it has an offer. 57 is above the installed 56, so it has one.
    QTest::addRow("scheduled, 56 installed") << true << 56ll << QStringList({"offer 57"});
}

void tst_Updater::buildWaitingForRelaunchIsTheOneToBeat()
{
    QFETCH(bool, scheduled);
    QFETCH(qint64, installed);
    QFETCH(QStringList, steps);

    const QString folder = QStringLiteral("versions/%1").arg(installed);
    QVERIFY(QDir(dataFolder()).mkpath(folder + QStringLiteral("/bin")));
    // The running build stays 50 while "current" already points at the newer one, as after an
    // install without a relaunch.
    QVERIFY(QFile::link(folder, dataFolder() + QStringLiteral("/current")));
    serveRelease(10, QByteArray(64, 's'));
    m_driver.answer = UpdateAnswer::dismiss;
    const auto updater = makeUpdater();
    QVERIFY(!updater->start());
    if (scheduled) {
        m_now = *m_wake;
        m_due();
    } else {
        updater->checkForUpdates();
    }
    waitForOneEnd();

    QVERIFY(!m_delegate.ends.first().error);
    QCOMPARE(m_driver.steps, steps);
    QCOMPARE(m_server->requests(), QStringList({"/feed.xml"}));
}

void tst_Updater::releaseNotesReachTheOffer()
{
    serveFeed(QStringLiteral(R"(<release version="2.0" build="60"><notesLink>%1</notesLink>)"
                             R"(<infoLink>https://x.test/</infoLink></release>)")
                  .arg(m_server->url(QStringLiteral("/notes.html")).toString())
                  .toUtf8());
    m_server->serve(QStringLiteral("/notes.html"), {.body = "<h1>Notes ✓</h1>"});
    const auto updater = makeUpdater();
    QVERIFY(!updater->start());
    updater->checkForUpdates();
    // The offer appears first and the notes follow when their download ends. No answer was set, so
    // the offer stays open in the meantime.
    QTRY_COMPARE(m_driver.steps, QStringList({"checking", "offer 60", "notes"}));
    // The check mark lies outside ASCII, so the notes must be decoded as UTF-8 to match.
    QCOMPARE(m_driver.notes, QStringLiteral("<h1>Notes ✓</h1>"));

    // Replying late, through the function the driver kept, is what ends this cycle.
    m_driver.pendingReply(UpdateAnswer::dismiss);
    waitForOneEnd();
    QVERIFY(!m_delegate.ends.first().error);
}

void tst_Updater::cancellingTheDownloadChangesNothing()
{
    const QByteArray archive = archiveBytes();
    serveRelease(archive.size(), m_key.sign(archive));
    // Stops after 2000 of 5000 bytes with the connection open, so the download is certainly
    // unfinished when it is cancelled.
    m_server->serve(
        QStringLiteral("/57.tar.xz"), {.body = archive, .cutAfter = 2000, .stallAtCut = true});
    m_driver.answer = UpdateAnswer::install;
    const auto updater = makeUpdater();
    QVERIFY(!updater->start());
    updater->checkForUpdates();
    QTRY_COMPARE(m_driver.steps.last(), QStringLiteral("downloading"));
    // Long enough for the first bytes to arrive, yet below the 500 ms stall timeout, which would
    // end the cycle as a failed update before the cancel.
    QTest::qWait(100);

    m_driver.cancel();
    waitForOneEnd();
    QCOMPARE(m_delegate.ends.first().error->code, UpdateError::Code::cancelled);
    // No problem dialog follows, since the user ended the download; the delegate alone learns of
    // it, with the code "cancelled".
    QCOMPARE(m_driver.steps.last(), QStringLiteral("downloading"));
    QCOMPARE(leftInUpdates(), QStringList());
    QCOMPARE(m_installer.installed.size(), 0);
    // A cancel that comes after the end must not end the cycle a second time.
    m_driver.cancel();
    QTest::qWait(50);
    QCOMPARE(m_delegate.ends.size(), 1);
}

void tst_Updater::noRequestWithoutSelfUpdating_data()
{
    QTest::addColumn<QString>("layout"); // selfUpdating, packaged, notInstalled
    QTest::addColumn<bool>("hasFeed");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("line");

    QTest::addRow("packaged") << "packaged" << true << "Updates come from your package manager"
                              << "Update Sorrelwick with your system's software updates.";
    // The test fills in %1, because the temporary folder's name is not known until it runs.
    QTest::addRow("not installed") << "notInstalled" << true << "This copy does not update itself"
                                   << "It runs from %1. Install Sorrelwick to get updates.";
    QTest::addRow("without a feed") << "selfUpdating" << false << "This copy does not update itself"
                                    << "It was built without an update feed.";
}

void tst_Updater::noRequestWithoutSelfUpdating()
{
    QFETCH(QString, layout);
    QFETCH(bool, hasFeed);
    QFETCH(QString, title);
    QFETCH(QString, line);

    // A readable feed is on offer, so an empty request list at the end means that the updater did
    // not ask, not that it could not.
    serveFeed({});
    UpdateConfiguration configuration = this->configuration();
    // The packaged row comes from switching the option off, the notInstalled row from moving the
    // executable outside the data folder.
    configuration.selfUpdate = layout != u"packaged";
    if (!hasFeed)
        configuration.feedUrl.clear();
    if (layout == u"notInstalled") {
        const QString elsewhere = m_folder->filePath(QStringLiteral("build/bin"));
        QVERIFY(QDir().mkpath(elsewhere));
        m_layout.executablePath = elsewhere + QStringLiteral("/sorrelwick");
        line = line.arg(elsewhere);
    }
    const auto updater = makeUpdater(configuration);
    // An installation that cannot update itself is not a malformed configuration: start()
    // succeeds, gives its reason through unavailableReason() and plans no wake.
    QVERIFY(!updater->start());
    QCOMPARE(updater->unavailableReason(), line);
    QVERIFY(!m_wake);
    updater->checkForUpdates();
    waitForOneEnd();

    const auto &error = m_delegate.ends.first().error;
    QVERIFY(error);
    QCOMPARE(error->code, UpdateError::Code::notAvailable);
    QCOMPARE(error->title, title);
    QCOMPARE(error->line, line);
    // The problem is the first and only step: the explanation comes at once, without a "checking"
    // dialog before it.
    QCOMPARE(m_driver.steps, QStringList({"problem " + title + ": " + line}));
    // Leaves time for a stray request to reach the server before the list is compared.
    QTest::qWait(100);
    QCOMPARE(m_server->requests(), QStringList());
}

void tst_Updater::malformedConfigurationDoesNotStart_data()
{
    QTest::addColumn<QString>("feedUrl");
    QTest::addColumn<QString>("publicKey"); // empty: the test key

    QTest::addRow("not HTTPS") << "ftp://x.test/feed.xml" << QString();
    QTest::addRow("plain HTTP to another host") << "http://x.test/feed.xml" << QString();
    QTest::addRow("not a URL") << "https://" << QString();
    QTest::addRow("key not base64") << QString() << "***";
    QTest::addRow("key too short") << QString() << QString(QByteArray(16, 'k').toBase64());
}

void tst_Updater::malformedConfigurationDoesNotStart()
{
    QFETCH(QString, feedUrl);
    QFETCH(QString, publicKey);

    UpdateConfiguration configuration = this->configuration();
    // An empty column keeps the valid value, so each row has exactly one fault.
    if (!feedUrl.isEmpty())
        configuration.feedUrl = feedUrl;
    if (!publicKey.isEmpty())
        configuration.publicKey = publicKey;
    const auto updater = makeUpdater(configuration);
    // Here a returned error is expected. Afterwards checkForUpdates() must do nothing: no step is
    // shown and no cycle ends.
    QVERIFY(updater->start());
    QVERIFY(!updater->canCheckForUpdates());
    updater->checkForUpdates();
    QVERIFY(!m_wake);
    QCOMPARE(m_driver.steps, QStringList());
    QCOMPARE(m_delegate.ends.size(), 0);
}

void tst_Updater::firstScheduledCheck_data()
{
    QTest::addColumn<std::optional<qint64>>("lastCheckSecondsAgo");
    QTest::addColumn<qint64>("interval");
    QTest::addColumn<qint64>("firstInSeconds");

    // The first check waits for the rest of the interval, but at least 60 seconds after the start.
    // 200000 seconds ago is more than a day, so that check is overdue and gets the 60 as well.
    QTest::addRow("never checked") << std::optional<qint64>() << 86400ll << 60ll;
    QTest::addRow("checked long ago") << std::optional<qint64>(200000) << 86400ll << 60ll;
    // An hour of the day has passed: 86400 - 3600 = 82800 seconds remain.
    QTest::addRow("checked an hour ago") << std::optional<qint64>(3600) << 86400ll << 82800ll;
    // An interval shorter than the 60 seconds wins over them.
    QTest::addRow("short interval") << std::optional<qint64>() << 20ll << 20ll;
}

void tst_Updater::firstScheduledCheck()
{
    QFETCH(std::optional<qint64>, lastCheckSecondsAgo);
    QFETCH(qint64, interval);
    QFETCH(qint64, firstInSeconds);

    // Stored before the updater is made, because start() already plans the first wake from it.
    if (lastCheckSecondsAgo)
        m_defaults->setDate(Preferences::lastUpdateCheck, m_now.addSecs(-*lastCheckSecondsAgo));
    UpdateConfiguration configuration = this->configuration();
    configuration.checkInterval = std::chrono::seconds(interval);
    const auto updater = makeUpdater(configuration);
    QVERIFY(!updater->start());
    QCOMPARE(wake(), m_now.addSecs(firstInSeconds));
}

void tst_Updater::scheduleRepeatsRetriesAndFollowsTheKey()
{
    serveFeed({});
    const auto updater = makeUpdater();
    QVERIFY(!updater->start());

    m_now = *m_wake;
    m_due();
    QTRY_COMPARE(m_delegate.ends.size(), 1);
    QVERIFY(!m_delegate.ends.last().error);
    // After a check without an error the next one is a full interval away, here one day.
    QCOMPARE(wake(), m_now.addDays(1));
    QCOMPARE(m_driver.steps, QStringList());

    m_delegate.veto = QStringLiteral("The history is open.");
    m_now = *m_wake;
    m_due();
    // Compared without waiting: a veto ends the cycle inside m_due(), before any request is made.
    QCOMPARE(m_delegate.ends.size(), 2);
    QCOMPARE(m_delegate.ends.last().error->code, UpdateError::Code::refused);
    // A refused check is tried again after an hour, not after the whole day; the failed check
    // below gets the same delay.
    QCOMPARE(wake(), m_now.addSecs(3600));

    m_delegate.veto.reset();
    m_server->serve(QStringLiteral("/feed.xml"), {.status = 500, .body = "down"});
    m_now = *m_wake;
    m_due();
    QTRY_COMPARE(m_delegate.ends.size(), 3);
    QCOMPARE(m_delegate.ends.last().error->code, UpdateError::Code::checkFailed);
    QCOMPARE(wake(), m_now.addSecs(3600));
    // Three scheduled cycles, two of them ending in errors, have shown the user nothing.
    QCOMPARE(m_driver.steps, QStringList());

    const QDateTime due = *m_wake;
    m_defaults->setBool(Preferences::automaticUpdateChecks, false);
    // The updater follows the setting as soon as it changes, without a restart or another check.
    QVERIFY(!m_wake);
    m_defaults->setBool(Preferences::automaticUpdateChecks, true);
    // Switching checks off and on again keeps the planned time while it still lies ahead.
    QCOMPARE(wake(), due);
    m_defaults->setBool(Preferences::automaticUpdateChecks, false);
    m_now = due.addDays(3);
    m_defaults->setBool(Preferences::automaticUpdateChecks, true);
    // The planned time passed three days ago while checks were off, so the wake is set to now and
    // not to a moment in the past.
    QCOMPARE(wake(), m_now);
}

QTEST_GUILESS_MAIN(tst_Updater)

#include "tst_updater.moc"
