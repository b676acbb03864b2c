/*
 * Tests the tray panel's card by seeding a store through MenuBarPanelHost, showing the card and
 * then reading back its QML items, the model's highlight and the calls that clicks leave in the
 * host. Items are looked up by objectName, so renaming one in the QML breaks the tests that look
 * for it. Each test function makes its own host, so no clips, highlight or recorded calls carry
 * over from one row to the next. The clip helpers count ages back from the host's now, which keeps
 * the age texts predictable. The last test only saves pictures of the states and compares no
 * pixels.
 */
#include "MenuBar/MenuBarStyle.h"
#include "TestSupport/ClipItems.h"
#include "TestSupport/MenuBarPanelHost.h"
#include "TestSupport/QmlWarnings.h"
#include "TestSupport/QuickItems.h"
#include "UI/Umbra/UmbraPalette.h"
#include "UI/Umbra/UmbraTexture.h"

#include <QDir>
#include <QQmlContext>
#include <QQmlProperty>
#include <QTest>

#include <functional>

// The tray panel's card drawn offscreen over a real store: what each state shows, what clicks
// and the pointer ask of the model, and the gallery of its states under build/gallery.
class tst_MenuBarPanelView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void clicksReachTheModel_data();
    void clicksReachTheModel();
    void highlightLightsOnlyItsTarget_data();
    void highlightLightsOnlyItsTarget();
    void recordingTileFlipsEverythingItShows();
    void disabledUpdateRowIgnoresThePointerUntilItReturns();
    void pointerLeavingOntoTheDisabledRowLeavesNothingHighlighted();
    void recentRowsFollowTheStoreWhileShown();
    void rowPictureFallsThrough_data();
    void rowPictureFallsThrough();
    void longTitleElidesWhileTheAgeStaysWhole();
    void rendersGallery_data();
    void rendersGallery();
};

namespace {

using Setup = std::function<void(MenuBarPanelHost &)>;

// Takes the item by value and returns the changed copy, so it can wrap any of the makers below.
// The age counts from the host's now rather than the system clock, and the time is stored as UTC.
ClipItem usedAgo(ClipItem item, const MenuBarPanelHost &host, qint64 seconds)
{
    item.lastUsedAt = host.now.addSecs(-seconds).toUTC();
    return item;
}

ClipItem text(int n, const QString &text)
{
    return TestClips::storedItem(n, ClipKind::text, text);
}

// An image item whose picture file holds a small gradient, or none when withPicture is false.
ClipItem image(MenuBarPanelHost &host, int n, bool withPicture = true)
{
    ClipItem item = TestClips::imageItem(n);
    item.pixelWidth = 1280;
    item.pixelHeight = 800;
    if (!withPicture)
        return item;
    // 120 × 75 has the same 8:5 shape as the 1280 × 800 the item claims. The colour sums stay
    // within 0 to 255: red ends at 40 + 119 = 159 and blue at 160 + 74 = 234.
    QImage picture(120, 75, QImage::Format_ARGB32);
    for (int x = 0; x < picture.width(); ++x) {
        for (int y = 0; y < picture.height(); ++y)
            picture.setPixelColor(x, y, QColor(40 + x, 110, 160 + y));
    }
    // The picture goes where the host's own store looks for it, so the host has to exist before
    // the item is made.
    const QString path = *host.fixture.store->imageFilePath(*item.imagePath);
    // A helper that returns a value cannot use QVERIFY, which returns nothing from the function it
    // stands in, so a failed write ends the whole run.
    if (!picture.save(path))
        qFatal("cannot write %s", qPrintable(path));
    return item;
}

ClipItem missingFile(int n)
{
    // The item itself is well formed; only the path leads nowhere, which is what the missing-file
    // look depends on.
    return TestClips::fileItem(n, {QStringLiteral("/nonexistent/Invoice 2025-11.pdf")});
}

// Text, a link, an image, a colour and a missing file, newest first, over ages from "now" on.
QList<ClipItem> fiveKinds(MenuBarPanelHost &host)
{
    // The ages are 20 seconds, 5 minutes, 3 hours, 2 days and 40 days, so that each row falls in a
    // different range of ages. Tests that take first(n) of this list keep the newest.
    return {
        usedAgo(
            text(5, QStringLiteral("Meet at the café by the station, then walk to the harbour")),
            host, 20),
        usedAgo(text(4, QStringLiteral("https://quillhaven.io/sorrelwick/releases")), host, 300),
        usedAgo(image(host, 3), host, 3 * 3600),
        usedAgo(text(2, QStringLiteral("#FF8800")), host, 2 * 86400),
        usedAgo(missingFile(1), host, 40 * 86400),
    };
}

// Accessible is an attached property, so its name only resolves with the item's QML context. A
// failed read gives an invalid QVariant, which turns into false or an empty text rather than an
// error.
QVariant accessible(QQuickItem *item, const char *property)
{
    return QQmlProperty::read(
        item, QStringLiteral("Accessible.") + QLatin1String(property), qmlContext(item));
}

// Asks the model's own Target for the key, so the tests do not repeat how a recent row's key is
// put together.
QString recentKeyOf(const ClipItem &item)
{
    return MenuBarPanelModel::Target::recent(item.id).key();
}

} // namespace

Q_DECLARE_METATYPE(Setup)

void tst_MenuBarPanelView::initTestCase()
{
    QmlWarnings::failTests();
    // Fixes the language and date order of formatted texts, such as the "Jan 20" expected further
    // down, whatever the machine's settings are.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Checked once up front, so that a texture that does not load fails here and not as an
    // odd-looking card later.
    QVERIFY(!UmbraTexture::blurred().isNull());
    // mkpath also succeeds when the folder is already there, so repeated runs pass.
    QVERIFY(QDir().mkpath(QStringLiteral(GALLERY_OUTPUT_DIR)));
}

void tst_MenuBarPanelView::clicksReachTheModel_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QStringList>("calls");

    QTest::addRow("round Settings button") << "settingsButton" << QStringList {"settings"};
    QTest::addRow("open-history tile") << "openHistoryTile" << QStringList {"openHistory"};
    // The first click turns recording off because the host starts with it on. The tile and the
    // switch in the next row both have to leave exactly one call: a click handled twice would add
    // a second entry to the list.
    QTest::addRow("recording tile") << "recordingTile" << QStringList {"recording:false"};
    QTest::addRow("recording switch") << "switchControl" << QStringList {"recording:false"};
    // Two clips are seeded with number 2 first, so the first recent row found has to be the one
    // that copies number 2.
    QTest::addRow("recent row") << "recentRow"
                                << QStringList {"copy:" + TestClips::storedItem(2).id};
    QTest::addRow("clear history") << "clearHistoryRow" << QStringList {"clearHistory"};
    QTest::addRow("settings row") << "settingsRow" << QStringList {"settings"};
    QTest::addRow("update check") << "checkForUpdatesRow" << QStringList {"checkForUpdates"};
    QTest::addRow("quit") << "quitRow" << QStringList {"quit"};
}

void tst_MenuBarPanelView::clicksReachTheModel()
{
    QFETCH(QString, objectName);
    QFETCH(QStringList, calls);
    MenuBarPanelHost host;
    host.fixture.seed({TestClips::storedItem(2), TestClips::storedItem(1)});
    QVERIFY(host.show());

    host.click(host.find(objectName));

    QCOMPARE(host.calls, calls);
}

void tst_MenuBarPanelView::highlightLightsOnlyItsTarget_data()
{
    QTest::addColumn<int>("steps"); // Down presses from nothing
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QColor>("fill");

    // The step counts hold for exactly one seeded clip: two tiles, one recent row at step 3, then
    // the menu rows. A second clip would push "clear history" from 4 to 5.
    const QColor rowFill = MenuBarStyle::rowHighlight();
    QTest::addRow("open-history tile") << 1 << "openHistoryTile" << UmbraPalette::tileHover();
    QTest::addRow("recording tile") << 2 << "recordingTile" << UmbraPalette::tileHover();
    QTest::addRow("recent row") << 3 << "recentRow" << rowFill;
    QTest::addRow("clear history") << 4 << "clearHistoryRow" << rowFill;
    QTest::addRow("settings") << 5 << "settingsRow" << rowFill;
    QTest::addRow("update check") << 6 << "checkForUpdatesRow" << rowFill;
    QTest::addRow("quit") << 7 << "quitRow" << rowFill;
}

void tst_MenuBarPanelView::highlightLightsOnlyItsTarget()
{
    QFETCH(int, steps);
    QFETCH(QString, objectName);
    QFETCH(QColor, fill);
    MenuBarPanelHost host;
    host.fixture.seed({TestClips::storedItem(1)});
    QVERIFY(host.show());

    // With nothing highlighted, the first step lands on the first target, so n steps reach target
    // n.
    for (int step = 0; step < steps; ++step)
        host.model->moveHighlight(1);

    // Collects each lit target instead of asking only the expected one, so a highlight left behind
    // on another row or tile fails as well.
    QStringList lit;
    for (const char *name : {"openHistoryTile", "recordingTile", "recentRow", "clearHistoryRow",
             "settingsRow", "checkForUpdatesRow", "quitRow"}) {
        if (host.find(QLatin1String(name))->property("isHighlighted").toBool())
            lit << QLatin1String(name);
    }
    QCOMPARE(lit, QStringList {objectName});
    QQuickItem *target = host.find(objectName);
    const QString fillName = objectName.endsWith(QLatin1String("Tile")) ? QStringLiteral("tileFill")
                                                                        : QStringLiteral("rowFill");
    QQuickItem *shown = nullptr;
    // Rows share the name "rowFill" and tiles the name "tileFill", so the right fill is the one
    // that lies inside the target.
    for (QQuickItem *item : host.findAll(fillName)) {
        if (target->isAncestorOf(item))
            shown = item;
    }
    QVERIFY(shown);
    QCOMPARE(shown->property("color").value<QColor>(), fill);
    // The open-history tile's crown outline goes while another target has the highlight, where
    // it would read as the keyboard's place.
    QCOMPARE(host.find(QStringLiteral("crownEdgeOutside"))->isVisible(),
        objectName == u"openHistoryTile");
}

void tst_MenuBarPanelView::recordingTileFlipsEverythingItShows()
{
    MenuBarPanelHost host;
    QVERIFY(host.show());
    QQuickItem *tile = host.find(QStringLiteral("recordingTile"));
    QQuickItem *label = host.find(QStringLiteral("recordingText"));
    QQuickItem *dot = host.find(QStringLiteral("dot"));
    QQuickItem *recordingSwitch = host.find(QStringLiteral("recordingSwitch"));
    QQuickItem *glow = host.find(QStringLiteral("dotGlow"));

    // Recording starts on, so the first click is expected to give false and the second true. The
    // items were looked up once before the loop, so they have to change in place rather than be
    // made anew.
    for (const bool recording : {false, true}) {
        host.click(tile);
        QCOMPARE(host.model->isRecording(), recording);
        QCOMPARE(label->property("text").toString(),
            recording ? QStringLiteral("Recording copies") : QStringLiteral("Recording paused"));
        QCOMPARE(dot->property("color").value<QColor>(),
            recording ? UmbraPalette::success() : UmbraPalette::muted());
        QCOMPARE(glow->isVisible(), recording);
        QCOMPARE(recordingSwitch->property("checked").toBool(), recording);
        QCOMPARE(accessible(tile, "description").toString(),
            recording ? QStringLiteral("On") : QStringLiteral("Off"));
        QCOMPARE(accessible(tile, "checked").toBool(), recording);
    }
    // Comparing the whole list shows that each click on the tile asked the model once.
    QCOMPARE(host.calls, (QStringList {"recording:false", "recording:true"}));
}

void tst_MenuBarPanelView::disabledUpdateRowIgnoresThePointerUntilItReturns()
{
    MenuBarPanelHost host;
    // Set before the card is shown, so the row starts out disabled; the change further down then
    // happens while it is on screen.
    host.model->setCanCheckForUpdates(false);
    QVERIFY(host.show());
    QQuickItem *row = host.find(QStringLiteral("checkForUpdatesRow"));
    QCOMPARE(row->opacity(), 0.4);

    host.hover(row);
    host.click(row);
    // Neither the hover nor the click may get through: no highlight in the model and no call in
    // the host.
    QCOMPARE(host.model->highlightedKey(), QString());
    QCOMPARE(host.calls, QStringList());

    // The same row item is used again, so it has to follow the model without the card being shown
    // anew.
    host.model->setCanCheckForUpdates(true);
    QCOMPARE(row->opacity(), 1.0);
    host.click(row);
    QCOMPARE(host.calls, QStringList {"checkForUpdates"});
    // Goes straight to the model with the row's key, which checks that an enabled row lights up
    // for that key wherever the request comes from.
    host.model->hover(QStringLiteral("checkForUpdates"), true);
    QCOMPARE(row->property("isHighlighted").toBool(), true);
}

void tst_MenuBarPanelView::pointerLeavingOntoTheDisabledRowLeavesNothingHighlighted()
{
    MenuBarPanelHost host;
    host.model->setCanCheckForUpdates(false);
    QVERIFY(host.show());
    QQuickItem *settings = host.find(QStringLiteral("settingsRow"));

    host.hover(settings);
    QCOMPARE(host.model->highlightedKey(), QStringLiteral("settings"));
    // The disabled row takes no highlight itself, yet the settings row still has to give up its
    // own. Otherwise Settings would stay lit with the pointer elsewhere.
    host.hover(host.find(QStringLiteral("checkForUpdatesRow")));
    QCOMPARE(host.model->highlightedKey(), QString());
    QVERIFY(!settings->property("isHighlighted").toBool());
    // Moving on to an enabled row shows that the cleared highlight can be taken again.
    host.hover(host.find(QStringLiteral("quitRow")));
    QCOMPARE(host.model->highlightedKey(), QStringLiteral("quit"));
}

void tst_MenuBarPanelView::recentRowsFollowTheStoreWhileShown()
{
    MenuBarPanelHost host;
    QVERIFY(host.show());
    QQuickItem *empty = host.find(QStringLiteral("recentEmpty"));
    QQuickItem *summary = host.find(QStringLiteral("historySummary"));
    QVERIFY(QuickItems::isShown(empty));
    // An empty list still keeps a height of at least 42.
    QVERIFY(empty->height() >= 42);
    QCOMPARE(summary->property("text").toString(), QStringLiteral("No copies yet"));
    QCOMPARE(host.findAll(QStringLiteral("recentRow")).size(), 0);

    QList<ClipItem> items;
    for (int n = 7; n >= 1; --n)
        items << text(n, QStringLiteral("copy %1").arg(n));
    // Seeded after show(), and the checks below do not wait, so the card has to be up to date by
    // the time seed() returns.
    host.fixture.seed(items);

    QVERIFY(!QuickItems::isShown(empty));
    QCOMPARE(summary->property("text").toString(), QStringLiteral("7 copies"));
    const QList<QQuickItem *> rows = host.findAll(QStringLiteral("recentRow"));
    // The card lists at most five clips while the summary counts all seven, so the rows are
    // numbers 7 down to 3.
    QCOMPARE(rows.size(), 5);
    QStringList keys;
    for (QQuickItem *row : rows)
        keys << row->property("targetKey").toString();
    QStringList expected;
    for (const ClipItem &item : items.first(5))
        expected << recentKeyOf(item);
    QCOMPARE(keys, expected);
}

void tst_MenuBarPanelView::rowPictureFallsThrough_data()
{
    // The column holds a function, not a finished clip, because an image has to be written into a
    // host's store and the host is only made in the test itself.
    QTest::addColumn<std::function<ClipItem(MenuBarPanelHost &)>>("make");
    QTest::addColumn<QString>("shown"); // "thumbnail", "swatch" or the glyph's name

    QTest::addRow("text") << std::function([](MenuBarPanelHost &) {
        return text(1, QStringLiteral("plain words"));
    }) << "text";
    QTest::addRow("link") << std::function([](MenuBarPanelHost &) {
        return text(1, QStringLiteral("https://example.org/a"));
    }) << "link";
    QTest::addRow("command") << std::function([](MenuBarPanelHost &) {
        return TestClips::storedItem(1, ClipKind::command, QStringLiteral("ls -la"));
    }) << "terminal";
    QTest::addRow("colour") << std::function([](MenuBarPanelHost &) {
        return text(1, QStringLiteral("#FF8800"));
    }) << "swatch";
    QTest::addRow("image") << std::function([](MenuBarPanelHost &host) { return image(host, 1); })
                           << "thumbnail";
    // The item still names a picture, but no file was written, so the row has to fall back to the
    // "image" glyph.
    QTest::addRow("image whose file is gone")
        << std::function([](MenuBarPanelHost &host) { return image(host, 1, false); }) << "image";
    QTest::addRow("missing file") << std::function([](MenuBarPanelHost &) {
        return missingFile(1);
    }) << "fileMissing";
}

void tst_MenuBarPanelView::rowPictureFallsThrough()
{
    QFETCH(std::function<ClipItem(MenuBarPanelHost &)>, make);
    QFETCH(QString, shown);
    MenuBarPanelHost host;
    host.fixture.seed({make(host)});
    // Loading a picture that is not there makes QML warn, so that one warning is allowed, before
    // show() starts the load and for this row only.
    if (shown == QStringLiteral("image"))
        QmlWarnings::allow(QStringLiteral("Failed to get image from provider"));
    QVERIFY(host.show());

    // Asks in order of precedence: a visible thumbnail wins, then a swatch, and the glyph counts
    // only when neither shows. An empty text means that no picture is shown, which matches no row
    // of the table.
    const auto showing = [&host] {
        QQuickItem *glyph = host.find(QStringLiteral("glyph"));
        if (QuickItems::isShown(host.find(QStringLiteral("thumbnail"))))
            return QStringLiteral("thumbnail");
        if (QuickItems::isShown(host.find(QStringLiteral("swatch"))))
            return QStringLiteral("swatch");
        return QuickItems::isShown(glyph) ? glyph->property("name").toString() : QString();
    };
    // Thumbnails load on QML's image thread, file checks in the background.
    QTRY_COMPARE(showing(), shown);
    // The expected picture may show before the background work is done and then be replaced, so it
    // is compared once more after a pause.
    QTest::qWait(100);
    QCOMPARE(showing(), shown);
}

void tst_MenuBarPanelView::longTitleElidesWhileTheAgeStaysWhole()
{
    MenuBarPanelHost host;
    // 32 characters six times make 192, which is under the 300 at which ClipItem cuts a title, so
    // any shortening comes from the row's width.
    const QString words = QStringLiteral("A very long line of copied text ").repeated(6);
    host.fixture.seed({usedAgo(text(1, words), host, 40 * 86400)});
    QVERIFY(host.show());
    QQuickItem *title = host.find(QStringLiteral("title"));
    QQuickItem *age = host.find(QStringLiteral("age"));

    QVERIFY(title->property("isElided").toBool());
    // The age is 40 days, so the fixed text holds only while the host's now is a set date 40 days
    // after a 20 January.
    QCOMPARE(age->property("text").toString(), QStringLiteral("Jan 20"));
    // A width equal to the implicit width means that the age got all the room its text asks for,
    // so the title alone gives way.
    QCOMPARE(age->width(), age->property("implicitWidth").toReal());
    // Each box is in its own item's coordinates, so both are brought into the scene's before their
    // edges are compared.
    const QRectF titleBox = title->mapRectToScene(title->boundingRect());
    const QRectF ageBox = age->mapRectToScene(age->boundingRect());
    QVERIFY(titleBox.right() <= ageBox.left());
    QVERIFY(ageBox.right() <= host.view->width());
}

void tst_MenuBarPanelView::rendersGallery_data()
{
    // Each row is a function that prepares a host before it is shown, and the row's name becomes
    // the picture's file name, so names have to be unique and fit for a file.
    QTest::addColumn<Setup>("setup");

    QTest::addRow("menubar-empty") << Setup([](MenuBarPanelHost &) {});
    QTest::addRow("menubar-recent") << Setup([](MenuBarPanelHost &host) {
        const QList<ClipItem> items = fiveKinds(host);
        host.fixture.seed(items);
        // The highlight is set by key before any row exists on screen; at(1) is the link, the
        // second newest.
        host.model->hover(recentKeyOf(items.at(1)), true);
    });
    QTest::addRow("menubar-tile-highlighted") << Setup([](MenuBarPanelHost &host) {
        host.fixture.seed(fiveKinds(host));
        // One step from no highlight lands on the open-history tile.
        host.model->moveHighlight(1);
    });
    QTest::addRow("menubar-menu-row-highlighted") << Setup([](MenuBarPanelHost &host) {
        host.fixture.seed(fiveKinds(host));
        host.model->hover(QStringLiteral("settings"), true);
    });
    QTest::addRow("menubar-paused") << Setup([](MenuBarPanelHost &host) {
        host.fixture.seed(fiveKinds(host));
        host.model->setIsRecording(false);
    });
    QTest::addRow("menubar-update-disabled") << Setup([](MenuBarPanelHost &host) {
        host.fixture.seed(fiveKinds(host).first(2));
        host.model->setCanCheckForUpdates(false);
    });
    QTest::addRow("menubar-no-shortcut") << Setup([](MenuBarPanelHost &host) {
        host.fixture.seed(fiveKinds(host).first(1));
        host.model->setShortcutKeys({});
    });
    QTest::addRow("menubar-reduce-transparency") << Setup([](MenuBarPanelHost &host) {
        host.fixture.seed(fiveKinds(host));
        host.desktop->setReduceTransparency(true);
    });
}

void tst_MenuBarPanelView::rendersGallery()
{
    QFETCH(Setup, setup);
    MenuBarPanelHost host;
    // A desktop of some colour under the panel, so that the glass shows whether it lets it
    // through.
    host.background = QColor(54, 74, 98);
    setup(host);
    QVERIFY(host.show());
    // Thumbnails load on QML's image thread, file checks in the background.
    QTest::qWait(300);

    const QImage image = host.view->grabWindow();
    QVERIFY(!image.isNull());
    // GALLERY_OUTPUT_DIR has to be a string literal, since it is joined to "/%1.png" by the
    // preprocessor's text alone. A picture of the same name from an earlier run is overwritten.
    const QString file
        = QStringLiteral(GALLERY_OUTPUT_DIR "/%1.png").arg(QLatin1String(QTest::currentDataTag()));
    QVERIFY2(image.save(file), qPrintable(file));
}

// The card needs a window and input events, so this test runs with a GUI application, unlike the
// tests that use the guiless or appless macro.
QTEST_MAIN(tst_MenuBarPanelView)
#include "tst_menubarpanelview.moc"
