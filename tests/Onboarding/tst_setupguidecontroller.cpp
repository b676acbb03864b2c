/*
 * Runs the setup guide in a real window and closes it by its buttons, the keyboard or the window
 * itself. Results are read from the stored preferences, from a record of their change signals and
 * from the calls noted by a fake system. Each test gets a fresh fixture and then calls start().
 * Dropping the controller and calling start() again imitates the next launch, since the
 * preferences and the history stay as they were.
 */
#include "Onboarding/SetupGuideController.h"
#include "Onboarding/SetupGuideModel.h"
#include "Support/Preferences.h"
#include "TestSupport/ClipItems.h"
#include "TestSupport/FakeDesktopAppearance.h"
#include "TestSupport/FakeSetupGuideSystem.h"
#include "TestSupport/HistoryFixture.h"
#include "TestSupport/QmlWarnings.h"
#include "TestSupport/QuickItems.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using Step = SetupGuideModel::Step;

// The setup guide's controller over a store and a defaults file of the test's own: when the guide
// opens at start-up, that every way out completes onboarding exactly once, and that the
// automatic-pasting switch follows the preference while the guide shows.
class tst_SetupGuideController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QmlWarnings::failTests(); }
    void init();
    void cleanup();
    void opensOnlyOnAFirstRunWithoutHistory_data();
    void opensOnlyOnAFirstRunWithoutHistory();
    void everyWayOutCompletesOnboardingOnce_data();
    void everyWayOutCompletesOnboardingOnce();
    void leavingAppliesTheLaunchChoiceShown_data();
    void leavingAppliesTheLaunchChoiceShown();
    void quittingWithTheGuideOpenShowsItAgainNextTime();
    void switchFollowsThePreference();

private:
    // Starts a controller over the fixture's store and defaults.
    void start();
    // Counts change signals for the onboarding preference, so a test can tell one completion from
    // several, which the stored value alone would not show.
    int onboardingWrites() const;

    // Declared first so that it is destroyed last: the controller and the signal spy both use the
    // defaults it owns.
    std::unique_ptr<HistoryFixture> m_history;
    // The controller's system works on this object, so a test can change its state while the guide
    // is open and read the recorded calls afterwards.
    FakeSetupGuideSystem m_fake;
    std::unique_ptr<SetupGuideController> m_controller;
    std::unique_ptr<QSignalSpy> m_changes;
};

void tst_SetupGuideController::init()
{
    m_history = std::make_unique<HistoryFixture>();
    m_fake = FakeSetupGuideSystem();
    // Has to follow the creation of the fixture, whose defaults it watches.
    m_changes = std::make_unique<QSignalSpy>(&m_history->defaults, &Defaults::changed);
}

void tst_SetupGuideController::cleanup()
{
    // The controller goes first, as it uses the store and defaults, and the fixture last, once
    // nothing watches or uses it.
    m_controller.reset();
    m_changes.reset();
    m_history.reset();
}

void tst_SetupGuideController::start()
{
    m_controller = std::make_unique<SetupGuideController>(m_history->defaults, m_fake.system());
    // The warning check and the fake appearance are set on the engine before the controller
    // starts, so they already apply when the guide's window is created.
    QmlWarnings::failTests(&m_controller->engine());
    (new FakeDesktopAppearance(&m_controller->engine()))->setReduceTransparency(true);
    m_controller->start(*m_history->store);
}

int tst_SetupGuideController::onboardingWrites() const
{
    int writes = 0;
    // The signal's first argument is the key. Each match adds 1 and changes of other preferences
    // add 0.
    for (const QList<QVariant> &change : *m_changes)
        writes += change.first().toString() == Preferences::hasCompletedOnboarding;
    return writes;
}

void tst_SetupGuideController::opensOnlyOnAFirstRunWithoutHistory_data()
{
    QTest::addColumn<bool>("completed");
    QTest::addColumn<bool>("withHistory");
    QTest::addColumn<bool>("opens");

    QTest::addRow("completed, whatever the history") << true << true << false;
    QTest::addRow("completed, empty history") << true << false << false;
    // Existing history stands for an earlier run: no window opens, yet the preference is written
    // so that onboarding counts as complete.
    QTest::addRow("history completes it without the guide") << false << true << false;
    QTest::addRow("first run, empty history") << false << false << true;
}

void tst_SetupGuideController::opensOnlyOnAFirstRunWithoutHistory()
{
    QFETCH(bool, completed);
    if (completed)
        m_history->defaults.setBool(Preferences::hasCompletedOnboarding, true);
    QFETCH(bool, withHistory);
    if (withHistory)
        m_history->seed({TestClips::storedItem(1)});
    // Setting up a completed run writes the very key that is counted below, so that signal is
    // dropped before the start.
    m_changes->clear();

    start();

    QFETCH(bool, opens);
    QCOMPARE(m_controller->window() != nullptr, opens);
    QCOMPARE(m_history->defaults.boolValue(Preferences::hasCompletedOnboarding), !opens);
    // Only the row with history but no completion expects a write. Already completed gives 0, as
    // nothing needs writing, and an open guide gives 0, as the user has not answered yet.
    QCOMPARE(onboardingWrites(), int(!opens && !completed));
    if (!opens)
        return;
    QVERIFY(QTest::qWaitForWindowExposed(m_controller->window()));
    QCOMPARE(m_controller->window()->title(), QStringLiteral("Set Up Sorrelwick"));
    // The window system activates a window some time after showing it, so this waits instead of
    // checking once.
    QTRY_VERIFY(m_controller->window()->isActive());
    // The first run's launch-at-login switch is on and pending, though the system says off.
    SetupGuideModel *model = m_controller->model();
    QCOMPARE(model->step(), Step::welcome);
    QVERIFY(model->launchesAtLogin());
    // Moving on from the welcome step applies the pending choice. The whole call list is compared,
    // so opening the guide must not have recorded a call of its own.
    model->advance();
    QCOMPARE(m_fake.calls, QStringList {QStringLiteral("setLaunchesAtLogin(true)")});
}

void tst_SetupGuideController::everyWayOutCompletesOnboardingOnce_data()
{
    QTest::addColumn<QString>("way");

    QTest::addRow("Skip setup") << QStringLiteral("skipButton");
    QTest::addRow("Done") << QStringLiteral("primaryButton");
    QTest::addRow("the close control") << QStringLiteral("closeControl");
    // The empty name means that no control is clicked and the window is closed directly.
    QTest::addRow("the window manager's close") << QString();
}

void tst_SetupGuideController::everyWayOutCompletesOnboardingOnce()
{
    QFETCH(QString, way);
    start();
    // The controller deletes the closed window later, possibly within the click's event loop.
    QPointer<QQuickWindow> window = m_controller->window();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The primary button is tried two steps past the welcome step, where pressing it finishes the
    // guide.
    if (way == u"primaryButton") {
        m_controller->model()->advance();
        m_controller->model()->advance();
    }

    if (way.isEmpty())
        window->close();
    else
        QuickItems::click(*window, QuickItems::find(*window, way));

    // The controller gives up the window at once, even if the object itself is deleted later.
    QVERIFY(!m_controller->window());
    // QPointer turns null when the window is deleted, so both outcomes are accepted: already gone,
    // or still there but hidden.
    QVERIFY(!window || !window->isVisible());
    QVERIFY(m_history->defaults.boolValue(Preferences::hasCompletedOnboarding));
    // A click that finishes the guide also closes its window; together they may write the
    // preference only once.
    QCOMPARE(onboardingWrites(), 1);
    // A later start does not show it again.
    m_controller.reset();
    // The history is still empty, so it is the stored preference that keeps the guide shut this
    // time.
    start();
    QVERIFY(!m_controller->window());
}

void tst_SetupGuideController::leavingAppliesTheLaunchChoiceShown_data()
{
    QTest::addColumn<QString>("way");

    QTest::addRow("Escape") << QStringLiteral("Escape");
    QTest::addRow("Skip setup") << QStringLiteral("skipButton");
    QTest::addRow("the close control") << QStringLiteral("closeControl");
    QTest::addRow("the window manager's close") << QString();
}

// The first run's welcome step shows launch at login on; leaving the guide from there, in any
// way, turns it on as shown.
void tst_SetupGuideController::leavingAppliesTheLaunchChoiceShown()
{
    QFETCH(QString, way);
    start();
    QPointer<QQuickWindow> window = m_controller->window();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The switch is on before anything is clicked, so the choice applied later is the one on show
    // and not one made by the test.
    QVERIFY(m_controller->model()->launchesAtLogin());

    if (way.isEmpty())
        window->close();
    else if (way == u"Escape")
        QTest::keyClick(window.data(), Qt::Key_Escape);
    else
        QuickItems::click(*window, QuickItems::find(*window, way));

    // Waits for the window to go, as the closing may not be finished when the input call returns.
    QTRY_VERIFY(!m_controller->window());
    // The filter leaves out calls to other functions, and the exact list requires the choice to be
    // applied once, not once for the button and again for the close.
    QCOMPARE(m_fake.calls.filter(QStringLiteral("setLaunchesAtLogin")),
        QStringList {QStringLiteral("setLaunchesAtLogin(true)")});
}

// The application quitting destroys the controller with the window open: that is no answer.
void tst_SetupGuideController::quittingWithTheGuideOpenShowsItAgainNextTime()
{
    start();
    QVERIFY(m_controller->window());
    // Takes the open window down with the controller. This must not pass for the user closing it:
    // the preference stays unwritten and the launch choice shown as on is not applied.
    m_controller.reset();
    QCOMPARE(onboardingWrites(), 0);
    QCOMPARE(m_fake.calls.filter(QStringLiteral("setLaunchesAtLogin")), QStringList());
    // With the preference still unset and no history, this start meets the conditions of a first
    // run again.
    start();
    QVERIFY(m_controller->window());
}

void tst_SetupGuideController::switchFollowsThePreference()
{
    start();
    SetupGuideModel *model = m_controller->model();
    QVERIFY(model);
    QVERIFY(!model->autoPaste());
    // Settings writes the preference while the guide shows.
    m_fake.autoPaste = true;
    // The fake is changed before this write because the write announces the change, and the
    // system's state may be read in response.
    m_history->defaults.setBool(Preferences::autoPaste, true);
    // Checked without waiting, so the model must be up to date by the time the write returns.
    QVERIFY(model->autoPaste());
}

// The guide opens windows, so unlike a test of plain data this one needs a GUI application.
QTEST_MAIN(tst_SetupGuideController)
#include "tst_setupguidecontroller.moc"
