/*
 * Builds Settings pages in QML over a SettingsModel with substitute services, then reads their
 * properties by object name and fires their signals to see what reaches the model and the fake. A
 * test first sets the fake's fields, then calls makePage, which creates and refreshes the model
 * before the page binds to it. item and child find parts of the page by walking its visual tree.
 * cleanup takes the page and the engine down before the model they refer to. The gallery test
 * instead shows several pages' states in a window and saves a picture for each row.
 */
#include "Settings/SettingsModel.h"
#include "Settings/UpdateStatus.h"
#include "Support/SessionTexts.h"
#include "TestSupport/AwaitTask.h"
#include "TestSupport/ClipItems.h"
#include "TestSupport/FakeDesktopAppearance.h"
#include "TestSupport/FakeSettingsServices.h"
#include "TestSupport/HistoryFixture.h"
#include "TestSupport/QmlHarness.h"
#include "TestSupport/QmlWarnings.h"
#include "UI/Umbra/GlassTone.h"
#include "UI/Umbra/Ink.h"
#include "UI/Umbra/UmbraPalette.h"
#include "UI/Umbra/UmbraTexture.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

Q_DECLARE_METATYPE(std::optional<Shortcut>)

namespace {

// What a row does to the Shortcut page before it is read.
enum class ShortcutStep { none, clickRecorder, refusedPress };

// Ctrl+Alt+H.
constexpr Shortcut kOtherShortcut {4, Shortcut::command | Shortcut::option};
// The code of the V key. Pressed without modifiers it is a combination the recorder refuses.
constexpr int kV = 9;

// The visible texts under item in the order they show, which is the items' own order, depth
// first.
QStringList shownTexts(QQuickItem *item)
{
    QStringList texts;
    // Holds the items still to visit, next one first. The item passed in must not be null.
    QList<QQuickItem *> pending {item};
    while (!pending.isEmpty()) {
        QQuickItem *next = pending.takeFirst();
        // isVisible also takes the parents into account, so a text inside a hidden part is left
        // out even though its own flag is on.
        if (next->inherits("QQuickText") && next->isVisible())
            texts << next->property("text").toString();
        // Putting the children ahead of the waiting siblings is what makes the walk depth first.
        // Appending them, as item does, would list the texts level by level.
        pending = next->childItems() + pending;
    }
    return texts;
}

} // namespace

// The declaration has to stand in the global namespace, so it follows the unnamed namespace that
// holds the enum.
Q_DECLARE_METATYPE(ShortcutStep)

// The Settings pages over the model with a substitute system: which texts, colours and choices
// show in each state, and what their controls change.
class tst_SettingsPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void generalPasteDetail_data();
    void generalPasteDetail();
    void generalShortcutButton_data();
    void generalShortcutButton();
    void generalLaunchAtLoginFailure();
    void generalHistorySize_data();
    void generalHistorySize();
    void shortcutRow_data();
    void shortcutRow();
    void shortcutRecordingEndsWithPage_data();
    void shortcutRecordingEndsWithPage();
    void shortcutPanelKeys();
    void shortcutDesktopBinding_data();
    void shortcutDesktopBinding();
    void permissionCards_data();
    void permissionCards();
    void permissionsFolder_data();
    void permissionsFolder();
    void historyFigures_data();
    void historyFigures();
    void updates_data();
    void updates();
    void rendersGallery_data();
    void rendersGallery();

private:
    std::unique_ptr<QObject> makePage(const QByteArray &type, QVariantMap properties = {});
    // The page's item of that name, also among the items views made (repeaters), which are not
    // the page's QObject children.
    QQuickItem *item(const QString &name) const;
    QObject *child(const char *name) const
    {
        // A missing name ends the whole test program with a message, so callers can use the result
        // unchecked. Tests that need a QQuickItem, or expect that there is none, call item instead
        // and check for null.
        QObject *found = item(QString::fromLatin1(name));
        if (!found)
            qFatal("No %s in the page", name);
        return found;
    }

    // makePage fills m_model and the test stores the returned page in m_page, where item and child
    // search. Both stay empty until then.
    std::unique_ptr<HistoryFixture> m_history;
    std::unique_ptr<FakeSettingsServices> m_system;
    std::unique_ptr<SettingsModel> m_model;
    std::unique_ptr<QmlHarness> m_qml;
    std::unique_ptr<QObject> m_page;
};

void tst_SettingsPages::initTestCase()
{
    // Grouped numbers such as 1,000 and dates such as Mar 5, 2024 are compared as text and depend
    // on the default locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void tst_SettingsPages::init()
{
    m_history = std::make_unique<HistoryFixture>();
    m_history->thumbnails = std::make_shared<ThumbnailCache>();
    m_system = std::make_unique<FakeSettingsServices>();
    m_qml = std::make_unique<QmlHarness>();
    // The kit follows this instead of the live desktop, whose bus connection could still be
    // starting when the test ends.
    new FakeDesktopAppearance(&m_qml->engine());
}

// Goes from user to used: the page's bindings read the model, and the model works on the services
// and the store. Another order would leave a living object pointing at a destroyed one.
void tst_SettingsPages::cleanup()
{
    m_page.reset();
    m_qml.reset();
    m_model.reset();
    m_system.reset();
    m_history.reset();
}

// Set up the fake's fields and the history before calling this, since the model reads them here
// and the page shows that state from its first binding on. The type is a QML type name such as
// GeneralSettingsPage, and further initial properties are passed along with the model.
std::unique_ptr<QObject> tst_SettingsPages::makePage(const QByteArray &type, QVariantMap properties)
{
    m_model = std::make_unique<SettingsModel>(
        *m_history->store, m_history->thumbnails, m_system->services(), SettingsPage::general);
    m_model->refresh();
    // Passed as an initial property, the model is there when the page's bindings are first
    // evaluated.
    properties.insert(QStringLiteral("model"), QVariant::fromValue(m_model.get()));
    std::unique_ptr<QObject> page
        = m_qml->create("import Sorrelwick.Settings\n" + type + " {}\n", properties);
    // This function returns a value, so it cannot use QVERIFY, which returns nothing on failure.
    // qFatal stops with the QML errors instead.
    if (!page)
        qFatal("%s", qPrintable(m_qml->errors()));
    return page;
}

// Searches level by level and gives the first match, or null when the name is absent. m_page must
// already hold a page that is a QQuickItem.
QQuickItem *tst_SettingsPages::item(const QString &name) const
{
    QList<QQuickItem *> pending {qobject_cast<QQuickItem *>(m_page.get())};
    while (!pending.isEmpty()) {
        QQuickItem *next = pending.takeFirst();
        if (next->objectName() == name)
            return next;
        pending << next->childItems();
    }
    return nullptr;
}

void tst_SettingsPages::generalPasteDetail_data()
{
    QTest::addColumn<bool>("autoPaste");
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<bool>("needsYou");
    // The hint needs both conditions: automatic pasting wanted and no trust. With the choice off,
    // missing trust is of no concern and the usual text stays.
    QTest::addRow("on without trust") << true << false << true;
    QTest::addRow("on with trust") << true << true << false;
    QTest::addRow("off without trust") << false << false << false;
}

void tst_SettingsPages::generalPasteDetail()
{
    QFETCH(bool, autoPaste);
    QFETCH(bool, trusted);
    QFETCH(bool, needsYou);
    m_system->preferences.autoPaste = autoPaste;
    m_system->trusted = trusted;
    m_page = makePage("GeneralSettingsPage");

    const QObject *row = child("pasteRow");
    QCOMPARE(row->property("isOn").toBool(), autoPaste);
    QCOMPARE(row->property("detail").toString(),
        needsYou ? QStringLiteral("This session can't press Ctrl+V for you (see Permissions), so "
                                  "Return only copies.")
                 : QStringLiteral("Press Ctrl+V for you after you pick a copy. Off, Return only "
                                  "copies, and you paste."));
    QCOMPARE(row->property("detailColor").value<QColor>(),
        needsYou ? UmbraPalette::needsYou() : UmbraPalette::muted());

    // Trust arriving later takes the needs-you line away.
    m_system->trusted = true;
    // The page is not rebuilt, so the colour can change only through a binding that follows the
    // refreshed model.
    m_model->refresh();
    QCOMPARE(row->property("detailColor").value<QColor>(), UmbraPalette::muted());
}

void tst_SettingsPages::generalShortcutButton_data()
{
    QTest::addColumn<std::optional<Shortcut>>("shortcut");
    QTest::addColumn<QStringList>("keys");
    QTest::addRow("the default") << std::optional(FakeSettingsServices::defaultShortcut)
                                 << QStringList {"⌃", "⌘", "V"};
    // An empty key list is what the test takes as no shortcut: the button is then not set and the
    // text saying so is visible.
    QTest::addRow("turned off") << std::optional<Shortcut>() << QStringList {};
}

void tst_SettingsPages::generalShortcutButton()
{
    QFETCH(std::optional<Shortcut>, shortcut);
    QFETCH(QStringList, keys);
    m_system->shortcut = shortcut;
    m_page = makePage("GeneralSettingsPage");

    QObject *button = child("shortcutButton");
    QCOMPARE(button->property("isSet").toBool(), !keys.isEmpty());
    QCOMPARE(child("notSet")->property("visible").toBool(), keys.isEmpty());
    QCOMPARE(m_model->openHistoryKeycaps(), keys);
    // Emitting the signal directly runs the page's handler without a window or a mouse event.
    QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
    // makePage opens the model on the general page, so the shortcut page can only come from the
    // click.
    QCOMPARE(m_model->page(), SettingsPage::shortcut);
}

void tst_SettingsPages::generalLaunchAtLoginFailure()
{
    m_system->launchAtLoginFails = true;
    m_page = makePage("GeneralSettingsPage");
    QObject *row = child("loginRow");
    QCOMPARE(row->property("detailColor").value<QColor>(), UmbraPalette::muted());

    // Stands for the user moving the switch. The fake refuses the change, so the row has to go
    // back to what the model reports.
    QVERIFY(QMetaObject::invokeMethod(row, "toggled", Q_ARG(bool, true)));
    QVERIFY(!row->property("isOn").toBool());
    QCOMPARE(row->property("detail").toString(), SettingsModel::launchAtLoginFailure());
    QCOMPARE(row->property("detailColor").value<QColor>(), UmbraPalette::needsYou());

    // The same row then succeeds, which shows that the failure text and its colour give way to the
    // usual text without a new page.
    m_system->launchAtLoginFails = false;
    QVERIFY(QMetaObject::invokeMethod(row, "toggled", Q_ARG(bool, true)));
    QVERIFY(row->property("isOn").toBool());
    QCOMPARE(row->property("detail").toString(),
        QStringLiteral("Start Sorrelwick when you log in, so nothing you copy is missed."));
}

void tst_SettingsPages::generalHistorySize_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("selected");
    QTest::addRow("one of the choices") << 1000 << "1,000";
    // A stored limit of 300 matches no segment, so none is marked, and the value is not rounded to
    // a neighbour.
    QTest::addRow("a limit outside the choices") << 300 << "";
}

void tst_SettingsPages::generalHistorySize()
{
    QFETCH(int, limit);
    QFETCH(QString, selected);
    m_system->preferences.historyCap = limit;
    m_page = makePage("GeneralSettingsPage");

    QStringList selectedTitles;
    const QStringList titles {"100", "250", "500", "1,000", "2,000"};
    for (const QString &title : titles) {
        // Segments are named after their titles, so the choice of 1000 is found as segment-1,000,
        // with the comma.
        const QObject *segment = item(QStringLiteral("segment-") + title);
        QVERIFY2(segment, qPrintable(title));
        if (segment->property("isSelected").toBool())
            selectedTitles << title;
    }
    // The list gathers each selected title, so a second marked segment would fail the comparison
    // as well as a missing one.
    QCOMPARE(selectedTitles, selected.isEmpty() ? QStringList() : QStringList {selected});

    QObject *choice = child("historySize");
    QVERIFY(QMetaObject::invokeMethod(choice, "select", Q_ARG(QVariant, 2000)));
    // The second choice equals the limit that the first one set, so nothing more is stored and the
    // saved list keeps a single entry.
    QVERIFY(QMetaObject::invokeMethod(choice, "select", Q_ARG(QVariant, 2000)));
    QVERIFY(m_system->saved == QList {SettingsChange::historyCap(2000)});
}

void tst_SettingsPages::shortcutRow_data()
{
    QTest::addColumn<std::optional<Shortcut>>("shortcut");
    QTest::addColumn<ShortcutStep>("step");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<bool>("needsYou");
    QTest::addColumn<QString>("look");
    QTest::addColumn<QString>("spokenName");
    // Reset is offered when the stored shortcut differs from the default. Recording has no
    // influence: it stays unavailable over the default and available with another shortcut or
    // none.
    QTest::addColumn<bool>("canReset");

    const std::optional<Shortcut> defaultShortcut = FakeSettingsServices::defaultShortcut;
    const QString usual = QStringLiteral("Brings up your copies in any app.");
    const QString listening
        = QStringLiteral("Listening. Esc cancels, Delete turns the shortcut off.");
    const QString recordingName = QStringLiteral("Recording a new shortcut. Press keys.");
    QTest::addRow("the default") << defaultShortcut << ShortcutStep::none << usual << false
                                 << "capsLook"
                                 << "Open the history shortcut, Ctrl+Super+V. Click to change."
                                 << false;
    QTest::addRow("another shortcut")
        << std::optional(kOtherShortcut) << ShortcutStep::none << usual << false << "capsLook"
        << "Open the history shortcut, Ctrl+Alt+H. Click to change." << true;
    QTest::addRow("turned off") << std::optional<Shortcut>() << ShortcutStep::none
                                << "Off. Open the history from the tray icon, or set a shortcut "
                                   "here."
                                << false << "notSetLook"
                                << "No shortcut. Click to set one." << true;
    QTest::addRow("recording") << defaultShortcut << ShortcutStep::clickRecorder << listening
                               << false << "listeningLook" << recordingName << false;
    QTest::addRow("recording with none set")
        << std::optional<Shortcut>() << ShortcutStep::clickRecorder << listening << false
        << "listeningLook" << recordingName << true;
    // A refusal does not end the recording, so the listening look and its spoken name stay while
    // the detail turns into the reason.
    QTest::addRow("a refusal keeps recording")
        << std::optional(kOtherShortcut) << ShortcutStep::refusedPress
        << "Add Ctrl, Alt, or Super, so typing never opens the history." << true << "listeningLook"
        << recordingName << true;
}

void tst_SettingsPages::shortcutRow()
{
    QFETCH(std::optional<Shortcut>, shortcut);
    QFETCH(ShortcutStep, step);
    QFETCH(QString, detail);
    QFETCH(bool, needsYou);
    QFETCH(QString, look);
    QFETCH(QString, spokenName);
    QFETCH(bool, canReset);
    m_system->shortcut = shortcut;
    m_page = makePage("ShortcutSettingsPage");
    QObject *recorder = child("recorder");
    // A refused press needs a running recording first, so both steps other than none begin with
    // the click.
    if (step != ShortcutStep::none)
        QVERIFY(QMetaObject::invokeMethod(recorder, "clicked"));
    // V without modifiers is refused but used up, which is why the answer is true.
    if (step == ShortcutStep::refusedPress)
        QVERIFY(m_model->recordKeyPress(ShortcutKeyPress {kV, 0, false}));

    const QObject *row = child("shortcutRow");
    QCOMPARE(row->property("detail").toString(), detail);
    QCOMPARE(row->property("detailColor").value<QColor>(),
        needsYou ? UmbraPalette::needsYou() : UmbraPalette::muted());
    // Collecting the names of the visible looks checks two things at once: the expected one shows,
    // and the other two are hidden.
    QStringList looks;
    for (const char *name : {"capsLook", "notSetLook", "listeningLook"}) {
        if (child(name)->property("visible").toBool())
            looks << QString::fromLatin1(name);
    }
    QCOMPARE(looks, QStringList {look});
    QCOMPARE(m_model->recorderAccessibleName(), spokenName);
    QCOMPARE(m_model->recorderToolTip(),
        m_model->isRecordingShortcut() ? QStringLiteral("Press a shortcut, or Esc to cancel")
                                       : QStringLiteral("Click to change the shortcut"));

    // Reset ends any recording and brings back the default, after which it has nothing to do.
    QObject *reset = child("resetButton");
    QCOMPARE(reset->property("enabled").toBool(), canReset);
    // An emitted signal reaches its handler even when the button is disabled. The rows over the
    // default therefore check that a reset there leaves the default in place.
    QVERIFY(QMetaObject::invokeMethod(reset, "clicked"));
    QVERIFY(!m_model->isRecordingShortcut());
    QCOMPARE(m_model->openHistoryShortcut(), FakeSettingsServices::defaultShortcut);
    QVERIFY(!reset->property("enabled").toBool());
    QCOMPARE(child("capsLook")->property("visible").toBool(), true);
}

void tst_SettingsPages::shortcutRecordingEndsWithPage_data()
{
    QTest::addColumn<bool>("destroyed");
    QTest::addRow("hidden") << false;
    QTest::addRow("destroyed") << true;
}

void tst_SettingsPages::shortcutRecordingEndsWithPage()
{
    QFETCH(bool, destroyed);
    m_page = makePage("ShortcutSettingsPage");
    QVERIFY(QMetaObject::invokeMethod(child("recorder"), "clicked"));
    QVERIFY(m_model->isRecordingShortcut());

    // The model outlives the page in both cases, so it can still be asked whether the recording
    // ended. A page that forgot to end it would leave the global shortcut paused.
    if (destroyed)
        m_page.reset();
    else
        m_page->setProperty("visible", false);
    QVERIFY(!m_model->isRecordingShortcut());
    // Exactly one resume follows the pause, even when hiding or destroying the page could reach
    // the end of the recording by more than one path.
    QCOMPARE(m_system->pauses, (QList {true, false}));
}

void tst_SettingsPages::shortcutPanelKeys()
{
    m_page = makePage("ShortcutSettingsPage");

    // Eight rows with a rule between neighbours; the keys by their Linux names, alternatives
    // joined by "or".
    QStringList titles;
    QList<bool> rules;
    for (int row = 0; row < 8; ++row) {
        const QQuickItem *keys = item(QStringLiteral("panelKeys-%1").arg(row));
        QVERIFY(keys);
        titles << keys->property("title").toString();
        // The rule is the first child of the item around the keys. It exists in the first row too,
        // where it is hidden because no row comes before it.
        const QQuickItem *rule = keys->parentItem()->childItems().constFirst();
        rules << rule->isVisible();
    }
    // Looking for a ninth row and finding none fixes the count at eight; the loop above would not
    // notice an extra one.
    QVERIFY(!item(QStringLiteral("panelKeys-8")));
    QCOMPARE(rules, (QList {false, true, true, true, true, true, true, true}));
    QCOMPARE(titles.at(5), QStringLiteral("Delete the selection when the search field is empty"));

    // The title comes first and the keys follow from left to right, since shownTexts keeps the
    // order of the children.
    QCOMPARE(shownTexts(item(QStringLiteral("panelKeys-2"))),
        (QStringList {"Jump to the top or the bottom", "Ctrl", "↑", "or", "Ctrl", "↓"}));
    // Both keys that close the panel, Escape by the name Linux keyboards give it.
    QCOMPARE(shownTexts(item(QStringLiteral("panelKeys-7"))),
        (QStringList {"Close the panel", "Esc", "or", "Ctrl", "W"}));
}

void tst_SettingsPages::shortcutDesktopBinding_data()
{
    QTest::addColumn<SessionCapabilities>("session");
    QTest::addColumn<bool>("shown");
    QTest::addRow("X11") << SessionCapabilities {DesktopSession::x11} << false;
    QTest::addRow("XWayland") << SessionCapabilities {DesktopSession::xwayland, true} << true;
    // Starts from the same desktop and data control as the row above and adds the shortcut portal,
    // which makes binding a command by hand unnecessary, so the row is hidden.
    QTest::addRow("XWayland with the shortcut portal") << SessionCapabilities {
        DesktopSession::xwayland, true, true, QStringLiteral("Ctrl+Meta+V"),
        true} << false;
}

// Where only the desktop's keyboard settings reach every app: what to do there, read first, then
// the command to bind with its Copy button, which copies it.
void tst_SettingsPages::shortcutDesktopBinding()
{
    QFETCH(SessionCapabilities, session);
    QFETCH(bool, shown);
    m_system->session = session;
    m_page = makePage("ShortcutSettingsPage");

    // The row exists in every session and is merely hidden where it does not apply, so it has to
    // be found before its visibility is read.
    QQuickItem *row = item(QStringLiteral("desktopBindingRow"));
    QVERIFY(row);
    QCOMPARE(row->isVisible(), shown);
    if (!shown)
        return;
    QCOMPARE(shownTexts(row),
        (QStringList {SessionTexts::desktopBindingHint(session), SessionTexts::desktopCommand(),
            QStringLiteral("Copy")}));
    QVERIFY(QMetaObject::invokeMethod(child("copyCommandButton"), "clicked"));
    // The fake logs what was copied. It has to be the command by itself, without the hint shown
    // above it.
    QCOMPARE(m_system->copied, QStringList {SessionTexts::desktopCommand()});
}

void tst_SettingsPages::permissionCards_data()
{
    QTest::addColumn<SessionCapabilities>("session");
    QTest::addColumn<ClipboardMonitor::AccessState>("access");
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<QStringList>("clipboard"); // detail, status
    QTest::addColumn<QStringList>("pasting");
    QTest::addColumn<QList<bool>>("needsYou"); // clipboard, pasting

    using Access = ClipboardMonitor::AccessState;
    // Lists shared by several rows hold the detail first and the status second, the order in which
    // the test reads them from a card.
    const QStringList readable {
        QStringLiteral("Lets Sorrelwick see what you copy."), QStringLiteral("Allowed")};
    const QStringList unreadable {
        QStringLiteral("Sorrelwick cannot read the clipboard: it is not running on X11. In a "
                       "Wayland session it needs XWayland (start it with QT_QPA_PLATFORM=xcb)."),
        QStringLiteral("Unavailable")};
    const QStringList noKeys {
        QStringLiteral("Only for Paste automatically. This session lets no app press keys for "
                       "another (no XTEST), so Return copies and you paste."),
        QStringLiteral("Unavailable")};
    QTest::addRow("X11, both allowed")
        << SessionCapabilities {DesktopSession::x11} << Access::allowed << true << readable
        << QStringList {"Only for Paste automatically, so Sorrelwick can press Ctrl+V in the app "
                        "you were using.",
               "Allowed"}
        << QList {false, false};
    // Access is allowed and yet the clipboard card asks for attention, because copies from Wayland
    // apps arrive late. The limit on pasting has the same status text but is not marked.
    QTest::addRow("XWayland") << SessionCapabilities {DesktopSession::xwayland} << Access::allowed
                              << true
                              << QStringList {"Sorrelwick sees what you copy in X11 apps. A "
                                              "copy made in a Wayland app reaches it only when "
                                              "an X11 window next takes the focus.",
                                     "X11 apps only"}
                              << QStringList {"Only for Paste automatically. Under Wayland, "
                                              "Sorrelwick can press Ctrl+V only in apps that run "
                                              "through XWayland; elsewhere Return copies and "
                                              "you paste.",
                                     "X11 apps only"}
                              << QList {true, false};
    // The second value turns on data control. That is the one difference from the XWayland row,
    // and it changes the clipboard card while the pasting card keeps its text.
    QTest::addRow("Wayland with the compositor's clipboard")
        << SessionCapabilities {DesktopSession::xwayland, true} << Access::allowed << true
        << QStringList {"Lets Sorrelwick see what you copy in every app, through your "
                        "compositor’s clipboard.",
               "Allowed"}
        << QStringList {"Only for Paste automatically. Under Wayland, Sorrelwick can press Ctrl+V "
                        "only in apps that run through XWayland; elsewhere Return copies and you "
                        "paste.",
               "X11 apps only"}
        << QList {false, false};
    // On X11 the missing trust means that key presses cannot be sent at all, so the status is
    // Unavailable and not a permission still to be given.
    QTest::addRow("X11 without XTEST")
        << SessionCapabilities {DesktopSession::x11} << Access::allowed << false << readable
        << noKeys << QList {false, true};
    // mutter with a desktop portal whose keyboard the user has not granted yet.
    QTest::addRow("Wayland passing every copy on, the portal's grant not given")
        << SessionCapabilities {.desktop = DesktopSession::xwayland,
               .portalKeyboardAwaitsGrant = true,
               .nativeCopiesAtOnce = true}
        << Access::allowed << false
        << QStringList {"Lets Sorrelwick see what you copy in every app. Your desktop passes on a "
                        "copy made in a Wayland app at once, but not which app it came from.",
               "Allowed"}
        << QStringList {"Only for Paste automatically. Turn it on (off and on to ask again) and "
                        "allow Sorrelwick to use your keyboard when your desktop asks (Remote "
                        "Desktop).",
               "Not allowed yet"}
        << QList {false, true};
    // KWin whose script cannot run, with the RemoteDesktop portal's keyboard granted.
    QTest::addRow("Wayland, the focused application unknown")
        << SessionCapabilities {.desktop = DesktopSession::xwayland,
               .dataControl = true,
               .portalKeyboard = true,
               .knowsFocusedApplication = false}
        << Access::allowed << true
        << QStringList {"Lets Sorrelwick see what you copy in every app. Your desktop does not "
                        "say which Wayland app a copy came from.",
               "Allowed"}
        << QStringList {"Only for Paste automatically. Your desktop does not say which Wayland "
                        "app you are in, so a terminal there gets Ctrl+V, not Ctrl+Shift+V.",
               "Allowed"}
        << QList {false, false};
    QTest::addRow("not X11") << SessionCapabilities {DesktopSession::notX11} << Access::denied
                             << false << unreadable << noKeys << QList {true, true};
    // The session is readable and trusted, so the pasting card is fine. The clipboard card shows
    // the text of denied access although the state is willAsk.
    QTest::addRow("undecided access drawn as denied")
        << SessionCapabilities {DesktopSession::x11} << Access::willAsk << true << unreadable
        << QStringList {"Only for Paste "
                        "automatically, so "
                        "Sorrelwick can press "
                        "Ctrl+V in the app you "
                        "were using.",
               "Allowed"}
        << QList {true, false};
}

void tst_SettingsPages::permissionCards()
{
    QFETCH(SessionCapabilities, session);
    QFETCH(ClipboardMonitor::AccessState, access);
    QFETCH(bool, trusted);
    QFETCH(QStringList, clipboard);
    QFETCH(QStringList, pasting);
    QFETCH(QList<bool>, needsYou);
    m_system->session = session;
    m_system->access = access;
    m_system->trusted = trusted;
    m_page = makePage("PermissionsSettingsPage");

    // The order has to match needsYou, where entry 0 is the clipboard and entry 1 the pasting,
    // because the loop uses one index for both.
    const QList<std::pair<const char *, QStringList>> cards {
        {"clipboardCard", QStringList {"Clipboard access"} + clipboard},
        {"pastingCard", QStringList {"Automatic pasting"} + pasting}};
    for (qsizetype index = 0; index < cards.size(); ++index) {
        const auto &[name, texts] = cards.at(index);
        QQuickItem *card = item(QString::fromLatin1(name));
        QVERIFY(card);
        // Both cards name their parts alike, so item would give the first card's part for either
        // of them. Walking from the card itself keeps the parts separate.
        QHash<QString, const QQuickItem *> parts;
        QList<QQuickItem *> pending {card};
        while (!pending.isEmpty()) {
            QQuickItem *next = pending.takeFirst();
            parts.insert(next->objectName(), next);
            pending << next->childItems();
        }
        QCOMPARE(QStringList({parts.value("cardTitle")->property("text").toString(),
                     parts.value("cardDetail")->property("text").toString(),
                     parts.value("statusText")->property("text").toString()}),
            texts);
        const bool cardNeedsYou = needsYou.at(index);
        // A card in order shows the success colour, unlike the rows of the other pages, whose
        // details are merely muted.
        QCOMPARE(parts.value("cardStatus")->property("color").value<QColor>(),
            cardNeedsYou ? UmbraPalette::needsYou() : UmbraPalette::success());
        QCOMPARE(parts.value("cardStatus")->property("needsYou").toBool(), cardNeedsYou);
        // The glass behind the card has its own property, compared as a number because the page
        // gives the enum value as one.
        QCOMPARE(card->property("tone").toInt(),
            int(cardNeedsYou ? GlassTone::NeedsYou : GlassTone::Plain));
    }
}

void tst_SettingsPages::permissionsFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("shown");
    // The path is built from the real home folder, so the row holds for whichever user runs the
    // tests.
    QTest::addRow("inside the home folder")
        << QDir::homePath() + QStringLiteral("/.local/share/Sorrelwick")
        << "~/.local/share/Sorrelwick";
    QTest::addRow("elsewhere") << "/srv/copies/Sorrelwick"
                               << "/srv/copies/Sorrelwick";
}

void tst_SettingsPages::permissionsFolder()
{
    QFETCH(QString, folder);
    QFETCH(QString, shown);
    m_system->supportFolder = QUrl::fromLocalFile(folder);
    m_page = makePage("PermissionsSettingsPage");

    const QObject *row = child("folderRow");
    QCOMPARE(row->property("detail").toString(), shown);
    QVERIFY(row->property("monoDetail").toBool());
    QVERIFY(QMetaObject::invokeMethod(child("openFolderButton"), "clicked"));
    // The shortened path is for display only. Opening has to use the full address, since ~ means
    // nothing in a URL.
    QCOMPARE(m_system->opened, QList {QUrl::fromLocalFile(folder)});
}

void tst_SettingsPages::historyFigures_data()
{
    QTest::addColumn<int>("unpinned");
    QTest::addColumn<int>("pinned");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("clearing"); // 0: none, 1: keeping pinned, 2: everything
    QTest::addColumn<QString>("copies");
    QTest::addColumn<QString>("limitDetail");
    QTest::addColumn<QString>("clearDetail");
    QTest::addColumn<bool>("canClear");

    const QString past500
        = QStringLiteral("Past 500, the oldest go first. Change the limit under General.");
    const QString empty
        = QStringLiteral("The history is empty. Copy something and it appears here.");
    const QString full = QStringLiteral(
        "Deletes copies and their images from disk. You choose whether pinned copies stay.");
    // With nothing stored the clear row explains that the history is empty, and its button is
    // disabled.
    QTest::addRow("empty history") << 0 << 0 << 500 << 0 << "0 of 500" << past500 << empty << false;
    QTest::addRow("grouped limit") << 10 << 2 << 2000 << 0 << "12 of 2,000"
                                   << "Past 2,000, the oldest go first. Change the limit under "
                                      "General."
                                   << full << true;
    // Of 12 copies the 2 pinned ones stay, so the count reads 2 of 500 and there is still
    // something left to clear.
    QTest::addRow("cleared, pinned kept") << 10 << 2 << 500 << 1 << "2 of 500" << past500
                                          << "Cleared 10 copies. 2 pinned copies stayed." << true;
    // The history is empty here as well, but the result of the clear takes precedence over the
    // line about an empty history. The button is disabled all the same.
    QTest::addRow("cleared everything")
        << 10 << 2 << 500 << 2 << "0 of 500" << past500 << "Cleared 12 copies." << false;
}

void tst_SettingsPages::historyFigures()
{
    QFETCH(int, unpinned);
    QFETCH(int, pinned);
    QFETCH(int, limit);
    QFETCH(int, clearing);
    QFETCH(QString, copies);
    QFETCH(QString, limitDetail);
    QFETCH(QString, clearDetail);
    QFETCH(bool, canClear);

    QList<ClipItem> items;
    for (int n = unpinned + pinned; n > 0; --n)
        items << TestClips::storedItem(n, n <= pinned);
    m_history->seed(items);
    m_system->preferences.historyCap = limit;
    m_page = makePage("HistorySettingsPage");
    // Until a figure has been measured the page shows a placeholder, so an unknown size is not
    // mistaken for zero.
    QCOMPARE(child("diskValue")->property("text").toString(), QStringLiteral("…"));
    // The size is shown in decimal units: 1,500,000 bytes read as 1.5 MB.
    m_model->setDiskUse(1'500'000);
    QCOMPARE(child("diskValue")->property("text").toString(), QStringLiteral("1.5 MB"));
    if (clearing > 0) {
        // The argument decides about pinned copies: 1 in the table passes false and keeps them, 2
        // passes true and deletes them too.
        const auto cleared = TestAsync::await(m_model->clear(clearing == 2));
        QVERIFY2(cleared.ok(), qPrintable(cleared.error));
    }

    QCOMPARE(child("copiesValue")->property("text").toString(), copies);
    QCOMPARE(child("pinnedValue")->property("text").toString(),
        QString::number(clearing == 2 ? 0 : pinned));
    QCOMPARE(m_model->copiesDetail(), limitDetail);
    QCOMPARE(child("clearRow")->property("detail").toString(), clearDetail);
    QObject *button = child("clearButton");
    QCOMPARE(button->property("enabled").toBool(), canClear);
    // The signal is emitted whether or not the button is enabled, so the confirmation is expected
    // in the rows that cannot clear as well.
    QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
    QVERIFY(m_model->isConfirmingClear());
}

void tst_SettingsPages::updates_data()
{
    QTest::addColumn<bool>("isChecking");
    QTest::addColumn<bool>("canCheck");
    QTest::addColumn<QDateTime>("lastCheck");
    QTest::addColumn<QString>("unavailableReason");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QString>("automaticDetail");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("offered"); // the switch and the button can be used

    // A fixed time at 18:05, which the US locale shows as 6:05 PM.
    const QDateTime march5(QDate(2024, 3, 5), QTime(18, 5));
    const QString updating = QStringLiteral(
        "Sorrelwick looks for a new version once a day and asks before installing it.");
    const QString daily = QStringLiteral("Look for a new version once a day, in the background.");
    const QString packaged
        = QStringLiteral("Update Sorrelwick with your system's software updates.");
    // While a check runs, its text replaces the date of the last one although that date is known,
    // and the button changes its label and cannot be used.
    QTest::addRow("checking") << true << false << march5 << QString() << updating << daily
                              << "Looking for the latest version."
                              << "Checking…" << false;
    QTest::addRow("updater not ready") << false << false << QDateTime() << QString() << updating
                                       << daily << "Sorrelwick has not checked yet."
                                       << "Check now" << false;
    QTest::addRow("checked before") << false << true << march5 << QString() << updating << daily
                                    << "Last checked Mar 5, 2024 at 6:05 PM."
                                    << "Check now" << true;
    // The reason outweighs canCheck: the updater says it could check, yet the button stays
    // disabled and the texts say that this copy does not update itself.
    QTest::addRow("does not update itself") << false << true << QDateTime() << packaged
                                            << "This copy does not update itself. " + packaged
                                            << "Off: this copy never looks for a new version."
                                            << "This copy never checks for a new version."
                                            << "Check now" << false;
    // A stored date of an earlier check must not show either, so the expected texts are the same
    // as in the row before.
    QTest::addRow("does not update itself, with a check stored")
        << false << true << march5 << packaged << "This copy does not update itself. " + packaged
        << "Off: this copy never looks for a new version."
        << "This copy never checks for a new version."
        << "Check now" << false;
}

void tst_SettingsPages::updates()
{
    QFETCH(bool, isChecking);
    QFETCH(bool, canCheck);
    QFETCH(QDateTime, lastCheck);
    QFETCH(QString, unavailableReason);
    QFETCH(QString, subtitle);
    QFETCH(QString, automaticDetail);
    QFETCH(QString, detail);
    QFETCH(QString, button);
    QFETCH(bool, offered);

    UpdateStatus status;
    status.version = QStringLiteral("1.4");
    status.build = QStringLiteral("212");
    status.isChecking = isChecking;
    status.canCheck = canCheck;
    status.unavailableReason = unavailableReason;
    // An invalid date in the table stands for no check so far, and lastCheck is then left as a new
    // status has it.
    if (lastCheck.isValid())
        status.lastCheck = lastCheck;
    m_page = makePage(
        "UpdatesSettingsPage", {{QStringLiteral("updates"), QVariant::fromValue(status)}});

    QCOMPARE(child("versionRow")->property("title").toString(), QStringLiteral("Sorrelwick 1.4"));
    QCOMPARE(child("versionRow")->property("detail").toString(),
        unavailableReason.isEmpty()
            ? QStringLiteral("Build 212. Updates come from Sorrelwick's public releases and "
                             "install only when their signature checks out.")
            : QStringLiteral("Build 212."));
    QCOMPARE(child("pageSubtitle")->property("text").toString(), subtitle);
    QObject *automatic = child("automaticRow");
    QCOMPARE(automatic->property("detail").toString(), automaticDetail);
    // The stored choice is on; a copy that does not update itself shows it off.
    QCOMPARE(automatic->property("isOn").toBool(), unavailableReason.isEmpty());
    // The switch depends on the reason alone. It stays usable while a check runs or the updater is
    // not ready, when the button is disabled.
    QCOMPARE(child("rowSwitch")->property("enabled").toBool(), unavailableReason.isEmpty());
    QCOMPARE(child("checkRow")->property("detail").toString(), detail);
    QObject *checkButton = child("checkButton");
    QCOMPARE(checkButton->property("text").toString(), button);
    QCOMPARE(checkButton->property("enabled").toBool(), offered);
    // The signal reaches its handler even when the button is disabled, so one call is expected in
    // each row.
    QVERIFY(QMetaObject::invokeMethod(checkButton, "clicked"));
    QCOMPARE(m_system->calls.count(QStringLiteral("checkForUpdates")), 1);
}

void tst_SettingsPages::rendersGallery_data()
{
    // The row names become the file names of the pictures, so renaming a row also renames its
    // picture.
    QTest::addColumn<SessionCapabilities>("session");
    QTest::addColumn<bool>("needsYou");
    QTest::addColumn<bool>("reduceTransparency");
    QTest::addColumn<QString>("unavailableReason"); // of updates; empty: this copy updates itself
    const QString updates;
    QTest::addRow("GallerySettingsPages-standard")
        << SessionCapabilities {DesktopSession::x11} << false << false << updates;
    // Another shortcut, a refusal while recording, and what a Wayland session allows.
    QTest::addRow("GallerySettingsPages-xwayland")
        << SessionCapabilities {DesktopSession::xwayland} << false << false << updates;
    // A copy that its package manager updates.
    QTest::addRow("GallerySettingsPages-packaged")
        << SessionCapabilities {DesktopSession::x11} << false << false
        << QStringLiteral("Update Sorrelwick with your system's software updates.");
    // mutter with a desktop portal whose keyboard the user has not granted yet.
    QTest::addRow("GallerySettingsPages-wayland-every-copy") << SessionCapabilities {
        .desktop = DesktopSession::xwayland,
        .portalKeyboardAwaitsGrant = true,
        .nativeCopiesAtOnce = true} << false << false << updates;
    // KWin: data control, and the RemoteDesktop portal's grant not given yet.
    QTest::addRow("GallerySettingsPages-awaiting-grant")
        << SessionCapabilities {.desktop = DesktopSession::xwayland,
               .dataControl = true,
               .portalKeyboardAwaitsGrant = true}
        << false << false << updates;
    // KWin whose script cannot run, with the RemoteDesktop portal's keyboard granted.
    QTest::addRow("GallerySettingsPages-focus-unknown")
        << SessionCapabilities {.desktop = DesktopSession::xwayland,
               .dataControl = true,
               .portalKeyboard = true,
               .knowsFocusedApplication = false}
        << false << false << updates;
    // Last without the ground's texture, which the software scene graph keeps until the process
    // ends (LeakSanitizer would report it).
    QTest::addRow("GallerySettingsPages-needs-you")
        << SessionCapabilities {DesktopSession::notX11} << true << true << updates;
}

void tst_SettingsPages::rendersGallery()
{
    QFETCH(SessionCapabilities, session);
    QFETCH(bool, needsYou);
    QFETCH(bool, reduceTransparency);
    QFETCH(QString, unavailableReason);
    m_system->session = session;
    // Trust is withheld in the row that needs attention and wherever the portal still waits for
    // the user's grant, so that the pasting card matches the session.
    m_system->trusted = !needsYou && !session.portalKeyboardAwaitsGrant;
    if (!needsYou) {
        QList<ClipItem> items;
        for (int n = 12; n > 0; --n)
            items << TestClips::storedItem(n, n <= 2);
        m_history->seed(items);
    } else {
        // Brings several pages into their unusual states at once: pasting without trust, a limit
        // that is none of the choices, no shortcut, a failing login switch and a denied clipboard.
        m_system->preferences.autoPaste = true;
        m_system->preferences.historyCap = 300;
        m_system->shortcut = std::nullopt;
        m_system->launchAtLoginFails = true;
        m_system->access = ClipboardMonitor::AccessState::denied;
    }
    // Compares the whole session, so the other XWayland rows, which set further fields, do not
    // match and keep the default shortcut.
    const bool recordsAnother = session == SessionCapabilities {DesktopSession::xwayland};
    if (recordsAnother)
        m_system->shortcut = kOtherShortcut;
    m_model = std::make_unique<SettingsModel>(
        *m_history->store, m_history->thumbnails, m_system->services(), SettingsPage::general);
    m_model->refresh();
    // The attempt fails because of the flag set above and leaves its error on the general page. In
    // this state no disk figure is set, while the other rows show 48,200,000 bytes.
    if (needsYou)
        m_model->setLaunchAtLogin(true);
    else
        m_model->setDiskUse(48'200'000);
    if (recordsAnother) {
        m_model->beginRecordingShortcut();
        // A bare V is refused, so the picture shows the recorder still listening with the refusal
        // as its detail.
        m_model->recordKeyPress(ShortcutKeyPress {kV, 0, false});
    }
    QVERIFY(!UmbraTexture::blurred().isNull());

    // Declared before the view, so the view is destroyed first. The model is a member and outlives
    // both, which their bindings depend on.
    QQmlEngine engine;
    // Set up before anything is loaded, so that warnings raised while the pages are created count
    // as well.
    QmlWarnings::failTests(&engine);
    engine.addImportPath(QStringLiteral("qrc:/"));
    auto *desktop = new FakeDesktopAppearance(&engine);
    desktop->setReduceTransparency(reduceTransparency);
    QQuickView view(&engine, nullptr);
    view.setColor(InkNS::ink900());
    UpdateStatus updates;
    updates.version = QStringLiteral("1.4");
    updates.build = QStringLiteral("212");
    updates.isChecking = needsYou;
    updates.canCheck = !needsYou;
    updates.lastCheck = QDateTime(QDate(2024, 3, 5), QTime(18, 5));
    updates.unavailableReason = unavailableReason;
    // Initial properties have to be given before setSource, which creates the root object and
    // applies them to it.
    view.setInitialProperties({{QStringLiteral("model"), QVariant::fromValue(m_model.get())},
        {QStringLiteral("updates"), QVariant::fromValue(updates)}});
    view.setSource(QUrl(QStringLiteral("qrc:/gallery/GallerySettingsPages.qml")));
    QCOMPARE(view.status(), QQuickView::Ready);
    view.show();
    // The picture is taken from the window, so it has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    const QImage image = view.grabWindow();
    QVERIFY(QDir().mkpath(QStringLiteral(GALLERY_OUTPUT_DIR)));
    // The folder is a string literal defined by the build and joined at compile time. The row name
    // replaces %1, as in GallerySettingsPages-standard.png.
    const QString file = QStringLiteral(GALLERY_OUTPUT_DIR "/%1.png").arg(QTest::currentDataTag());
    // The test ends with the picture being written. It is not compared with an earlier one, so a
    // change in looks does not fail here.
    QVERIFY2(image.save(file), qPrintable(file));
}

QTEST_MAIN(tst_SettingsPages)

#include "tst_settingspages.moc"
