/*
 * Runs FreedesktopAppearance against a fake settings portal on a private session bus and checks
 * the two choices it derives, reduced transparency and reduced motion. The bus and its service
 * name last for the whole run, while the portal object and the appearance are made anew for each
 * test or data row. A test first fills the portal's values and sets any override, then calls
 * start(), as the appearance asks the portal soon after it is made. Answers and signals arrive
 * through the event loop, so results that depend on them are polled for.
 */
#include "Platform/Freedesktop/FreedesktopAppearance.h"
#include "TestSupport/PrivateSessionBus.h"

#include <QDBusConnection>
#include <QDBusMetaType>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <memory>

using Groups = QMap<QString, QVariantMap>;

// The settings portal as a desktop offers it: ReadAll over the groups asked, SettingChanged.
class FakePortal final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    Groups values;
    // Counts the calls of ReadAll. It starts at zero with each new portal, which lets start() wait
    // for exactly one.
    int reads = 0;

public Q_SLOTS:
    // Groups without values are left out of the answer, not returned empty: asked for two groups
    // while values holds only the first, it returns a map with that one alone.
    Groups ReadAll(const QStringList &groups)
    {
        ++reads;
        Groups asked;
        for (const QString &group : groups) {
            if (values.contains(group))
                asked.insert(group, values.value(group));
        }
        return asked;
    }

Q_SIGNALS:
    void SettingChanged(const QString &group, const QString &key, const QDBusVariant &value);
};

// FreedesktopAppearance against a private session bus carrying a fake portal.
class tst_FreedesktopAppearance : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void readsTheDesktopsChoices_data();
    void readsTheDesktopsChoices();
    void followsChangedSettings();
    void environmentOverridesThePortal_data();
    void environmentOverridesThePortal();
    void goneBeforeTheBusIsReached();

private:
    // Makes the appearance under test and waits until it has asked the portal.
    void start();

    // Members are destroyed in reverse order, so the appearance goes before the portal, and both
    // before the bus they use.
    PrivateSessionBus m_bus;
    std::unique_ptr<FakePortal> m_portal;
    std::unique_ptr<FreedesktopAppearance> m_appearance;
};

void tst_FreedesktopAppearance::initTestCase()
{
    // Qt D-Bus can marshal this nested map only once its type is registered, so this comes before
    // the portal object is put on the bus; otherwise ReadAll could not return its answer.
    qDBusRegisterMetaType<Groups>();
    QVERIFY(m_bus.start(QStringLiteral("portal")));
    QVERIFY(m_bus.connection().registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
}

void tst_FreedesktopAppearance::init()
{
    m_portal = std::make_unique<FakePortal>();
    QVERIFY(m_bus.connection().registerObject(QStringLiteral("/org/freedesktop/portal/desktop"),
        m_portal.get(), QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
}

void tst_FreedesktopAppearance::cleanup()
{
    // The object leaves the bus before it is deleted. The overrides are unset here because QTest
    // runs cleanup after a failed row too, so no row inherits the variable of the one before.
    m_bus.connection().unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
    m_appearance.reset();
    m_portal.reset();
    qunsetenv("SORRELWICK_REDUCE_TRANSPARENCY");
    qunsetenv("SORRELWICK_REDUCE_MOTION");
}

void tst_FreedesktopAppearance::start()
{
    m_appearance = std::make_unique<FreedesktopAppearance>();
    // The portal lives in this thread, so its slot runs only while the event loop turns. The macro
    // keeps it turning until the read is counted, for up to ten seconds.
    QTRY_COMPARE_WITH_TIMEOUT(m_portal->reads, 1, 10000);
}

void tst_FreedesktopAppearance::readsTheDesktopsChoices_data()
{
    QTest::addColumn<Groups>("values");
    QTest::addColumn<bool>("reduceTransparency");
    QTest::addColumn<bool>("reduceMotion");
    const QString interface = QStringLiteral("org.gnome.desktop.interface");
    const QString a11y = QStringLiteral("org.gnome.desktop.a11y.interface");
    const QString appearance = QStringLiteral("org.freedesktop.appearance");
    QTest::addRow("no preference")
        << Groups {{interface, {{"enable-animations", true}}}, {appearance, {{"contrast", 0U}}}}
        << false << false;
    // Two different settings reduce transparency, GNOME's high-contrast switch and the
    // desktop-neutral contrast value, so each gets a row in which the other is absent.
    QTest::addRow("GNOME high contrast")
        << Groups {{a11y, {{"high-contrast", true}}}} << true << false;
    QTest::addRow("higher contrast preference")
        << Groups {{appearance, {{"contrast", 1U}}}} << true << false;
    // The sense is reversed here: enable-animations set to false gives reduceMotion true.
    QTest::addRow("animations off")
        << Groups {{interface, {{"enable-animations", false}}}} << false << true;
    QTest::addRow("unrelated settings")
        << Groups {{interface, {{"gtk-theme", "Adwaita"}}}} << false << false;
}

void tst_FreedesktopAppearance::readsTheDesktopsChoices()
{
    QFETCH(Groups, values);
    QFETCH(bool, reduceTransparency);
    QFETCH(bool, reduceMotion);
    m_portal->values = values;
    start();
    // The answer travels back after the read: each value the portal turns on is waited for.
    const FreedesktopAppearance *appearance = m_appearance.get();
    QTRY_COMPARE(appearance->reduceTransparency(), reduceTransparency);
    QTRY_COMPARE(appearance->reduceMotion(), reduceMotion);
}

void tst_FreedesktopAppearance::followsChangedSettings()
{
    start();
    const FreedesktopAppearance *appearance = m_appearance.get();
    // Attached after start(), so that signals sent before this point are not counted.
    QSignalSpy changed(appearance, &DesktopAppearance::changed);
    const QString a11y = QStringLiteral("org.gnome.desktop.a11y.interface");
    const QString interface = QStringLiteral("org.gnome.desktop.interface");

    Q_EMIT m_portal->SettingChanged(a11y, QStringLiteral("high-contrast"), QDBusVariant(true));
    QTRY_VERIFY(appearance->reduceTransparency());
    // A setting the kit does not follow, then one it does: only the second is announced.
    Q_EMIT m_portal->SettingChanged(
        interface, QStringLiteral("gtk-theme"), QDBusVariant("HighContrast"));
    Q_EMIT m_portal->SettingChanged(
        interface, QStringLiteral("enable-animations"), QDBusVariant(false));
    // One sender's signals arrive in the order sent. Once the animations change has taken effect,
    // the theme change before it has been delivered as well, so a count of 2, contrast and
    // animations, shows that the theme was passed over.
    QTRY_VERIFY(appearance->reduceMotion());
    QCOMPARE(changed.count(), 2);

    // Following works both ways: the value has to go back to false, not just turn on once.
    Q_EMIT m_portal->SettingChanged(a11y, QStringLiteral("high-contrast"), QDBusVariant(false));
    QTRY_VERIFY(!appearance->reduceTransparency());
}

void tst_FreedesktopAppearance::environmentOverridesThePortal_data()
{
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("reduceTransparency");
    QTest::addColumn<bool>("reduceMotion");
    // The portal turns both choices on in all of these rows. The variable set to 0 must switch off
    // its own choice and leave the other one to the portal.
    QTest::addRow("transparency forced off")
        << QByteArray("SORRELWICK_REDUCE_TRANSPARENCY") << QByteArray("0") << false << true;
    QTest::addRow("motion forced off")
        << QByteArray("SORRELWICK_REDUCE_MOTION") << QByteArray("0") << true << false;
    // The text yes does not parse as a number, so the portal's value stands and motion remains
    // reduced.
    QTest::addRow("not a number: no override")
        << QByteArray("SORRELWICK_REDUCE_MOTION") << QByteArray("yes") << true << true;
}

void tst_FreedesktopAppearance::environmentOverridesThePortal()
{
    QFETCH(QByteArray, variable);
    QFETCH(QByteArray, value);
    QFETCH(bool, reduceTransparency);
    QFETCH(bool, reduceMotion);
    m_portal->values
        = {{QStringLiteral("org.gnome.desktop.a11y.interface"), {{"high-contrast", true}}},
            {QStringLiteral("org.gnome.desktop.interface"), {{"enable-animations", false}}}};
    // Set before start(), so that the override is in place when the appearance is made.
    qputenv(variable.constData(), value);
    start();
    // The answer travels back after the read: each value the portal turns on is waited for.
    const FreedesktopAppearance *appearance = m_appearance.get();
    QTRY_COMPARE(appearance->reduceTransparency(), reduceTransparency);
    QTRY_COMPARE(appearance->reduceMotion(), reduceMotion);
}

void tst_FreedesktopAppearance::goneBeforeTheBusIsReached()
{
    // Every worker of the pool held, so that the bus is reached only after the appearance is
    // gone, as when a window closes right after it opened or the application quits.
    QThreadPool *pool = QThreadPool::globalInstance();
    // One job for each thread the pool may run. With four threads, four jobs fill it, and work
    // queued later has to wait; a fifth job would never start, and the acquire below would hang.
    const int workers = pool->maxThreadCount();
    QSemaphore started;
    QSemaphore released;
    for (int i = 0; i < workers; ++i) {
        // The jobs refer to the semaphores on this function's stack, so the function must not
        // return while a job is still running. Waiting for the pool below sees to that.
        pool->start([&] {
            started.release();
            released.acquire();
        });
    }
    // Returns only when all the jobs are running, so no thread is left to take up the appearance's
    // work early.
    started.acquire(workers);

    m_appearance = std::make_unique<FreedesktopAppearance>();
    // Made and destroyed while the pool is blocked. The test compares no value: it passes if the
    // late work finishes in time and nothing touches the deleted object with a crash.
    m_appearance.reset();
    released.release(workers);
    QVERIFY(pool->waitForDone(60000));
    // Anything the finished work handed back to the main thread arrives now.
    QCoreApplication::processEvents();
}

QTEST_GUILESS_MAIN(tst_FreedesktopAppearance)

#include "tst_freedesktopappearance.moc"
