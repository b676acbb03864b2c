#include "Settings/SettingsModel.h"
#include "Settings/UpdateStatus.h"
#include "TestSupport/AwaitTask.h"
#include "TestSupport/ClipItems.h"
#include "TestSupport/FakeDesktopAppearance.h"
#include "TestSupport/FakeSettingsServices.h"
#include "TestSupport/HistoryFixture.h"
#include "TestSupport/QmlHarness.h"
#include "TestSupport/QmlWarnings.h"
#include "UI/Umbra/Ink.h"
#include "UI/Umbra/Palette.h"
#include "UI/Umbra/UmbraTexture.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

Q_DECLARE_METATYPE(std::optional<Shortcut>)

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
        QObject *found = item(QString::fromLatin1(name));
        if (!found)
            qFatal("No %s in the page", name);
        return found;
    }

    std::unique_ptr<HistoryFixture> m_history;
    std::unique_ptr<FakeSettingsServices> m_system;
    std::unique_ptr<SettingsModel> m_model;
    std::unique_ptr<QmlHarness> m_qml;
    std::unique_ptr<QObject> m_page;
};

void tst_SettingsPages::initTestCase()
{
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

void tst_SettingsPages::cleanup()
{
    m_page.reset();
    m_qml.reset();
    m_model.reset();
    m_system.reset();
    m_history.reset();
}

std::unique_ptr<QObject> tst_SettingsPages::makePage(const QByteArray &type, QVariantMap properties)
{
    m_model = std::make_unique<SettingsModel>(
        *m_history->store, m_history->thumbnails, m_system->services(), SettingsPage::general);
    m_model->refresh();
    properties.insert(QStringLiteral("model"), QVariant::fromValue(m_model.get()));
    std::unique_ptr<QObject> page
        = m_qml->create("import Sorrelwick.Settings\n" + type + " {}\n", properties);
    if (!page)
        qFatal("%s", qPrintable(m_qml->errors()));
    return page;
}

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
        needsYou ? Palette::needsYou() : Palette::muted());

    // Trust arriving later takes the needs-you line away.
    m_system->trusted = true;
    m_model->refresh();
    QCOMPARE(row->property("detailColor").value<QColor>(), Palette::muted());
}

void tst_SettingsPages::generalShortcutButton_data()
{
    QTest::addColumn<std::optional<Shortcut>>("shortcut");
    QTest::addColumn<QStringList>("keys");
    QTest::addRow("the default") << std::optional(FakeSettingsServices::defaultShortcut)
                                 << QStringList {"⌃", "⌘", "V"};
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
    QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
    QCOMPARE(m_model->page(), SettingsPage::shortcut);
}

void tst_SettingsPages::generalLaunchAtLoginFailure()
{
    m_system->launchAtLoginFails = true;
    m_page = makePage("GeneralSettingsPage");
    QObject *row = child("loginRow");
    QCOMPARE(row->property("detailColor").value<QColor>(), Palette::muted());

    QVERIFY(QMetaObject::invokeMethod(row, "toggled", Q_ARG(bool, true)));
    QVERIFY(!row->property("isOn").toBool());
    QCOMPARE(row->property("detail").toString(), SettingsModel::launchAtLoginFailure());
    QCOMPARE(row->property("detailColor").value<QColor>(), Palette::needsYou());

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
        const QObject *segment = item(QStringLiteral("segment-") + title);
        QVERIFY2(segment, qPrintable(title));
        if (segment->property("isSelected").toBool())
            selectedTitles << title;
    }
    QCOMPARE(selectedTitles, selected.isEmpty() ? QStringList() : QStringList {selected});

    QObject *choice = child("historySize");
    QVERIFY(QMetaObject::invokeMethod(choice, "select", Q_ARG(QVariant, 2000)));
    QVERIFY(QMetaObject::invokeMethod(choice, "select", Q_ARG(QVariant, 2000)));
    QVERIFY(m_system->saved == QList {SettingsChange::historyCap(2000)});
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
    QTest::addRow("empty history") << 0 << 0 << 500 << 0 << "0 of 500" << past500 << empty << false;
    QTest::addRow("grouped limit") << 10 << 2 << 2000 << 0 << "12 of 2,000"
                                   << "Past 2,000, the oldest go first. Change the limit under "
                                      "General."
                                   << full << true;
    QTest::addRow("cleared, pinned kept") << 10 << 2 << 500 << 1 << "2 of 500" << past500
                                          << "Cleared 10 copies. 2 pinned copies stayed." << true;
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
    QCOMPARE(child("diskValue")->property("text").toString(), QStringLiteral("…"));
    m_model->setDiskUse(1'500'000);
    QCOMPARE(child("diskValue")->property("text").toString(), QStringLiteral("1.5 MB"));
    if (clearing > 0) {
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
    QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
    QVERIFY(m_model->isConfirmingClear());
}

void tst_SettingsPages::updates_data()
{
    QTest::addColumn<bool>("isChecking");
    QTest::addColumn<bool>("canCheck");
    QTest::addColumn<QDateTime>("lastCheck");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("button");

    const QDateTime march5(QDate(2024, 3, 5), QTime(18, 5));
    QTest::addRow("checking") << true << false << march5 << "Looking for the latest version."
                              << "Checking…";
    QTest::addRow("updater not ready")
        << false << false << QDateTime() << "Sorrelwick has not checked yet."
        << "Check now";
    QTest::addRow("checked before")
        << false << true << march5 << "Last checked Mar 5, 2024 at 6:05 PM."
        << "Check now";
}

void tst_SettingsPages::updates()
{
    QFETCH(bool, isChecking);
    QFETCH(bool, canCheck);
    QFETCH(QDateTime, lastCheck);
    QFETCH(QString, detail);
    QFETCH(QString, button);

    UpdateStatus status;
    status.version = QStringLiteral("1.4");
    status.build = QStringLiteral("212");
    status.isChecking = isChecking;
    status.canCheck = canCheck;
    if (lastCheck.isValid())
        status.lastCheck = lastCheck;
    m_page = makePage(
        "UpdatesSettingsPage", {{QStringLiteral("updates"), QVariant::fromValue(status)}});

    QCOMPARE(child("versionRow")->property("title").toString(), QStringLiteral("Sorrelwick 1.4"));
    QCOMPARE(child("versionRow")->property("detail").toString(),
        QStringLiteral("Build 212. Updates come from Sorrelwick's public releases and install only "
                       "when their signature checks out."));
    QVERIFY(child("automaticRow")->property("isOn").toBool());
    QCOMPARE(child("checkRow")->property("detail").toString(), detail);
    QObject *checkButton = child("checkButton");
    QCOMPARE(checkButton->property("text").toString(), button);
    QCOMPARE(checkButton->property("enabled").toBool(), canCheck);
    QVERIFY(QMetaObject::invokeMethod(checkButton, "clicked"));
    QCOMPARE(m_system->calls.count(QStringLiteral("checkForUpdates")), 1);
}

void tst_SettingsPages::rendersGallery_data()
{
    QTest::addColumn<bool>("needsYou");
    QTest::addColumn<bool>("reduceTransparency");
    QTest::addRow("GallerySettingsPages-standard") << false << false;
    // Last without the ground's texture, which the software scene graph keeps until the process
    // ends (LeakSanitizer would report it).
    QTest::addRow("GallerySettingsPages-needs-you") << true << true;
}

void tst_SettingsPages::rendersGallery()
{
    QFETCH(bool, needsYou);
    QFETCH(bool, reduceTransparency);
    if (!needsYou) {
        QList<ClipItem> items;
        for (int n = 12; n > 0; --n)
            items << TestClips::storedItem(n, n <= 2);
        m_history->seed(items);
    } else {
        m_system->preferences.autoPaste = true;
        m_system->preferences.historyCap = 300;
        m_system->shortcut = std::nullopt;
        m_system->launchAtLoginFails = true;
    }
    m_model = std::make_unique<SettingsModel>(
        *m_history->store, m_history->thumbnails, m_system->services(), SettingsPage::general);
    m_model->refresh();
    if (needsYou)
        m_model->setLaunchAtLogin(true);
    else
        m_model->setDiskUse(48'200'000);
    QVERIFY(!UmbraTexture::blurred().isNull());

    QQmlEngine engine;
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
    view.setInitialProperties({{QStringLiteral("model"), QVariant::fromValue(m_model.get())},
        {QStringLiteral("updates"), QVariant::fromValue(updates)}});
    view.setSource(QUrl(QStringLiteral("qrc:/gallery/GallerySettingsPages.qml")));
    QCOMPARE(view.status(), QQuickView::Ready);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    const QImage image = view.grabWindow();
    QVERIFY(QDir().mkpath(QStringLiteral(GALLERY_OUTPUT_DIR)));
    const QString file = QStringLiteral(GALLERY_OUTPUT_DIR "/%1.png").arg(QTest::currentDataTag());
    QVERIFY2(image.save(file), qPrintable(file));
}

QTEST_MAIN(tst_SettingsPages)

#include "tst_settingspages.moc"
