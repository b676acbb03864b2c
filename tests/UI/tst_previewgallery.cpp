/*
 * Turns QML snippets into pictures, one for each row of test data. A row carries a Page and the
 * choice of a decoder: renders_data() fills these in, and renders() starts a PreviewHost with the
 * decoder, asks the page for its properties, shows the QML and saves a grab under the row's name.
 * No picture is compared with a reference; a row passes when the page shows, the file is written
 * and no QML warning turns up. The helpers in between build the QML text and the clip items or
 * file values that its root properties take.
 */
#include "TestSupport/ClipItems.h"
#include "TestSupport/PreviewHost.h"
#include "TestSupport/QmlWarnings.h"
#include "TestSupport/TestPictures.h"
#include "UI/CopiedFile.h"
#include "UI/Umbra/UmbraTexture.h"

#include <QDir>
#include <QTest>

#include <algorithm>
#include <functional>

// Renders the image card, the image overlay and the file previews in their states with the
// software scene graph into PNG files under the build folder's "gallery" folder, to be looked
// at. Any QML warning fails the test.
class tst_PreviewGallery : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void renders_data();
    void renders();
};

namespace {

// What a page shows: its QML, its window size and the properties it gets from the host.
struct Page {
    QByteArray qml;
    QSize size;
    // Called by renders() rather than stored as plain values, because clip items need a host whose
    // store their pictures can be written to, and no host exists while the rows are being set up.
    std::function<QVariantMap(PreviewHost &)> properties;
};

// The detail card's glass around a preview, as the card will lay it out.
QByteArray inCard(const QByteArray &preview, int top = 17)
{
    // The text stops inside the preview's braces. A caller appends the preview's own bindings and
    // three closing braces: for the preview, the Glass and the root. Apart from model, the root's
    // properties are not required, since each page sets just some of them.
    return R"(
import Sorrelwick
import Sorrelwick.Umbra
import QtQuick
UmbraWindowModifier {
    id: root
    required property HistoryViewModel model
    property var item
    property var file
    property var files: []
    property string folder
    property int fileState
    Glass {
        anchors.fill: parent
        anchors.margins: 11
        level: GlassLevel.Base
        radius: 18
        tone: GlassTone.Plain
        shadow: true
        )"
        + preview + R"( {
            anchors.fill: parent
            anchors.topMargin: )"
        + QByteArray::number(top) + R"(
            anchors.leftMargin: 23
            anchors.rightMargin: 23
            anchors.bottomMargin: 19
            model: root.model
)";
}

QByteArray imageCard()
{
    return inCard("ImageCardPreview") + "item: root.item }}}";
}

QByteArray filePreview()
{
    return inCard("FilePreview")
        + "file: root.file; folder: root.folder; fileState: root.fileState }}}";
}

QByteArray fileList()
{
    return inCard("FileListPreview")
        + "files: root.files; folder: root.folder; fileState: root.fileState }}}";
}

// The Text is declared before the overlay and so is stacked beneath it, which lets the picture
// show how the overlay covers what lies behind. Unlike in inCard(), item is required, because both
// overlay rows supply it.
const QByteArray overlay = R"(
import Sorrelwick
import Sorrelwick.Umbra
import QtQuick
UmbraWindowModifier {
    id: root
    required property HistoryViewModel model
    required property var item
    Text {
        x: 30; y: 30
        text: "The history list lies under the overlay"
        font: Brand.font(22, Font.DemiBold)
        color: UmbraPalette.heading
    }
    ImagePreviewOverlay {
        anchors.fill: parent
        model: root.model
        item: root.item
        primaryTitle: "Paste"
    }
}
)";

// Needs nothing from the row's properties, which is why its row returns an empty map.
const QByteArray pages = R"(
import Sorrelwick
import Sorrelwick.Umbra
import QtQuick
Rectangle {
    required property HistoryViewModel model
    color: UmbraPalette.inkGround
    Row {
        anchors.centerIn: parent
        spacing: 80
        PageSilhouette { label: "PDF"; isMissing: false }
        PageSilhouette { label: "MARK"; isMissing: true }
        PageSilhouette { label: ""; isMissing: false }
    }
}
)";

// Gives an item whose pictures are really on disk. The files are written while both paths are
// still set, and a path is dropped afterwards if the row wants the item to lack it; reset first,
// there would be no path to write to.
ClipItem landscape(
    PreviewHost &host, bool withThumbnail, bool withImage = true, QSize size = QSize(1600, 1000))
{
    ClipItem item = host.imageItem(1, size, Qt::black, Qt::black);
    item.sourceAppName = QStringLiteral("Firefox");
    item.lastUsedAt = TestClips::start.addSecs(3600 - 5 * 60);
    TestPictures::writeLandscape(*host.fixture.store->imageFilePath(*item.imagePath), size);
    // The thumbnail is 96 pixels wide and keeps the proportions: 1600 by 1000 gives 96 by 60, and
    // 3000 by 150 gives 96 by 4. The lower bound of 1 keeps an even flatter picture from getting a
    // height of zero.
    if (withThumbnail)
        TestPictures::writeLandscape(*host.fixture.store->imageFilePath(*item.thumbPath),
            QSize(96, std::max(1, 96 * size.height() / size.width())));
    else
        item.thumbPath.reset();
    if (!withImage)
        item.imagePath.reset();
    return item;
}

// The keys must match the root properties declared in inCard(). The state goes over as a number
// because fileState is an int there.
QVariantMap single(
    const QString &path, const QString &folder, FileCheck::State state, bool isFolder = false)
{
    return {{QStringLiteral("file"), QVariant::fromValue(CopiedFile {path, isFolder})},
        {QStringLiteral("folder"), folder}, {QStringLiteral("fileState"), int(state)}};
}

// Takes the place of ImageFileProvider::decodeFile in rows whose "decodes" is false; the null
// image it returns stands for a picture that could not be read.
QImage nothing(const QString &, ImageFileProvider::Rendering)
{
    return {};
}

} // namespace

// Lets a QVariant carry a Page, which addColumn() and QFETCH rely on. The macro has to stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Page)

void tst_PreviewGallery::initTestCase()
{
    QmlWarnings::failTests();
    // A failure here keeps the rows from running at all, so no pictures are made without the
    // texture.
    QVERIFY(!UmbraTexture::blurred().isNull());
    // Saving an image does not create folders, so the output folder has to exist first. mkpath()
    // also succeeds if it is already there.
    QVERIFY(QDir().mkpath(QStringLiteral(GALLERY_OUTPUT_DIR)));
}

void tst_PreviewGallery::renders_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<bool>("decodes");

    const QSize card(522, 480);
    QTest::addRow("preview-image-card") << Page {
        imageCard(), card, [](PreviewHost &host) {
            return QVariantMap {
                {QStringLiteral("item"), QVariant::fromValue(landscape(host, true))}};
        }} << true;
    // Same page and item as the row above; the decoder that yields nothing makes the difference.
    QTest::addRow("preview-image-card-thumbnail") << Page {
        imageCard(), card, [](PreviewHost &host) {
            return QVariantMap {
                {QStringLiteral("item"), QVariant::fromValue(landscape(host, true))}};
        }} << false;
    // The item has neither a thumbnail nor an image path, so the card has to manage without a
    // picture.
    QTest::addRow("preview-image-card-tile") << Page {
        imageCard(), card, [](PreviewHost &host) {
            return QVariantMap {
                {QStringLiteral("item"), QVariant::fromValue(landscape(host, false, false))}};
        }} << true;
    QTest::addRow("preview-image-overlay") << Page {
        overlay, QSize(900, 604), [](PreviewHost &host) {
            return QVariantMap {
                {QStringLiteral("item"), QVariant::fromValue(landscape(host, true))}};
        }} << true;
    // A picture of 20 to 1, far wider than the window, to show how the overlay fits extreme
    // proportions.
    QTest::addRow("preview-image-overlay-wide") << Page {
        overlay, QSize(900, 604), [](PreviewHost &host) {
            return QVariantMap {{QStringLiteral("item"),
                QVariant::fromValue(landscape(host, true, true, QSize(3000, 150)))}};
        }} << true;
    QTest::addRow("preview-file-folder") << Page {
        filePreview(), card, [](PreviewHost &) {
            return single(QStringLiteral("/home/user/Documents/Tax papers 2025"),
                QStringLiteral("Documents"), FileCheck::State::present, true);
        }} << true;
    QTest::addRow("preview-file-present") << Page {
        filePreview(), card, [](PreviewHost &) {
            return single(QStringLiteral("/home/user/Downloads/Quarterly report.pdf"),
                QStringLiteral("Downloads"), FileCheck::State::present);
        }} << true;
    QTest::addRow("preview-file-missing") << Page {
        filePreview(), card, [](PreviewHost &) {
            return single(QStringLiteral("/home/user/gone/Invoice 2025-11.markdown"), QString(),
                FileCheck::State::missing);
        }} << true;
    QTest::addRow("preview-file-unknown") << Page {
        filePreview(), card, [](PreviewHost &) {
            return single(QStringLiteral("/home/user/Downloads/Makefile"),
                QStringLiteral("Downloads"), FileCheck::State::unknown);
        }} << true;
    QTest::addRow("preview-file-list") << Page {
        fileList(), card, [](PreviewHost &) {
            // Eleven entries once the folder is in, among them a name without an extension and one
            // too long for its line.
            QVariantList files;
            for (const char *name :
                {"Budget 2026.ods", "Cover letter.odt", "Photo of the harbour.jpg", "notes",
                    "A very long file name that cannot fit on one line of the list.txt",
                    "slides.pdf", "archive.tar.gz", "song.ogg", "diagram.svg", "data.csv"})
                files.append(QVariant::fromValue(CopiedFile {
                    QStringLiteral("/home/user/Documents/") + QString::fromUtf8(name)}));
            // A folder among the files, with a name that reads like an extension.
            files.insert(2,
                QVariant::fromValue(
                    CopiedFile {QStringLiteral("/home/user/Documents/site.old"), true}));
            return QVariantMap {{QStringLiteral("files"), files},
                {QStringLiteral("folder"), QStringLiteral("Documents")},
                {QStringLiteral("fileState"), int(FileCheck::State::present)}};
        }} << true;
    QTest::addRow("preview-page") << Page {pages, QSize(520, 260),
        [](PreviewHost &) { return QVariantMap(); }}
                                  << true;
}

void tst_PreviewGallery::renders()
{
    QFETCH(Page, page);
    QFETCH(bool, decodes);

    // The host comes first, since the page's properties may write into its store.
    PreviewHost host(decodes ? &ImageFileProvider::decodeFile : &nothing);
    QVERIFY(host.show(page.qml, page.size, page.properties(host)));
    // Pictures load on background threads and fade in.
    QTest::qWait(500);
    // The row's name becomes the file name, so names must be unique and free of characters a file
    // name cannot hold. A new run overwrites the earlier pictures.
    const QString file = QStringLiteral(GALLERY_OUTPUT_DIR "/%1.png").arg(QTest::currentDataTag());
    QVERIFY2(host.grab().save(file), qPrintable(file));
}

QTEST_MAIN(tst_PreviewGallery)

#include "tst_previewgallery.moc"
