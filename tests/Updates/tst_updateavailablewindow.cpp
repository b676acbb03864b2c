/*
 * Calls the branded user driver as the updater would: offer() hands it a release with a callback,
 * and the answers that come back are written to m_answers by name. The tests then act as the user,
 * finding QML items by object name in the offered window, and compare the answers, the model or
 * the items' properties. window(), item(), text() and the one-argument click() go through the
 * panel's current window, so they need an open offer.
 */
#include "Platform/Process/Defaults.h"
#include "Support/Preferences.h"
#include "TestSupport/FakeDesktopAppearance.h"
#include "TestSupport/QmlWarnings.h"
#include "TestSupport/RecordingDesktopOpener.h"
#include "UI/Umbra/UmbraTexture.h"
#include "Updates/BrandedUserDriver.h"
#include "Updates/UpdateOfferModel.h"

#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString notesFragment = QStringLiteral(
    "<h2>What's new</h2><ul><li>Pinned copies keep their place after a restart.</li>"
    "<li>Images copied from the browser show their size.</li>"
    "<li>The history opens faster with thousands of copies.</li></ul>"
    "<h2>Fixed</h2><ul><li>A long file name no longer hides the copy's age.</li></ul>");

UpdateRelease release(const QString &notes = notesFragment, qint64 length = 12'345'678)
{
    return {.version = QStringLiteral("1.6"),
        .build = 60,
        .notesHtml = notes,
        .archive = UpdateArchive {
            .url = QUrl(QStringLiteral("https://example.org/60.tar.xz")), .length = length}};
}

// Leaves a link but nothing to install from; windowShowsTheOffer() expects the main button to read
// "Download update" for it.
UpdateRelease informationOnly()
{
    UpdateRelease announced = release();
    announced.archive.reset();
    announced.infoLink = QUrl(QStringLiteral("https://example.org/1.6"));
    return announced;
}

// Words instead of enum values let the data rows use plain strings and make a failed comparison
// readable.
QString answerName(UpdateAnswer answer)
{
    switch (answer) {
    case UpdateAnswer::install:
        return QStringLiteral("install");
    case UpdateAnswer::dismiss:
        return QStringLiteral("dismiss");
    case UpdateAnswer::skip:
        return QStringLiteral("skip");
    }
    return {};
}

} // namespace

// Lets a QVariant carry a release, as the "offered" column needs. The macro specialises a
// template, so it has to stay at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(UpdateRelease)

// The update-available window through the branded driver, offscreen: how each way out answers
// the updater exactly once, which release notes reach the window, and what the view shows
// (rendered into the gallery).
class tst_UpdateAvailableWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void eachWayOutAnswersOnce_data();
    void eachWayOutAnswersOnce();
    void releaseNotesReplaceOnlyUsableNotes_data();
    void releaseNotesReplaceOnlyUsableNotes();
    void subtitleGivesTheSizeInMegabytes_data();
    void subtitleGivesTheSizeInMegabytes();
    void windowShowsTheOffer_data();
    void windowShowsTheOffer();
    void switchFollowsTheSetting();
    void inFocusRaisesTheOfferWindow();

private:
    // Offers the release; answers are written down in order.
    void offer(const UpdateRelease &offered);
    QQuickWindow &window() { return *m_driver->panel().window(); }
    QQuickItem *item(const char *name);
    QString text(const char *name) { return item(name)->property("text").toString(); }
    void click(const char *name) { click(window(), name); }
    static void click(QQuickWindow &window, const char *name);

    QTemporaryDir m_folder;
    std::unique_ptr<Defaults> m_defaults;
    RecordingDesktopOpener m_opener;
    std::unique_ptr<QQmlEngine> m_engine;
    FakeDesktopAppearance *m_desktop = nullptr;
    std::unique_ptr<BrandedUserDriver> m_driver;
    QStringList m_answers;
};

void tst_UpdateAvailableWindow::initTestCase()
{
    // The subtitle is expected to say 12.3 with a point; the machine's own locale might write a
    // comma.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    QmlWarnings::failTests();
    // windowShowsTheOffer() draws with this texture. A failure in initTestCase() stops the whole
    // run, so a missing texture is noticed before any picture is saved.
    QVERIFY(!UmbraTexture::blurred().isNull());
    QVERIFY(QDir().mkpath(QStringLiteral(GALLERY_OUTPUT_DIR)));
}

void tst_UpdateAvailableWindow::init()
{
    // The folder lasts for the whole run, so the previous test's file must go before Defaults
    // opens it. switchFollowsTheSetting() relies on starting with the setting absent.
    QFile::remove(m_folder.filePath(QStringLiteral("settings.ini")));
    m_defaults = std::make_unique<Defaults>(m_folder.filePath(QStringLiteral("settings.ini")));
    m_engine = std::make_unique<QQmlEngine>();
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    QmlWarnings::failTests(m_engine.get());
    // Without the ground's texture (LeakSanitizer and the software scene graph); the gallery
    // turns it on.
    m_desktop = new FakeDesktopAppearance(m_engine.get());
    m_desktop->setReduceTransparency(true);
    m_driver = std::make_unique<BrandedUserDriver>(BrandedUserDriver::Setup {.engine = *m_engine,
        .defaults = *m_defaults,
        .opener = m_opener,
        .currentVersion = QStringLiteral("1.5")});
    m_answers.clear();
}

void tst_UpdateAvailableWindow::cleanup()
{
    // The driver was set up with the engine and the defaults, so it goes before both.
    m_driver.reset();
    m_engine.reset();
    m_defaults.reset();
}

void tst_UpdateAvailableWindow::offer(const UpdateRelease &offered)
{
    // The callback only records. An answer too many makes the list longer than the single entry
    // the tests compare it with.
    m_driver->showUpdateFound(
        offered, [this](UpdateAnswer answer) { m_answers.append(answerName(answer)); });
    QVERIFY(m_driver->panel().window());
    QVERIFY(QTest::qWaitForWindowExposed(&window()));
}

QQuickItem *tst_UpdateAvailableWindow::item(const char *name)
{
    return window().contentItem()->findChild<QQuickItem *>(QString::fromLatin1(name));
}

void tst_UpdateAvailableWindow::click(QQuickWindow &window, const char *name)
{
    QQuickItem *target = window.contentItem()->findChild<QQuickItem *>(QString::fromLatin1(name));
    QVERIFY(target);
    // QTest clicks in window coordinates, so the item's centre is mapped to the scene: an item of
    // 100 by 30 at (200, 600) is clicked at (250, 615).
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(&window, Qt::LeftButton, {}, centre.toPoint());
}

// The "how" column holds either a button's object name or one of the words handled specially in
// the test: return, escape, close, dismiss and offer.
void tst_UpdateAvailableWindow::eachWayOutAnswersOnce_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("answer");

    QTest::addRow("Install update") << "installButton"
                                    << "install";
    QTest::addRow("Return") << "return"
                            << "install";
    QTest::addRow("Skip this version") << "skipButton"
                                       << "skip";
    QTest::addRow("Remind me later") << "remindButton"
                                     << "dismiss";
    QTest::addRow("Escape") << "escape"
                            << "dismiss";
    QTest::addRow("close control") << "close"
                                   << "dismiss";
    QTest::addRow("dismissed by the updater") << "dismiss"
                                              << "dismiss";
    QTest::addRow("a second offer") << "offer"
                                    << "dismiss";
}

void tst_UpdateAvailableWindow::eachWayOutAnswersOnce()
{
    QFETCH(QString, how);
    QFETCH(QString, answer);

    offer(release());
    // Guarded, because the window may be deleted once the offer is answered; the checks below then
    // see null instead of a dangling pointer.
    QPointer<QQuickWindow> first = &window();
    const auto answerOnce = [&] {
        if (how == u"return")
            QTest::keyClick(first, Qt::Key_Return);
        else if (how == u"escape")
            QTest::keyClick(first, Qt::Key_Escape);
        else if (how == u"close")
            QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(26, 26));
        else if (how == u"dismiss")
            m_driver->dismissUpdateInstallation();
        else
            click(*first, how.toLatin1().constData());
    };
    // The second offer has an empty callback, so the "dismiss" in m_answers can only come from the
    // first. It stays out of answerOnce(), whose last branch would look for an item named "offer".
    if (how == u"offer")
        m_driver->showUpdateFound(release(), {});
    else
        answerOnce();
    QCOMPARE(m_answers, QStringList {answer});

    // Only a newer offer leaves a window open: its own.
    const bool newerOffer = how == u"offer";
    QCOMPARE(m_driver->panel().window() != nullptr, newerOffer);
    // The answered window may be deleted at once or linger for a while; if it lingers, it must be
    // hidden and no longer the panel's.
    QVERIFY(!first || (!first->isVisible() && m_driver->panel().window() != first.data()));
    // The same again, as a double click would: nothing more reaches the updater.
    if (first && !newerOffer)
        answerOnce();
    QCOMPARE(m_answers, QStringList {answer});
}

void tst_UpdateAvailableWindow::releaseNotesReplaceOnlyUsableNotes_data()
{
    QTest::addColumn<QByteArray>("arrived");
    QTest::addColumn<bool>("closedFirst");
    QTest::addColumn<QString>("shown");

    // The bytes c3 a9 are U+00E9 in UTF-8, which the "while open" row expects to see. In the "not
    // UTF-8" row, e9 would open a three-byte sequence but an angle bracket follows, so the text is
    // invalid and the notes from the offer stay.
    const QByteArray downloaded = QByteArrayLiteral("<p>Downloaded notes \xc3\xa9</p>");
    QTest::addRow("while open") << downloaded << false
                                << QStringLiteral("<p>Downloaded notes \u00e9</p>");
    QTest::addRow("empty") << QByteArray() << false << notesFragment;
    QTest::addRow("not UTF-8") << QByteArrayLiteral("<p>caf\xe9</p>") << false << notesFragment;
    QTest::addRow("after closing") << downloaded << true << QString();
}

void tst_UpdateAvailableWindow::releaseNotesReplaceOnlyUsableNotes()
{
    QFETCH(QByteArray, arrived);
    QFETCH(bool, closedFirst);
    QFETCH(QString, shown);

    offer(release());
    if (closedFirst)
        click("remindButton");
    m_driver->showReleaseNotes(arrived);

    // Once the offer is closed there may be no model, hence the null check; notes that arrive so
    // late must not bring the offer back.
    UpdateOfferModel *model = m_driver->panel().model();
    QCOMPARE(model ? model->notesHtml() : QString(), shown);
}

void tst_UpdateAvailableWindow::subtitleGivesTheSizeInMegabytes_data()
{
    QTest::addColumn<qint64>("length");
    QTest::addColumn<QString>("subtitle");
    const QString stays
        = QStringLiteral("You have 1.5. Your history, pins, and permissions stay as they are.");
    // A length of zero leaves the download sentence out. Otherwise megabytes are decimal:
    // 12,345,678 / 1,000,000 is 12.345678, shown as 12.3, while dividing by 1024 twice would give
    // 11.8.
    QTest::addRow("no size") << qint64(0) << stays;
    QTest::addRow("12,345,678 bytes") << qint64(12'345'678) << stays + " 12.3 MB download.";
}

void tst_UpdateAvailableWindow::subtitleGivesTheSizeInMegabytes()
{
    QFETCH(qint64, length);
    QFETCH(QString, subtitle);

    offer(release(notesFragment, length));
    QCOMPARE(text("title"), QStringLiteral("Sorrelwick 1.6 is ready"));
    QCOMPARE(text("subtitle"), subtitle);
}

void tst_UpdateAvailableWindow::windowShowsTheOffer_data()
{
    QTest::addColumn<UpdateRelease>("offered");
    QTest::addColumn<bool>("notesShown");
    QTest::addColumn<QString>("installTitle");

    // Row names become part of the picture names, as in update-available-with-notes.png, so they
    // are written without spaces.
    QTest::addRow("with-notes") << release() << true << "Install update";
    QTest::addRow("without-notes") << release(QString()) << false << "Install update";
    QTest::addRow("information-only") << informationOnly() << true << "Download update";
}

void tst_UpdateAvailableWindow::windowShowsTheOffer()
{
    QFETCH(UpdateRelease, offered);
    QFETCH(bool, notesShown);
    QFETCH(QString, installTitle);

    // Changed before the offer, so that the window has the texture from its first frame.
    m_desktop->setReduceTransparency(false);
    offer(offered);
    QCOMPARE(window().title(), QStringLiteral("Software Update"));
    QCOMPARE(window().size(), QSize(620, 690));
    QCOMPARE(item("releaseNotes")->isVisible(), notesShown);
    QCOMPARE(item("placeholder")->isVisible(), !notesShown);
    QCOMPARE(text("installButton"), installTitle);

    const QImage image = window().grabWindow();
    const QString file = QStringLiteral(GALLERY_OUTPUT_DIR "/update-available-%1.png")
                             .arg(QTest::currentDataTag());
    QVERIFY2(image.save(file), qPrintable(file));
}

void tst_UpdateAvailableWindow::switchFollowsTheSetting()
{
    offer(release());
    QQuickItem *toggle = item("automaticSwitch");
    // Absent reads as on, as the updater acts.
    QCOMPARE(toggle->property("checked").toBool(), true);

    // The label acts as part of the switch. From the absent setting, one click stores an explicit
    // false; the later click on the control stores true and does not remove the key.
    click("automaticLabel");
    QCOMPARE(m_defaults->optionalBool(Preferences::automaticUpdateChecks), std::optional(false));
    QCOMPARE(toggle->property("checked").toBool(), false);

    click("switchControl");
    QCOMPARE(m_defaults->optionalBool(Preferences::automaticUpdateChecks), std::optional(true));
    QCOMPARE(toggle->property("checked").toBool(), true);

    // Written elsewhere, as by Settings.
    m_defaults->setBool(Preferences::automaticUpdateChecks, false);
    // Compared straight after the write with no event loop in between, so the open switch has to
    // follow the defaults synchronously.
    QCOMPARE(toggle->property("checked").toBool(), false);
}

void tst_UpdateAvailableWindow::inFocusRaisesTheOfferWindow()
{
    offer(release());
    m_driver->showUpdateInFocus();
    QCOMPARE(m_driver->panel().window()->isVisible(), true);
    // The status dialog is a window of its own. While an offer is open the focus call belongs to
    // the offer, and no dialog may appear beside it.
    QVERIFY(!m_driver->statusWindow());

    // Closes the offer, so the same focus call now finds nothing to raise.
    click("remindButton");
    // Without an offer, the status dialog's own handling: nothing is open, nothing shows.
    m_driver->showUpdateInFocus();
    QVERIFY(!m_driver->statusWindow());
}

QTEST_MAIN(tst_UpdateAvailableWindow)
#include "tst_updateavailablewindow.moc"
