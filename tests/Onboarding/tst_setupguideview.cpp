/*
 * Loads the guide's real QML over a SetupGuideModel and a fake system, sends it keys and clicks,
 * and reads the result from the model and the item tree. init() gives each run a new engine,
 * appearance and fake; a test then changes the fake, may build its own model, and calls show(),
 * which supplies a default model only when there is none. Items are looked up by object name, so
 * renaming one in the QML breaks the tests that use it. The last test saves one picture for each
 * row, named after the row.
 */
#include "Onboarding/SetupGuideModel.h"
#include "TestSupport/FakeDesktopAppearance.h"
#include "TestSupport/FakeSetupGuideSystem.h"
#include "TestSupport/QmlWarnings.h"
#include "TestSupport/QuickItems.h"
#include "UI/Umbra/UmbraTexture.h"
#include "UI/UmbraDialogWindow.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using Step = SetupGuideModel::Step;

namespace {

// Read from the resources built into the test, under the same root that init() adds as an import
// path.
const QUrl viewUrl(QStringLiteral("qrc:/Sorrelwick/Onboarding/SetupGuideView.qml"));

} // namespace

// The setup guide's view offscreen over a model on a substitute system: where its top bar and
// mark sit for each dialog midline, the footer's Back and Return, the once-a-second poll, and
// every step for each session and trust state rendered into the gallery.
class tst_SetupGuideView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Qt Test runs this and cleanup() around each data row, not just around each test function.
    void init();
    void cleanup();
    // First: the application becomes active only once, with its first active window.
    void becomingActiveRefreshesEverything();
    void topBarAndMarkFollowTheMidline_data();
    void topBarAndMarkFollowTheMidline();
    void backKeepsItsPlaceButIsGoneOnWelcome();
    void returnContinuesThenFinishes();
    void tabSpaceAndEscapeWorkTheGuide();
    void returnFlipsTheFocusedSwitch_data();
    void returnFlipsTheFocusedSwitch();
    void keysPressTheFocusedButton_data();
    void keysPressTheFocusedButton();
    void pollTakesChangedStatesWithoutActivation();
    void ringPulsesOnlyWithMotion_data();
    void ringPulsesOnlyWithMotion();
    void stepsRenderIntoTheGallery_data();
    void stepsRenderIntoTheGallery();

private:
    // The guide in the dialog window, shown.
    void show();
    // Needs show() first, and the name of an item that is in the window: windowY uses the result
    // at once.
    QQuickItem *item(const QString &name) { return QuickItems::find(*m_window, name); }
    // Measured from the top of the scene, so the value does not depend on how deeply the item is
    // nested.
    qreal windowY(const QString &name) { return item(name)->mapToScene({0, 0}).y(); }

    std::unique_ptr<QQmlEngine> m_engine;
    // Made for the current test's engine, so motion and transparency settings from one test do not
    // reach the next.
    FakeDesktopAppearance *m_desktop = nullptr;
    // A member and not a local, because a model made from system() goes on reading it until
    // cleanup().
    FakeSetupGuideSystem m_fake;
    // Empty until the test or show() fills it. A test that needs another step or choice sets it
    // before show().
    std::unique_ptr<SetupGuideModel> m_model;
    std::unique_ptr<QQuickWindow> m_window;
};

void tst_SetupGuideView::initTestCase()
{
    QmlWarnings::failTests();
    // A failure in initTestCase() skips the tests, so a texture that cannot be made is reported
    // here once.
    QVERIFY(!UmbraTexture::blurred().isNull());
    // Saving an image does not create its folder. mkpath also succeeds when the folder is already
    // there.
    QVERIFY(QDir().mkpath(QStringLiteral(GALLERY_OUTPUT_DIR)));
}

void tst_SetupGuideView::init()
{
    m_engine = std::make_unique<QQmlEngine>();
    // Lets the engine find the application's QML modules in the resources.
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    QmlWarnings::failTests(m_engine.get());
    // Without the ground's texture (LeakSanitizer and the software scene graph); the gallery
    // turns it on.
    m_desktop = new FakeDesktopAppearance(m_engine.get());
    m_desktop->setReduceTransparency(true);
    // Drops the calls and settings of the previous run. The model that was reading this object is
    // already gone by then, through cleanup().
    m_fake = FakeSetupGuideSystem();
}

void tst_SetupGuideView::cleanup()
{
    // The order matters: the window's items are bound to the model and live in the engine, so the
    // window goes first and the engine last.
    m_window.reset();
    m_model.reset();
    m_engine.reset();
}

void tst_SetupGuideView::show()
{
    // The default model starts on welcome with launch at login chosen, so the first Continue in a
    // test that uses it makes one setLaunchesAtLogin(true) call.
    if (!m_model)
        m_model = std::make_unique<SetupGuideModel>(m_fake.system(), Step::welcome, true);
    QQmlComponent view(m_engine.get(), viewUrl);
    // The same size is checked again on the gallery pictures.
    m_window = UmbraDialogWindow::make(QStringLiteral("Set Up Sorrelwick"), QSize(600, 676), view,
        {{QStringLiteral("model"), QVariant::fromValue(m_model.get())}});
    QVERIFY(m_window);
    m_window->show();
    // Callers read positions and send input straight after this, so the window has to be exposed
    // before it returns.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void tst_SetupGuideView::topBarAndMarkFollowTheMidline_data()
{
    QTest::addColumn<qreal>("midline");
    // The bar is 26 high and centred on the midline, so its top is the midline less 13: 40 gives
    // 27.
    QTest::addColumn<qreal>("barTop");
    // The mark stays at 74 until the bar would come closer than 16. For 40 the bar ends at 53, and
    // 53 + 16 = 69 is still above 74; for 50 it ends at 63, and 63 + 16 = 79 pushes the mark down.
    QTest::addColumn<qreal>("markTop");

    QTest::addRow("default 26") << 26.0 << 13.0 << 74.0;
    QTest::addRow("40 keeps the mark") << 40.0 << 27.0 << 74.0;
    QTest::addRow("50 keeps 16 under the bar") << 50.0 << 37.0 << 79.0;
}

// Builds the guide inside a plain item instead of the dialog window, so that the midline can be
// set by the row.
void tst_SetupGuideView::topBarAndMarkFollowTheMidline()
{
    QFETCH(qreal, midline);
    m_model = std::make_unique<SetupGuideModel>(m_fake.system(), Step::welcome);
    // A host that publishes the midline as the dialog's frame does.
    QQmlComponent host(m_engine.get());
    host.setData(QStringLiteral("import QtQuick\nItem { width: 600; height: 676; property real "
                                "dialogLightsMidline: %1 }")
                     .arg(midline)
                     .toUtf8(),
        QUrl());
    QQuickWindow window;
    window.resize(600, 676);
    // Owned here because setParentItem() only places an item in the scene and does not hand over
    // ownership.
    std::unique_ptr<QQuickItem> frame(qobject_cast<QQuickItem *>(host.create()));
    QVERIFY(frame);
    frame->setParentItem(window.contentItem());
    QQmlComponent view(m_engine.get(), viewUrl);
    // Only the model is passed in. The midline has to come from the item the guide is put into.
    std::unique_ptr<QObject> guide(view.createWithInitialProperties(
        {{QStringLiteral("model"), QVariant::fromValue(m_model.get())}}));
    QVERIFY2(guide, qPrintable(view.errorString()));
    // The guide is created before it has a parent, so it learns the midline only now; the bar's
    // place is therefore waited for below.
    qobject_cast<QQuickItem *>(guide.get())->setParentItem(frame.get());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QQuickItem *bar = QuickItems::find(window, QStringLiteral("topBar"));
    QQuickItem *mark = QuickItems::find(window, QStringLiteral("mark"));
    QFETCH(qreal, barTop);
    QTRY_COMPARE(bar->mapToScene({0, 0}).y(), barTop);
    QCOMPARE(bar->height(), 26.0);
    QFETCH(qreal, markTop);
    // Compared without waiting, since the bar has already settled.
    QCOMPARE(mark->mapToScene({0, 0}).y(), markTop);
    // The guide goes before the frame and window it sits in.
    guide.reset();
}

void tst_SetupGuideView::backKeepsItsPlaceButIsGoneOnWelcome()
{
    show();
    QQuickItem *back = item(QStringLiteral("backButton"));
    // Both tops are noted on welcome, to be compared again once Back is visible.
    const qreal backTop = windowY(QStringLiteral("backButton"));
    const qreal primaryTop = windowY(QStringLiteral("primaryButton"));
    // Hidden through its opacity, which leaves its room in the footer; it must also be disabled,
    // or it could still take clicks and focus.
    QCOMPARE(back->opacity(), 0.0);
    QVERIFY(!back->isEnabled());
    QuickItems::click(*m_window, back);
    QCOMPARE(m_model->step(), Step::welcome);

    m_model->advance();
    // Waited for, as the opacity need not jump to 1 at once.
    QTRY_COMPARE(back->opacity(), 1.0);
    QVERIFY(back->isEnabled());
    // Back appearing must not shift the footer, so a second press on Continue lands in the same
    // place.
    QCOMPARE(windowY(QStringLiteral("backButton")), backTop);
    QCOMPARE(windowY(QStringLiteral("primaryButton")), primaryTop);
    QVERIFY(QuickItems::isShown(item(QStringLiteral("skipButton"))));
    QuickItems::click(*m_window, back);
    QCOMPARE(m_model->step(), Step::welcome);
}

void tst_SetupGuideView::returnContinuesThenFinishes()
{
    show();
    QSignalSpy finished(m_model.get(), &SetupGuideModel::finishRequested);
    // No control has been given the focus, so these keys test the window's own Continue.
    QTest::keyClick(m_window.get(), Qt::Key_Return);
    QCOMPARE(m_model->step(), Step::clipboard);
    // Qt reports the keypad's Enter as a key of its own, so it is pressed here as well as Return.
    QTest::keyClick(m_window.get(), Qt::Key_Enter);
    QCOMPARE(m_model->step(), Step::autoPaste);
    QVERIFY(!QuickItems::isShown(item(QStringLiteral("skipButton"))));
    QCOMPARE(finished.size(), 0);
    // On the last step the same key asks to finish instead of moving on, and only this third press
    // may do so.
    QTest::keyClick(m_window.get(), Qt::Key_Return);
    QCOMPARE(finished.size(), 1);
    // Three presses, one call: only leaving welcome applied the default model's choice.
    QCOMPARE(m_fake.calls, QStringList {QStringLiteral("setLaunchesAtLogin(true)")});
}

// The control holding the keyboard focus: a switch is named by the row it belongs to.
static QString focused(const QQuickWindow &window)
{
    // Null when no item has the focus; the result is then an empty string.
    QQuickItem *item = window.activeFocusItem();
    // The inner control has the same name in every switch, so the parent row tells them apart.
    if (item && item->objectName() == QLatin1String("switchControl"))
        item = item->parentItem();
    return item ? item->objectName() : QString();
}

// The focus ring shows on the control that has the keyboard focus, and only there.
static QStringList ringsShown(const QQuickWindow &window)
{
    // Collects the names of the controls whose ring is visible, so one comparison shows both that
    // the right ring is on and that no other is.
    QStringList owners;
    for (QQuickItem *ring : QuickItems::findAll(window, QStringLiteral("focusRing"))) {
        if (!QuickItems::isShown(ring))
            continue;
        // Climbs from the ring to the nearest known control. The "Switch" ending matches the rows
        // launchAtLoginSwitch and autoPasteSwitch but not the inner switchControl.
        QQuickItem *owner = ring;
        while (owner && owner->objectName() != QLatin1String("skipButton")
            && owner->objectName() != QLatin1String("backButton")
            && owner->objectName() != QLatin1String("primaryButton")
            && !owner->objectName().endsWith(QLatin1String("Switch")))
            owner = owner->parentItem();
        // A ring outside these controls ends the climb on null and is left out; a control with
        // more than one ring is listed once.
        if (owner && !owners.contains(owner->objectName()))
            owners << owner->objectName();
    }
    return owners;
}

void tst_SetupGuideView::tabSpaceAndEscapeWorkTheGuide()
{
    // Launch at login starts off, so the press of Space further down has something to turn on.
    m_model = std::make_unique<SetupGuideModel>(m_fake.system(), Step::welcome, false);
    show();
    // The keyboard focus is followed from here on, so the window has to be active first.
    m_window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // No ring before the first Tab: opening the guide must not mark a control.
    QCOMPARE(ringsShown(*m_window), QStringList());

    // Back is disabled on the first step, so Tab passes it by.
    const QStringList welcomeOrder {QStringLiteral("skipButton"),
        QStringLiteral("launchAtLoginSwitch"), QStringLiteral("primaryButton"),
        QStringLiteral("skipButton")};
    // Skip setup stands at both ends of the list, so the fourth Tab proves that the focus wraps
    // round.
    for (const QString &expected : welcomeOrder) {
        QTest::keyClick(m_window.get(), Qt::Key_Tab);
        QCOMPARE(focused(*m_window), expected);
        QCOMPARE(ringsShown(*m_window), QStringList {expected});
    }
    // From Skip setup, one step back wraps to Continue and the second reaches the switch.
    QTest::keyClick(m_window.get(), Qt::Key_Backtab);
    QTest::keyClick(m_window.get(), Qt::Key_Backtab);
    QCOMPARE(focused(*m_window), QStringLiteral("launchAtLoginSwitch"));
    QTest::keyClick(m_window.get(), Qt::Key_Space);
    QVERIFY(m_model->launchesAtLogin());

    // Tab moves from the switch to Continue, and Space presses it.
    QTest::keyClick(m_window.get(), Qt::Key_Tab);
    QTest::keyClick(m_window.get(), Qt::Key_Space);
    QCOMPARE(m_model->step(), Step::clipboard);
    // Back is enabled on this step, so it now follows Continue in the Tab order.
    QTest::keyClick(m_window.get(), Qt::Key_Tab);
    QCOMPARE(focused(*m_window), QStringLiteral("backButton"));
    QTest::keyClick(m_window.get(), Qt::Key_Space);
    QCOMPARE(m_model->step(), Step::welcome);

    // Back went off with the focus; the keys still reach the guide.
    QTest::keyClick(m_window.get(), Qt::Key_Return);
    // The second of two presses: the first went from welcome to clipboard, this one goes on to the
    // last step.
    QTest::keyClick(m_window.get(), Qt::Key_Return);
    QCOMPARE(m_model->step(), Step::autoPaste);
    // Skip setup is not shown on the last step, so the first Tab lands on the switch.
    QTest::keyClick(m_window.get(), Qt::Key_Tab);
    QCOMPARE(focused(*m_window), QStringLiteral("autoPasteSwitch"));
    QTest::keyClick(m_window.get(), Qt::Key_Space);
    QVERIFY(m_model->autoPaste());

    // Escape does what the close control does: the window closes.
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    // Closing may take a turn of the event loop, hence the wait.
    QTRY_VERIFY(!m_window->isVisible());
}

void tst_SetupGuideView::returnFlipsTheFocusedSwitch_data()
{
    QTest::addColumn<Step>("step");
    // Presses needed from a newly shown guide: on welcome Skip setup comes before the switch, on
    // the last step nothing does.
    QTest::addColumn<int>("tabs");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("switchName");

    QTest::addRow("Return on Launch at login")
        << Step::welcome << 2 << int(Qt::Key_Return) << "launchAtLoginSwitch";
    QTest::addRow("keypad Enter on Launch at login")
        << Step::welcome << 2 << int(Qt::Key_Enter) << "launchAtLoginSwitch";
    QTest::addRow("Return on Paste automatically")
        << Step::autoPaste << 1 << int(Qt::Key_Return) << "autoPasteSwitch";
}

// Return on a focused switch flips it and stays on the step: it is not the window's Continue.
void tst_SetupGuideView::returnFlipsTheFocusedSwitch()
{
    QFETCH(Step, step);
    QFETCH(int, tabs);
    QFETCH(int, key);
    QFETCH(QString, switchName);
    // Starts with launch at login off, so one flip turns it on.
    m_model = std::make_unique<SetupGuideModel>(m_fake.system(), step, false);
    show();
    m_window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QSignalSpy finished(m_model.get(), &SetupGuideModel::finishRequested);
    for (int press = 0; press < tabs; ++press)
        QTest::keyClick(m_window.get(), Qt::Key_Tab);
    // Guards the rest: a changed Tab order fails here and not with a puzzling result after the
    // key.
    QCOMPARE(focused(*m_window), switchName);

    QTest::keyClick(m_window.get(), Qt::Key(key));
    QCOMPARE(m_model->step(), step);
    // Matters most on the last step, where Return outside the switch would ask to finish.
    QCOMPARE(finished.size(), 0);
    // Only the switch of the current step may have changed. On welcome this expects true here and
    // false for automatic pasting, and the reverse on the last step.
    QCOMPARE(m_model->launchesAtLogin(), step == Step::welcome);
    QCOMPARE(m_model->autoPaste(), step == Step::autoPaste);
}

void tst_SetupGuideView::keysPressTheFocusedButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    // The step after the key; each row starts on clipboard, so the three outcomes differ.
    QTest::addColumn<Step>("step");
    QTest::addColumn<int>("finishes");

    // Skipping asks to finish and leaves the step as it was, hence clipboard with one finish.
    QTest::addRow("Return on Skip setup skips")
        << "skipButton" << int(Qt::Key_Return) << Step::clipboard << 1;
    QTest::addRow("keypad Enter on Skip setup skips")
        << "skipButton" << int(Qt::Key_Enter) << Step::clipboard << 1;
    QTest::addRow("Space on Skip setup skips")
        << "skipButton" << int(Qt::Key_Space) << Step::clipboard << 1;
    // If the window took this Return as its Continue, the step would be autoPaste instead of
    // welcome.
    QTest::addRow("Return on Back goes back")
        << "backButton" << int(Qt::Key_Return) << Step::welcome << 0;
    QTest::addRow("Space on Back goes back")
        << "backButton" << int(Qt::Key_Space) << Step::welcome << 0;
    // Zero finishes also proves that the key counts once: handled by both the button and the
    // window, it would reach autoPaste and then ask to finish.
    QTest::addRow("Return on Continue continues")
        << "primaryButton" << int(Qt::Key_Return) << Step::autoPaste << 0;
    QTest::addRow("Space on Continue continues")
        << "primaryButton" << int(Qt::Key_Space) << Step::autoPaste << 0;
}

// On the middle step, with the keyboard focus on one button.
void tst_SetupGuideView::keysPressTheFocusedButton()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(Step, step);
    QFETCH(int, finishes);
    // The middle step is the one where Skip setup, Back and Continue can all be used.
    m_model = std::make_unique<SetupGuideModel>(m_fake.system(), Step::clipboard, false);
    show();
    m_window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QSignalSpy finished(m_model.get(), &SetupGuideModel::finishRequested);
    // Puts the focus straight on the button, so these rows do not depend on the Tab order.
    item(button)->forceActiveFocus(Qt::TabFocusReason);
    QCOMPARE(focused(*m_window), button);

    QTest::keyClick(m_window.get(), Qt::Key(key));
    QCOMPARE(m_model->step(), step);
    QCOMPARE(finished.size(), finishes);
}

void tst_SetupGuideView::pollTakesChangedStatesWithoutActivation()
{
    // Set before show(), which builds the model from these values.
    m_fake.trusted = false;
    m_fake.pasteboard = ClipboardMonitor::AccessState::denied;
    show();
    // Only a refresh reads the shortcut: it must stay as it was.
    m_fake.shortcutKeys.reset();
    // Changed behind the model's back; no refresh is called, so only the poll can pick it up.
    m_fake.trusted = true;
    m_fake.pasteboard = ClipboardMonitor::AccessState::allowed;
    // Two seconds leave room for at least one tick of the once-a-second poll.
    QTRY_VERIFY_WITH_TIMEOUT(m_model->accessibilityTrusted(), 2000);
    // Needs no wait of its own, since one poll reads the trust and the clipboard access together.
    QCOMPARE(m_model->pasteboardState(), ClipboardMonitor::AccessState::allowed);
    QVERIFY(m_model->shortcutKeys());

    // Once the window is hidden, nothing more is read.
    m_window->hide();
    m_fake.trusted = false;
    // Longer than the one-second interval, so a poll still running would have seen the change.
    QTest::qWait(1300);
    QVERIFY(m_model->accessibilityTrusted());
}

void tst_SetupGuideView::becomingActiveRefreshesEverything()
{
    // Checks the condition the test depends on: had an earlier test shown an active window, there
    // would be no change to active left to react to.
    QCOMPARE(QGuiApplication::applicationState(), Qt::ApplicationInactive);
    m_fake.shortcutKeys.reset();
    // Built while the fake has no shortcut, so keys seen later must come from a refresh.
    m_model = std::make_unique<SetupGuideModel>(m_fake.system(), Step::welcome);
    // Set in Settings while the application was not active; only a refresh reads the shortcut.
    m_fake.shortcutKeys
        = QStringList {QStringLiteral("⌃"), QStringLiteral("⌥"), QStringLiteral("C")};
    show();
    m_window->requestActivate();
    QTRY_COMPARE(QGuiApplication::applicationState(), Qt::ApplicationActive);
    QTRY_VERIFY(m_model->shortcutKeys());
    // ⌃ is shown as Super and ⌥ as Alt, with Alt placed first although ⌃ leads the list.
    QCOMPARE(m_model->shortcutLabel(), QStringLiteral("Shortcut: Alt Super C"));
}

void tst_SetupGuideView::ringPulsesOnlyWithMotion_data()
{
    QTest::addColumn<bool>("reduceMotion");
    QTest::addColumn<bool>("autoPaste");
    QTest::addColumn<bool>("ring");

    // The ring needs three things at once: no permission, the switch on and motion allowed. The
    // next two rows each take one of the last two away.
    QTest::addRow("needs the user") << false << true << true;
    QTest::addRow("needs the user, Reduce Motion") << true << true << false;
    QTest::addRow("still state") << false << false << false;
}

void tst_SetupGuideView::ringPulsesOnlyWithMotion()
{
    QFETCH(bool, reduceMotion);
    QFETCH(bool, autoPaste);
    m_desktop->setReduceMotion(reduceMotion);
    m_fake.trusted = false;
    m_fake.autoPaste = autoPaste;
    m_model = std::make_unique<SetupGuideModel>(m_fake.system(), Step::autoPaste);
    show();
    // Waits for the status line first, so that a missing ring cannot simply mean that the page is
    // not there yet.
    QTRY_VERIFY(QuickItems::isShown(item(QStringLiteral("autoPasteStatus"))));
    // Asks whether a ring item exists at all, not whether one is visible.
    QTEST(!QuickItems::findAll(*m_window, QStringLiteral("pulseRing")).isEmpty(), "ring");
}

// The row's name becomes part of the picture's file name, so it has to be unique and fit for a
// file name.
void tst_SetupGuideView::stepsRenderIntoTheGallery_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<SessionCapabilities>("session");
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<bool>("autoPaste");
    QTest::addColumn<bool>("hasShortcut");
    QTest::addColumn<bool>("loginFails");
    // Tab presses before the picture, to show the focus ring.
    QTest::addColumn<int>("tabs");
    // Empty means that saving works.
    QTest::addColumn<QString>("saveFailure");

    QTest::addRow("welcome") << Step::welcome << SessionCapabilities {DesktopSession::x11} << true
                             << false << true << false << 0 << QString();
    // The failing login item needs an attempt before its error shows, so the test presses Continue
    // once for this row and stays on welcome.
    QTest::addRow("welcome-noshortcut-error")
        << Step::welcome << SessionCapabilities {DesktopSession::x11} << true << false << false
        << true << 0 << QString();
    QTest::addRow("clipboard-x11") << Step::clipboard << SessionCapabilities {DesktopSession::x11}
                                   << true << false << true << false << 0 << QString();
    QTest::addRow("clipboard-xwayland")
        << Step::clipboard << SessionCapabilities {DesktopSession::xwayland} << true << false
        << true << false << 0 << QString();
    QTest::addRow("clipboard-notx11")
        << Step::clipboard << SessionCapabilities {DesktopSession::notX11} << false << false << true
        << false << 0 << QString();
    QTest::addRow("autopaste-x11") << Step::autoPaste << SessionCapabilities {DesktopSession::x11}
                                   << true << true << true << false << 0 << QString();
    QTest::addRow("autopaste-xwayland")
        << Step::autoPaste << SessionCapabilities {DesktopSession::xwayland} << true << false
        << true << false << 0 << QString();
    QTest::addRow("autopaste-untrusted-off")
        << Step::autoPaste << SessionCapabilities {DesktopSession::notX11} << false << false << true
        << false << 0 << QString();
    QTest::addRow("autopaste-untrusted-on")
        << Step::autoPaste << SessionCapabilities {DesktopSession::notX11} << false << true << true
        << false << 0 << QString();
    // Two Tabs on welcome pass Skip setup and put the ring on the launch-at-login switch.
    QTest::addRow("welcome-xwayland-keyboard")
        << Step::welcome << SessionCapabilities {DesktopSession::xwayland} << true << false << true
        << false << 2 << QString();
    QTest::addRow("welcome-wayland-portal")
        << Step::welcome
        << SessionCapabilities {DesktopSession::xwayland, true, true, QStringLiteral("Ctrl+Meta+V")}
        << true << false << true << false << 0 << QString();
    QTest::addRow("clipboard-wayland-datacontrol")
        << Step::clipboard << SessionCapabilities {DesktopSession::xwayland, true} << true << false
        << true << false << 0 << QString();
    // mutter: every native copy arrives at once; the desktop portal's grant not given yet.
    QTest::addRow("clipboard-wayland-every-copy")
        << Step::clipboard
        << SessionCapabilities {.desktop = DesktopSession::xwayland, .nativeCopiesAtOnce = true}
        << true << false << true << false << 0 << QString();
    // The trust is false while the switch is on, so the page is drawn with the grant still to be
    // given.
    QTest::addRow("autopaste-wayland-portal-grant")
        << Step::autoPaste
        << SessionCapabilities {.desktop = DesktopSession::xwayland,
               .portalKeyboardAwaitsGrant = true}
        << false << true << true << false << 0 << QString();
    // KWin whose script cannot run: no native application is named, the portal's keyboard given.
    const SessionCapabilities focusUnknown {.desktop = DesktopSession::xwayland,
        .dataControl = true,
        .portalKeyboard = true,
        .knowsFocusedApplication = false};
    QTest::addRow("clipboard-wayland-focus-unknown")
        << Step::clipboard << focusUnknown << true << false << true << false << 0 << QString();
    QTest::addRow("autopaste-wayland-focus-unknown")
        << Step::autoPaste << focusUnknown << true << true << true << false << 0 << QString();
    // On the last step the first Tab reaches the switch, so the second shows the ring on the
    // control after it.
    QTest::addRow("autopaste-unsaved-keyboard")
        << Step::autoPaste << SessionCapabilities {DesktopSession::x11} << true << true << true
        << false << 2 << QStringLiteral("Not a directory");
}

void tst_SetupGuideView::stepsRenderIntoTheGallery()
{
    QFETCH(Step, step);
    QFETCH(SessionCapabilities, session);
    m_fake.session = session;
    // Access follows the session instead of having its own column: denied without X11, allowed
    // otherwise.
    m_fake.pasteboard = session.desktop == DesktopSession::notX11
        ? ClipboardMonitor::AccessState::denied
        : ClipboardMonitor::AccessState::allowed;
    QFETCH(bool, trusted);
    QFETCH(bool, autoPaste);
    QFETCH(bool, hasShortcut);
    QFETCH(bool, loginFails);
    QFETCH(int, tabs);
    QFETCH(QString, saveFailure);
    // Set only for a real message, because an empty string stored here would count as a failure
    // without a reason.
    if (!saveFailure.isEmpty())
        m_fake.saveFailure = saveFailure;
    m_fake.trusted = trusted;
    m_fake.autoPaste = autoPaste;
    // The fake comes with a shortcut, so only the rows without one have to clear it.
    if (!hasShortcut)
        m_fake.shortcutKeys.reset();
    m_fake.launchAtLoginFails = loginFails;
    m_model = std::make_unique<SetupGuideModel>(m_fake.system(), step, true);
    // The choice is on and the fake refuses it, so this leaves the guide on welcome with its error
    // showing.
    if (loginFails)
        m_model->advance();
    // init() turned the texture off for the other tests; the pictures want it, and it has to be on
    // before the window is built.
    m_desktop->setReduceTransparency(false);
    // Still dots and rings, so the picture does not depend on when it is taken.
    m_desktop->setReduceMotion(true);
    show();
    // The ground's texture loads off the main thread after the window shows; every page waits
    // for it, so that each shows the same ground.
    const QQuickItem *texture = QuickItems::findShown(*m_window, QStringLiteral("texture"));
    QVERIFY(texture);
    QTRY_COMPARE(texture->property("status").toInt(), 1); // Image.Ready
    // Comes after the texture is ready, so the focus ring is the last thing to change before the
    // picture.
    if (tabs > 0) {
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        for (int n = 0; n < tabs; ++n)
            QTest::keyClick(m_window.get(), Qt::Key_Tab);
    }

    const QImage image = m_window->grabWindow();
    // The grab is in device pixels: at a ratio of 2 it is 1200 by 1352, which divides back to 600
    // by 676.
    QCOMPARE(image.size() / image.devicePixelRatio(), QSize(600, 676));
    // The row "welcome" is saved as setupguide-welcome.png, and a later run overwrites it.
    const QString file = QStringLiteral(GALLERY_OUTPUT_DIR "/setupguide-%1.png")
                             .arg(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY2(image.save(file), qPrintable(file));
}

// Windows and keyboard focus need a full GUI application, unlike the model's test.
QTEST_MAIN(tst_SetupGuideView)
#include "tst_setupguideview.moc"
