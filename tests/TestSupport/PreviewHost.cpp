#include "TestSupport/PreviewHost.h"

#include "TestSupport/ClipItems.h"
#include "TestSupport/FakeDesktopAppearance.h"
#include "TestSupport/QmlWarnings.h"
#include "UI/ThumbnailImageProvider.h"
#include "UI/Umbra/Ink.h"

#include <QQmlComponent>
#include <QTest>

namespace {

void collect(QQuickItem *item, const QString &objectName, QList<QQuickItem *> &found)
{
    if (item->objectName() == objectName)
        found.append(item);
    for (QQuickItem *child : item->childItems())
        collect(child, objectName, found);
}

void writePicture(const QString &path, QSize size, QColor color)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(color);
    if (!picture.save(path, "PNG"))
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

PreviewHost::PreviewHost(ImageFileProvider::Decoder decoder)
{
    HistoryViewModel::Timing timing = HistoryViewModel::Timing::desktop();
    timing.now = [] { return TestClips::start.addSecs(3600); };
    model = fixture.makeModel(timing);
    QmlWarnings::failTests(&engine);
    engine.addImportPath(QStringLiteral("qrc:/"));
    new FakeDesktopAppearance(&engine);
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
    component.setData(qml, QUrl(QStringLiteral("qrc:/PreviewHostSnippet.qml")));
    properties.insert(QStringLiteral("model"), QVariant::fromValue(model.get()));
    m_root.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties)));
    if (!m_root) {
        qWarning().noquote() << component.errorString();
        return false;
    }
    m_root->setParentItem(window->contentItem());
    m_root->setSize(size);
    window->show();
    return QTest::qWaitForWindowExposed(window.get());
}

QQuickItem *PreviewHost::find(const QString &objectName) const
{
    const QList<QQuickItem *> found = findAll(objectName);
    return found.isEmpty() ? nullptr : found.first();
}

QList<QQuickItem *> PreviewHost::findAll(const QString &objectName) const
{
    QList<QQuickItem *> found;
    collect(m_root.get(), objectName, found);
    return found;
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
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, item->mapToScene(point).toPoint());
}

ClipItem PreviewHost::imageItem(
    int n, QSize pixels, QColor color, QColor thumbnailColor, bool stored)
{
    ClipItem item = TestClips::imageItem(n);
    writePicture(*fixture.store->imageFilePath(*item.imagePath), pixels, color);
    if (thumbnailColor.isValid()) {
        item.thumbPath = item.id + QStringLiteral("-thumb.png");
        writePicture(*fixture.store->imageFilePath(*item.thumbPath),
            QSize(60, 60 * pixels.height() / pixels.width()), thumbnailColor);
    } else {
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
