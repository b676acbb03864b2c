/*
 * Creates a QML snippet in a window of its own over a model of the fixture's history. The
 * constructor prepares the model, engine and image providers; show() makes the window and root
 * item, which the methods that find, set, grab or click need. imageItem() writes picture files
 * where the store looks for them and returns an item naming them, without adding it to the
 * history.
 */
#include "TestSupport/PreviewHost.h"

#include "TestSupport/ClipItems.h"
#include "TestSupport/FakeDesktopAppearance.h"
#include "TestSupport/QmlWarnings.h"
#include "TestSupport/QuickItems.h"
#include "TestSupport/TestPictures.h"
#include "UI/ThumbnailImageProvider.h"
#include "UI/Umbra/Ink.h"

#include <QQmlComponent>
#include <QTest>

PreviewHost::PreviewHost(ImageFileProvider::Decoder decoder)
{
    HistoryViewModel::Timing timing = HistoryViewModel::Timing::desktop();
    // The clock stands one hour after TestClips::start, whenever the test runs.
    timing.now = [] { return TestClips::start.addSecs(3600); };
    model = fixture.makeModel(timing);
    QmlWarnings::failTests(&engine);
    engine.addImportPath(QStringLiteral("qrc:/"));
    new FakeDesktopAppearance(&engine);
    // The cache exists by now, as makeModel() above made it.
    engine.addImageProvider(
        ThumbnailImageProvider::providerId, new ThumbnailImageProvider(fixture.thumbnails));
    ImageFileProvider::install(engine, decoder);
}

PreviewHost::~PreviewHost()
{
    m_root.reset();
    window.reset();
}

bool PreviewHost::show(const QByteArray &qml, QSize size, QVariantMap properties)
{
    window = std::make_unique<QQuickWindow>();
    window->setColor(InkNS::ink900());
    window->resize(size);
    QQmlComponent component(&engine);
    // The URL is the base for relative names in the snippet and appears in its error messages.
    component.setData(qml, QUrl(QStringLiteral("qrc:/PreviewHostSnippet.qml")));
    // Replaces a "model" the caller may have passed.
    properties.insert(QStringLiteral("model"), QVariant::fromValue(model.get()));
    m_root.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties)));
    if (!m_root) {
        qWarning().noquote() << component.errorString();
        return false;
    }
    // This makes the window draw the root, which m_root still owns.
    m_root->setParentItem(window->contentItem());
    m_root->setSize(size);
    window->show();
    return QTest::qWaitForWindowExposed(window.get());
}

QQuickItem *PreviewHost::find(const QString &objectName) const
{
    return QuickItems::find(*window, objectName);
}

QList<QQuickItem *> PreviewHost::findAll(const QString &objectName) const
{
    return QuickItems::findAll(*window, objectName);
}

void PreviewHost::set(const char *name, const QVariant &value)
{
    m_root->setProperty(name, value);
}

QImage PreviewHost::grab() const
{
    return window->grabWindow();
}

void PreviewHost::clickAt(QQuickItem *item, QPointF point)
{
    QuickItems::clickAt(*window, item, point);
}

ClipItem PreviewHost::imageItem(
    int n, QSize pixels, QColor color, QColor thumbnailColor, bool stored)
{
    ClipItem item = TestClips::imageItem(n);
    TestPictures::writeFilled(*fixture.store->imageFilePath(*item.imagePath), pixels, color);
    if (thumbnailColor.isValid()) {
        item.thumbPath = item.id + QStringLiteral("-thumb.png");
        // The height keeps the proportions in whole pixels: 400 × 300 gives 60 × 45. The width
        // must not be zero, nor more than sixty times the height, which would round down to 0.
        TestPictures::writeFilled(*fixture.store->imageFilePath(*item.thumbPath),
            QSize(60, 60 * pixels.height() / pixels.width()), thumbnailColor);
    } else {
        // No thumbnail was written, so the item must not name one.
        item.thumbPath.reset();
    }
    if (stored) {
        item.pixelWidth = pixels.width();
        item.pixelHeight = pixels.height();
    } else {
        item.pixelWidth.reset();
        item.pixelHeight.reset();
    }
    return item;
}
