/*
 * Loads the Settings window's QML over a SettingsModel, sends it keys, clicks and hovers, and
 * checks the model, the history store and the items on screen. A test first seeds the history and
 * sets up the fake system, then calls show(), which builds the model, the engine and the view from
 * them; the model's own state can be changed only after that. The fixtures are made anew for each
 * data row, so nothing carries over between rows. The two rendering tests save a picture named
 * after the data row, so row names there also serve as file names.
 */
#include "Settings/SettingsModel.h"
#include "Settings/UpdateStatus.h"
#include "TestSupport/ClipItems.h"
#include "TestSupport/FakeDesktopAppearance.h"
#include "TestSupport/FakeSettingsServices.h"
#include "TestSupport/HistoryFixture.h"
#include "TestSupport/QmlWarnings.h"
#include "TestSupport/QuickItems.h"
#include "UI/Umbra/UmbraTexture.h"

#include <QDir>
#include <QQmlEngine>
#include <QQuickView>
#include <QTest>

// The data tables have a column of pages, and addColumn and QFETCH can carry a type only if it has
// a metatype.
Q_DECLARE_METATYPE(SettingsPage)

// The Settings window's root view over the model with a substitute system, as the window shows
// it: the clear confirmation's keys, the sidebar's rows, and the window on every page.
class tst_SettingsView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Fixes the locale before a view exists, because the Tab test expects names such as
    // "segment-1,000", with the comma that US English puts between thousands. If the texture check
    // fails here, Qt Test runs none of the tests.
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(!UmbraTexture::blurred().isNull());
    }

    void init()
    {
        m_history = std::make_unique<HistoryFixture>();
        // show() hands this same cache to the model, so it has to be there before a test calls
        // show().
        m_history->thumbnails = std::make_shared<ThumbnailCache>();
        m_system = std::make_unique<FakeSettingsServices>();
        // Trust is the starting point; the permission test and the rendering test set their own
        // value before show().
        m_system->trusted = true;
    }

    void cleanup()
    {
        // Takes things down in the reverse order of their use: the view runs on the engine and its
        // items are bound to the model, and the model was built on the store and the fake system.
        // Resetting the model first would leave live bindings without their object.
        m_view.reset();
        m_engine.reset();
        m_model.reset();
        m_system.reset();
        m_history.reset();
    }

    // The store starts with the unpinned items and two pinned ones. With 3 unpinned that makes 5:
    // Escape leaves 5, Return leaves the 2 pinned. With 0 unpinned there is nothing to clear, so
    // Return leaves the dialog open and both items in place.
    void confirmationKeys_data()
    {
        QTest::addColumn<int>("unpinned");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<bool>("stillConfirming");
        QTest::addColumn<int>("itemsLeft");
        QTest::addRow("Escape cancels") << 3 << QByteArray("Escape") << false << 5;
        QTest::addRow("Return clears the unpinned") << 3 << QByteArray("Return") << false << 2;
        QTest::addRow("Return with every copy pinned") << 0 << QByteArray("Return") << true << 2;
    }

    void confirmationKeys()
    {
        QFETCH(int, unpinned);
        QFETCH(QByteArray, key);
        QFETCH(bool, stillConfirming);
        QFETCH(int, itemsLeft);
        QList<ClipItem> items;
        // Counts down, so for 3 unpinned the items are 5, 4, 3, 2, 1, and only 2 and 1 are pinned.
        for (int n = unpinned + 2; n > 0; --n)
            items << TestClips::storedItem(n, n <= 2);
        m_history->seed(items);
        show(SettingsPage::history);
        m_model->setIsConfirmingClear(true);
        // Waits for the card before a key is sent, so that the key meets the open dialog.
        QTRY_VERIFY(QuickItems::isShown(QuickItems::find(*m_view, QStringLiteral("clearCard"))));
        // The page under the dialog takes no clicks meanwhile.
        QVERIFY(!QuickItems::find(*m_view, QStringLiteral("settingsContent"))->isEnabled());

        QTest::keyClick(m_view.get(), key == "Escape" ? Qt::Key_Escape : Qt::Key_Return);
        // The dialog's state must be right as soon as the key returns, while the store gets time
        // to reach its count. Where nothing is removed the count is right from the start, and that
        // wait ends at once.
        QCOMPARE(m_model->isConfirmingClear(), stillConfirming);
        QTRY_COMPARE(int(m_history->store->items().size()), itemsLeft);
    }

    // Missing trust or any access other than allowed is enough by itself to mark the row; only the
    // first case has both and expects no mark.
    void permissionsRowNeedsYou_data()
    {
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<ClipboardMonitor::AccessState>("access");
        QTest::addColumn<bool>("needsYou");
        QTest::addRow("trusted, allowed")
            << true << ClipboardMonitor::AccessState::allowed << false;
        QTest::addRow("not trusted") << false << ClipboardMonitor::AccessState::allowed << true;
        QTest::addRow("will ask") << true << ClipboardMonitor::AccessState::willAsk << true;
        QTest::addRow("denied") << true << ClipboardMonitor::AccessState::denied << true;
    }

    void permissionsRowNeedsYou()
    {
        QFETCH(bool, trusted);
        QFETCH(ClipboardMonitor::AccessState, access);
        QFETCH(bool, needsYou);
        // Set ahead of show(), which builds the model from this system's services.
        m_system->trusted = trusted;
        m_system->access = access;
        show(SettingsPage::general);
        const QList<QQuickItem *> dots
            = QuickItems::findAll(*m_view, QStringLiteral("needsYouDot"));
        // Each of the five rows has a dot, shown or not, so the count holds even in the case where
        // none is visible.
        QCOMPARE(dots.size(), 5);
        for (qsizetype row = 0; row < dots.size(); ++row) {
            // Rows count from 0 in sidebar order, which makes Permissions row 2. The other four
            // must stay unmarked in every case.
            const bool shown = needsYou && row == 2;
            QCOMPARE(dots[row]->isVisible(), shown);
            // The accessible name belongs to the item two levels above the dot, so a change of
            // nesting in the QML has to be followed here. The spoken name must carry the same news
            // as the dot.
            const QString name
                = dots[row]->parentItem()->parentItem()->property("accessibleName").toString();
            QCOMPARE(name.endsWith(QStringLiteral(", needs you")), shown);
        }
    }

    // A row shows its page, and the tile the History page; the page is remembered.
    void sidebarChoosesThePage()
    {
        show(SettingsPage::general);
        const QList<QQuickItem *> titles = QuickItems::findAll(*m_view, QStringLiteral("navTitle"));
        QCOMPARE(titles.size(), 5);
        // Starts from General and picks the last row, so the page really has to change.
        QuickItems::click(*m_view, titles[4]);
        QCOMPARE(m_model->page(), SettingsPage::updates);
        QuickItems::click(*m_view, QuickItems::find(*m_view, QStringLiteral("pinnedLine")));
        QCOMPARE(m_model->page(), SettingsPage::history);
        // Both choices are remembered in the order of the clicks; the page the window opened on is
        // not among them.
        QCOMPARE(m_system->remembered, (QList {SettingsPage::updates, SettingsPage::history}));
    }

    // Tab goes round the sidebar's rows, its tile and every control of the page that can act now,
    // each showing the kit's focus ring while it has the focus.
    void tabReachesEveryControl_data()
    {
        QTest::addColumn<SettingsPage>("page");
        QTest::addColumn<QStringList>("pageControls"); // in Tab order
        const QString toggle = QStringLiteral("switchControl");
        // Nine controls, which with the six stops of the sidebar makes 15 presses of Tab. The
        // three switches share one object name, so only their places in the list tell them apart.
        QTest::addRow("general") << SettingsPage::general
                                 << QStringList {toggle, "segment-100", "segment-250",
                                        "segment-500", "segment-1,000", "segment-2,000", toggle,
                                        "shortcutButton", toggle};
        QTest::addRow("shortcut") << SettingsPage::shortcut << QStringList {"recorder"};
        QTest::addRow("permissions")
            << SettingsPage::permissions << QStringList {"openFolderButton"};
        QTest::addRow("history") << SettingsPage::history << QStringList {"clearButton"};
        QTest::addRow("updates") << SettingsPage::updates << QStringList {toggle, "checkButton"};
    }

    void tabReachesEveryControl()
    {
        QFETCH(SettingsPage, page);
        QFETCH(QStringList, pageControls);
        // Clearing needs something to clear.
        m_history->seed({TestClips::storedItem(1)});
        show(page);
        const QStringList sidebar {"navRow", "navRow", "navRow", "navRow", "navRow", "historyTile"};
        QStringList reached;
        // Presses Tab once for each expected stop and notes the name of the item it lands on, so a
        // control that is missing, added or out of order shows up in the comparison after the
        // loop.
        for (int press = 0; press < sidebar.size() + pageControls.size(); ++press) {
            QTest::keyClick(m_view.get(), Qt::Key_Tab);
            QQuickItem *focused = m_view->activeFocusItem();
            // Leaves the test when nothing has the focus, since the next lines read from the item.
            QVERIFY(focused);
            QVERIFY2(QuickItems::showsFocusRing(focused), qPrintable(focused->objectName()));
            reached << focused->objectName();
        }
        QCOMPARE(reached, sidebar + pageControls);
        // And round again.
        QTest::keyClick(m_view.get(), Qt::Key_Tab);
        // On the General page this is the 16th press, after 6 sidebar stops and 9 controls.
        QCOMPARE(m_view->activeFocusItem(), QuickItems::find(*m_view, QStringLiteral("navRow")));
    }

    // Space and Return act on what has the focus: a sidebar row shows its page, a switch flips.
    void keysActOnTheFocusedControl_data()
    {
        // Tabs are counted from a freshly shown window: 1 to 5 are the sidebar's rows, 6 is the
        // tile, and 7 is the first control of the General page, its recording switch. The sidebar
        // cases expect recording to stay on, the switch cases expect the page to stay.
        QTest::addColumn<int>("tabs");
        QTest::addColumn<int>("key");
        QTest::addColumn<SettingsPage>("pageAfter");
        QTest::addColumn<bool>("recordingAfter");
        QTest::addRow("Return on the Shortcut row")
            << 2 << int(Qt::Key_Return) << SettingsPage::shortcut << true;
        QTest::addRow("Space on the Updates row")
            << 5 << int(Qt::Key_Space) << SettingsPage::updates << true;
        QTest::addRow("Space on the tile")
            << 6 << int(Qt::Key_Space) << SettingsPage::history << true;
        QTest::addRow("Return on the recording switch")
            << 7 << int(Qt::Key_Return) << SettingsPage::general << false;
        QTest::addRow("Space on the recording switch")
            << 7 << int(Qt::Key_Space) << SettingsPage::general << false;
    }

    void keysActOnTheFocusedControl()
    {
        QFETCH(int, tabs);
        QFETCH(int, key);
        QFETCH(SettingsPage, pageAfter);
        QFETCH(bool, recordingAfter);
        show(SettingsPage::general);
        // The switch cases expect recording to be off afterwards, which shows a flip only if it
        // was on before.
        QVERIFY(m_model->preferences().recordingEnabled);
        for (int press = 0; press < tabs; ++press)
            QTest::keyClick(m_view.get(), Qt::Key_Tab);
        QTest::keyClick(m_view.get(), Qt::Key(key));
        QCOMPARE(m_model->page(), pageAfter);
        QCOMPARE(m_model->preferences().recordingEnabled, recordingAfter);
    }

    // Ctrl+W and Escape close the window, unless the confirmation or the recorder has them.
    void closeKeys_data()
    {
        QTest::addColumn<int>("key"); // a key combination
        QTest::addColumn<bool>("confirming");
        QTest::addColumn<bool>("listening");
        QTest::addColumn<bool>("visibleAfter");
        // The key and its modifiers are packed into one int for the column; closeKeys() unpacks
        // them again with fromCombined().
        const int ctrlW = (Qt::CTRL | Qt::Key_W).toCombined();
        const int escape = QKeyCombination(Qt::Key_Escape).toCombined();
        QTest::addRow("Ctrl+W closes") << ctrlW << false << false << false;
        QTest::addRow("Escape closes") << escape << false << false << false;
        QTest::addRow("Escape in the confirmation cancels it only")
            << escape << true << false << true;
        QTest::addRow("Escape while the recorder listens") << escape << false << true << true;
        QTest::addRow("Ctrl+W while the recorder listens") << ctrlW << false << true << true;
    }

    void closeKeys()
    {
        QFETCH(int, key);
        QFETCH(bool, confirming);
        QFETCH(bool, listening);
        QFETCH(bool, visibleAfter);
        m_history->seed({TestClips::storedItem(1)});
        show(SettingsPage::shortcut);
        // Confirming and listening are set on the model directly, so these cases depend on who
        // gets the key and not on the buttons that lead there.
        m_model->setIsConfirmingClear(confirming);
        if (listening)
            m_model->beginRecordingShortcut();
        const QKeyCombination combination = QKeyCombination::fromCombined(key);
        QTest::keyClick(m_view.get(), combination.key(), combination.keyboardModifiers());
        QCOMPARE(m_view->isVisible(), visibleAfter);
        // In the confirmation case the dialog must be gone while the window stays, so one Escape
        // does one thing. In the other cases the dialog was never open.
        QCOMPARE(m_model->isConfirmingClear(), false);
    }

    // The recorder's tooltip says what a click does now: once a click started listening, the
    // tooltip that was showing says how to end it.
    void recorderToolTipFollowsListening()
    {
        show(SettingsPage::shortcut);
        QQuickItem *recorder = QuickItems::findShown(*m_view, QStringLiteral("recorder"));
        QVERIFY(recorder);
        QuickItems::hover(*m_view, recorder);
        const QString idle = QStringLiteral("Click to change the shortcut");
        const QString listening = QStringLiteral("Press a shortcut, or Esc to cancel");
        // Clicked before the tooltip's delay has run out: it opens with the words of listening.
        QuickItems::click(*m_view, recorder);
        QVERIFY(m_model->isRecordingShortcut());
        // One match means a single tooltip, and the check after it, made without waiting, means
        // the idle words are gone by the time the new ones show.
        QTRY_COMPARE(shownTexts().filter(listening).size(), 1);
        QCOMPARE(shownTexts().filter(idle).size(), 0);

        // Clicked while the tooltip shows: its words follow.
        QuickItems::click(*m_view, recorder);
        QVERIFY(!m_model->isRecordingShortcut());
        QTRY_COMPARE(shownTexts().filter(idle).size(), 1);
        QCOMPARE(shownTexts().filter(listening).size(), 0);

        // And it still goes with the pointer.
        QTest::mouseMove(m_view.get(), QPoint(5, 5));
        // The point is near the window's corner, away from the recorder.
        QTRY_COMPARE(shownTexts().filter(idle).size(), 0);
    }

    void rendersTheWindow_data()
    {
        QTest::addColumn<SettingsPage>("page");
        QTest::addColumn<SessionCapabilities>("session");
        // Why the settings cannot be saved; empty while they can.
        QTest::addColumn<QString>("saveFailure");
        const SessionCapabilities x11 {DesktopSession::x11};
        const SessionCapabilities wayland {DesktopSession::xwayland};
        const SessionCapabilities dataControl {DesktopSession::xwayland, true};
        const SessionCapabilities portal {
            DesktopSession::xwayland, true, true, QStringLiteral("Ctrl+Meta+V"), true};
        // One picture of every page on X11; the rows after the loop add the states that change
        // what a single page shows.
        for (const SettingsPage page : SettingsPages::allCases)
            QTest::addRow("%s", qPrintable("SettingsWindow-" + SettingsPages::rawValue(page)))
                << page << x11 << QString();
        QTest::addRow("SettingsWindow-general-unsaved")
            << SettingsPage::general << x11 << QStringLiteral("Not a directory");
        QTest::addRow("SettingsWindow-permissions-wayland")
            << SettingsPage::permissions << wayland << QString();
        QTest::addRow("SettingsWindow-permissions-wayland-datacontrol")
            << SettingsPage::permissions << dataControl << QString();
        QTest::addRow("SettingsWindow-general-wayland")
            << SettingsPage::general << dataControl << QString();
        QTest::addRow("SettingsWindow-shortcut-wayland")
            << SettingsPage::shortcut << dataControl << QString();
        QTest::addRow("SettingsWindow-shortcut-wayland-portal")
            << SettingsPage::shortcut << portal << QString();
    }

    void rendersTheWindow()
    {
        QFETCH(SettingsPage, page);
        QFETCH(SessionCapabilities, session);
        QFETCH(QString, saveFailure);
        QList<ClipItem> items;
        // Twelve items, of which 2 and 1 are pinned, so ten could be cleared.
        for (int n = 12; n > 0; --n)
            items << TestClips::storedItem(n, n <= 2);
        m_history->seed(items);
        const bool isX11 = session.desktop == DesktopSession::x11;
        // The X11 pictures show both permissions still open, the Wayland ones show them settled.
        // This comes before show(), as in the permission test.
        m_system->access = isX11 ? ClipboardMonitor::AccessState::willAsk
                                 : ClipboardMonitor::AccessState::allowed;
        m_system->trusted = !isX11;
        m_system->session = session;
        // Rows without a failure leave the fake's own value alone instead of storing an empty
        // reason.
        if (!saveFailure.isEmpty())
            m_system->saveFailure = saveFailure;
        show(page);
        // Has to follow show(), since there is no model before it.
        m_model->setDiskUse(48'200'000);
        // A window that is not yet exposed may have nothing drawn to grab.
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        const QImage image = m_view->grabWindow();
        // The grabbed image counts device pixels. At a ratio of 2 it is 2260 by 1440, which
        // divides back to 1130 by 720.
        QCOMPARE(image.size() / image.devicePixelRatio(), QSize(1130, 720));
        // QImage::save() makes no folders; mkpath() also succeeds when the folder is already
        // there.
        QVERIFY(QDir().mkpath(QStringLiteral(GALLERY_OUTPUT_DIR)));
        const QString file
            = QStringLiteral(GALLERY_OUTPUT_DIR "/%1.png").arg(QTest::currentDataTag());
        QVERIFY2(image.save(file), qPrintable(file));
    }

    // The focus ring on a sidebar row, a segment and the clear confirmation's buttons.
    void rendersTheFocus_data()
    {
        QTest::addColumn<SettingsPage>("page");
        QTest::addColumn<int>("tabs");
        QTest::addColumn<bool>("confirming");
        // Two Tabs reach the Shortcut row. Nine pass the six sidebar stops, the recording switch
        // and segment-100, and end on segment-250.
        QTest::addRow("SettingsWindow-focus-sidebar") << SettingsPage::general << 2 << false;
        QTest::addRow("SettingsWindow-focus-segment") << SettingsPage::general << 9 << false;
        QTest::addRow("SettingsWindow-focus-clear-all") << SettingsPage::history << 2 << true;
    }

    void rendersTheFocus()
    {
        QFETCH(SettingsPage, page);
        QFETCH(int, tabs);
        QFETCH(bool, confirming);
        QList<ClipItem> items;
        for (int n = 12; n > 0; --n)
            items << TestClips::storedItem(n, n <= 2);
        m_history->seed(items);
        show(page);
        m_model->setIsConfirmingClear(confirming);
        // The card must be up before the Tabs, or they could move the focus on the page behind it.
        if (confirming)
            QTRY_VERIFY(QuickItems::findShown(*m_view, QStringLiteral("clearCard")));
        for (int press = 0; press < tabs; ++press)
            QTest::keyClick(m_view.get(), Qt::Key_Tab);
        QVERIFY(QuickItems::showsFocusRing(m_view->activeFocusItem()));
        // The dialog's fade.
        QTest::qWait(300);
        const QImage image = m_view->grabWindow();
        const QString file
            = QStringLiteral(GALLERY_OUTPUT_DIR "/%1.png").arg(QTest::currentDataTag());
        QVERIFY2(image.save(file), qPrintable(file));
    }

private:
    // The texts of every text item shown in the window, popups included.
    QStringList shownTexts() const
    {
        QStringList texts;
        QList<QQuickItem *> pending {m_view->contentItem()};
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeLast();
            // A hidden or fully transparent item is dropped together with its children. Visibility
            // passes from parent to child in Qt Quick but opacity() gives only the item's own
            // value, so a child of a faded popup has to be left out by not going below the popup.
            if (!item->isVisible() || item->opacity() == 0)
                continue;
            // An item without a text property gives an invalid variant, which fails the type
            // check.
            if (const QVariant text = item->property("text"); text.typeId() == QMetaType::QString)
                texts << text.toString();
            pending << item->childItems();
        }
        return texts;
    }

    // Builds the window as the tests need it, once in each test. Everything the model starts from
    // has to be set before the call; a second call would replace the model under a view still
    // bound to it.
    void show(SettingsPage page)
    {
        m_model = std::make_unique<SettingsModel>(
            *m_history->store, m_history->thumbnails, m_system->services(), page);
        m_engine = std::make_unique<QQmlEngine>();
        // Attached before the source loads, so warnings raised while loading count too.
        QmlWarnings::failTests(m_engine.get());
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        new FakeDesktopAppearance(m_engine.get());
        m_view = std::make_unique<QQuickView>(m_engine.get(), nullptr);
        m_view->setResizeMode(QQuickView::SizeRootObjectToView);
        UpdateStatus updates;
        updates.version = QStringLiteral("1.4");
        updates.build = QStringLiteral("212");
        updates.canCheck = true;
        // Initial properties take effect only if they are set before the source loads; the root's
        // bindings then find the model from the start. The view gets a plain pointer, and the
        // model stays owned by the test.
        m_view->setInitialProperties({{QStringLiteral("model"), QVariant::fromValue(m_model.get())},
            {QStringLiteral("updates"), QVariant::fromValue(updates)}});
        m_view->setSource(QUrl(QStringLiteral("qrc:/Sorrelwick/Settings/SettingsWindowView.qml")));
        QCOMPARE(m_view->status(), QQuickView::Ready);
        m_view->resize(1130, 720);
        m_view->show();
        m_view->requestActivate();
        // Items get active focus only in an active window, so keys sent earlier could be lost.
        QVERIFY(QTest::qWaitForWindowActive(m_view.get()));
    }

    // Members are destroyed from the last to the first, the same order that cleanup() uses: view,
    // engine, model, system, history.
    std::unique_ptr<HistoryFixture> m_history;
    std::unique_ptr<FakeSettingsServices> m_system;
    std::unique_ptr<SettingsModel> m_model;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickView> m_view;
};

QTEST_MAIN(tst_SettingsView)
#include "tst_settingsview.moc"
