/*
 * Checks how accessibility settings and compositing state follow a desktop appearance object, and
 * which such object a QML engine gets. Two tests change a fake desktop and count the signals
 * passed on; the other two ask for an engine's desktop, once with a fake in place and once
 * without.
 */
#include "Platform/Freedesktop/FreedesktopAppearance.h"
#include "TestSupport/FakeDesktopAppearance.h"
#include "TestSupport/QmlWarnings.h"
#include "UI/Umbra/AccessibilitySettings.h"
#include "UI/Umbra/Compositing.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

class tst_AccessibilitySettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QmlWarnings::failTests(); }
    void announcesOnlyRealChanges();
    void compositingFollowsTheDesktop();
    void followsTheAppearanceGivenToTheEngine();
    void withoutASessionBusTheDefaultsApply();
};

void tst_AccessibilitySettings::announcesOnlyRealChanges()
{
    FakeDesktopAppearance desktop;
    AccessibilitySettings settings(&desktop);
    QSignalSpy transparency(&settings, &AccessibilitySettings::reduceTransparencyChanged);
    QSignalSpy motion(&settings, &AccessibilitySettings::reduceMotionChanged);

    // The first call repeats the current value and the second changes something else, so neither
    // may announce a change in transparency.
    desktop.setReduceTransparency(false);
    desktop.setCompositing(false);
    QCOMPARE(transparency.count(), 0);
    desktop.setReduceTransparency(true);
    QVERIFY(settings.reduceTransparency());
    QCOMPARE(transparency.count(), 1);
    desktop.setReduceMotion(true);
    QVERIFY(settings.reduceMotion());
    // Still 1: a change in motion must not announce transparency again.
    QCOMPARE(transparency.count(), 1);
    QCOMPARE(motion.count(), 1);
}

void tst_AccessibilitySettings::compositingFollowsTheDesktop()
{
    FakeDesktopAppearance desktop;
    Compositing compositing(&desktop);
    QSignalSpy changed(&compositing, &Compositing::activeChanged);
    QVERIFY(compositing.isActive());
    desktop.setReduceMotion(true);
    QCOMPARE(changed.count(), 0);
    desktop.setCompositing(false);
    QVERIFY(!compositing.isActive());
    QCOMPARE(changed.count(), 1);
}

void tst_AccessibilitySettings::followsTheAppearanceGivenToTheEngine()
{
    QQmlEngine engine;
    // Constructing the fake with the engine is all that links the two; the lookup has to find it.
    auto *desktop = new FakeDesktopAppearance(&engine);
    QCOMPARE(AccessibilitySettings::desktopFor(&engine), desktop);
}

void tst_AccessibilitySettings::withoutASessionBusTheDefaultsApply()
{
    // The test runs with DBUS_SESSION_BUS_ADDRESS=disabled: and without an X display.
    QQmlEngine engine;
    DesktopAppearance *desktop = AccessibilitySettings::desktopFor(&engine);
    QVERIFY(qobject_cast<FreedesktopAppearance *>(desktop));
    // A second lookup gives the same object, so users of one engine share one desktop.
    QCOMPARE(AccessibilitySettings::desktopFor(&engine), desktop);
    // Runs the event loop for a while, so that a value changed late would show below.
    QTest::qWait(200);
    QVERIFY(!desktop->reduceTransparency());
    QVERIFY(!desktop->reduceMotion());
    QVERIFY(!desktop->compositing());
}

QTEST_MAIN(tst_AccessibilitySettings)

#include "tst_accessibilitysettings.moc"
