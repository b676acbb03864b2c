/*
 * Puts windows built by the test hosts into known states and writes what they show to PNG files
 * through save(). No picture is compared with another: a test fails when loading, exposing,
 * grabbing or writing goes wrong. The data functions carry the states as rows, partly as
 * callbacks, and the row's tag becomes the file name, so tags must differ across the tests or one
 * picture replaces another. The helpers make items with fixed times counted from 1 March 2026 and
 * write the picture files they point to before a window shows them.
 */
#include "Panel/PanelHost.h"
#include "Support/Preferences.h"
#include "TestSupport/ClipItems.h"
#include "TestSupport/FakeDesktopAppearance.h"
#include "TestSupport/ListColumnHost.h"
#include "TestSupport/QmlWarnings.h"
#include "TestSupport/QuickViewHost.h"
#include "TestSupport/TestPictures.h"
#include "UI/Umbra/Ink.h"
#include "UI/Umbra/UmbraTexture.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <functional>

// Renders the history list column in its states, and the list glyphs, with the software scene
// graph into PNG files under the build folder's "gallery" folder, to be looked at. Any QML
// warning fails the test.
class tst_HistoryGallery : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void rendersGlyphs();
    void rendersPanel_data();
    void rendersPanel();
    void rendersColumn_data();
    void rendersColumn();
    void rendersBlockedCard();
    void rendersClearDialog_data();
    void rendersClearDialog();
    void rendersNotice_data();
    void rendersNotice();

private:
    static void save(QQuickWindow &window, const QString &name);
};

namespace {

using Setup = std::function<void(ListColumnHost &)>;
using PanelSetup = std::function<void(PanelHost &)>;

// An empty bundle leaves sourceAppBundleID as the item came, rather than overwriting it with an
// empty ID.
ClipItem from(ClipItem item, const QString &app, const QString &bundle = QString())
{
    item.sourceAppName = app;
    if (!bundle.isEmpty())
        item.sourceAppBundleID = bundle;
    return item;
}

// Returns an item that claims 1280 by 800 pixels while the file on disk is a 160 by 100 fill. Both
// have the ratio 1.6, so the shape is right without the cost of a large picture. The file goes
// into this host's store, so the item must be seeded into the same host.
ClipItem image(ListColumnHost &host, int n, QColor color)
{
    ClipItem item = from(TestClips::imageItem(n), QStringLiteral("Screenshot"));
    item.pixelWidth = 1280;
    item.pixelHeight = 800;
    TestPictures::writeFilled(
        *host.fixture.store->imageFilePath(*item.imagePath), QSize(160, 100), color);
    return item;
}

// A photo with its thumbnail, copied from Firefox between the two newest of severalDays().
ClipItem photo(HistoryFixture &fixture)
{
    ClipItem item = from(TestClips::imageItem(30), QStringLiteral("Firefox"));
    item.pixelWidth = 1600;
    item.pixelHeight = 1000;
    item.thumbPath = item.id + QStringLiteral("-thumb.png");
    // severalDays() dates its two newest items 10:59 and 10:58, so 10:58:30 falls between them.
    item.lastUsedAt = QDateTime(QDate(2026, 3, 1), QTime(10, 58, 30)).toUTC();
    TestPictures::writeLandscape(*fixture.store->imageFilePath(*item.imagePath), QSize(1600, 1000));
    TestPictures::writeLandscape(*fixture.store->imageFilePath(*item.thumbPath), QSize(96, 60));
    return item;
}

// A panorama far wider than high, with its thumbnail, for the overlay's corners.
ClipItem panorama(HistoryFixture &fixture)
{
    ClipItem item = from(TestClips::imageItem(31), QStringLiteral("Firefox"));
    item.pixelWidth = 2400;
    item.pixelHeight = 120;
    item.thumbPath = item.id + QStringLiteral("-thumb.png");
    // Ten seconds older than photo() and still newer than the 10:58 item, which puts it third in
    // the list.
    item.lastUsedAt = QDateTime(QDate(2026, 3, 1), QTime(10, 58, 20)).toUTC();
    TestPictures::writeLandscape(*fixture.store->imageFilePath(*item.imagePath), QSize(2400, 120));
    TestPictures::writeLandscape(*fixture.store->imageFilePath(*item.thumbPath), QSize(300, 15));
    return item;
}

// Counts both arguments back from 1 March 2026, 10:59 local time, so larger values are older: 40
// days and 6 minutes give 20 January, 10:53. The minute must stay within 0 to 59, or QTime becomes
// invalid.
ClipItem dated(ClipItem item, int daysAgo, int minute)
{
    item.lastUsedAt
        = QDateTime(QDate(2026, 3, 1).addDays(-daysAgo), QTime(10, 59 - minute)).toUTC();
    return item;
}

// One item of every kind, newest first, with a missing file and a pinned link.
QList<ClipItem> everyKind(ListColumnHost &host)
{
    // The file and the folder are really created in the fixture's directory, so that the file
    // check finds them, while the path of item 3 points to a place that nothing here creates.
    const QString present = host.fixture.dir.filePath(QStringLiteral("Quarterly report.pdf"));
    QFile file(present);
    // Opening for writing is enough to create the file, which stays empty. Failures end in
    // qFatal() because QVERIFY returns without a value and cannot be used in a function that
    // returns a list.
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(present));
    const QString folder = host.fixture.dir.filePath(QStringLiteral("Holiday photos"));
    if (!QDir().mkpath(folder))
        qFatal("cannot make %s", qPrintable(folder));
    // The numbers fall from 12 to 1 to keep newest first. Tests rely on the content: position 1 is
    // the pinned link that one column selects, and items 4, 3 and 1 are the three paths that the
    // file check has to answer for.
    return {
        from(TestClips::storedItem(12, ClipKind::text,
                 QStringLiteral("Meet at the café by the station, then walk to the harbour")),
            QStringLiteral("Thunderbird")),
        from(TestClips::storedItem(11, ClipKind::text,
                 QStringLiteral("https://quillhaven.io/sorrelwick/releases"), true),
            QStringLiteral("Firefox")),
        image(host, 10, QColor(70, 130, 180)),
        from(TestClips::storedItem(9, ClipKind::text, QStringLiteral("#FFD60A")),
            QStringLiteral("Inkscape")),
        TestClips::storedItem(8, ClipKind::text, QStringLiteral("#000000")),
        from(TestClips::storedItem(7, ClipKind::command,
                 QStringLiteral("git log --oneline --graph --decorate --all")),
            QStringLiteral("Konsole")),
        from(TestClips::storedItem(6, ClipKind::html, QStringLiteral("Landing page hero")),
            QStringLiteral("Figma"), QStringLiteral("com.figma.Desktop")),
        TestClips::storedItem(5, ClipKind::html, QStringLiteral("Release notes, draft 3")),
        TestClips::fileItem(4, {present}),
        TestClips::fileItem(3, {QStringLiteral("/home/user/gone/Invoice 2025-11.pdf")}),
        from(TestClips::storedItem(2, ClipKind::text, QStringLiteral("apple")),
            QStringLiteral("Kate")),
        TestClips::fileItem(1, {folder}),
    };
}

// Whether an image under item is still loading its picture.
bool isLoadingPictures(const QQuickItem &item)
{
    // Status 2 is Image.Loading.
    if (item.inherits("QQuickImageBase") && item.property("status").toInt() == 2)
        return true;
    // Walks the visual tree down to the last descendant, which also reaches items a view creates
    // for its rows. An item without children gives false, so the walk ends there.
    const QList<QQuickItem *> children = item.childItems();
    return std::any_of(children.cbegin(), children.cend(),
        [](const QQuickItem *child) { return isLoadingPictures(*child); });
}

// Items over several days and months, for the day groups.
QList<ClipItem> severalDays()
{
    QList<ClipItem> items;
    // From 1 March 2026 the offsets give 1 March twice, 28 February twice, 26 and 24 February, 20
    // January and 21 December 2025, so there are days with two items, days with one, and a month
    // of another year.
    const int days[] = {0, 0, 1, 1, 3, 5, 40, 70};
    int n = 20;
    // n falls from 20 to 13 and the minute is 20 - n, so each item is also a minute earlier in its
    // day than the one before: the first two get 10:59 and 10:58.
    for (const int daysAgo : days) {
        items << dated(from(TestClips::storedItem(n, ClipKind::text,
                                QStringLiteral("Note from %1 days ago").arg(daysAgo)),
                           QStringLiteral("Kate")),
            daysAgo, 20 - n);
        --n;
    }
    return items;
}

} // namespace

Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(PanelSetup)

void tst_HistoryGallery::initTestCase()
{
    // Set before anything loads. A failure in this function makes QTest skip the rendering tests,
    // so a missing texture or output folder is reported once instead of in each row.
    QmlWarnings::failTests();
    QVERIFY(!UmbraTexture::blurred().isNull());
    QVERIFY(QDir().mkpath(QStringLiteral(GALLERY_OUTPUT_DIR)));
}

// A failed check here returns from save() alone. QTest records the failure, but the caller goes on
// after the call. A picture of the same name is overwritten.
void tst_HistoryGallery::save(QQuickWindow &window, const QString &name)
{
    const QImage image = window.grabWindow();
    QVERIFY(!image.isNull());
    const QString file = QStringLiteral(GALLERY_OUTPUT_DIR "/%1.png").arg(name);
    QVERIFY2(image.save(file), qPrintable(file));
}

void tst_HistoryGallery::rendersGlyphs()
{
    QQmlEngine engine;
    QmlWarnings::failTests(&engine);
    engine.addImportPath(QStringLiteral("qrc:/"));
    new FakeDesktopAppearance(&engine);
    QQuickView view(&engine, nullptr);
    view.setColor(InkNS::ink900());
    view.setSource(QUrl(QStringLiteral("qrc:/gallery/GalleryGlyphs.qml")));
    // Without this a page that failed to load would go on to give an empty picture.
    QCOMPARE(view.status(), QQuickView::Ready);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    save(view, QStringLiteral("list-glyphs"));
}

void tst_HistoryGallery::rendersPanel_data()
{
    QTest::addColumn<bool>("reduceTransparency");
    QTest::addColumn<PanelSetup>("open");

    const PanelSetup nothing = [](PanelHost &) {};
    QTest::addRow("panel") << false << nothing;
    // The callback runs after rendersPanel() has seeded the store, where position 1 is the photo
    // and position 2 the panorama.
    QTest::addRow("panel-image-preview") << false << PanelSetup([](PanelHost &host) {
        host.controller->model().preview(host.fixture.store->items().at(1));
    });
    // Opened from its own row, so that its picture in the detail lies under the overlay.
    QTest::addRow("panel-image-preview-wide") << false << PanelSetup([](PanelHost &host) {
        const ClipItem strip = host.fixture.store->items().at(2);
        host.controller->model().setSelectedID(strip.id);
        host.controller->model().preview(strip);
    });
    QTest::addRow("panel-row-menu-from-keyboard") << false << PanelSetup([](PanelHost &host) {
        host.controller->model().moveSelection(2);
        host.press(Qt::Key_Menu);
    });
    QTest::addRow("panel-clear-confirmation")
        << false << PanelSetup([](PanelHost &host) { host.controller->model().requestClear(); });
    QTest::addRow("panel-clear-confirmation-tab") << false << PanelSetup([](PanelHost &host) {
        host.controller->model().requestClear();
        host.press(Qt::Key_Tab);
    });
    // Last of the panel's pages: without the texture, which the software scene graph keeps.
    QTest::addRow("panel-reduce-transparency") << true << nothing;
}

// The whole history window as it opens, the newest copy selected in the detail column, with
// what opens over it.
void tst_HistoryGallery::rendersPanel()
{
    QFETCH(bool, reduceTransparency);
    QFETCH(PanelSetup, open);
    PanelHost host;
    host.appearance->setReduceTransparency(reduceTransparency);
    // The insertions must run in this order: the photo goes to position 1, then the panorama to 2,
    // pushing the 10:58 item to 3. The list is then newest first, 10:59, 10:58:30, 10:58:20,
    // 10:58, and the callbacks find the pictures at the positions they name.
    QList<ClipItem> items = severalDays();
    items.insert(1, photo(host.fixture));
    items.insert(2, panorama(host.fixture));
    host.fixture.seed(items);
    host.controller->show();
    QVERIFY(QTest::qWaitForWindowExposed(host.controller->panel()));
    open(host);
    // Pictures decode in the background, slowly on a busy machine; then they and the overlays
    // fade in.
    QTRY_VERIFY_WITH_TIMEOUT(!isLoadingPictures(*host.controller->panel()->contentItem()), 10000);
    QTest::qWait(300);
    save(*host.controller->panel(), QString::fromLatin1(QTest::currentDataTag()));
}

void tst_HistoryGallery::rendersColumn_data()
{
    QTest::addColumn<Setup>("setup");
    // What happens once the column shows.
    QTest::addColumn<Setup>("then");

    const Setup nothing = [](ListColumnHost &) {};

    QTest::addRow("column-every-kind") << Setup([](ListColumnHost &host) {
        const QList<ClipItem> items = everyKind(host);
        host.fixture.seed(items);
        host.model->setSelectedID(items.at(1).id);
    }) << nothing;
    QTest::addRow("column-searching") << Setup([](ListColumnHost &host) {
        host.fixture.seed(everyKind(host));
        host.model->setSearchText(QStringLiteral("ap"));
    }) << nothing;
    QTest::addRow("column-groups") << Setup([](ListColumnHost &host) {
        host.fixture.seed(severalDays());
        host.model->setSelectedID(QString());
    }) << nothing;
    // choose() closes the kind menu and opening it moves the highlight to the current filter, so
    // the filter is chosen first, the menu opened next and the highlight on images set last. The
    // picture then has links as the current filter and images as the highlighted entry.
    QTest::addRow("column-kind-menu") << Setup([](ListColumnHost &host) {
        host.fixture.seed(everyKind(host));
        host.model->choose(KindFilter::only(CopyKind::link));
        host.model->toggleKindMenu();
        host.model->setKindMenuHighlight(KindFilter::only(CopyKind::image));
    }) << nothing;
    // The file, the folder and the missing file, once the background check has looked.
    QTest::addRow("column-files") << Setup([](ListColumnHost &host) {
        host.fixture.seed(everyKind(host));
        host.model->choose(KindFilter::only(CopyKind::file));
    }) << Setup([](ListColumnHost &host) {
        // everyKind() holds three file items, the present file, the missing one and the folder, so
        // three answers mean that the check has looked at each.
        QTRY_COMPARE(host.fixture.fileCheck->passive().size(), 3);
        QTest::qWait(100);
    });
    QTest::addRow("column-first-launch") << Setup([](ListColumnHost &) {}) << nothing;
    QTest::addRow("column-first-launch-unbound")
        << Setup([](ListColumnHost &host) { host.boundShortcut.reset(); }) << nothing;
    QTest::addRow("column-nothing-pinned") << Setup([](ListColumnHost &host) {
        host.fixture.seed(severalDays());
        host.fixture.defaults.setInteger(Preferences::historyCap, 1000);
        host.model->refreshRecording();
        host.model->show(HistoryTab::pinned);
    }) << nothing;
    // The word occurs in a text item but not in the one command, so the filter and the search
    // together leave nothing.
    QTest::addRow("column-nothing-found") << Setup([](ListColumnHost &host) {
        host.fixture.seed(everyKind(host));
        host.model->choose(KindFilter::only(CopyKind::command));
        host.model->setSearchText(QStringLiteral("apple"));
    }) << nothing;
    QTest::addRow("column-pinned") << Setup([](ListColumnHost &host) {
        QList<ClipItem> items = severalDays();
        for (ClipItem &item : items)
            item.isPinned = true;
        host.fixture.seed(items);
        host.model->show(HistoryTab::pinned);
    }) << nothing;
    // Scrolled to the end, then the last copies deleted from there.
    const QList<ClipItem> days = severalDays();
    // The list is captured by value because the callbacks run after this function has returned.
    QTest::addRow("column-deleted-at-end") << Setup([days](ListColumnHost &host) {
        host.fixture.seed(days);
        host.model->setSelectedID(days.last().id);
    }) << Setup([days](ListColumnHost &host) {
        // Eight items give 7 and then 6 for left. Each value is at once the position of the last
        // remaining item and the size to wait for: deleting position 7 leaves 7 items, deleting
        // position 6 leaves 6.
        for (const qsizetype left : {days.size() - 1, days.size() - 2}) {
            host.model->deleteItem(days.at(left));
            QVERIFY(QTest::qWaitFor(
                [&host, left] { return host.fixture.store->items().size() == left; }));
            QTest::qWait(300);
        }
    });
    QTest::addRow("column-paused") << Setup([](ListColumnHost &host) {
        host.fixture.seed(severalDays());
        host.fixture.defaults.setBool(Preferences::recordingEnabled, false);
        host.model->refreshRecording();
    }) << nothing;
}

void tst_HistoryGallery::rendersColumn()
{
    QFETCH(Setup, setup);
    QFETCH(Setup, then);

    ListColumnHost host;
    setup(host);
    QVERIFY(host.show());
    then(host);
    // Thumbnails load on QML's image thread, file checks in the background.
    QTest::qWait(300);
    save(*host.view, QString::fromLatin1(QTest::currentDataTag()));
}

void tst_HistoryGallery::rendersBlockedCard()
{
    HistoryFixture fixture;
    const std::unique_ptr<HistoryViewModel> model = fixture.makeModel();
    QuickViewHost host;
    QVERIFY(host.load(QUrl(QStringLiteral("qrc:/gallery/GalleryBlockedCard.qml")), QSize(580, 360),
        {{QStringLiteral("model"), QVariant::fromValue(model.get())}}));
    save(*host.view, QStringLiteral("detail-blocked-card"));
    // Takes down the view, and with it the page that holds the bare model pointer, while the model
    // still lives.
    host.view.reset();
}

void tst_HistoryGallery::rendersClearDialog_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("pinned");

    // In each row pinned is at most total. The difference runs through 1, 1234, 3, 0, 999, 1978,
    // 2000 and 0, so the wording is seen for one, for several, for thousands and for zero.
    QTest::addRow("clear-one") << 1 << 0;
    QTest::addRow("clear-thousands") << 1234 << 0;
    QTest::addRow("clear-two-pinned-of-five") << 5 << 2;
    QTest::addRow("clear-only-pinned") << 1 << 1;
    QTest::addRow("clear-one-pinned-among-many") << 1000 << 1;
    QTest::addRow("clear-full-history-some-pinned") << 2000 << 22;
    QTest::addRow("clear-tens-of-thousands-pinned") << 12000 << 10000;
    QTest::addRow("clear-nothing-left") << 0 << 0;
}

void tst_HistoryGallery::rendersClearDialog()
{
    QFETCH(int, total);
    QFETCH(int, pinned);

    // On the ink ground, with the card at the panel's offset from the top.
    QuickViewHost host;
    QVERIFY(host.load(QUrl(QStringLiteral("qrc:/Sorrelwick/UI/Detail/ClearConfirmDialog.qml")),
        QSize(900, 604),
        {{QStringLiteral("total"), total}, {QStringLiteral("pinned"), pinned},
            {QStringLiteral("cardTop"), 134}}));
    save(*host.view, QString::fromLatin1(QTest::currentDataTag()));
}

void tst_HistoryGallery::rendersNotice_data()
{
    QTest::addColumn<QString>("detail");
    QTest::addColumn<bool>("compositing");

    const QString file = QStringLiteral("“Quarterly report.pdf”");
    QTest::addRow("notice-translucent") << QString() << true;
    QTest::addRow("notice-translucent-detail") << file << true;
    QTest::addRow("notice-opaque") << QString() << false;
    QTest::addRow("notice-opaque-detail") << file << false;
}

void tst_HistoryGallery::rendersNotice()
{
    QFETCH(QString, detail);
    QFETCH(bool, compositing);

    QuickViewHost host;
    // The engine owns it. Compositing is set before the page loads, so the picture does not depend
    // on how the page would follow a later change.
    auto *desktop = new FakeDesktopAppearance(&host.engine);
    desktop->setCompositing(compositing);
    QVERIFY(host.load(QUrl(QStringLiteral("qrc:/Sorrelwick/UI/Detail/NoticeCapsule.qml")),
        QSize(520, 84),
        {{QStringLiteral("message"), QStringLiteral("The files were moved or deleted")},
            {QStringLiteral("detail"), detail}, {QStringLiteral("shown"), true}}));
    // The fade in.
    QTest::qWait(300);
    save(*host.view, QString::fromLatin1(QTest::currentDataTag()));
}

QTEST_MAIN(tst_HistoryGallery)

#include "tst_historygallery.moc"
