/*
 * Checks SettingsModel by changing the fields of a FakeSettingsServices, calling the model, and
 * comparing its getters and signal counts with the logs the fake keeps (calls, saved, pauses,
 * remembered). init builds the fake and the history anew, and makeModel joins them into a model
 * that has read the preferences and nothing else. A test that depends on the stored shortcut, the
 * trust or the login state therefore calls refresh first, and creates its signal spies after that.
 * The tests of clearing run against the real store and wait for its asynchronous work.
 */
#include "Settings/SettingsModel.h"
#include "TestSupport/AwaitTask.h"
#include "TestSupport/ClipItems.h"
#include "TestSupport/FakeSettingsServices.h"
#include "TestSupport/HistoryFixture.h"
#include "TestSupport/RawClips.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using ModelAction = std::function<void(SettingsModel &)>;
// Makes these types usable as columns of the test tables, whose values travel through Qt's
// metatype system.
Q_DECLARE_METATYPE(ModelAction)
Q_DECLARE_METATYPE(std::optional<Shortcut>)
Q_DECLARE_METATYPE(QList<SettingsChange>)
Q_DECLARE_METATYPE(QList<ShortcutKeyPress>)

namespace {

// Key codes in the numbering that Shortcut uses: the tables below expect 9 to show as V, 8 as C
// and 4 as H.
constexpr int kV = 9;
constexpr int kC = 8;
constexpr int kH = 4;

// Modifiers are Shortcut flags joined with |, and a null key code means a key without a name. The
// last member stays false here; the lone-modifier row in recorder_data sets it to true by building
// its press directly.
ShortcutKeyPress press(std::optional<int> keyCode, int modifiers = 0)
{
    return {keyCode, modifiers, false};
}

} // namespace

// The Settings model over substitute services and a real history on a temporary database.
class tst_SettingsModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Qt Test runs init and cleanup around every data row too, so no row sees the call log,
    // settings or copies that another row left.
    void init();
    void cleanup();

    void creationReadsOnlyThePreferences();
    void refreshReadsTheSystemInOrder();
    // Qt Test pairs a table with its test by name: the slot ending in _data fills the rows, and
    // the slot without the suffix runs once for each of them.
    void reloadNotifiesOnlyRealChanges_data();
    void reloadNotifiesOnlyRealChanges();
    void permissionCardsFollowTheSession_data();
    void permissionCardsFollowTheSession();
    void preferenceWrites_data();
    void preferenceWrites();
    void launchAtLoginFailureSpringsBack();
    void launchAtLoginFailureNamesTheAutostartFolder_data();
    void launchAtLoginFailureNamesTheAutostartFolder();
    void pageChange_data();
    void pageChange();
    void resetRestoresTheDefaultAndEndsRecording();

    void recorder_data();
    void recorder();
    void beginTwiceThenEndTwiceResumesOnce();
    void pressesWhileNotListeningPassThrough();

    void clearResult_data();
    void clearResult();
    void captureDuringClearIsNotCounted();

private:
    std::unique_ptr<SettingsModel> makeModel(SettingsPage page = SettingsPage::general);

    std::unique_ptr<HistoryFixture> m_history;
    std::unique_ptr<FakeSettingsServices> m_system;
};

void tst_SettingsModel::initTestCase()
{
    // The expected lines hold grouped numbers such as 1,234, which follow the default locale.
    // Without this they would depend on the machine running the test.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void tst_SettingsModel::init()
{
    m_history = std::make_unique<HistoryFixture>();
    m_system = std::make_unique<FakeSettingsServices>();
}

// The tests keep their model in a local variable, so it is already gone when the services and the
// store it works on are destroyed here.
void tst_SettingsModel::cleanup()
{
    m_system.reset();
    m_history.reset();
}

// The thumbnail cache stays in the fixture so that clearResult can look into the same cache the
// model uses. Fields of the fake may still change after this call; the model sees the new values
// at its next refresh or reload.
std::unique_ptr<SettingsModel> tst_SettingsModel::makeModel(SettingsPage page)
{
    if (!m_history->thumbnails)
        m_history->thumbnails = std::make_shared<ThumbnailCache>();
    return std::make_unique<SettingsModel>(
        *m_history->store, m_history->thumbnails, m_system->services(), page);
}

void tst_SettingsModel::creationReadsOnlyThePreferences()
{
    // These values differ from what an unread model reports, so reading trust or login state too
    // early would show in the getters as well as in the call log.
    m_system->preferences.historyCap = 250;
    m_system->trusted = true;
    m_system->launchAtLogin = true;
    const auto model = makeModel(SettingsPage::history);
    QCOMPARE(m_system->calls, QStringList {QStringLiteral("preferences")});
    QCOMPARE(model->page(), SettingsPage::history);
    QCOMPARE(model->preferences().historyCap, 250);
    QVERIFY(!model->openHistoryShortcut());
    QVERIFY(!model->accessibilityTrusted());
    QVERIFY(!model->launchAtLogin());
}

void tst_SettingsModel::refreshReadsTheSystemInOrder()
{
    const auto model = makeModel();
    // Drops the read of the preferences made by the constructor, so the log compared below holds
    // just the five reads of refresh, in order.
    m_system->calls.clear();
    m_system->trusted = true;
    m_system->access = ClipboardMonitor::AccessState::denied;
    m_system->launchAtLogin = true;
    model->refresh();
    QCOMPARE(m_system->calls,
        (QStringList {"preferences", "openHistoryShortcut", "accessibilityTrusted",
            "pasteboardAccess", "launchAtLogin"}));
    QCOMPARE(model->openHistoryShortcut(), std::optional(FakeSettingsServices::defaultShortcut));
    QVERIFY(model->accessibilityTrusted());
    QCOMPARE(model->pasteboardAccess(), ClipboardMonitor::AccessState::denied);
    QVERIFY(model->launchAtLogin());
}

void tst_SettingsModel::reloadNotifiesOnlyRealChanges_data()
{
    QTest::addColumn<int>("historyCap");
    QTest::addColumn<std::optional<Shortcut>>("shortcut");
    QTest::addColumn<int>("preferenceSignals");
    QTest::addColumn<int>("shortcutSignals");
    QTest::addColumn<QStringList>("keycaps");

    // The fake starts with a limit of 500 and the default shortcut, and rows give the state after
    // the change. A row repeating both values therefore expects no signal.
    const std::optional<Shortcut> same = FakeSettingsServices::defaultShortcut;
    // Modifier caps come before the key: control gives ⌃, option gives ⌥ and command gives ⌘, with
    // ⌘ next to the key.
    const QStringList sameCaps {"⌃", "⌘", "V"};
    QTest::addRow("nothing changed") << 500 << same << 0 << 0 << sameCaps;
    QTest::addRow("limit changed") << 1000 << same << 1 << 0 << sameCaps;
    QTest::addRow("shortcut modifiers changed")
        << 500 << std::optional(Shortcut {kV, Shortcut::command | Shortcut::option}) << 0 << 1
        << QStringList {"⌥", "⌘", "V"};
    QTest::addRow("shortcut key changed")
        << 500 << std::optional(Shortcut {kC, Shortcut::control | Shortcut::command}) << 0 << 1
        << QStringList {"⌃", "⌘", "C"};
    // The code 0x47 has no cap of its own, so the list ends after the two modifiers instead of
    // showing a blank or a number.
    QTest::addRow("shortcut key without a name keeps its modifiers")
        << 500 << std::optional(Shortcut {0x47, Shortcut::command | Shortcut::option}) << 0 << 1
        << QStringList {"⌥", "⌘"};
    // An empty optional is a real value, meaning no shortcut: going to it from the default counts
    // as one change and leaves no keycaps.
    QTest::addRow("shortcut turned off")
        << 500 << std::optional<Shortcut>() << 0 << 1 << QStringList();
}

void tst_SettingsModel::reloadNotifiesOnlyRealChanges()
{
    QFETCH(int, historyCap);
    QFETCH(std::optional<Shortcut>, shortcut);
    QFETCH(int, preferenceSignals);
    QFETCH(int, shortcutSignals);
    QFETCH(QStringList, keycaps);

    const auto model = makeModel();
    model->refresh();
    // The spies start after the first refresh, which fills in the shortcut and could notify. What
    // they count comes from reloadPreferences alone.
    QSignalSpy preferences(model.get(), &SettingsModel::preferencesChanged);
    QSignalSpy shortcuts(model.get(), &SettingsModel::openHistoryShortcutChanged);
    m_system->preferences.historyCap = historyCap;
    m_system->shortcut = shortcut;
    model->reloadPreferences();
    QCOMPARE(preferences.count(), preferenceSignals);
    QCOMPARE(shortcuts.count(), shortcutSignals);
    QCOMPARE(model->preferences().historyCap, historyCap);
    QCOMPARE(model->openHistoryShortcut(), shortcut);
    QCOMPARE(model->openHistoryKeycaps(), keycaps);
}

// What the session allows can be learnt after the window opened (the compositor's connection
// ends, the portal's keyboard is granted, nothing names the focused application): the cards show
// it at the next refresh, which notifies only a real change.
void tst_SettingsModel::permissionCardsFollowTheSession_data()
{
    QTest::addColumn<SessionCapabilities>("before");
    QTest::addColumn<SessionCapabilities>("after");
    QTest::addColumn<int>("notifications");

    const SessionCapabilities kwin {
        .desktop = DesktopSession::xwayland, .dataControl = true, .portalKeyboard = true};
    // Copying the session and changing one field ties the expected notification to that field.
    SessionCapabilities kwinWithoutFocus = kwin;
    kwinWithoutFocus.knowsFocusedApplication = false;
    QTest::addRow("nothing changed") << kwin << kwin << 0;
    QTest::addRow("the focused application cannot be told") << kwin << kwinWithoutFocus << 1;
    QTest::addRow("the compositor's clipboard ended")
        << SessionCapabilities {.desktop = DesktopSession::xwayland, .dataControl = true}
        << SessionCapabilities {DesktopSession::xwayland} << 1;
}

void tst_SettingsModel::permissionCardsFollowTheSession()
{
    QFETCH(SessionCapabilities, before);
    QFETCH(SessionCapabilities, after);
    QFETCH(int, notifications);
    m_system->trusted = true;
    m_system->session = before;
    const auto model = makeModel(SettingsPage::permissions);
    model->refresh();
    QSignalSpy cards(model.get(), &SettingsModel::permissionCardsChanged);
    m_system->session = after;
    model->refresh();
    QCOMPARE(cards.count(), notifications);
    // The expected cards are computed by the same functions the model's cards are compared
    // through, with the new session. This shows that the model took over the session; the wording
    // is checked by the permissionCards test of the pages.
    QCOMPARE(model->clipboardCard(),
        PermissionCardState::clipboard(ClipboardMonitor::AccessState::allowed, after));
    QCOMPARE(model->pastingCard(), PermissionCardState::automaticPasting(true, after));
}

void tst_SettingsModel::preferenceWrites_data()
{
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<ModelAction>("write");
    QTest::addColumn<QList<SettingsChange>>("saved");
    QTest::addColumn<int>("notifications");
    QTest::addColumn<int>("trustRequests");

    // Wrapping the setter call in a ModelAction lets one test body run a different write for each
    // row.
    const auto request = [](bool on) {
        return ModelAction([on](SettingsModel &model) { model.setAutoPaste(on); });
    };
    // An equal history limit is dropped before it reaches the store. The recording and
    // update-check rows below differ: they expect one store and one signal although the value
    // stays the same.
    QTest::addRow("same history limit stores nothing")
        << false << ModelAction([](SettingsModel &model) { model.setHistoryCap(500); })
        << QList<SettingsChange> {} << 0 << 0;
    QTest::addRow("new history limit")
        << false << ModelAction([](SettingsModel &model) { model.setHistoryCap(1000); })
        << QList {SettingsChange::historyCap(1000)} << 1 << 0;
    QTest::addRow("recording written unchanged still stores")
        << false << ModelAction([](SettingsModel &model) { model.setIsRecording(true); })
        << QList {SettingsChange::recording(true)} << 1 << 0;
    QTest::addRow("recording off")
        << false << ModelAction([](SettingsModel &model) { model.setIsRecording(false); })
        << QList {SettingsChange::recording(false)} << 1 << 0;
    QTest::addRow("update checks written unchanged still store")
        << false << ModelAction([](SettingsModel &model) { model.setChecksAutomatically(true); })
        << QList {SettingsChange::automaticUpdateChecks(true)} << 1 << 0;
    QTest::addRow("auto-paste on while trusted asks nothing")
        << true << request(true) << QList {SettingsChange::autoPaste(true)} << 1 << 0;
    // The choice is stored even though trust is missing, and the request for access comes in
    // addition. Turning the choice off, as in the next row, makes no request.
    QTest::addRow("auto-paste on without trust asks")
        << false << request(true) << QList {SettingsChange::autoPaste(true)} << 1 << 1;
    QTest::addRow("auto-paste off never asks")
        << false << request(false) << QList {SettingsChange::autoPaste(false)} << 1 << 0;
}

void tst_SettingsModel::preferenceWrites()
{
    QFETCH(bool, trusted);
    QFETCH(ModelAction, write);
    QFETCH(QList<SettingsChange>, saved);
    QFETCH(int, notifications);
    QFETCH(int, trustRequests);

    m_system->trusted = trusted;
    // The model is deliberately left without a refresh, so its own trust flag is still false. The
    // trusted row passes only when setAutoPaste asks the system for the current trust.
    const auto model = makeModel();
    QSignalSpy changed(model.get(), &SettingsModel::preferencesChanged);
    write(*model);
    QVERIFY(m_system->saved == saved);
    QCOMPARE(changed.count(), notifications);
    QCOMPARE(m_system->calls.count(QStringLiteral("requestAccessibility")), trustRequests);
}

void tst_SettingsModel::launchAtLoginFailureSpringsBack()
{
    const auto model = makeModel();
    model->refresh();
    QSignalSpy changed(model.get(), &SettingsModel::launchAtLoginChanged);

    m_system->launchAtLoginFails = true;
    model->setLaunchAtLogin(true);
    QVERIFY(!model->launchAtLogin());
    // The value was false before and after the failed attempt, so there is nothing to notify. The
    // failure is reported through launchAtLoginError alone.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(model->launchAtLoginError(), std::optional(SettingsModel::launchAtLoginFailure()));
    // The last two calls show the read that follows the attempt: the model takes its value from
    // what the system now holds and not from what was asked for.
    QCOMPARE(m_system->calls.mid(m_system->calls.size() - 2),
        (QStringList {"setLaunchAtLogin", "launchAtLogin"}));

    // A later success has to clear the old error too, and this time the change from false to true
    // gives exactly one signal.
    m_system->launchAtLoginFails = false;
    model->setLaunchAtLogin(true);
    QVERIFY(model->launchAtLogin());
    QCOMPARE(changed.count(), 1);
    QVERIFY(!model->launchAtLoginError());
}

void tst_SettingsModel::launchAtLoginFailureNamesTheAutostartFolder_data()
{
    QTest::addColumn<QByteArray>("configHome");
    QTest::addColumn<QString>("line");
    // The message shortens a folder below HOME to start with ~, and adds /autostart to the
    // configuration folder. The second row lies outside HOME and keeps its full path.
    QTest::addRow("in the home folder") << QByteArray("/home/ada/.config")
                                        << "Could not change this. Check that you can write to "
                                           "~/.config/autostart and try again.";
    QTest::addRow("elsewhere") << QByteArray("/srv/config")
                               << "Could not change this. Check that you can write to "
                                  "/srv/config/autostart and try again.";
}

void tst_SettingsModel::launchAtLoginFailureNamesTheAutostartFolder()
{
    QFETCH(QByteArray, configHome);
    QFETCH(QString, line);
    const QByteArray home = qgetenv("HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", "/home/ada");
    qputenv("XDG_CONFIG_HOME", configHome);
    const QString failure = SettingsModel::launchAtLoginFailure();
    // The environment is restored before the comparison, because a failing QCOMPARE returns at
    // once and would leave the changed folders to the tests that follow.
    qputenv("HOME", home);
    // qgetenv gives a null array for a variable that is not set and an empty one for a variable
    // set to nothing, so isNull decides between removing it and writing it back.
    config.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", config);
    QCOMPARE(failure, line);
}

void tst_SettingsModel::pageChange_data()
{
    QTest::addColumn<SettingsPage>("page");
    QTest::addColumn<int>("pageSignals");
    QTest::addColumn<QList<SettingsPage>>("remembered");
    QTest::addColumn<QList<bool>>("pauses");
    QTest::addColumn<bool>("keepsResult");
    // The first pause in the list comes from beginning the recording. Going to another page adds
    // the false that resumes the shortcut, and the new page is remembered.
    QTest::addRow("another page") << SettingsPage::history << 1 << QList {SettingsPage::history}
                                  << QList {true, false} << false;
    // Choosing the page already shown changes nothing: no signal, nothing remembered, and the
    // recording goes on, so the pause is not followed by a resume.
    QTest::addRow("the page shown")
        << SettingsPage::shortcut << 0 << QList<SettingsPage> {} << QList {true} << true;
}

void tst_SettingsModel::pageChange()
{
    QFETCH(SettingsPage, page);
    QFETCH(int, pageSignals);
    QFETCH(QList<SettingsPage>, remembered);
    QFETCH(QList<bool>, pauses);
    QFETCH(bool, keepsResult);

    m_history->seed({TestClips::storedItem(1)});
    const auto model = makeModel(SettingsPage::shortcut);
    // Clearing leaves a result line and beginRecordingShortcut starts a recording. Both exist
    // before setPage, so the test can tell whether they survive it.
    AWAIT_OK(cleared, model->clear(false));
    QVERIFY(model->clearResult());
    model->beginRecordingShortcut();
    QSignalSpy pageChanged(model.get(), &SettingsModel::pageChanged);

    model->setPage(page);
    QCOMPARE(pageChanged.count(), pageSignals);
    QCOMPARE(model->page(), page);
    QCOMPARE(m_system->remembered, remembered);
    QCOMPARE(m_system->pauses, pauses);
    // One expectation serves both states, since a real change of page ends the recording and drops
    // the clear result together.
    QCOMPARE(model->isRecordingShortcut(), keepsResult);
    QCOMPARE(model->clearResult().has_value(), keepsResult);
}

void tst_SettingsModel::resetRestoresTheDefaultAndEndsRecording()
{
    // Starts from a shortcut other than the default, so that the reset has something to restore.
    m_system->shortcut = Shortcut {kH, Shortcut::command | Shortcut::option};
    const auto model = makeModel();
    model->refresh();
    model->beginRecordingShortcut();
    // A bare V is refused but still used up. It leaves a problem line and a running recording, and
    // resetShortcut has to end both.
    QVERIFY(model->recordKeyPress(press(kV)));
    QVERIFY(model->shortcutProblem());

    model->resetShortcut();
    QVERIFY(!model->isRecordingShortcut());
    QVERIFY(!model->shortcutProblem());
    QCOMPARE(m_system->pauses, (QList {true, false}));
    QCOMPARE(m_system->shortcut, std::optional(FakeSettingsServices::defaultShortcut));
    QCOMPARE(model->openHistoryShortcut(), std::optional(FakeSettingsServices::defaultShortcut));
}

void tst_SettingsModel::recorder_data()
{
    QTest::addColumn<QList<ShortcutKeyPress>>("presses");
    // Combinations in taken are those the fake treats as belonging to another app. usedUp holds
    // one answer per press: true when the recorder kept the press for itself, false when it lets
    // it pass on.
    QTest::addColumn<QList<Shortcut>>("taken");
    QTest::addColumn<QList<bool>>("usedUp");
    QTest::addColumn<std::optional<Shortcut>>("stored");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<bool>("listening");

    const std::optional<Shortcut> before = FakeSettingsServices::defaultShortcut;
    const QString needsCommand
        = QStringLiteral("Add Ctrl, Alt, or Super, so typing never opens the history.");
    // In the texts, command is called Ctrl, option is called Alt and control is called Super, so
    // this combination reads Ctrl+Alt+H.
    const Shortcut ctrlAltH {kH, Shortcut::command | Shortcut::option};
    const ShortcutKeyPress ctrlAltHPress = press(kH, Shortcut::command | Shortcut::option);

    QTest::addRow("letter") << QList {press(kV)} << QList<Shortcut> {} << QList {true} << before
                            << needsCommand << true;
    // Shift is not enough on its own, since Shift with a letter still types. The refusal keeps the
    // old shortcut and goes on listening.
    QTest::addRow("shift and letter") << QList {press(kV, Shortcut::shift)} << QList<Shortcut> {}
                                      << QList {true} << before << needsCommand << true;
    QTest::addRow("ctrl+C belongs to the apps")
        << QList {press(kC, Shortcut::command)} << QList<Shortcut> {} << QList {true} << before
        << "Ctrl+C belongs to the apps you use. Add Super, Alt, or Shift." << true;
    // The refusal of Ctrl+C covers that exact combination. With Shift added, the same key is
    // stored and the recording ends.
    QTest::addRow("ctrl+shift+C is stored")
        << QList {press(kC, Shortcut::command | Shortcut::shift)} << QList<Shortcut> {}
        << QList {true} << std::optional(Shortcut {kC, Shortcut::command | Shortcut::shift})
        << QString() << false;
    // The same press is tried as taken here and as free in the next row, so the outcome depends on
    // the taken list alone.
    QTest::addRow("taken combination")
        << QList {ctrlAltHPress} << QList {ctrlAltH} << QList {true} << before
        << "Another app already uses Ctrl+Alt+H. Pick another." << true;
    QTest::addRow("same combination free")
        << QList {ctrlAltHPress} << QList<Shortcut> {} << QList {true} << std::optional(ctrlAltH)
        << QString() << false;
    // The flags are given as control then shift, yet the text reads Shift+Super+V: the order of
    // the names is fixed by the text and not by the flags.
    QTest::addRow("super names its key last")
        << QList {press(kV, Shortcut::control | Shortcut::shift)}
        << QList {Shortcut {kV, Shortcut::control | Shortcut::shift}} << QList {true} << before
        << "Another app already uses Shift+Super+V. Pick another." << true;
    // Both presses go to one recording. The accepted one has to remove the problem line that the
    // refused one left.
    QTest::addRow("refused, then accepted")
        << QList {press(kV), ctrlAltHPress} << QList<Shortcut> {} << QList {true, true}
        << std::optional(ctrlAltH) << QString() << false;
    QTest::addRow("backspace turns the shortcut off")
        << QList {press(51)} << QList<Shortcut> {} << QList {true} << std::optional<Shortcut>()
        << QString() << false;
    QTest::addRow("delete turns the shortcut off")
        << QList {press(117)} << QList<Shortcut> {} << QList {true} << std::optional<Shortcut>()
        << QString() << false;
    // The first press leaves a refusal, and escape then ends the recording. The empty problem
    // shows that the line does not outlive it.
    QTest::addRow("escape keeps the shortcut and drops the refusal")
        << QList {press(kV), press(53)} << QList<Shortcut> {} << QList {true, true} << before
        << QString() << false;
    // Tab ends the recording but answers false, so the press can go on to move the focus.
    QTest::addRow("tab ends and moves the focus")
        << QList {press(48)} << QList<Shortcut> {} << QList {false} << before << QString() << false;
    // Holding a modifier is the start of a combination, so it neither ends the recording nor
    // causes a refusal, and the press passes on.
    QTest::addRow("lone modifier is ignored")
        << QList {ShortcutKeyPress {std::nullopt, Shortcut::command, true}} << QList<Shortcut> {}
        << QList {false} << before << QString() << true;
    // Having modifiers does not help a press without a key code: it is used up and refused with
    // the line for a missing modifier.
    QTest::addRow("key without a name")
        << QList {press(std::nullopt, Shortcut::command | Shortcut::option)} << QList<Shortcut> {}
        << QList {true} << before << needsCommand << true;
    // The extra bit 1024 is not part of a shortcut. It has to be removed before the comparison, or
    // the press would no longer count as Ctrl+C and would be stored.
    QTest::addRow("lock bits are ignored")
        << QList {press(kC, Shortcut::command | 1024)} << QList<Shortcut> {} << QList {true}
        << before << "Ctrl+C belongs to the apps you use. Add Super, Alt, or Shift." << true;
}

void tst_SettingsModel::recorder()
{
    QFETCH(QList<ShortcutKeyPress>, presses);
    QFETCH(QList<Shortcut>, taken);
    QFETCH(QList<bool>, usedUp);
    QFETCH(std::optional<Shortcut>, stored);
    QFETCH(QString, problem);
    QFETCH(bool, listening);

    m_system->taken = taken;
    const auto model = makeModel(SettingsPage::shortcut);
    model->refresh();
    model->beginRecordingShortcut();
    QList<bool> answers;
    for (const ShortcutKeyPress &keyPress : std::as_const(presses))
        answers << model->recordKeyPress(keyPress);

    QCOMPARE(answers, usedUp);
    QCOMPARE(m_system->shortcut, stored);
    QCOMPARE(model->openHistoryShortcut(), stored);
    // An empty string in the table stands for no problem at all.
    QCOMPARE(model->shortcutProblem().value_or(QString()), problem);
    QCOMPARE(model->isRecordingShortcut(), listening);
    // Beginning pauses the global shortcut once, and each way of ending resumes it once. The
    // expected list therefore follows from whether the recorder still listens.
    QCOMPARE(m_system->pauses, (listening ? QList {true} : QList {true, false}));
}

void tst_SettingsModel::beginTwiceThenEndTwiceResumesOnce()
{
    const auto model = makeModel();
    QSignalSpy recording(model.get(), &SettingsModel::isRecordingShortcutChanged);
    model->beginRecordingShortcut();
    model->beginRecordingShortcut();
    model->endRecordingShortcut();
    model->endRecordingShortcut();
    QCOMPARE(m_system->pauses, (QList {true, false}));
    // One signal for the start and one for the end: the repeated calls find the state already
    // reached and neither notify nor pause again.
    QCOMPARE(recording.count(), 2);
}

void tst_SettingsModel::pressesWhileNotListeningPassThrough()
{
    const auto model = makeModel();
    model->refresh();
    // While recording, this key would turn the shortcut off. Without a recording it has to be let
    // through and the stored shortcut kept.
    QVERIFY(!model->recordKeyPress(press(51)));
    QVERIFY(!model->recordKeyPress(press(kV)));
    QCOMPARE(m_system->shortcut, std::optional(FakeSettingsServices::defaultShortcut));
    QVERIFY(!model->shortcutProblem());
    QVERIFY(m_system->pauses.isEmpty());
}

void tst_SettingsModel::clearResult_data()
{
    QTest::addColumn<int>("unpinned");
    QTest::addColumn<int>("pinned");
    QTest::addColumn<bool>("includingPinned");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("left");

    // The sentence about pinned copies appears only when some stayed, and both counts have their
    // own singular form.
    QTest::addRow("empty history") << 0 << 0 << false << "Cleared 0 copies." << 0;
    QTest::addRow("one copy") << 1 << 0 << false << "Cleared 1 copy." << 0;
    QTest::addRow("keeping the pinned")
        << 10 << 2 << false << "Cleared 10 copies. 2 pinned copies stayed." << 2;
    QTest::addRow("one pinned stays")
        << 3 << 1 << false << "Cleared 3 copies. 1 pinned copy stayed." << 1;
    QTest::addRow("only pinned copies")
        << 0 << 2 << false << "Cleared 0 copies. 2 pinned copies stayed." << 2;
    QTest::addRow("pinned go too") << 10 << 2 << true << "Cleared 12 copies." << 0;
    // The number cleared is grouped by the locale and the number that stayed is not, so one line
    // holds both 1,234 and 1001.
    QTest::addRow("grouped count beside plain digits")
        << 1234 << 1001 << false << "Cleared 1,234 copies. 1001 pinned copies stayed." << 1001;
}

void tst_SettingsModel::clearResult()
{
    QFETCH(int, unpinned);
    QFETCH(int, pinned);
    QFETCH(bool, includingPinned);
    QFETCH(QString, line);
    QFETCH(int, left);

    QList<ClipItem> items;
    // Numbers run downwards and the lowest ones are pinned: with 10 unpinned and 2 pinned, n goes
    // from 12 to 1 and items 2 and 1 are the pinned ones.
    for (int n = unpinned + pinned; n > 0; --n)
        items << TestClips::storedItem(n, n <= pinned);
    m_history->seed(items);
    const QString picture = m_history->dir.filePath(QStringLiteral("picture.png"));
    QImage(4, 4, QImage::Format_RGB32).save(picture);
    const auto model = makeModel();
    // Loading a picture puts an entry into the cache. Without it the count of 0 at the end would
    // hold even if clearing left the cache alone.
    QVERIFY(!m_history->thumbnails->image(picture).isNull());
    model->setIsConfirmingClear(true);

    AWAIT_OK(cleared, model->clear(includingPinned));
    QCOMPARE(model->clearResult(), std::optional(line));
    QVERIFY(!model->isConfirmingClear());
    QCOMPARE(m_history->store->items().size(), left);
    QCOMPARE(model->pinnedCount(), includingPinned ? 0 : pinned);
    QCOMPARE(m_history->thumbnails->count(), 0);
}

void tst_SettingsModel::captureDuringClearIsNotCounted()
{
    QList<ClipItem> items;
    for (int n = 12; n > 0; --n)
        items << TestClips::storedItem(n, n <= 2);
    m_history->seed(items);
    const auto model = makeModel();
    // Rows behind which the clear waits in the database queue, long enough for a capture to land
    // in the list first.
    for (int n = 0; n < 400; ++n)
        m_history->database->insert(TestClips::storedItem(1000 + n));
    // Records that the race really took place: 12 seeded copies plus the new one make 13 in the
    // list while no result exists yet.
    bool landedFirst = false;
    // Context of the connection, which ends with this object. It is destroyed before landedFirst
    // and the model, so the lambda cannot run on variables that are gone.
    const QObject watching;
    connect(m_history->store.get(), &HistoryStore::itemsChanged, &watching, [&] {
        if (!model->clearResult() && m_history->store->items().size() == 13)
            landedFirst = true;
    });

    auto clearing = model->clear(false);
    // The clear has been started but not awaited, so this copy is recorded while the clear is
    // still under way.
    m_history->store->record(clipOf(RawClip::Text {QStringLiteral("copied meanwhile"), {}}));
    AWAIT_OK(cleared, std::move(clearing));
    // If the clear finished first, the count below would be right without showing anything, so the
    // order itself is checked.
    QVERIFY(landedFirst);
    QCOMPARE(model->clearResult(),
        std::optional(QStringLiteral("Cleared 10 copies. 2 pinned copies stayed.")));
    // The two pinned copies and the one captured meanwhile remain. Of the 12 seeded copies, 10
    // were cleared.
    QCOMPARE(m_history->store->items().size(), 3);
}

QTEST_MAIN(tst_SettingsModel)

#include "tst_settingsmodel.moc"
