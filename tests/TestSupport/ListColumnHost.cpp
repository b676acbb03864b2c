#include "TestSupport/ListColumnHost.h"

#include "TestSupport/QmlWarnings.h"
#include "UI/ThumbnailImageProvider.h"
#include "UI/Umbra/Ink.h"

#include <QTest>

#include <algorithm>

namespace {

void collect(QQuickItem *item, const QString &objectName, QList<QQuickItem *> &found)
{
    if (item->objectName() == objectName)
        found.append(item);
    for (QQuickItem *child : item->childItems())
        collect(child, objectName, found);
}

} // namespace

ListColumnHost::ListColumnHost(HistoryViewModel::Callbacks callbacks)
{
    HistoryViewModel::Timing timing = HistoryViewModel::Timing::desktop();
    timing.now = [] { return QDateTime(QDate(2026, 3, 1), QTime(12, 0)); };
    model = fixture.makeModel(timing, std::move(callbacks));
    services = std::make_unique<ListColumnServices>(
        *model, fixture.defaults, center, [this] { return boundShortcut; });
    QmlWarnings::failTests(&engine);
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.addImageProvider(
        ThumbnailImageProvider::providerId, new ThumbnailImageProvider(fixture.thumbnails));
}

ListColumnHost::~ListColumnHost()
{
    view.reset();
}

bool ListColumnHost::show()
{
    view = std::make_unique<QQuickView>(&engine, nullptr);
    view->setColor(InkNS::ink900());
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->resize(368, 582);
    view->setInitialProperties({{QStringLiteral("model"), QVariant::fromValue(model.get())},
        {QStringLiteral("services"), QVariant::fromValue(services.get())}});
    view->setSource(QUrl(QStringLiteral("qrc:/Sorrelwick/UI/HistoryListColumn.qml")));
    if (view->status() != QQuickView::Ready)
        return false;
    view->show();
    return QTest::qWaitForWindowExposed(view.get());
}

QQuickItem *ListColumnHost::root() const
{
    return view->rootObject();
}

QQuickItem *ListColumnHost::find(const QString &objectName) const
{
    const QList<QQuickItem *> found = findAll(objectName);
    return found.isEmpty() ? nullptr : found.first();
}

QQuickItem *ListColumnHost::findShown(const QString &objectName) const
{
    const QList<QQuickItem *> found = findAll(objectName);
    const auto shown = std::find_if(found.cbegin(), found.cend(), &ListColumnHost::isShown);
    return shown == found.cend() ? nullptr : *shown;
}

QList<QQuickItem *> ListColumnHost::findAll(const QString &objectName) const
{
    QList<QQuickItem *> found;
    collect(view->contentItem(), objectName, found);
    return found;
}

void ListColumnHost::click(QQuickItem *item, Qt::MouseButton button)
{
    const QPoint centre
        = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseClick(view.get(), button, {}, centre);
}

void ListColumnHost::clickAt(QQuickItem *item, QPointF point)
{
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, item->mapToScene(point).toPoint());
}

void ListColumnHost::hover(QQuickItem *item)
{
    const QPoint centre
        = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseMove(view.get(), centre);
}

bool ListColumnHost::isShown(const QQuickItem *item)
{
    for (; item; item = item->parentItem()) {
        if (!item->isVisible() || item->opacity() == 0)
            return false;
    }
    return true;
}
