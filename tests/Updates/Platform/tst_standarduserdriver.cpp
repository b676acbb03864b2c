/*
 * Takes StandardUserDriver through the steps of an update cycle without an updater. show() turns a
 * Step into the driver calls that lead to it; the tests then read the dialog's items by object
 * name, or send it clicks and keys. init() makes a new engine and driver for each test and clears
 * two counters, which the cancel and relaunch callbacks raise, so a test can tell how a dialog
 * ended. One test also saves an image of each step.
 */
#include "TestSupport/FakeDesktopAppearance.h"
#include "TestSupport/QmlWarnings.h"
#include "UI/Umbra/UmbraTexture.h"
#include "Updates/Platform/StandardUserDriver.h"

#include <QDir>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace {

// The offer itself belongs to the application's update window; here it is only noted.
class OfferingDriver final : public StandardUserDriver {
public:
    using StandardUserDriver::StandardUserDriver;

    // Build numbers in the order they were offered. The reply function is dropped in presentOffer,
    // so an offer made here stays unanswered.
    QList<qint64> offeredBuilds;

    void showReleaseNotes(const QByteArray &) override { }
    void showReleaseNotesFailed(const QString &) override { }

protected:
    void presentOffer(const UpdateRelease &release, std::function<void(UpdateAnswer)>) override
    {
        offeredBuilds.append(release.build);
    }
};

// The states a data row can ask for. Four of them, packaged, notInstalled, checkFailed and
// updateFailed, go through the same showProblem call and differ in their texts alone.
enum class Step {
    checking,
    upToDate,
    packaged,
    notInstalled,
    checkFailed,
    downloading,
    installing,
    installed,
    updateFailed,
};

} // namespace

Q_DECLARE_METATYPE(Step)

// The status dialog of update cycles, offscreen: what each step shows (rendered into the
// gallery), and how Cancel, OK and the keys end it.
class tst_StandardUserDriver : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void stepShowsInTheDialog_data();
    void stepShowsInTheDialog();
    void busyStepEndsByCancelling_data();
    void busyStepEndsByCancelling();
    void outcomeClosesWithoutCancelling_data();
    void outcomeClosesWithoutCancelling();
    void installedRelaunchesOnlyWhenAsked_data();
    void installedRelaunchesOnlyWhenAsked();
    void offerReplacesTheStatusDialog();

private:
    void show(Step step);
    // Usable once a step has been shown, because it dereferences the driver's window. The window
    // is still reachable after it has closed, which lets tests ask whether it is visible.
    QQuickWindow &window() { return *m_driver->statusWindow(); }
    QQuickItem *item(const char *name);
    QString text(const char *name) { return item(name)->property("text").toString(); }
    void click(const char *name);

    std::unique_ptr<QQmlEngine> m_engine;
    // Owned by the engine through its parent, so it is replaced along with the engine in init()
    // and needs no deletion of its own.
    FakeDesktopAppearance *m_desktop = nullptr;
    std::unique_ptr<OfferingDriver> m_driver;
    int m_cancels = 0;
    int m_relaunches = 0;
};

void tst_StandardUserDriver::initTestCase()
{
    QmlWarnings::failTests();
    // A failure in initTestCase skips all the tests, so a missing texture is reported once here
    // and not as a row of odd pictures.
    QVERIFY(!UmbraTexture::blurred().isNull());
    // QImage::save does not create folders, so the gallery's folder has to exist beforehand.
    QVERIFY(QDir().mkpath(QStringLiteral(GALLERY_OUTPUT_DIR)));
}

void tst_StandardUserDriver::init()
{
    m_engine = std::make_unique<QQmlEngine>();
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    QmlWarnings::failTests(m_engine.get());
    // Without the ground's texture: Qt's software scene graph keeps the last window's texture
    // until the process ends, which LeakSanitizer would report. The gallery turns it on.
    m_desktop = new FakeDesktopAppearance(m_engine.get());
    m_desktop->setReduceTransparency(true);
    m_driver = std::make_unique<OfferingDriver>(*m_engine);
    m_cancels = 0;
    m_relaunches = 0;
}

void tst_StandardUserDriver::cleanup()
{
    // The driver was built on a reference to the engine, so it has to go first.
    m_driver.reset();
    m_engine.reset();
}

void tst_StandardUserDriver::show(Step step)
{
    // Handed over just for checking and downloading, the two steps that can be cancelled. The
    // count shows whether the driver called it, and how often.
    const auto cancel = [this] { ++m_cancels; };
    switch (step) {
    case Step::checking:
        m_driver->showChecking(cancel);
        return;
    case Step::upToDate:
        m_driver->showUpToDate(QStringLiteral("1.4"));
        return;
    case Step::packaged:
        m_driver->showProblem(QStringLiteral("Updates come from your package manager"),
            QStringLiteral("Update Sorrelwick with your system's software updates."));
        return;
    case Step::notInstalled:
        m_driver->showProblem(QStringLiteral("This copy does not update itself"),
            QStringLiteral("It runs from ~/src/sorrelwick/build/bin. Install Sorrelwick to get "
                           "updates."));
        return;
    case Step::checkFailed:
        m_driver->showProblem(QStringLiteral("Could not check for updates"),
            QStringLiteral("Host updates.quillhaven.io not found."));
        return;
    case Step::downloading:
        m_driver->showDownloading(cancel);
        // Sizes are shown in units of a million bytes without a trailing zero: 16'800'000 of
        // 42'000'000 becomes "16.8 MB of 42 MB".
        m_driver->showDownloadProgress(16'800'000, 42'000'000);
        return;
    case Step::installing:
        m_driver->showInstalling();
        return;
    case Step::installed:
        m_driver->showInstalled(QStringLiteral("1.5"), [this] { ++m_relaunches; });
        return;
    case Step::updateFailed:
        m_driver->showProblem(QStringLiteral("The update failed"),
            QStringLiteral("The download is not signed by Sorrelwick. Nothing was changed."));
        return;
    }
}

QQuickItem *tst_StandardUserDriver::item(const char *name)
{
    // findChild returns null for an unknown name, and text() uses the result unchecked, so the
    // names passed in must match object names in the dialog.
    return window().contentItem()->findChild<QQuickItem *>(QString::fromLatin1(name));
}

void tst_StandardUserDriver::click(const char *name)
{
    QQuickItem *target = item(name);
    QVERIFY(target);
    // The click needs window coordinates, so the item's centre is mapped to the scene first. For
    // an item 80 wide and 30 high that is its own point (40, 15), moved by wherever the item sits.
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(&window(), Qt::LeftButton, {}, centre.toPoint());
}

void tst_StandardUserDriver::stepShowsInTheDialog_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("line");
    // A hidden button leaves its side of the bar empty: "Cancel|" has no primary button, "|OK" no
    // secondary one and "|" none at all.
    QTest::addColumn<QString>("buttons"); // secondary, then primary
    QTest::addColumn<bool>("progress");

    QTest::addRow("checking") << Step::checking << "Checking for updates…"
                              << "Looking for a newer version of Sorrelwick."
                              << "Cancel|" << false;
    QTest::addRow("up-to-date") << Step::upToDate << "You're up to date"
                                << "Sorrelwick 1.4 is the newest version."
                                << "|OK" << false;
    QTest::addRow("packaged") << Step::packaged << "Updates come from your package manager"
                              << "Update Sorrelwick with your system's software updates."
                              << "|OK" << false;
    QTest::addRow("not-installed")
        << Step::notInstalled << "This copy does not update itself"
        << "It runs from ~/src/sorrelwick/build/bin. Install Sorrelwick to get updates."
        << "|OK" << false;
    QTest::addRow("check-failed") << Step::checkFailed << "Could not check for updates"
                                  << "Host updates.quillhaven.io not found."
                                  << "|OK" << false;
    QTest::addRow("downloading") << Step::downloading << "Downloading the update"
                                 << "16.8 MB of 42 MB"
                                 << "Cancel|" << true;
    // Neither button is expected: once installing has begun, the dialog offers no way to cancel.
    QTest::addRow("installing") << Step::installing << "Installing the update"
                                << "This takes a moment."
                                << "|" << false;
    QTest::addRow("installed") << Step::installed << "Sorrelwick 1.5 is installed"
                               << "It starts the next time you open Sorrelwick."
                               << "Later|Relaunch now" << false;
    QTest::addRow("update-failed")
        << Step::updateFailed << "The update failed"
        << "The download is not signed by Sorrelwick. Nothing was changed."
        << "|OK" << false;
}

void tst_StandardUserDriver::stepShowsInTheDialog()
{
    QFETCH(Step, step);
    QFETCH(QString, title);
    QFETCH(QString, line);
    QFETCH(QString, buttons);
    QFETCH(bool, progress);

    // The gallery shows the standard look, with the ground's texture, except for its last page.
    m_desktop->setReduceTransparency(step == Step::updateFailed);
    // The appearance is set before the window is shown, so the picture has it from the start.
    // updateFailed is the last row, which leaves the last window of this function without the
    // texture; a row added after it would change that.
    show(step);
    QVERIFY(m_driver->statusWindow());
    QVERIFY(QTest::qWaitForWindowExposed(&window()));
    QCOMPARE(window().title(), QStringLiteral("Software Update"));
    QCOMPARE(text("title"), title);
    QCOMPARE(text("line"), line);
    // Asks for visibility first, so that a hidden button counts as absent whatever text it holds.
    const auto shown
        = [this](const char *name) { return item(name)->isVisible() ? text(name) : QString(); };
    QCOMPARE(shown("secondaryButton") + u'|' + shown("primaryButton"), buttons);
    QCOMPARE(item("progress")->isVisible(), progress);

    const QImage image = window().grabWindow();
    // The row's tag becomes part of the file name, so tags have to be unique and usable in a path;
    // hence "up-to-date" with hyphens.
    const QString file
        = QStringLiteral(GALLERY_OUTPUT_DIR "/update-status-%1.png").arg(QTest::currentDataTag());
    QVERIFY2(image.save(file), qPrintable(file));
}

void tst_StandardUserDriver::busyStepEndsByCancelling_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<QString>("how");

    for (Step step : {Step::checking, Step::downloading}) {
        const char *name = step == Step::checking ? "checking" : "downloading";
        QTest::addRow("%s, Cancel", name) << step << "button";
        QTest::addRow("%s, Escape", name) << step << "escape";
        QTest::addRow("%s, close control", name) << step << "close";
    }
    // Checking has no primary button for Return to press, so the dialog must stay open and the
    // cycle must go on.
    QTest::addRow("checking, Return does nothing") << Step::checking << "return";
}

void tst_StandardUserDriver::busyStepEndsByCancelling()
{
    QFETCH(Step, step);
    QFETCH(QString, how);

    show(step);
    QVERIFY(QTest::qWaitForWindowExposed(&window()));
    // The last branch clicks at (26, 26), the place of the dialog's own close control.
    // installedRelaunchesOnlyWhenAsked uses the same point, so both tests depend on where the
    // dialog draws it.
    if (how == u"button")
        click("secondaryButton");
    else if (how == u"escape")
        QTest::keyClick(&window(), Qt::Key_Escape);
    else if (how == u"return")
        QTest::keyClick(&window(), Qt::Key_Return);
    else
        QTest::mouseClick(&window(), Qt::LeftButton, {}, QPoint(26, 26));

    const bool ends = how != u"return";
    // Closing may take a few turns of the event loop, so it is polled. In the Return row the
    // window is expected to stay visible.
    QTRY_COMPARE(window().isVisible(), !ends);
    QCOMPARE(m_cancels, ends ? 1 : 0);
    // A later outcome of the same cycle does not cancel it again.
    m_driver->dismissUpdateInstallation();
    // In the Return row the dialog was still open until the line above dismissed it, and the count
    // must stay 0: dismissal by the updater is not a cancel by the user.
    QCOMPARE(m_cancels, ends ? 1 : 0);
}

void tst_StandardUserDriver::outcomeClosesWithoutCancelling_data()
{
    QTest::addColumn<QString>("how");
    QTest::addRow("OK") << "button";
    QTest::addRow("Return") << "return";
    QTest::addRow("Escape") << "escape";
}

void tst_StandardUserDriver::outcomeClosesWithoutCancelling()
{
    QFETCH(QString, how);

    // Checking comes first to give the driver a cancel callback. The outcome shown next must let
    // go of it, or closing the dialog would raise m_cancels to 1.
    show(Step::checking);
    show(Step::checkFailed);
    QVERIFY(QTest::qWaitForWindowExposed(&window()));
    if (how == u"button")
        click("primaryButton");
    else
        QTest::keyClick(&window(), how == u"return" ? Qt::Key_Return : Qt::Key_Escape);

    QTRY_VERIFY(!window().isVisible());
    QCOMPARE(m_cancels, 0);
}

void tst_StandardUserDriver::installedRelaunchesOnlyWhenAsked_data()
{
    // "primaryButton" and "secondaryButton" are also the object names that the test passes to
    // click(); the other values choose a key or the close control.
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("relaunches");
    QTest::addRow("Relaunch now") << "primaryButton" << 1;
    // Return does the same as the primary button, while Escape and the close control count as
    // "Later" and do not relaunch.
    QTest::addRow("Return") << "return" << 1;
    QTest::addRow("Later") << "secondaryButton" << 0;
    QTest::addRow("Escape") << "escape" << 0;
    QTest::addRow("close control") << "close" << 0;
}

void tst_StandardUserDriver::installedRelaunchesOnlyWhenAsked()
{
    QFETCH(QString, how);
    QFETCH(int, relaunches);

    show(Step::installed);
    QVERIFY(QTest::qWaitForWindowExposed(&window()));
    if (how == u"return")
        QTest::keyClick(&window(), Qt::Key_Return);
    else if (how == u"escape")
        QTest::keyClick(&window(), Qt::Key_Escape);
    else if (how == u"close")
        QTest::mouseClick(&window(), Qt::LeftButton, {}, QPoint(26, 26));
    else
        click(how.toLatin1().constData());

    QTRY_VERIFY(!window().isVisible());
    QCOMPARE(m_relaunches, relaunches);
    QCOMPARE(m_cancels, 0);
}

void tst_StandardUserDriver::offerReplacesTheStatusDialog()
{
    show(Step::checking);
    QVERIFY(QTest::qWaitForWindowExposed(&window()));
    m_driver->showUpdateFound(UpdateRelease {.version = QStringLiteral("1.5"), .build = 57}, {});

    // Checked without polling: the status dialog has to be gone by the time showUpdateFound
    // returns, so that it never stands beside the offer.
    QVERIFY(!window().isVisible());
    // The cycle goes on with the offer, so taking the status dialog away must not cancel it.
    QCOMPARE(m_cancels, 0);
    QCOMPARE(m_driver->offeredBuilds, QList<qint64>({57}));
}

QTEST_MAIN(tst_StandardUserDriver)

#include "tst_standarduserdriver.moc"
