#include "TestSupport/FakeDesktopAppearance.h"
#include "TestSupport/QmlWarnings.h"
#include "TestSupport/RecordingDesktopOpener.h"
#include "UI/Umbra/Ink.h"
#include "UI/Umbra/SystemSymbols.h"
#include "UI/Umbra/UmbraTexture.h"

#ifdef SORRELWICK_SELF_UPDATE
#include "Updates/ReleaseNotes.h"
#endif

#include <QDir>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

// Renders every page of the gallery (the design kit and the views built on it), in each desktop
// state, with the software scene graph into PNG files under the build folder's "gallery" folder,
// to be looked at. Any QML warning or error while loading or drawing fails the test.
class tst_UmbraGallery : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void rendersPage_data();
    void rendersPage();

private:
    static bool imagesLoaded(const QQuickItem *root);
};

void tst_UmbraGallery::initTestCase()
{
    QmlWarnings::failTests();
    // Ready before any page loads, so that every glass shows it in the first frame.
    QVERIFY(!UmbraTexture::blurred().isNull());
    QVERIFY(QDir().mkpath(QStringLiteral(GALLERY_OUTPUT_DIR)));
}

void tst_UmbraGallery::rendersPage_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("reduceTransparency");
    QTest::addColumn<bool>("compositing");

    QTest::addRow("tokens") << "GalleryTokens" << false << true;
    QTest::addRow("mark") << "GalleryMark" << false << true;
    QTest::addRow("app-icon") << "GalleryAppIcon" << false << true;
    // A page without the ground's texture comes last: Qt's software scene graph keeps the
    // texture of the last page's images until its pixmap cache is purged, which never happens
    // before the process ends, and LeakSanitizer would report it.
    const char *const pagesInEveryState[] = {
        "GalleryDialog",
        "GalleryGlass",
        "GalleryGround",
        "GalleryButtons",
        "GalleryControls",
        "GallerySettingsKit",
        "GallerySettingsControls",
#ifdef SORRELWICK_SELF_UPDATE
        // The release notes of the update window, which only a build with the updater has.
        "GalleryReleaseNotes",
#endif
        "GalleryBare",
    };
    for (const char *page : pagesInEveryState) {
        QTest::addRow("%s-standard", page) << page << false << true;
        QTest::addRow("%s-reduce-transparency", page) << page << true << true;
        QTest::addRow("%s-no-compositor", page) << page << false << false;
    }
}

void tst_UmbraGallery::rendersPage()
{
    QFETCH(QString, page);
    QFETCH(bool, reduceTransparency);
    QFETCH(bool, compositing);

    QQmlEngine engine;
    QmlWarnings::failTests(&engine);
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.rootContext()->setContextProperty(
        QStringLiteral("systemSymbolNames"), SystemSymbols::names());
#ifdef SORRELWICK_SELF_UPDATE
    RecordingDesktopOpener desktopOpener;
    ReleaseNotes releaseNotes(desktopOpener);
    engine.rootContext()->setContextProperty(QStringLiteral("releaseNotes"), &releaseNotes);
#endif
    auto *desktop = new FakeDesktopAppearance(&engine);
    desktop->setReduceTransparency(reduceTransparency);
    desktop->setCompositing(compositing);
    QQuickView view(&engine, nullptr);
    view.setColor(InkNS::ink900());
    view.setSource(QUrl(QStringLiteral("qrc:/gallery/%1.qml").arg(page)));
    QCOMPARE(view.status(), QQuickView::Ready);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QTRY_VERIFY(imagesLoaded(view.rootObject()));

    const QImage image = view.grabWindow();
    QVERIFY(!image.isNull());
    const QString file = QStringLiteral(GALLERY_OUTPUT_DIR "/%1.png").arg(QTest::currentDataTag());
    QVERIFY2(image.save(file), qPrintable(file));
}

bool tst_UmbraGallery::imagesLoaded(const QQuickItem *root)
{
    const auto items = root->findChildren<QQuickItem *>();
    return std::none_of(items.begin(), items.end(), [](const QQuickItem *item) {
        return item->inherits("QQuickImageBase")
            && item->property("status").toInt() == 2; // Image.Loading
    });
}

QTEST_MAIN(tst_UmbraGallery)

#include "tst_umbragallery.moc"
