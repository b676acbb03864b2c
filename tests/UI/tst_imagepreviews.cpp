/*
 * Checks the values the image card and overlay are given, without drawing any QML. Most tests
 * build an image item with sized or TestClips, pass it to a HistoryViewModel function and compare
 * the result with a table row; only the caption and the picture URLs need a model made from a
 * fixture. roundedURLs follows the corners from the view model into a URL and back out through
 * PictureCorners::fromId, and cornersCut applies such corners to a plain red picture and looks at
 * single pixels. Frames are in layout units, while the cuts are made in the picture's own pixels,
 * so several rows turn on the scale between the two.
 */
#include "TestSupport/ClipItems.h"
#include "TestSupport/HistoryFixture.h"
#include "UI/HistoryViewModel.h"
#include "UI/ImageProviderURL.h"
#include "UI/PictureCorners.h"

#include <QTest>

// What the image card and the image overlay work out in C++: the picture frames, the caption's
// texts, the URLs of the pictures and the rounded corners cut into them.
class tst_ImagePreviews : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cardFrame_data();
    void cardFrame();
    void overlayFrame_data();
    void overlayFrame();
    void dimensions_data();
    void dimensions();
    void meta_data();
    void meta();
    void pictureURLs_data();
    void pictureURLs();
    void roundedURLs_data();
    void roundedURLs();
    void cornersCut_data();
    void cornersCut();
};

namespace {

using Size = std::optional<qint64>;

// An empty optional stands for an item stored without that side, which is not the same as a stored
// 0.
ClipItem sized(Size width, Size height)
{
    ClipItem item = TestClips::imageItem(1);
    item.pixelWidth = width;
    item.pixelHeight = height;
    return item;
}

} // namespace

// Lets these types travel through the test data columns, which hold their values as metatypes.
Q_DECLARE_METATYPE(PictureCorners)
Q_DECLARE_METATYPE(std::optional<PictureCorners>)

void tst_ImagePreviews::cardFrame_data()
{
    QTest::addColumn<Size>("width");
    QTest::addColumn<Size>("height");
    QTest::addColumn<QSizeF>("offered");
    QTest::addColumn<QSizeF>("frame");

    // The inset takes 48 of the 448 offered, leaving 400 across, so 4000 x 3000 is scaled by 0.1
    // to 400 x 300.
    QTest::addRow("scaled to the box")
        << Size(4000) << Size(3000) << QSizeF(448, 438) << QSizeF(400, 300);
    // 400 across would allow a factor of 2, but the factor stops at 1.
    QTest::addRow("never enlarged")
        << Size(200) << Size(100) << QSizeF(448, 438) << QSizeF(200, 100);
    // Here the height decides: 800 is halved to 400, and 467 halved is 233.5, which becomes 234.
    QTest::addRow("half a point rounds up")
        << Size(467) << Size(800) << QSizeF(600, 438) << QSizeF(234, 400);
    // The square's side is the offered width less the inset: 448 - 48 = 400.
    QTest::addRow("no stored size: the square")
        << Size() << Size() << QSizeF(448, 538) << QSizeF(400, 400);
    // One side that is not above zero is enough to drop the stored size, even though the width of
    // 640 is usable.
    QTest::addRow("zero height: the square")
        << Size(640) << Size(0) << QSizeF(448, 538) << QSizeF(400, 400);
    // The same rule with less room: 100 - 48 = 52.
    QTest::addRow("negative width: the square")
        << Size(-5) << Size(480) << QSizeF(100, 538) << QSizeF(52, 52);
    // 47 - 48 would be negative; the frame becomes empty instead.
    QTest::addRow("narrower than the inset")
        << Size(4000) << Size(3000) << QSizeF(47, 438) << QSizeF(0, 0);
    QTest::addRow("narrower without a size") << Size() << Size() << QSizeF(40, 438) << QSizeF(0, 0);
}

void tst_ImagePreviews::cardFrame()
{
    QFETCH(Size, width);
    QFETCH(Size, height);
    QFETCH(QSizeF, offered);
    QFETCH(QSizeF, frame);

    QCOMPARE(HistoryViewModel::cardPictureSize(sized(width, height), offered), frame);
}

void tst_ImagePreviews::overlayFrame_data()
{
    QTest::addColumn<Size>("width");
    QTest::addColumn<Size>("height");
    QTest::addColumn<QSizeF>("box");
    QTest::addColumn<QSizeF>("full");
    QTest::addColumn<QSizeF>("thumbnail");
    QTest::addColumn<QSizeF>("frame");

    const QSizeF panelBox(818, 506);
    const QSizeF none(0, 0);
    // The height is the tighter limit: 506 / 3000 is less than 818 / 4000, and 4000 x 506 / 3000 =
    // 674.7 is rounded to 675.
    QTest::addRow("stored size in the panel")
        << Size(4000) << Size(3000) << panelBox << none << none << QSizeF(675, 506);
    QTest::addRow("small picture stays")
        << Size(100) << Size(50) << panelBox << none << none << QSizeF(100, 50);
    // The loaded pictures are larger and smaller than the stored size, so using either of them
    // would give another frame.
    QTest::addRow("stored size wins over pictures")
        << Size(100) << Size(50) << panelBox << QSizeF(800, 400) << QSizeF(60, 30)
        << QSizeF(100, 50);
    QTest::addRow("no stored size: the thumbnail")
        << Size() << Size() << panelBox << none << QSizeF(300, 200) << QSizeF(300, 200);
    // Both have the shape 4:3, but the thumbnail would stay at 300 x 225; 675 x 506 can only come
    // from the full picture, scaled down from 1600 x 1200.
    QTest::addRow("no stored size: the full picture over the thumbnail")
        << Size() << Size() << panelBox << QSizeF(1600, 1200) << QSizeF(300, 225)
        << QSizeF(675, 506);
    // A stored 0 x 0 counts as no size here, although the caption still prints it.
    QTest::addRow("zero stored size: the full picture")
        << Size(0) << Size(0) << panelBox << QSizeF(800, 400) << none << QSizeF(800, 400);
    // With no size from any source the frame fills the box, so the overlay has a frame before a
    // picture arrives.
    QTest::addRow("nothing loaded: the box")
        << Size() << Size() << panelBox << none << none << panelBox;
    // The negative side is raised to 0 and the other kept, so the frame is 0 x 20 and not a
    // picture scaled down to 0 x 0.
    QTest::addRow("box below zero")
        << Size(4000) << Size(3000) << QSizeF(-10, 20) << none << none << QSizeF(0, 20);
}

void tst_ImagePreviews::overlayFrame()
{
    QFETCH(Size, width);
    QFETCH(Size, height);
    QFETCH(QSizeF, box);
    QFETCH(QSizeF, full);
    QFETCH(QSizeF, thumbnail);
    QFETCH(QSizeF, frame);

    QCOMPARE(
        HistoryViewModel::overlayPictureSize(sized(width, height), box, full, thumbnail), frame);
}

void tst_ImagePreviews::dimensions_data()
{
    QTest::addColumn<Size>("width");
    QTest::addColumn<Size>("height");
    QTest::addColumn<QString>("text");

    QTest::addRow("stored") << Size(1920) << Size(1080) << QStringLiteral("1920 × 1080");
    // The text asks only whether both sides are stored, not whether they are above zero as the
    // frames do.
    QTest::addRow("zero is shown as stored") << Size(0) << Size(0) << QStringLiteral("0 × 0");
    QTest::addRow("none") << Size() << Size() << QStringLiteral("Image");
    QTest::addRow("width only") << Size(1920) << Size() << QStringLiteral("Image");
}

void tst_ImagePreviews::dimensions()
{
    QFETCH(Size, width);
    QFETCH(Size, height);
    QFETCH(QString, text);

    QCOMPARE(HistoryViewModel::previewDimensions(sized(width, height)), text);
}

void tst_ImagePreviews::meta_data()
{
    QTest::addColumn<std::optional<QString>>("app");
    QTest::addColumn<QString>("text");

    // An empty name is treated like a missing one, so that no separator stands in front of the
    // time.
    QTest::addRow("with a source") << std::optional<QString>(QStringLiteral("Firefox"))
                                   << QStringLiteral("Firefox · 5 min ago");
    QTest::addRow("empty source") << std::optional<QString>(QString())
                                  << QStringLiteral("5 min ago");
    QTest::addRow("no source") << std::optional<QString>() << QStringLiteral("5 min ago");
}

void tst_ImagePreviews::meta()
{
    QFETCH(std::optional<QString>, app);
    QFETCH(QString, text);

    HistoryFixture fixture(HistoryFixture::Storage::inMemory);
    HistoryViewModel::Timing timing = HistoryViewModel::Timing::desktop();
    // A fixed clock keeps the text from depending on when the test runs. It has to be set before
    // the model is made, since the model is given the timing then.
    timing.now = [] { return TestClips::start.addSecs(3600); };
    const std::unique_ptr<HistoryViewModel> model = fixture.makeModel(timing);
    ClipItem item = TestClips::imageItem(1);
    item.sourceAppName = app;
    // 3600 - 300 seconds after the start, which is 300 seconds or 5 minutes before the fixed now.
    item.lastUsedAt = TestClips::start.addSecs(3600 - 5 * 60);

    QCOMPARE(model->previewMeta(item), text);
}

void tst_ImagePreviews::pictureURLs_data()
{
    QTest::addColumn<std::optional<QString>>("thumbPath");
    QTest::addColumn<std::optional<QString>>("imagePath");
    QTest::addColumn<QString>("thumbnail");
    QTest::addColumn<QString>("rendition");
    QTest::addColumn<QString>("full");

    using Name = std::optional<QString>;
    // The thumbnail comes from thumbPath, while the rendition and the full picture are two
    // providers' views of the same imagePath. %1 is filled with the images folder in the test.
    QTest::addRow("both files") << Name(QStringLiteral("a-thumb.png"))
                                << Name(QStringLiteral("a.png"))
                                << QStringLiteral("image://thumbnails%1/a-thumb.png")
                                << QStringLiteral("image://renditions%1/a.png")
                                << QStringLiteral("image://fullimages%1/a.png");
    // The card and the overlay never show the image file in the thumbnail's place.
    QTest::addRow("no thumbnail file") << Name() << Name(QStringLiteral("a.png")) << QString()
                                       << QStringLiteral("image://renditions%1/a.png")
                                       << QStringLiteral("image://fullimages%1/a.png");
    QTest::addRow("no image file")
        << Name(QStringLiteral("a-thumb.png")) << Name()
        << QStringLiteral("image://thumbnails%1/a-thumb.png") << QString() << QString();
    // A relative name that climbs out with .. and an absolute path both give an empty URL.
    QTest::addRow("names leaving the images folder")
        << Name(QStringLiteral("../a-thumb.png")) << Name(QStringLiteral("/etc/passwd"))
        << QString() << QString() << QString();
    // The # and ? must be escaped or they would start a fragment or a query. A % in the name is
    // escaped too: b%20.png becomes b%2520.png, which decodes once to the name on disk and not to
    // one with a space.
    QTest::addRow("characters that end a URL path")
        << Name(QStringLiteral("a#1?.png")) << Name(QStringLiteral("b%20.png"))
        << QStringLiteral("image://thumbnails%1/a%231%3F.png")
        << QStringLiteral("image://renditions%1/b%2520.png")
        << QStringLiteral("image://fullimages%1/b%2520.png");
}

void tst_ImagePreviews::pictureURLs()
{
    QFETCH(std::optional<QString>, thumbPath);
    QFETCH(std::optional<QString>, imagePath);
    QFETCH(QString, thumbnail);
    QFETCH(QString, rendition);
    QFETCH(QString, full);

    HistoryFixture fixture;
    const std::unique_ptr<HistoryViewModel> model = fixture.makeModel();
    ClipItem item = TestClips::imageItem(1);
    item.thumbPath = thumbPath;
    item.imagePath = imagePath;
    // Slashes are left unescaped because they separate the folders in the URL's path.
    const QString folder
        = QString::fromUtf8(QUrl::toPercentEncoding(fixture.store->imagesDirectory(), "/"));

    // arg replaces only the lowest numbered marker, so %1 becomes the folder while the escapes
    // %23, %3F and %25, which also look like markers, stay. An empty text has no marker and arg
    // would warn about it, so it is returned as it is.
    const auto in = [&folder](const QString &expected) {
        return expected.isEmpty() ? expected : expected.arg(folder);
    };

    // Compared fully encoded, since a decoded form could hide a missing or doubled escape.
    QCOMPARE(model->previewThumbnailURL(item).toString(QUrl::FullyEncoded), in(thumbnail));
    QCOMPARE(model->renditionURL(item).toString(QUrl::FullyEncoded), in(rendition));
    QCOMPARE(model->fullImageURL(item).toString(QUrl::FullyEncoded), in(full));
}

void tst_ImagePreviews::roundedURLs_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<Size>("width");
    QTest::addColumn<Size>("height");
    QTest::addColumn<bool>("overlay");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<std::optional<PictureCorners>>("corners");

    using Corners = std::optional<PictureCorners>;
    using Fit = PictureCorners::Fit;
    // The card passes a finished frame, so the corners take its size unchanged and the picture is
    // stretched over it.
    QTest::addRow("card frame") << QStringLiteral("a.png") << Size(4000) << Size(3000) << false
                                << QSizeF(400, 300)
                                << Corners({QSizeF(400, 300), 16, Fit::stretched});
    // The name holds a ?, an = and an &, which must not be mixed up with the query that carries
    // the corners; the width of 233.5 must come back with its fraction.
    QTest::addRow("card frame, a name with characters that end a URL path")
        << QStringLiteral("a#1?x=2&b%20.png") << Size(4000) << Size(3000) << false
        << QSizeF(233.5, 300) << Corners({QSizeF(233.5, 300), 16, Fit::stretched});
    QTest::addRow("empty card frame: nothing to load")
        << QStringLiteral("a.png") << Size(4000) << Size(3000) << false << QSizeF(0, 0)
        << Corners();
    // The overlay passes its box, and the frame is worked out from the stored size: 4000 x 3000 in
    // 818 x 506 gives 675 x 506.
    QTest::addRow("overlay with a stored size: its frame")
        << QStringLiteral("a.png") << Size(4000) << Size(3000) << true << QSizeF(818, 506)
        << Corners({QSizeF(675, 506), 22, Fit::stretched});
    // 1636 x 100 is halved to 818 x 50, and a quarter of 50 is 12.5, less than the 22 asked for.
    // In the row above a quarter of 506 is far more than 22, so 22 stands.
    QTest::addRow("overlay with a wide strip stored: corners of a quarter of its height")
        << QStringLiteral("a.png") << Size(1636) << Size(100) << true << QSizeF(818, 506)
        << Corners({QSizeF(818, 50), 12.5, Fit::stretched});
    // The picture's shape is not known yet, so the corners carry the whole box and the fitted mode
    // leaves the scale to be found from the decoded picture.
    QTest::addRow("overlay without a stored size: the box")
        << QStringLiteral("a.png") << Size() << Size() << true << QSizeF(818, 506)
        << Corners({QSizeF(818, 506), 22, Fit::fitted});
    QTest::addRow("overlay stored as 0 x 0: the box")
        << QStringLiteral("a.png") << Size(0) << Size(0) << true << QSizeF(818, 506)
        << Corners({QSizeF(818, 506), 22, Fit::fitted});
}

// The corners travel in the URL's query to the provider, which still finds the file.
void tst_ImagePreviews::roundedURLs()
{
    QFETCH(QString, fileName);
    QFETCH(Size, width);
    QFETCH(Size, height);
    QFETCH(bool, overlay);
    QFETCH(QSizeF, size);
    QFETCH(std::optional<PictureCorners>, corners);

    // The file need not exist: the test handles only the text of the URL and decodes nothing.
    const QString path = QStringLiteral("/images/") + fileName;
    const QUrl picture = ImageProviderURL::make(QStringLiteral("thumbnails"), path);
    const QUrl url = overlay
        ? HistoryViewModel::overlayRoundedURL(picture, sized(width, height), size, 22)
        : HistoryViewModel::roundedURL(picture, size, 16);
    // Nothing more can be read from an empty URL, so the row ends here.
    if (!corners) {
        QVERIFY(url.isEmpty());
        return;
    }
    // The id as QML hands it to the provider.
    const QString id = url.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).mid(1);
    QCOMPARE(ImageProviderURL::path(id), path);
    const std::optional<PictureCorners> read = PictureCorners::fromId(id);
    QVERIFY(read);
    QCOMPARE(read->size, corners->size);
    QCOMPARE(read->radius, corners->radius);
    QCOMPARE(read->fit, corners->fit);
    // The URL from before the corners were added must yield none, which shows that they come from
    // the query and are not a default.
    QVERIFY(!PictureCorners::fromId(
        picture.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).mid(1)));
}

void tst_ImagePreviews::cornersCut_data()
{
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<PictureCorners>("corners");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<int>("alpha");

    using Fit = PictureCorners::Fit;
    const QSize square(100, 100);
    const PictureCorners even {QSizeF(100, 100), 16, Fit::stretched};
    QTest::addRow("top left cut") << square << even << QPoint(0, 0) << 0;
    QTest::addRow("top right cut") << square << even << QPoint(99, 0) << 0;
    QTest::addRow("bottom left cut") << square << even << QPoint(0, 99) << 0;
    QTest::addRow("bottom right cut") << square << even << QPoint(99, 99) << 0;
    // The arc's centre is at (16, 16). The middle of this pixel is 9.5 away from it in both
    // directions, about 13.4 in all, which is within 16.
    QTest::addRow("inside the arc kept") << square << even << QPoint(6, 6) << 255;
    QTest::addRow("edge past the arc kept") << square << even << QPoint(50, 0) << 255;
    // 10.5 across and 14.5 down from the arc's centre is about 17.9, past the radius of 16.
    QTest::addRow("circle: near the top cut") << square << even << QPoint(5, 1) << 0;
    // Stretched four times as wide, the corner is a quarter as wide in the picture's pixels.
    const PictureCorners wide {QSizeF(400, 100), 16, Fit::stretched};
    // The corner is now 4 pixels wide and still 16 high, so column 5 lies past it, though the same
    // pixel was cut in the even frame.
    QTest::addRow("stretched: near the top kept") << square << wide << QPoint(5, 1) << 255;
    QTest::addRow("stretched: near the side cut") << square << wide << QPoint(0, 2) << 0;
    // Fitted into the box at a tenth, the corner is ten times as large in the picture's pixels.
    const PictureCorners box {QSizeF(100, 100), 16, Fit::fitted};
    // The radius of 16 becomes 160 pixels. The middle of pixel (40, 40) is 119.5 from the arc's
    // centre both ways, about 169 in all, so it is cut; a radius left at 16 would keep it.
    QTest::addRow("fitted large picture: corner scaled up")
        << QSize(1000, 1000) << box << QPoint(40, 40) << 0;
    QTest::addRow("fitted large picture: edge past the arc kept")
        << QSize(1000, 1000) << box << QPoint(170, 0) << 255;
    QTest::addRow("fitted small picture: not enlarged")
        << QSize(50, 50) << box << QPoint(20, 0) << 255;
    // In the overlay's box a strip 48 high takes corners of 12, not capsule ends of 22.
    const PictureCorners overlayBox {QSizeF(818, 506), 22, Fit::fitted};
    // With 12 the curve ends at row 12 and the side is straight from there. With 22 this pixel
    // would be about 22.6 from the arc's centre and would be cut.
    QTest::addRow("fitted wide strip: its ends kept")
        << QSize(800, 48) << overlayBox << QPoint(1, 12) << 255;
    QTest::addRow("fitted wide strip: its corners still cut")
        << QSize(800, 48) << overlayBox << QPoint(0, 0) << 0;
    QTest::addRow("no radius: unchanged")
        << square << PictureCorners {QSizeF(100, 100), 0, Fit::stretched} << QPoint(0, 0) << 255;
    // A radius of 80 does not fit twice into a side of 100, and such an oversized one must still
    // leave the middle of the picture.
    QTest::addRow("radius past half the side: an ellipse, centre kept")
        << square << PictureCorners {QSizeF(100, 100), 80, Fit::stretched} << QPoint(50, 50) << 255;
}

void tst_ImagePreviews::cornersCut()
{
    QFETCH(QSize, pixels);
    QFETCH(PictureCorners, corners);
    QFETCH(QPoint, pixel);
    QFETCH(int, alpha);

    // This format has no alpha channel, so the picture starts opaque and a transparent pixel can
    // only come from the cut.
    QImage picture(pixels, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QImage cut = corners.appliedTo(picture);
    // The cut must not scale the picture to the frame's size, or the pixel positions in the table
    // would mean something else.
    QCOMPARE(cut.size(), pixels);
    // The chosen pixels lie clear of the curve itself, where smoothing could give a value between
    // 0 and 255.
    QCOMPARE(qAlpha(cut.pixel(pixel)), alpha);
}

// No GUI application is needed, because the test works with QImage and URLs and opens no window.
QTEST_GUILESS_MAIN(tst_ImagePreviews)

#include "tst_imagepreviews.moc"
