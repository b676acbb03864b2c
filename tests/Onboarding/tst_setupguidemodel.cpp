/*
 * Runs a SetupGuideModel with no window, over a fake system whose fields stand for the machine's
 * state and whose call list records what the model asked of it. The largest test is a table of
 * scripts: a starting state, actions run in order, then the step, calls and shown state expected
 * at the end. Other tests check change signals, the texts for a session, the names of the
 * shortcut's keys and the line about unsaved settings. The model goes on reading the fake after it
 * is built, so each test declares the fake first and lets it outlive the model.
 */
#include "Onboarding/SetupGuideModel.h"
#include "Platform/Keyboard/Shortcut.h"
#include "TestSupport/FakeSetupGuideSystem.h"
#include "UI/Umbra/UmbraPalette.h"

#include <QSignalSpy>
#include <QTest>

using Step = SetupGuideModel::Step;
using AccessState = ClipboardMonitor::AccessState;

namespace {

// What a case starts from.
struct Start {
    // Rows that name no step begin on welcome, the only step in this table where Continue touches
    // launch at login.
    Step step = Step::welcome;
    // The launch-at-login choice given to the model; none takes the system's state.
    std::optional<bool> choice;
    // Seeds the fake before the model is built. The "system:" actions later overwrite the same
    // fake field, as if the setting had been changed outside the guide.
    bool systemLaunchesAtLogin = false;
    // The fake still records a call that fails, so the failure rows list the call and yet end with
    // launch at login off.
    bool launchAtLoginFails = false;
    // True by default, so only the rows about asking for accessibility have to say otherwise.
    bool trusted = true;
};

} // namespace

// Test columns travel as QVariant, which needs the type registered. The macro specialises a Qt
// template, so it stands outside the unnamed namespace and after Start is complete.
Q_DECLARE_METATYPE(Start)
Q_DECLARE_METATYPE(std::optional<bool>)

// The setup guide's model over a substitute system: how the steps move, when the launch-at-login
// choice reaches the system, what refreshing keeps, what the automatic-pasting switch asks for,
// and the status lines each session and state gives.
class tst_SetupGuideModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs a slot ending in _data with the slot of the same name and runs that one once
    // for each row.
    void actionsReachTheSystemAsTheStepsSay_data();
    void actionsReachTheSystemAsTheStepsSay();
    void assignmentsNotifyOnlyChanges();
    void statusLinesFollowTheSession_data();
    void statusLinesFollowTheSession();
    void shortcutCapsUseTheLinuxNames();
    void settingsThatCannotBeSavedSaySo();
};

// Each row is one script against a new model. Only the end state is compared, so a row that wants
// to see an intermediate state has to stop there, as the two "choosing" rows do for the cleared
// error.
void tst_SetupGuideModel::actionsReachTheSystemAsTheStepsSay_data()
{
    QTest::addColumn<Start>("start");
    // Run in order: advance, back, refresh, choose:on|off, autoPaste:on|off, and
    // system:loginItem|notLoginItem, which change the substitute between the model's actions.
    QTest::addColumn<QStringList>("actions");
    // Where the guide stands after the last action, not after each one.
    QTest::addColumn<Step>("step");
    // The complete log in order. A repeated or extra call fails the row, which is how "once" and
    // "calls nothing" are proved.
    QTest::addColumn<QStringList>("calls");
    // What the model shows, which may differ from the fake while a choice is pending: "choose:off"
    // then "refresh" shows false though the system still says true.
    QTest::addColumn<bool>("launchesAtLogin");
    // Checked twice by the test, on the error value and on the detail text.
    QTest::addColumn<bool>("showsError");

    // Has to match the fake's own wording of the call, since calls are compared as text.
    const QString registerCall = QStringLiteral("setLaunchesAtLogin(true)");
    // The first advance leaves welcome and turns the system from false to true; the second goes
    // from clipboard to autoPaste and adds no call.
    QTest::addRow("Continue registers the first run's choice once")
        << Start {.choice = true} << QStringList {"advance", "advance"} << Step::autoPaste
        << QStringList {registerCall} << true << false;
    QTest::addRow("a choice the system already matches calls nothing")
        << Start {.choice = true, .systemLaunchesAtLogin = true} << QStringList {"advance"}
        << Step::clipboard << QStringList {} << true << false;
    QTest::addRow("without a choice Continue calls nothing")
        << Start {} << QStringList {"advance"} << Step::clipboard << QStringList {} << false
        << false;
    // The choice was true, but the system refused and is still false, so the switch falls back to
    // false and the step does not move.
    QTest::addRow("a failure keeps welcome once, showing the real state")
        << Start {.choice = true, .launchAtLoginFails = true} << QStringList {"advance"}
        << Step::welcome << QStringList {registerCall} << false << true;
    // One call for two advances: the second press passes on without a retry, and the error is
    // kept.
    QTest::addRow("after a failure the next Continue moves on without trying again")
        << Start {.choice = true, .launchAtLoginFails = true} << QStringList {"advance", "advance"}
        << Step::clipboard << QStringList {registerCall} << false << true;
    // The new choice makes the second advance a fresh attempt. It fails too, so the call appears
    // twice and the guide is still on welcome with an error.
    QTest::addRow("choosing again clears the error and tries again")
        << Start {.choice = true, .launchAtLoginFails = true}
        << QStringList {"advance", "choose:on", "advance"} << Step::welcome
        << QStringList {registerCall, registerCall} << false << true;
    // Stops before the retry: the shown value is the pending true, not the system's false.
    QTest::addRow("choosing clears the error at once")
        << Start {.choice = true, .launchAtLoginFails = true}
        << QStringList {"advance", "choose:on"} << Step::welcome << QStringList {registerCall}
        << true << false;
    QTest::addRow("refresh keeps a pending choice over the system's state")
        << Start {.systemLaunchesAtLogin = true} << QStringList {"choose:off", "refresh"}
        << Step::welcome << QStringList {} << false << false;
    // Continues the case above: the kept choice differs from the system's true, so leaving welcome
    // makes one call with false.
    QTest::addRow("the pending choice is applied on Continue after a refresh")
        << Start {.systemLaunchesAtLogin = true} << QStringList {"choose:off", "refresh", "advance"}
        << Step::clipboard << QStringList {"setLaunchesAtLogin(false)"} << false << false;
    QTest::addRow("refresh takes the system's state when nothing is pending")
        << Start {} << QStringList {"system:loginItem", "refresh"} << Step::welcome
        << QStringList {} << true << false;
    // After the advance has applied true, the system is switched off from outside. Refresh then
    // shows false; a choice still pending would have shown true.
    QTest::addRow("a choice applied is no longer pending")
        << Start {.choice = true} << QStringList {"advance", "system:notLoginItem", "refresh"}
        << Step::clipboard << QStringList {registerCall} << false << false;
    // The setting is written before the permission is asked for, and the order in the list is part
    // of the check.
    QTest::addRow("automatic pasting on without trust asks once")
        << Start {.trusted = false} << QStringList {"autoPaste:on"} << Step::welcome
        << QStringList {"setAutoPaste(true)", "requestAccessibility"} << false << false;
    QTest::addRow("automatic pasting on with trust asks nothing")
        << Start {} << QStringList {"autoPaste:on"} << Step::welcome
        << QStringList {"setAutoPaste(true)"} << false << false;
    QTest::addRow("automatic pasting off asks nothing")
        << Start {.trusted = false} << QStringList {"autoPaste:off"} << Step::welcome
        << QStringList {"setAutoPaste(false)"} << false << false;
    QTest::addRow("Back on welcome stays")
        << Start {} << QStringList {"back"} << Step::welcome << QStringList {} << false << false;
    // Advancing does not run past the last step or wrap round to welcome.
    QTest::addRow("Continue on the last step stays")
        << Start {.step = Step::autoPaste} << QStringList {"advance"} << Step::autoPaste
        << QStringList {} << false << false;
    QTest::addRow("Back walks one step at a time")
        << Start {.step = Step::autoPaste} << QStringList {"back"} << Step::clipboard
        << QStringList {} << false << false;
    // Welcome is left twice, but the choice was used up the first time, so the second pass adds no
    // call.
    QTest::addRow("leaving welcome backwards and forwards again applies nothing new")
        << Start {.choice = true} << QStringList {"advance", "back", "advance"} << Step::clipboard
        << QStringList {registerCall} << true << false;
}

// Plays the row's script, sending "system:" actions to the fake and the others to the model, then
// compares the end state.
void tst_SetupGuideModel::actionsReachTheSystemAsTheStepsSay()
{
    QFETCH(Start, start);
    QFETCH(QStringList, actions);

    // A new fake for each row, so the call list starts empty. Its fields are filled before the
    // model is built, because the model takes its first readings from them.
    FakeSetupGuideSystem fake;
    fake.launchesAtLogin = start.systemLaunchesAtLogin;
    fake.launchAtLoginFails = start.launchAtLoginFails;
    fake.trusted = start.trusted;
    SetupGuideModel model(fake.system(), start.step, start.choice);
    // An ending other than ":on" counts as off, and a "system:" action other than loginItem means
    // not registered. An action with an unknown beginning fails the row and leaves the test at
    // once.
    for (const QString &action : actions) {
        if (action == u"advance")
            model.advance();
        else if (action == u"back")
            model.goBack();
        else if (action == u"refresh")
            model.refresh();
        else if (action.startsWith(u"choose:"))
            model.chooseLaunchAtLogin(action.endsWith(u":on"));
        else if (action.startsWith(u"autoPaste:"))
            model.setAutoPaste(action.endsWith(u":on"));
        else if (action.startsWith(u"system:"))
            fake.launchesAtLogin = action == u"system:loginItem";
        else
            QFAIL(qPrintable(action));
    }

    // QTEST compares with the named column of the current row, so these columns need no fetch of
    // their own.
    QTEST(model.step(), "step");
    QTEST(fake.calls, "calls");
    QTEST(model.launchesAtLogin(), "launchesAtLogin");
    QFETCH(bool, showsError);
    QCOMPARE(model.launchAtLoginError().has_value(), showsError);
    // The explanation has to agree with the error in both directions: the failure text appears
    // with an error and is absent without one.
    const QString detail = model.launchAtLoginDetail();
    QCOMPARE(detail.startsWith(QStringLiteral("Could not change this.")), showsError);
}

void tst_SetupGuideModel::assignmentsNotifyOnlyChanges()
{
    FakeSetupGuideSystem fake;
    // Starts untrusted so that the later switch to true is a real change.
    fake.trusted = false;
    SetupGuideModel model(fake.system(), Step::welcome);
    // The spies are connected after the model is built, so readings taken during construction are
    // not counted.
    QSignalSpy pasteboard(&model, &SetupGuideModel::pasteboardStateChanged);
    QSignalSpy trust(&model, &SetupGuideModel::accessibilityTrustedChanged);
    QSignalSpy autoPasteStatus(&model, &SetupGuideModel::autoPasteStatusChanged);
    QSignalSpy keys(&model, &SetupGuideModel::shortcutKeysChanged);
    QSignalSpy launch(&model, &SetupGuideModel::launchesAtLoginChanged);
    QSignalSpy step(&model, &SetupGuideModel::stepChanged);

    // The fake has not changed since construction and welcome has no step before it, so none of
    // these three calls may signal.
    model.refresh();
    model.pollSystemStates();
    model.goBack();
    // Sizes cannot be negative, so a sum of 0 proves that each spy is empty.
    QCOMPARE(pasteboard.size() + trust.size() + autoPasteStatus.size() + keys.size() + launch.size()
            + step.size(),
        0);

    // The same list by value is no change either.
    fake.shortcutKeys = QStringList {QStringLiteral("⌃"), QStringLiteral("⌘"), QStringLiteral("V")};
    // The poll sees trust go from false to true and signals; the refresh after it finds the same
    // value and stays quiet. That gives one signal each, not two.
    fake.trusted = true;
    model.pollSystemStates();
    model.refresh();
    QCOMPARE(trust.size(), 1);
    QCOMPARE(autoPasteStatus.size(), 1);
    QCOMPARE(keys.size(), 0);

    fake.shortcutKeys.reset();
    model.refresh();
    // The first change of the keys since the spies were connected, from a list to none.
    QCOMPARE(keys.size(), 1);
    QVERIFY(!model.shortcutKeys());
    // No shortcut reaches QML as an invalid QVariant, which reads there as undefined and not as an
    // empty list.
    QVERIFY(!model.property("shortcutKeys").isValid());
}

// A row gives the session, the clipboard access, the trust and the switch, then each text, colour
// and pulse expected from them.
void tst_SetupGuideModel::statusLinesFollowTheSession_data()
{
    QTest::addColumn<DesktopSession>("session");
    QTest::addColumn<AccessState>("pasteboard");
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<bool>("autoPaste");
    QTest::addColumn<QString>("clipboardText");
    QTest::addColumn<bool>("clipboardPulses");
    QTest::addColumn<QColor>("clipboardColor");
    QTest::addColumn<QString>("autoPasteText");
    QTest::addColumn<QColor>("autoPasteColor");
    QTest::addColumn<bool>("autoPastePulses");
    QTest::addColumn<QString>("shortcutHint");

    const QString allowed = QStringLiteral("Allowed. Your history fills in as you copy.");
    const QString notX11 = QStringLiteral("Sorrelwick is not running on X11, so nothing is "
                                          "recorded. In a Wayland session it needs XWayland.");
    const QString anyApp = QStringLiteral("Press this in any app to open your history.");
    const QString noXTest
        = QStringLiteral("This session cannot press keys for Sorrelwick (no XTEST).");
    // Through XWayland, copies in native apps arrive late: said in the needs-you colour, with
    // nothing for the user to grant.
    const QString x11AppsOnly
        = QStringLiteral("Copies made in X11 apps fill in your history. A copy made in a Wayland "
                         "app arrives only when an X11 window next takes the focus.");
    // The switch is off here, yet the pasting line is in the success colour: with trust it tells
    // what the session can do, not what is switched on.
    QTest::addRow("X11") << DesktopSession::x11 << AccessState::allowed << true << false << allowed
                         << false << UmbraPalette::success()
                         << QStringLiteral("Automatic pasting works in this session.")
                         << UmbraPalette::success() << false << anyApp;
    QTest::addRow("XWayland") << DesktopSession::xwayland << AccessState::allowed << true << true
                              << x11AppsOnly << false << UmbraPalette::needsYou()
                              << QStringLiteral(
                                     "Automatic pasting works in apps that run through XWayland.")
                              << UmbraPalette::success() << false
                              << QStringLiteral("Press this in an X11 app to open your history.");
    // Without X11 no key grab works at all.
    const QString x11App = QStringLiteral("Press this in an X11 app to open your history.");
    // This row and the next differ only in the switch. Off, the missing permission is muted and
    // still; on, the same text takes the needs-you colour and pulses.
    QTest::addRow("not X11, switch off")
        << DesktopSession::notX11 << AccessState::denied << false << false << notX11 << true
        << UmbraPalette::needsYou() << noXTest << UmbraPalette::muted() << false << x11App;
    QTest::addRow("not X11, switch on")
        << DesktopSession::notX11 << AccessState::denied << false << true << notX11 << true
        << UmbraPalette::needsYou() << noXTest << UmbraPalette::needsYou() << true << x11App;
    QTest::addRow("undecided access reads as denied")
        << DesktopSession::notX11 << AccessState::willAsk << false << false << notX11 << true
        << UmbraPalette::needsYou() << noXTest << UmbraPalette::muted() << false << x11App;
}

void tst_SetupGuideModel::statusLinesFollowTheSession()
{
    FakeSetupGuideSystem fake;
    QFETCH(DesktopSession, session);
    // Only the kind of desktop is given; the other capabilities keep their defaults.
    fake.session = SessionCapabilities {session};
    QFETCH(AccessState, pasteboard);
    fake.pasteboard = pasteboard;
    QFETCH(bool, trusted);
    fake.trusted = trusted;
    QFETCH(bool, autoPaste);
    fake.autoPaste = autoPaste;
    // Const, so no refresh or poll can be slipped in: the lines come from the state read at
    // construction.
    const SetupGuideModel model(fake.system(), Step::welcome);

    QTEST(model.clipboardStatus().text, "clipboardText");
    QTEST(model.clipboardStatus().pulses, "clipboardPulses");
    QTEST(model.clipboardStatus().color, "clipboardColor");
    QTEST(model.autoPasteStatus().text, "autoPasteText");
    QTEST(model.autoPasteStatus().color, "autoPasteColor");
    QTEST(model.autoPasteStatus().pulses, "autoPastePulses");
    QTEST(model.shortcutHint(), "shortcutHint");
}

void tst_SetupGuideModel::shortcutCapsUseTheLinuxNames()
{
    FakeSetupGuideSystem fake;
    const SetupGuideModel model(fake.system(), Step::welcome);
    // The fake holds the caps ⌃, ⌘ and V. ⌘ is shown as Ctrl and ⌃ as Super, and Ctrl is put
    // first, so the names do not follow the symbols one for one.
    QCOMPARE(model.shortcutCaps(),
        (QStringList {QStringLiteral("Ctrl"), QStringLiteral("Super"), QStringLiteral("V")}));
    QCOMPARE(model.shortcutLabel(), QStringLiteral("Shortcut: Ctrl Super V"));
    // The other direction: key 9 with control and command has to give the very list the fake
    // starts with.
    QCOMPARE(SetupGuideModel::keycaps(Shortcut {9, Shortcut::control | Shortcut::command}),
        *fake.shortcutKeys);
}

// The first run's own writes (the default shortcut) already fail, so the line shows from the
// start, and follows each change the guide makes.
void tst_SetupGuideModel::settingsThatCannotBeSavedSaySo()
{
    // The failure is set before the model is built, because the line is expected with no action
    // taken.
    FakeSetupGuideSystem fake;
    fake.saveFailure = QStringLiteral("Not a directory");
    SetupGuideModel model(fake.system(), Step::autoPaste);
    const QString line = QStringLiteral("Sorrelwick can't save settings: Not a directory");
    QCOMPARE(model.saveProblem(), line);

    // Clearing the fake's failure alone tells the model nothing; the line is compared only after
    // the next setting is written.
    fake.saveFailure.reset();
    QSignalSpy changed(&model, &SetupGuideModel::saveProblemChanged);
    model.setAutoPaste(true);
    QCOMPARE(model.saveProblem(), QString());
    fake.saveFailure = QStringLiteral("No space left on device");
    model.setAutoPaste(false);
    QCOMPARE(model.saveProblem(),
        QStringLiteral("Sorrelwick can't save settings: No space left on device"));
    // One signal for the line going away and one for it coming back with another reason.
    QCOMPARE(changed.count(), 2);
}

// No window is made, so a core application is enough and the test needs no display.
QTEST_GUILESS_MAIN(tst_SetupGuideModel)
#include "tst_setupguidemodel.moc"
