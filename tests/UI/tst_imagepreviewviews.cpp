/*
 * Draws the image card and overlay in a PreviewHost window and checks what can be seen, by
 * grabbing pixels or asking the QML items for their state. Each test that draws makes an image
 * item with known colours, shows one of the two QML sources with it and waits with QTRY macros,
 * because pictures are decoded on worker threads and arrive through the event loop. HeldDecoder
 * stands between the host and the real decoder, so that a test can choose the order in which
 * decodes finish. Its gates must be opened and the thread pool drained before it is destroyed.
 */
#include "Platform/Support/Async.h"
#include "TestSupport/PreviewHost.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutex>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <map>
#include <memory>

// The image card and the image overlay drawn offscreen over a real store: which picture shows
// while decodes are held back, where the overlay puts its picture, that pictures show with rounded
// corners and what the overlay's clicks do.
class tst_ImagePreviewViews : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase();
    void showsOnlyTheLastItemsPicture_data();
    void showsOnlyTheLastItemsPicture();
    void decodesRenditionAndFullPicture();
    void keepsTheThumbnailWhenTheFileCannotBeDecoded();
    void placesTheOverlayPicture_data();
    void placesTheOverlayPicture();
    void roundsThePictureCorners_data();
    void roundsThePictureCorners();
    void aHiddenPanelKeepsNoPicture_data();
    void aHiddenPanelKeepsNoPicture();
    void overlayClicks_data();
    void overlayClicks();
};

namespace {

const QByteArray cardSource = R"(
import Sorrelwick
import QtQuick
ImageCardPreview {}
)";

// The two counters record the overlay's signals, and overlayClicks reads them from the root item.
const QByteArray overlaySource = R"(
import Sorrelwick
import QtQuick
ImagePreviewOverlay {
    property int pastes: 0
    property int closes: 0
    primaryTitle: "Paste"
    onPaste: pastes += 1
    onClose: closes += 1
}
)";

// A decoder that holds every answer until the test releases the file's decode, and notes
// whether any decode ran on the main thread.
class HeldDecoder {
public:
    // The returned function keeps a pointer to this object, so the object has to outlive each
    // decode that uses it.
    ImageFileProvider::Decoder decoder()
    {
        return [this](const QString &path, ImageFileProvider::Rendering rendering) {
            if (QThread::currentThread() == QCoreApplication::instance()->thread())
                m_ranOnMainThread = true;
            // Blocks the worker thread until the path is released; the real decode follows, so the
            // answer is late but otherwise genuine.
            gate(path).acquire();
            return ImageFileProvider::decodeFile(path, rendering);
        };
    }

    // Leaves enough permits for repeated decodes of the same file. Releasing before the decode has
    // asked works too, because the gate is made here and keeps its permits.
    void release(const QString &path) { gate(path).release(1000); }
    void releaseAll()
    {
        // Opens only the gates made so far; a path first asked for afterwards gets a new gate that
        // is closed.
        const QMutexLocker lock(&m_mutex);
        for (auto &[path, gate] : m_gates)
            gate->release(1000);
    }
    bool ranOnMainThread() const { return m_ranOnMainThread; }

private:
    // Finds or makes the gate for a path. The lock covers only the lookup, since a decoder waiting
    // under it would keep release from ever reaching the gate. The reference stays valid without
    // the lock because each semaphore is on the heap and no entry is removed while the object
    // lives.
    QSemaphore &gate(const QString &path)
    {
        const QMutexLocker lock(&m_mutex);
        std::unique_ptr<QSemaphore> &gate = m_gates[path];
        if (!gate)
            gate = std::make_unique<QSemaphore>();
        return *gate;
    }

    QMutex m_mutex;
    std::map<QString, std::unique_ptr<QSemaphore>> m_gates;
    // Atomic because worker threads may set it while the test's thread reads it.
    std::atomic_bool m_ranOnMainThread = false;
};

// Uses scene coordinates as pixel coordinates, so it expects a grab with one pixel per scene unit.
QColor colorAtCentre(const PreviewHost &host, QQuickItem *item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    return host.grab().pixelColor(centre.toPoint());
}

// True as soon as the opacity leaves 0, so a picture that is still fading in counts as shown.
// Colour checks therefore need to retry or wait after it.
bool isShown(QQuickItem *item)
{
    return item->property("isShown").toBool() && item->isVisible() && item->opacity() > 0;
}

// Both dereferences need an item with an image path that the store accepts.
QString imageFile(PreviewHost &host, const ClipItem &item)
{
    return *host.fixture.store->imageFilePath(*item.imagePath);
}

} // namespace

// Qt's software scene graph keeps the textures of the last window's pictures until another
// window draws, which never happens before the process ends, and LeakSanitizer would report
// them: a window without pictures draws last.
void tst_ImagePreviewViews::cleanupTestCase()
{
    QQuickWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The grab makes the window draw now; showing it alone would not prove that a frame was
    // rendered.
    QVERIFY(!window.grabWindow().isNull());
}

void tst_ImagePreviewViews::showsOnlyTheLastItemsPicture_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QSize>("window");

    QTest::addRow("card rendition") << cardSource << QStringLiteral("rendition") << QSize(448, 438);
    QTest::addRow("overlay full picture")
        << overlaySource << QStringLiteral("fullPicture") << QSize(900, 604);
}

// Moving across three items while their decodes are held: the two earlier pictures, answered
// late, are dropped, and only the last item's picture replaces its thumbnail.
void tst_ImagePreviewViews::showsOnlyTheLastItemsPicture()
{
    QFETCH(QByteArray, source);
    QFETCH(QString, picture);
    QFETCH(QSize, window);

    // Locals are destroyed in reverse order: first the guard below, which empties the pool, then
    // the host, and last this decoder.
    HeldDecoder held;
    PreviewHost host(held.decoder());
    const QColor thumbnail(90, 90, 90);
    // The items share one thumbnail colour but have pictures of different colours, so the pixel at
    // the centre tells whether a thumbnail or whose picture is showing.
    const QList<ClipItem> items = {
        host.imageItem(1, QSize(400, 300), QColor(200, 40, 40), thumbnail),
        host.imageItem(2, QSize(400, 300), QColor(40, 200, 40), thumbnail),
        host.imageItem(3, QSize(400, 300), QColor(40, 40, 200), thumbnail),
    };
    // Decodes still held would outlive the test's decoder.
    const auto cleanup = qScopeGuard([&held] {
        // The gates open before the wait, or waitForDone would never return with a worker blocked
        // on one. As a scope guard this also runs when a failed check leaves the test early.
        held.releaseAll();
        Async::threadPool(Async::Priority::userInitiated)->waitForDone();
    });
    QVERIFY(host.show(source, window, {{QStringLiteral("item"), QVariant::fromValue(items[0])}}));
    host.set("item", QVariant::fromValue(items[1]));
    host.set("item", QVariant::fromValue(items[2]));
    QQuickItem *shown = host.find(picture);
    QQuickItem *frame = host.find(QStringLiteral("pictureFrame"));
    QVERIFY(shown && frame);

    // The released files belong to items that are no longer set, so their answers come too late to
    // be wanted.
    held.release(imageFile(host, items[0]));
    held.release(imageFile(host, items[1]));
    // There is no event to wait for when nothing should happen, so this gives a late answer time
    // to arrive and be drawn if it were wrongly accepted.
    QTest::qWait(300);
    QVERIFY(!isShown(shown));
    QTRY_COMPARE(colorAtCentre(host, frame), thumbnail);

    held.release(imageFile(host, items[2]));
    QTRY_VERIFY(isShown(shown));
    QTRY_COMPARE(colorAtCentre(host, frame), QColor(40, 40, 200));
    // Checked at the end, when the last item's decode has certainly passed through the decoder.
    QVERIFY(!held.ranOnMainThread());
}

void tst_ImagePreviewViews::decodesRenditionAndFullPicture()
{
    PreviewHost host;
    const QString path = host.fixture.dir.filePath(QStringLiteral("wide.png"));
    QImage wide(3000, 1500, QImage::Format_RGB32);
    wide.fill(Qt::darkCyan);
    QVERIFY(wide.save(path));

    // The rendition is scaled down by 0.4, from 3000 to 1200 across and from 1500 to 600 down,
    // while the full rendering keeps every pixel.
    QCOMPARE(ImageFileProvider::decodeFile(path, ImageFileProvider::Rendering::rendition).size(),
        QSize(1200, 600));
    QCOMPARE(ImageFileProvider::decodeFile(path, ImageFileProvider::Rendering::full).size(),
        wide.size());
    // A missing file is answered with a null image.
    QVERIFY(ImageFileProvider::decodeFile(
        path + QStringLiteral(".gone"), ImageFileProvider::Rendering::full)
                .isNull());
}

// A file that has gone or cannot be decoded leaves the thumbnail in place, without a message:
// a warning would fail the test.
void tst_ImagePreviewViews::keepsTheThumbnailWhenTheFileCannotBeDecoded()
{
    PreviewHost host;
    const QColor thumbnail(90, 120, 90);
    const ClipItem item = host.imageItem(1, QSize(400, 300), Qt::red, thumbnail);
    // Spoiled after the item is made and before it is shown, so the item keeps its thumbnail and
    // only the decode of the image file fails.
    QFile file(imageFile(host, item));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("not a picture");
    file.close();

    QVERIFY(host.show(
        cardSource, QSize(448, 438), {{QStringLiteral("item"), QVariant::fromValue(item)}}));
    QQuickItem *rendition = host.find(QStringLiteral("rendition"));
    // Waiting for this status makes sure that the failed load is over. It also shows that the
    // status alone cannot tell whether there is a picture, which is why isShown is asked next.
    QTRY_COMPARE(rendition->property("status").toInt(), 1); // Image.Ready, with nothing in it
    QVERIFY(!isShown(rendition));
    QTRY_COMPARE(colorAtCentre(host, host.find(QStringLiteral("pictureFrame"))), thumbnail);
}

void tst_ImagePreviewViews::placesTheOverlayPicture_data()
{
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QRectF>("frame");

    // The box is 818 x 506 and starts at (41, 23) in the 900 x 604 window. The picture becomes 675
    // x 506, and half of the 143 left over puts it at 41 + 71.5 = 112.5.
    QTest::addRow("large picture") << QSize(4000, 3000) << true << QRectF(112.5, 23, 675, 506);
    // 41 + (818 - 100) / 2 = 400 and 23 + (506 - 50) / 2 = 251.
    QTest::addRow("small picture, never enlarged, centred in the box")
        << QSize(100, 50) << true << QRectF(400, 251, 100, 50);
    // 150 x 818 / 3000 = 40.9 is rounded to 41, and 23 + (506 - 41) / 2 = 255.5.
    QTest::addRow("wide strip centred in the box")
        << QSize(3000, 150) << true << QRectF(41, 255.5, 818, 41);
    // 150 x 506 / 3000 = 25.3 is rounded to 25, and 41 + (818 - 25) / 2 = 437.5.
    QTest::addRow("tall strip fills the box's height")
        << QSize(150, 3000) << true << QRectF(437.5, 23, 25, 506);
    // Without a stored size the frame follows the loaded pictures: the full one at last.
    QTest::addRow("no stored size") << QSize(500, 250) << false << QRectF(200, 151, 500, 250);
}

void tst_ImagePreviewViews::placesTheOverlayPicture()
{
    QFETCH(QSize, pixels);
    QFETCH(bool, stored);
    QFETCH(QRectF, frame);

    PreviewHost host;
    const ClipItem item = host.imageItem(1, pixels, Qt::darkYellow, Qt::gray, stored);
    QVERIFY(host.show(
        overlaySource, QSize(900, 604), {{QStringLiteral("item"), QVariant::fromValue(item)}}));
    QQuickItem *picture = host.find(QStringLiteral("pictureFrame"));
    // The frame is measured only once the full picture shows, because without a stored size it may
    // still have the thumbnail's shape before that.
    QTRY_VERIFY(isShown(host.find(QStringLiteral("fullPicture"))));
    QCOMPARE(picture->mapRectToScene(picture->boundingRect()), frame);
}

void tst_ImagePreviewViews::roundsThePictureCorners_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QString>("picture");
    // False empties the image file, so the thumbnail is the picture that stays on show.
    QTest::addColumn<bool>("decodable");
    QTest::addColumn<bool>("stored");

    const QSize card(448, 438);
    const QSize panel(900, 604);
    QTest::addRow("card rendition")
        << cardSource << card << QStringLiteral("rendition") << true << true;
    QTest::addRow("card thumbnail stretched over the frame")
        << cardSource << card << QStringLiteral("thumbnail") << false << true;
    QTest::addRow("card without a stored size, stretched into the square")
        << cardSource << card << QStringLiteral("rendition") << true << false;
    QTest::addRow("overlay full picture")
        << overlaySource << panel << QStringLiteral("fullPicture") << true << true;
    QTest::addRow("overlay thumbnail stretched over the frame")
        << overlaySource << panel << QStringLiteral("thumbnail") << false << true;
    QTest::addRow("overlay without a stored size")
        << overlaySource << panel << QStringLiteral("fullPicture") << true << false;
}

// The software scene graph clips no Image to a rounded shape: the corners come cut into the
// pictures, and must land on the frame's corners whatever picture fills it.
void tst_ImagePreviewViews::roundsThePictureCorners()
{
    QFETCH(QByteArray, source);
    QFETCH(QSize, window);
    QFETCH(QString, picture);
    QFETCH(bool, decodable);
    QFETCH(bool, stored);

    PreviewHost host;
    const QColor red(255, 0, 0);
    // Picture and thumbnail are the same red, so a thumbnail with square corners left underneath
    // would show through the cut corners and fail the test.
    const ClipItem item = host.imageItem(1, QSize(400, 300), red, red, stored);
    if (!decodable) {
        QFile file(imageFile(host, item));
        // Opening with Truncate is enough to empty the file, and it is closed at the end of this
        // block, before the host shows the item.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    }
    QVERIFY(host.show(source, window, {{QStringLiteral("item"), QVariant::fromValue(item)}}));
    QTRY_VERIFY(isShown(host.find(picture)));
    // The full picture fades in.
    QTest::qWait(200);

    QQuickItem *frame = host.find(QStringLiteral("pictureFrame"));
    // One grab serves all the points, so they are compared within the same frame.
    const QImage shown = host.grab();
    const auto colorAt = [&](qreal x, qreal y) {
        return shown.pixelColor(frame->mapToScene(QPointF(x, y)).toPoint());
    };
    // Keeps the samples just inside the frame's far edges, since a point on the edge itself could
    // fall on the pixel beyond it.
    const qreal right = frame->width() - 3;
    const qreal bottom = frame->height() - 3;
    // Red in the middle of the top and left edges shows that the picture reaches the frame.
    // Without this, a picture smaller than the frame would pass the corner checks below.
    QCOMPARE(colorAt(frame->width() / 2, 3), red);
    QCOMPARE(colorAt(3, frame->height() / 2), red);
    // With a radius of 16, for example, (2, 2) is 14 from the arc's centre both ways, about 19.8
    // in all, so it lies outside the curve and must show what is behind the picture.
    for (const QPointF corner :
        {QPointF(2, 2), QPointF(right, 2), QPointF(2, bottom), QPointF(right, bottom)})
        QVERIFY2(colorAt(corner.x(), corner.y()) != red,
            qPrintable(QStringLiteral("corner at %1, %2").arg(corner.x()).arg(corner.y())));
}

void tst_ImagePreviewViews::aHiddenPanelKeepsNoPicture_data()
{
    // The same views, pictures and window sizes apply here, so the columns and rows are shared.
    showsOnlyTheLastItemsPicture_data();
}

// The rendition and the full picture go while the panel is hidden, and come back at its next
// showing.
void tst_ImagePreviewViews::aHiddenPanelKeepsNoPicture()
{
    QFETCH(QByteArray, source);
    QFETCH(QString, picture);
    QFETCH(QSize, window);
    PreviewHost host;
    const ClipItem item = host.imageItem(1, QSize(400, 300), Qt::darkRed, QColor(90, 90, 90));
    QVERIFY(host.show(source, window, {{QStringLiteral("item"), QVariant::fromValue(item)}}));
    QQuickItem *shown = host.find(picture);
    QTRY_VERIFY(isShown(shown));

    host.model->setIsShown(false);
    // Checked without waiting: the picture has to be let go as part of hiding, not at some later
    // turn of the event loop.
    QCOMPARE(shown->property("status").toInt(), 0); // Image.Null: no picture held
    host.model->setIsShown(true);
    // The picture was let go, so this waits for it to load again.
    QTRY_VERIFY(isShown(shown));
}

void tst_ImagePreviewViews::overlayClicks_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QPointF>("where");
    QTest::addColumn<int>("pastes");
    QTest::addColumn<int>("closes");

    QTest::addRow("the picture closes")
        << QStringLiteral("pictureFrame") << QPointF(50, 50) << 0 << 1;
    QTest::addRow("the dimmed area closes")
        << QStringLiteral("clickCatcher") << QPointF(10, 300) << 0 << 1;
    // Expects no close as well, so a click that also reached the area behind the button would
    // fail.
    QTest::addRow("the button pastes") << QStringLiteral("primary") << QPointF(10, 18) << 1 << 0;
    QTest::addRow("the caption's text does nothing")
        << QStringLiteral("dimensions") << QPointF(5, 5) << 0 << 0;
}

void tst_ImagePreviewViews::overlayClicks()
{
    QFETCH(QString, target);
    QFETCH(QPointF, where);
    QFETCH(int, pastes);
    QFETCH(int, closes);

    PreviewHost host;
    const ClipItem item = host.imageItem(1, QSize(400, 300), Qt::darkYellow, Qt::gray);
    QVERIFY(host.show(
        overlaySource, QSize(900, 604), {{QStringLiteral("item"), QVariant::fromValue(item)}}));
    host.clickAt(host.find(target), where);

    // Both counters are compared in each row, so a click that sets off the wrong signal, or both,
    // is noticed.
    QCOMPARE(host.root()->property("pastes").toInt(), pastes);
    QCOMPARE(host.root()->property("closes").toInt(), closes);
}

// Unlike a test of plain values, this one opens windows and so needs the GUI application that this
// macro sets up.
QTEST_MAIN(tst_ImagePreviewViews)

#include "tst_imagepreviewviews.moc"
