// The tray panel's controller offscreen over a real store, with a fake desktop around it: its
// keys, what closes it and whether the user's window gets the focus back, the reopen guard, the
// window following the card's height, and what each showing reads afresh.

#include "App/AppUpdates.h"
#include "MenuBar/MenuBarPanelController.h"
#include "MenuBar/MenuBarPanelWindow.h"
#include "Support/AppCommand.h"
#include "Support/Preferences.h"
#include "Support/Recording.h"
#include "TestSupport/ClipItems.h"
#include "TestSupport/FakeDesktopAppearance.h"
#include "TestSupport/FakeMenuBarSystem.h"
#include "TestSupport/KeyRecorder.h"
#include "TestSupport/PanelBackend.h"
#include "TestSupport/QmlWarnings.h"
#include "TestSupport/RecordingDesktopOpener.h"

#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QScreen>
#include <QTest>
#include <QtMath>

#include <memory>

using namespace std::chrono_literals;

namespace {

// The window the user worked in, and the panel once it took the keyboard.
constexpr WindowActivation::Handle userWindow {7, false};
// The two handles differ in number so that gaveFocusBack() can tell from an "activate 7" call that
// the user's window, not the panel, was brought forward.
constexpr WindowActivation::Handle panelWindow {99, true};

// The tray icon of a tray at the bottom of the offscreen screen, and of one at its top.
QRect iconAtTheBottom()
{
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. On a screen 800 high
    // starting at 0, bottom() is 799 and the icon starts at 776, filling rows 776 to 799 flush
    // with the edge.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    return QRect(screen.center().x() - 12, screen.bottom() + 1 - 24, 24, 24);
}

QRect iconAtTheTop()
{
    return QRect(QGuiApplication::primaryScreen()->geometry().center().x() - 12, 0, 24, 24);
}

// One key press of a scripted sequence. The default modifier lets a data row write a plain key as
// {Qt::Key_Up}.
struct Key {
    int key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

} // namespace

// Stands outside the unnamed namespace because the macro specialises a Qt template, which has to
// happen at global scope.
Q_DECLARE_METATYPE(QList<Key>)

// The controller over a real store and paste service, the fake desktop, a live (never started)
// update service, and a record of the commands it sent and the quits it asked for.
class ControllerHost final : public PanelBackend {
public:
    // The member initialisers have already built the controller when this body runs, so its engine
    // exists here. The panel does not yet: appearance and warnings are hooked up before the first
    // showing.
    ControllerHost()
    {
        // A desktop of the test's own, so no session bus is asked.
        appearance = new FakeDesktopAppearance(&controller->engine());
        appearance->setReduceMotion(true);
        QmlWarnings::failTests(&controller->engine());
        // Commands leave the controller as notifications; the text under userInfoKey is what the
        // tests compare.
        center.observe(QString::fromLatin1(AppCommand::notification), &observer,
            [this](const QVariantMap &userInfo) {
                commands << userInfo.value(QString::fromLatin1(AppCommand::userInfoKey)).toString();
            });
        // The panel takes the keyboard once it shows.
        system.panel.active = userWindow;
        // Plays the desktop's part: once the panel asks for the keyboard, the fake reports the
        // panel as the active window. Otherwise the user's window would still look active while
        // the panel is open, and giving focus back could not be told from never having taken it.
        system.panel.onFloatingCall = [this](const QString &call) {
            if (call == QStringLiteral("takeFocus"))
                system.panel.active = panelWindow;
        };
    }
    // The controller goes first, while the store, the fake desktop, the update service and the
    // values its callbacks capture are still alive. Doing it here makes that hold whatever order
    // the members are declared in.
    ~ControllerHost() { controller.reset(); }

    MenuBarPanelWindow *panel() const { return controller->panel(); }
    bool isOpen() const { return controller->isVisible(); }

    // Opens the panel against icon, shown once before so that the key filter the controller
    // installs at each showing runs ahead of the recorder.
    void open(const QRect &icon = iconAtTheBottom())
    {
        // Qt runs the most recently installed event filter first, and installing one again moves
        // it to the front. The warm-up showing creates the panel, the recorder is added, and the
        // showing below puts the controller's filter ahead again, so the recorder sees just the
        // keys the controller lets through.
        if (!panel()) {
            controller->show(icon);
            controller->close();
            panel()->installEventFilter(&recorder);
        }
        // Drops the calls of the warm-up showing. A leftover takeFocus would end the wait below
        // too early, and a leftover activate would make gaveFocusBack() true before the panel has
        // closed.
        system.panel.calls.clear();
        controller->toggle(icon);
        QTRY_VERIFY(system.panel.calls.contains(QStringLiteral("takeFocus")));
    }

    void press(const Key &key)
    {
        // sendEvent() delivers straight to the panel and returns once the event is handled, so the
        // outcome can be checked right after press(). It does not take ownership, which is why the
        // event may live on the stack.
        QKeyEvent event(QEvent::KeyPress, key.key, key.modifiers);
        QCoreApplication::sendEvent(panel(), &event);
    }

    bool gaveFocusBack() const
    {
        return system.panel.calls.contains(QStringLiteral("activate %1").arg(userWindow.window));
    }

    RecordingDesktopOpener opener;
    AppUpdates updates {fixture.defaults, opener};
    FakeMenuBarSystem system;
    // Read through a callback at the time of asking, so a test can change or reset it between two
    // showings. Empty means no shortcut is set.
    std::optional<Shortcut> shortcut = Shortcut {9, Shortcut::command | Shortcut::control};
    QObject observer;
    QStringList commands;
    int quits = 0;
    KeyRecorder recorder;
    // Members are initialised in declaration order, and makeController() hands out references to
    // updates and system, so this has to stay below them.
    std::unique_ptr<MenuBarPanelController> controller = makeController();
    // Owned by the controller's engine.
    FakeDesktopAppearance *appearance = nullptr;

private:
    std::unique_ptr<MenuBarPanelController> makeController()
    {
        // The quit callback just counts, since really quitting would end the test run. Both
        // callbacks capture this, so the host has to outlive the controller.
        return std::make_unique<MenuBarPanelController>(*fixture.store, paste, updates.service(),
            MenuBarPanelController::Services {fixture.defaults, center, *fixture.fileCheck,
                fixture.thumbnails, [this] { return shortcut; }, [this] { ++quits; }},
            system.system());
    }
};

using Close = std::function<void(ControllerHost &)>;
Q_DECLARE_METATYPE(Close)

class tst_MenuBarPanelController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the private slots in declaration order; a slot ending in _data supplies the
    // rows for the slot of the same name, which then runs once per row.
    void keyboard_data();
    void keyboard();
    void returnOnAVanishedRowDoesNothing();
    void downThreeTimesAndReturnCopiesTheNewest();
    void closing_data();
    void closing();
    void reopenGuard_data();
    void reopenGuard();
    void windowFollowsTheCardsHeight_data();
    void windowFollowsTheCardsHeight();
    void showingReadsTheDefaultsAndTheShortcut();
    void recordingSwitchWritesTheDefaultAndStaysOpen();
    void cutToTheCardWithoutACompositor();
    void rendersIntoTheGallery();
};

void tst_MenuBarPanelController::keyboard_data()
{
    QTest::addColumn<QList<Key>>("keys");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<int>("quits");
    QTest::addColumn<bool>("open");
    // The highlight left after the last key. It is empty in the rows that close the panel, because
    // closing clears it.
    QTest::addColumn<QString>("highlighted");

    const Key down {Qt::Key_Down};
    const Key returnKey {Qt::Key_Return};
    // With two copies and no update check the targets run openHistory, recording, copy 2, copy 1,
    // clearHistory, settings, quit. Down from nothing takes the first, Up from nothing the last.
    QTest::addRow("Down from nothing, then Return opens the history")
        << QList<Key> {down, returnKey} << QStringList {QStringLiteral("openHistory")} << 0 << false
        << QString();
    QTest::addRow("Up from nothing wraps to Quit; Space quits")
        << QList<Key> {{Qt::Key_Up}, {Qt::Key_Space}} << QStringList() << 1 << false << QString();
    QTest::addRow("Ctrl+Shift+Q quits")
        << QList<Key> {{Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier}} << QStringList() << 1
        << false << QString();
    // The command is named openSettings, while the model's key for the same target is settings.
    QTest::addRow("Ctrl+Comma opens Settings")
        << QList<Key> {{Qt::Key_Comma, Qt::ControlModifier}}
        << QStringList {QStringLiteral("openSettings")} << 0 << false << QString();
    // The leading Down gives these rows something to betray a mistake: were Ctrl ignored, Return
    // would send openHistory and close, and the arrow in the next row would move on to recording.
    QTest::addRow("Ctrl+Return does nothing")
        << QList<Key> {down, {Qt::Key_Return, Qt::ControlModifier}} << QStringList() << 0 << true
        << QStringLiteral("openHistory");
    QTest::addRow("Ctrl with an arrow does nothing")
        << QList<Key> {down, {Qt::Key_Down, Qt::ControlModifier}} << QStringList() << 0 << true
        << QStringLiteral("openHistory");
    QTest::addRow("a letter does nothing") << QList<Key> {down, {Qt::Key_A}} << QStringList() << 0
                                           << true << QStringLiteral("openHistory");
    QTest::addRow("Return with nothing highlighted does nothing")
        << QList<Key> {returnKey} << QStringList() << 0 << true << QString();
    // Three steps up from nothing pass quit and settings and stop at clearHistory.
    QTest::addRow("keypad Enter performs the highlight")
        << QList<Key> {{Qt::Key_Up}, {Qt::Key_Up}, {Qt::Key_Up}, {Qt::Key_Enter}}
        << QStringList {QStringLiteral("clearHistory")} << 0 << false << QString();
    QTest::addRow("Escape closes")
        << QList<Key> {down, {Qt::Key_Escape}} << QStringList() << 0 << false << QString();
    QTest::addRow("Ctrl+W closes") << QList<Key> {{Qt::Key_W, Qt::ControlModifier}} << QStringList()
                                   << 0 << false << QString();
    QTest::addRow("Ctrl+Period closes") << QList<Key> {{Qt::Key_Period, Qt::ControlModifier}}
                                        << QStringList() << 0 << false << QString();
}

void tst_MenuBarPanelController::keyboard()
{
    QFETCH(QList<Key>, keys);
    QFETCH(QStringList, commands);
    QFETCH(int, quits);
    QFETCH(bool, open);
    QFETCH(QString, highlighted);

    ControllerHost host;
    host.fixture.seed({TestClips::storedItem(2), TestClips::storedItem(1)});
    // The store is seeded before the panel opens, so the recent rows are already among the targets
    // when the first key arrives.
    host.open();
    // The update service never started: its row is out of the targets, Up × 3 is Clear History.
    QVERIFY(!host.controller->model().canCheckForUpdates());
    for (const Key &key : keys)
        host.press(key);

    QCOMPARE(host.commands, commands);
    QCOMPARE(host.quits, quits);
    QCOMPARE(host.isOpen(), open);
    QCOMPARE(host.controller->model().highlightedKey(), highlighted);
    // Every key press stays with the panel.
    QCOMPARE(host.recorder.pressed, QList<int>());
}

void tst_MenuBarPanelController::returnOnAVanishedRowDoesNothing()
{
    ControllerHost host;
    QList<ClipItem> items;
    for (int n = 5; n >= 1; --n)
        items << TestClips::storedItem(n);
    // Newest first, so items.last() is copy 1, the bottom row of the recent list.
    host.fixture.seed(items);
    host.open();
    // The two tiles, then the fifth recent row: the oldest copy.
    for (int step = 0; step < 7; ++step)
        host.press({Qt::Key_Down});
    QCOMPARE(
        host.controller->model().highlightedKey(), QStringLiteral("recent:") + items.last().id);

    // The row goes while it is still highlighted, so Return meets a key that no longer names a
    // target.
    host.fixture.store->deleteItem(items.last());
    host.press({Qt::Key_Return});
    // Nothing is expected to happen, so there is no condition to wait for; the pause gives a
    // wrongly started copy time to show up before the checks.
    QTest::qWait(50);
    QVERIFY(host.isOpen());
    QVERIFY(host.pasteboard.writes().isEmpty());
    QVERIFY(host.commands.isEmpty());
}

void tst_MenuBarPanelController::downThreeTimesAndReturnCopiesTheNewest()
{
    ControllerHost host;
    host.fixture.seed({TestClips::storedItem(2), TestClips::storedItem(1)});
    host.open();
    // openHistory, recording, then the newest copy.
    for (int step = 0; step < 3; ++step)
        host.press({Qt::Key_Down});
    host.press({Qt::Key_Return});

    QVERIFY(!host.isOpen());
    // The panel is closed by the time Return has been handled, but the write may land later, hence
    // the wait. One write carries several representations, and the text may be in any of them.
    QTRY_COMPARE(host.pasteboard.writes().size(), 1);
    const QList<Pasteboard::Representation> written = host.pasteboard.writes().first();
    QVERIFY(std::any_of(written.cbegin(), written.cend(),
        [](const auto &representation) { return representation.data == "Copy 2"; }));
    // The user's window had the keyboard back before the copy, ready for a paste.
    QVERIFY(host.gaveFocusBack());
}

void tst_MenuBarPanelController::closing_data()
{
    QTest::addColumn<Close>("close");
    // True where the user dismisses the panel from the keyboard or performs an action. In the
    // other rows the user has clicked or moved elsewhere, and raising the old window would pull
    // the keyboard away from that choice.
    QTest::addColumn<bool>("givesFocusBack");

    QTest::addRow("Escape") << Close([](ControllerHost &host) { host.press({Qt::Key_Escape}); })
                            << true;
    QTest::addRow("an action") << Close([](ControllerHost &host) {
        host.press({Qt::Key_Down});
        host.press({Qt::Key_Return});
    }) << true;
    QTest::addRow("a click elsewhere")
        << Close([](ControllerHost &host) { host.system.panel.clickOutside.click(); }) << false;
    QTest::addRow("a desktop switch")
        << Close([](ControllerHost &host) { host.system.desktopSwitch.switchDesktop(); }) << false;
    QTest::addRow("a second click on the tray icon")
        << Close([](ControllerHost &host) { host.controller->toggle(iconAtTheBottom()); }) << false;
    // Uses real Qt windows instead of the fake desktop. The panel must be active first, or there
    // would be no loss of activation to react to, and the other window has to live until the panel
    // has lost it.
    QTest::addRow("another window taking the keyboard") << Close([](ControllerHost &host) {
        host.panel()->requestActivate();
        QTRY_VERIFY(host.panel()->isActive());
        QWindow other;
        other.show();
        other.requestActivate();
        QTRY_VERIFY(!host.panel()->isActive());
    }) << false;
}

void tst_MenuBarPanelController::closing()
{
    QFETCH(Close, close);
    QFETCH(bool, givesFocusBack);

    ControllerHost host;
    host.open();
    QVERIFY(host.isOpen());
    // Clicks outside and desktop switches are watched just while the panel is open; the checks
    // after closing make sure both watchers have stopped.
    QVERIFY(host.system.panel.clickOutside.isWatching());
    QVERIFY(host.system.desktopSwitch.isWatching());

    close(host);
    // Polled because losing activation reaches the controller through the event loop, unlike the
    // key rows, which have closed by now.
    QTRY_VERIFY(!host.isOpen());
    QCOMPARE(host.gaveFocusBack(), givesFocusBack);
    QVERIFY(!host.system.panel.clickOutside.isWatching());
    QVERIFY(!host.system.desktopSwitch.isWatching());
    QCOMPARE(host.controller->model().highlightedKey(), QString());
}

void tst_MenuBarPanelController::reopenGuard_data()
{
    QTest::addColumn<bool>("byClickElsewhere");
    QTest::addColumn<int>("laterMs");
    QTest::addColumn<bool>("reopens");

    // The guard covers a click on the tray icon that first counts as a click elsewhere and closes
    // the panel: the activation that follows would open it straight away again. 299 ms is still
    // inside the guard, 300 ms is outside, and Escape does not arm it.
    QTest::addRow("a click elsewhere, activation 299 ms later") << true << 299 << false;
    QTest::addRow("a click elsewhere, activation 300 ms later") << true << 300 << true;
    QTest::addRow("Escape, activation at once") << false << 0 << true;
}

void tst_MenuBarPanelController::reopenGuard()
{
    QFETCH(bool, byClickElsewhere);
    QFETCH(int, laterMs);
    QFETCH(bool, reopens);

    ControllerHost host;
    host.open();
    if (byClickElsewhere)
        host.system.panel.clickOutside.click();
    else
        host.press({Qt::Key_Escape});
    QVERIFY(!host.isOpen());

    // Moves the fake clock rather than sleeping, so the limit can be tested to the millisecond.
    host.system.now += std::chrono::milliseconds(laterMs);
    host.controller->toggle(iconAtTheBottom());
    QCOMPARE(host.isOpen(), reopens);
    // The guard swallows one activation only: the next click opens the panel.
    if (!reopens) {
        // The clock has not moved since the swallowed activation, so it is the guard being used
        // up, not time running out, that lets this one through.
        host.controller->toggle(iconAtTheBottom());
        QVERIFY(host.isOpen());
    }
}

void tst_MenuBarPanelController::windowFollowsTheCardsHeight_data()
{
    QTest::addColumn<QRect>("icon");
    QTest::addColumn<bool>("trayAtTheTop");

    QTest::addRow("tray at the bottom: the bottom edge stays") << iconAtTheBottom() << false;
    QTest::addRow("tray at the top: the top edge stays") << iconAtTheTop() << true;
}

void tst_MenuBarPanelController::windowFollowsTheCardsHeight()
{
    QFETCH(QRect, icon);
    QFETCH(bool, trayAtTheTop);

    ControllerHost host;
    host.open(icon);
    const QQuickItem *card = host.panel()->contentItem()->childItems().first();
    QCOMPARE(host.panel()->width(), 340);
    // The card's height is a real number and the window's a whole one; rounding up keeps a
    // fraction from being cut off, so 412.4 would need 413.
    QCOMPARE(host.panel()->height(), qCeil(card->implicitHeight()));
    const QRect empty = host.panel()->geometry();
    // The gap to the tray is 8 pixels. An icon at the top covers rows 0 to 23, so the panel starts
    // at 23 + 1 + 8 = 32. At the bottom, the row just past the panel lies 8 above the icon's top.
    if (trayAtTheTop)
        QCOMPARE(empty.top(), icon.bottom() + 1 + 8);
    else
        QCOMPARE(empty.bottom() + 1, icon.top() - 8);

    // Three copies arrive while it shows: the card grows, away from the tray.
    host.fixture.seed(
        {TestClips::storedItem(3), TestClips::storedItem(2), TestClips::storedItem(1)});
    // The height follows once the card has been laid out again, so this polls instead of checking
    // at once.
    QTRY_VERIFY(host.panel()->height() > empty.height());
    QCOMPARE(host.panel()->height(), qCeil(card->implicitHeight()));
    const QRect grown = host.panel()->geometry();
    // The edge facing the tray is the fixed one. With the tray at the bottom the window has to
    // move up by just as much as it grows, or it would run over the icon.
    if (trayAtTheTop)
        QCOMPARE(grown.top(), empty.top());
    else
        QCOMPARE(grown.bottom(), empty.bottom());
}

void tst_MenuBarPanelController::showingReadsTheDefaultsAndTheShortcut()
{
    ControllerHost host;
    MenuBarPanelModel &model = host.controller->model();
    QCOMPARE(model.version(), host.updates.service().currentVersion());

    // Changed elsewhere while the panel is closed: the notification and the next showing agree.
    Recording::setEnabled(false, host.fixture.defaults, host.center);
    // Nothing has been shown yet, so this can come just from the notification.
    QVERIFY(!model.isRecording());
    host.open();
    QVERIFY(!model.isRecording());
    // Control comes before command although the shortcut was built the other way round: the model
    // sets the order, not the flags.
    QCOMPARE(model.shortcutKeys(),
        QStringList({QStringLiteral("⌃"), QStringLiteral("⌘"), QStringLiteral("V")}));
    // Closing with Escape leaves the reopen guard unarmed, so the next open() is not swallowed.
    host.press({Qt::Key_Escape});

    // Written straight to the defaults without a notification, so the model can learn of it just
    // by reading them again at the next showing.
    host.fixture.defaults.setBool(Preferences::recordingEnabled, true);
    host.shortcut.reset();
    host.open();
    QVERIFY(model.isRecording());
    QCOMPARE(model.shortcutKeys(), QStringList());
}

void tst_MenuBarPanelController::recordingSwitchWritesTheDefaultAndStaysOpen()
{
    ControllerHost host;
    int changes = 0;
    host.center.observe(QString::fromLatin1(Recording::changed), &host.observer,
        [&changes](const QVariantMap &) { ++changes; });
    host.open();
    // Two steps down reach the recording tile. Performing it is the case where an action neither
    // closes the panel nor hands the keyboard back.
    host.press({Qt::Key_Down});
    host.press({Qt::Key_Down});
    host.press({Qt::Key_Return});

    QVERIFY(host.isOpen());
    QVERIFY(!Recording::isEnabled(host.fixture.defaults));
    // A second write in answer to the model's own notification would make this 2.
    QCOMPARE(changes, 1);
    QVERIFY(!host.controller->model().isRecording());
    QVERIFY(!host.gaveFocusBack());
}

void tst_MenuBarPanelController::cutToTheCardWithoutACompositor()
{
    ControllerHost host;
    host.appearance->setCompositing(false);
    host.open();
    QVERIFY(!host.panel()->mask().isEmpty());
    // The corners are cut, the middle of each edge is not.
    const QRegion mask = host.panel()->mask();
    // The panel is 340 wide, so x = 170 is the middle of the top edge and x = 339 the last column.
    // Points are taken inside the window, where a missing mask would not cut them off.
    QVERIFY(!mask.contains(QPoint(0, 0)));
    QVERIFY(mask.contains(QPoint(170, 0)));
    QVERIFY(!mask.contains(QPoint(339, host.panel()->height() - 1)));

    // A compositing manager starting lets the glass show through instead.
    host.appearance->setCompositing(true);
    // An empty mask means the window is not cut at all; this changes while the panel is showing,
    // without reopening it.
    QVERIFY(host.panel()->mask().isEmpty());
    QCOMPARE(host.panel()->color(), QColor(Qt::transparent));
}

void tst_MenuBarPanelController::rendersIntoTheGallery()
{
    ControllerHost host;
    host.appearance->setCompositing(false);
    host.fixture.seed(
        {TestClips::storedItem(3, true), TestClips::storedItem(2), TestClips::storedItem(1)});
    host.open();
    // The window has to be exposed before it can be grabbed with its content drawn.
    QVERIFY(QTest::qWaitForWindowExposed(host.panel()));
    // Past the 0.08 s fade of Reduce Motion.
    QTest::qWait(200);
    const QImage image = host.panel()->grabWindow();
    QVERIFY(!image.isNull());
    // mkpath() also succeeds when the folder already exists, so repeated runs pass and overwrite
    // the picture. GALLERY_OUTPUT_DIR has to be a string literal, as it is joined to the file name
    // at compile time.
    QVERIFY(QDir().mkpath(QStringLiteral(GALLERY_OUTPUT_DIR)));
    QVERIFY(image.save(QStringLiteral(GALLERY_OUTPUT_DIR "/menubar-panel-window.png")));
}

// Creates the application object before the tests run, which primaryScreen() and the windows need.
// The .moc include follows because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_MenuBarPanelController)

#include "tst_menubarpanelcontroller.moc"
