/*
 * Runs the update service with its real updater against a feed on a local server, while the clock,
 * wake-up timer, installer and user driver are replaced. init() prepares the folder, settings and
 * server; a test may then change the feed or the stored date, and builds the service with
 * makeService() after that. A check begins through checkForUpdates() or by calling m_due, and its
 * outcome is read from the feed's request count, the driver's steps and the last-check date.
 */
#include "Platform/Process/Defaults.h"
#include "Support/Preferences.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/RecordingDesktopOpener.h"
#include "TestSupport/RecordingUserDriver.h"
#include "TestSupport/TestHttpServer.h"
#include "TestSupport/TestSigningKey.h"
#include "Updates/Platform/Installer.h"
#include "Updates/UpdateService.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

using namespace std::chrono_literals;

// Gives both the configured build and the name of the version folder, so the two cannot disagree.
constexpr qint64 runningBuild = 50;

// No cycle here gets as far as installing.
struct UnusedInstaller final : Installer {
    void install(const QString &, const UpdateRelease &,
        std::function<void(std::optional<QString>)> done) override
    {
        done(QStringLiteral("nothing is installed in this test"));
    }
};

} // namespace

Q_DECLARE_METATYPE(UpdateCheckKind)

// The update service over the real updater and a local feed: which checks it lets run, and how
// the end of each cycle is recorded.
class tst_UpdateService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void manualCheckIsIgnoredWhileBusyOrNotReady_data();
    void manualCheckIsIgnoredWhileBusyOrNotReady();
    void cycleEndRecordsTheCheck_data();
    void cycleEndRecordsTheCheck();
    void lastCheckStartsFromTheDefaults_data();
    void lastCheckStartsFromTheDefaults();
    void startFailureIsLoggedOnce();

private:
    std::unique_ptr<UpdateService> makeService(
        bool selfUpdating = true, std::optional<QString> publicKey = std::nullopt);
    QString dataFolder() const { return m_folder->filePath(QStringLiteral("data")); }
    int feedRequests() const
    {
        return int(m_server->requests().count(QStringLiteral("/feed.xml")));
    }

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<Defaults> m_defaults;
    std::unique_ptr<TestHttpServer> m_server;
    RecordingUserDriver m_driver;
    UnusedInstaller m_installer;
    RecordingDesktopOpener m_opener;
    TestSigningKey m_key;
    // The time the updater is given. It stands still until a test moves it, so the schedule does
    // not depend on how fast the test runs.
    QDateTime m_now;
    // The latest callback handed to wakeAt, whose wished time is dropped: the test decides when
    // the timer goes off. Empty until the updater asks to be woken.
    std::function<void()> m_due;
};

void tst_UpdateService::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    m_defaults = std::make_unique<Defaults>(m_folder->filePath(QStringLiteral("settings.ini")));
    m_server = std::make_unique<TestHttpServer>();
    QVERIFY(m_server->listen());
    m_server->serve(QStringLiteral("/feed.xml"), {.body = "<updates></updates>"});
    m_driver = {};
    m_now = QDateTime::currentDateTimeUtc();
    m_due = {};
}

void tst_UpdateService::cleanup()
{
    // The settings file lies in the folder, so the folder goes last.
    m_server.reset();
    m_defaults.reset();
    m_folder.reset();
}

// Builds a service without starting it. The service is wired to the fixtures and to callbacks that
// capture this, so it must be gone before cleanup(); the tests keep it in a local variable.
std::unique_ptr<UpdateService> tst_UpdateService::makeService(
    bool selfUpdating, std::optional<QString> publicKey)
{
    // The program's place decides whether the copy updates itself: data/versions/50/bin for one
    // that does, build/bin outside the data folder for one that does not. selfUpdate is true in
    // both cases.
    const QString bin = selfUpdating
        ? dataFolder() + QStringLiteral("/versions/%1/bin").arg(runningBuild)
        : m_folder->filePath(QStringLiteral("build/bin"));
    // QVERIFY returns without a value, which this function cannot do, so the check sits in a
    // lambda of its own.
    [&] { QVERIFY(QDir().mkpath(bin)); }();
    QFile executable(bin + QStringLiteral("/sorrelwick"));
    [&] { QVERIFY(executable.open(QIODevice::WriteOnly)); }();
    const UpdateConfiguration configuration {
        .feedUrl = m_server->url(QStringLiteral("/feed.xml")).toString(),
        .publicKey = publicKey.value_or(m_key.publicKeyBase64()),
        .checkInterval = 86400s,
        .build = runningBuild,
        .version = QStringLiteral("1.50"),
        .selfUpdate = true,
    };
    return std::make_unique<UpdateService>(Updater::Setup {.configuration = configuration,
        .layout = {executable.fileName(), dataFolder()},
        .defaults = *m_defaults,
        .driver = m_driver,
        .installer = m_installer,
        .opener = m_opener,
        .architecture = QStringLiteral("x86_64"),
        .timing = {.now = [this] { return m_now; },
            .wakeAt = [this](std::optional<QDateTime>,
                          std::function<void()> due) { m_due = std::move(due); }}});
}

void tst_UpdateService::manualCheckIsIgnoredWhileBusyOrNotReady_data()
{
    QTest::addColumn<bool>("started");
    QTest::addColumn<int>("checks");
    QTest::addRow("second call while the first runs") << true << 1;
    QTest::addRow("updater not started") << false << 0;
}

void tst_UpdateService::manualCheckIsIgnoredWhileBusyOrNotReady()
{
    QFETCH(bool, started);
    QFETCH(int, checks);

    const auto service = makeService();
    if (started)
        service->start();
    QCOMPARE(service->updaterIsReady(), started);
    service->checkForUpdates();
    // The first check must count as running at once, or the second call would not meet a busy
    // service.
    QCOMPARE(service->isChecking(), started);
    service->checkForUpdates();

    QTRY_VERIFY(!service->isChecking());
    // A second request sent by mistake might arrive only after the first cycle ended; this wait
    // lets it be counted.
    QTest::qWait(50);
    QCOMPARE(feedRequests(), checks);
    QCOMPARE(m_driver.steps.count(QStringLiteral("checking")), checks);
    QVERIFY(!m_driver.steps.contains(QStringLiteral("in focus")));
}

// The last two expectations go together: a check that reached the feed is recorded, even when
// answered with 404, while a refused one leaves the earlier date alone.
void tst_UpdateService::cycleEndRecordsTheCheck_data()
{
    QTest::addColumn<UpdateCheckKind>("kind");
    QTest::addColumn<bool>("panelOpen");
    QTest::addColumn<bool>("feedServed");
    QTest::addColumn<bool>("selfUpdating");
    QTest::addColumn<int>("requests");
    QTest::addColumn<bool>("recorded");

    const auto scheduled = UpdateCheckKind::scheduled;
    const auto user = UpdateCheckKind::userInitiated;
    QTest::addRow("scheduled while the panel is open: refused")
        << scheduled << true << true << true << 0 << false;
    QTest::addRow("scheduled while the panel is closed")
        << scheduled << false << true << true << 1 << true;
    QTest::addRow("user-initiated while the panel is open")
        << user << true << true << true << 1 << true;
    QTest::addRow("failed check still counts") << user << false << false << true << 1 << true;
    QTest::addRow("copy that does not update itself: no check")
        << user << false << true << false << 0 << false;
}

void tst_UpdateService::cycleEndRecordsTheCheck()
{
    QFETCH(UpdateCheckKind, kind);
    QFETCH(bool, panelOpen);
    QFETCH(bool, feedServed);
    QFETCH(bool, selfUpdating);
    QFETCH(int, requests);
    QFETCH(bool, recorded);

    // Long enough ago for the schedule to check at once.
    const QDateTime earlier = QDateTime::currentDateTimeUtc().addDays(-3).addMSecs(-123);
    // Written before makeService(), because the service takes its last check from the defaults
    // when it is built. Three days is well past the interval of 86,400 seconds, which is one day.
    m_defaults->setDate(Preferences::lastUpdateCheck, earlier);
    if (!feedServed)
        m_server->serve(QStringLiteral("/feed.xml"), {.status = 404});
    const auto service = makeService(selfUpdating);
    service->setIsPanelOpen([panelOpen] { return panelOpen; });
    QSignalSpy changed(service.get(), &UpdateService::changed);
    const QDateTime before = QDateTime::currentDateTimeUtc();

    service->start();
    if (kind == UpdateCheckKind::scheduled) {
        // Past the wait for the desktop to settle.
        m_now = m_now.addSecs(61);
        QVERIFY(m_due);
        m_due();
    } else {
        service->checkForUpdates();
    }
    QTRY_VERIFY(service->updaterIsReady() && !service->isChecking());

    QCOMPARE(feedRequests(), requests);
    const QDateTime stored = m_defaults->date(Preferences::lastUpdateCheck).value_or(QDateTime());
    // Service and defaults must agree whatever the outcome; the branches below then tell a new
    // date from the old one.
    QCOMPARE(service->lastCheck(), std::optional(stored));
    if (recorded) {
        // The bound is the real clock read just before start(), not m_now, which init() had set
        // earlier.
        QVERIFY(stored >= before);
        QVERIFY(changed.size() > 0);
    } else {
        QCOMPARE(stored, earlier);
    }
}

void tst_UpdateService::lastCheckStartsFromTheDefaults_data()
{
    QTest::addColumn<QVariant>("stored"); // invalid: absent
    QTest::addColumn<bool>("hasLastCheck");
    const QDateTime date(QDate(2026, 3, 1), QTime(9, 30), Qt::UTC);
    QTest::addRow("absent") << QVariant() << false;
    QTest::addRow("not a date") << QVariant(QStringLiteral("last Tuesday")) << false;
    QTest::addRow("a date") << QVariant(date) << true;
}

void tst_UpdateService::lastCheckStartsFromTheDefaults()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, hasLastCheck);

    // The variant's type picks the setter: text plants a value that is no date, and an invalid
    // variant writes nothing.
    if (stored.typeId() == QMetaType::QString)
        m_defaults->setString(Preferences::lastUpdateCheck, stored.toString());
    else if (stored.isValid())
        m_defaults->setDate(Preferences::lastUpdateCheck, stored.toDateTime());
    const auto service = makeService();

    // The service is never started here, so the date has to be known from construction.
    QCOMPARE(service->lastCheck().has_value(), hasLastCheck);
    if (hasLastCheck)
        QCOMPARE(*service->lastCheck(), stored.toDateTime());
}

// The updater hands the reason back and the service logs it: one line, not one from each.
void tst_UpdateService::startFailureIsLoggedOnce()
{
    // Asterisks are outside the base64 alphabet, so this key cannot be decoded and start() has a
    // reason to fail.
    const auto service = makeService(true, QStringLiteral("***"));
    const LogCapture log("io.quillhaven.Sorrelwick.updates");
    service->start();
    const QStringList lines = log.messages();
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith(QStringLiteral("Updater failed to start: ")),
        qPrintable(lines.first()));
    QVERIFY(!service->updaterIsReady());
}

// No window is opened in these tests, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(tst_UpdateService)
#include "tst_updateservice.moc"
