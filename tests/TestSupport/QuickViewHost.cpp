#include "TestSupport/QuickViewHost.h"

#include "TestSupport/QmlWarnings.h"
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

QuickViewHost::QuickViewHost()
{
    QmlWarnings::failTests(&engine);
    engine.addImportPath(QStringLiteral("qrc:/"));
}

QuickViewHost::~QuickViewHost()
{
    view.reset();
}

bool QuickViewHost::show(const QUrl &source, QSize size, const QVariantMap &properties)
{
    view = std::make_unique<QQuickView>(&engine, nullptr);
    view->setColor(InkNS::ink900());
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->resize(size);
    view->setInitialProperties(properties);
    view->setSource(source);
    if (view->status() != QQuickView::Ready)
        return false;
    view->show();
    return QTest::qWaitForWindowExposed(view.get());
}

QQuickItem *QuickViewHost::root() const
{
    return view->rootObject();
}

QQuickItem *QuickViewHost::find(const QString &objectName) const
{
    const QList<QQuickItem *> found = findAll(objectName);
    return found.isEmpty() ? nullptr : found.first();
}

QQuickItem *QuickViewHost::findShown(const QString &objectName) const
{
    const QList<QQuickItem *> found = findAll(objectName);
    const auto shown = std::find_if(found.cbegin(), found.cend(), &QuickViewHost::isShown);
    return shown == found.cend() ? nullptr : *shown;
}

QList<QQuickItem *> QuickViewHost::findAll(const QString &objectName) const
{
    QList<QQuickItem *> found;
    collect(view->contentItem(), objectName, found);
    return found;
}

void QuickViewHost::click(QQuickItem *item, Qt::MouseButton button)
{
    const QPoint centre
        = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseClick(view.get(), button, {}, centre);
}

void QuickViewHost::clickAt(QQuickItem *item, QPointF point)
{
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, item->mapToScene(point).toPoint());
}

void QuickViewHost::hover(QQuickItem *item)
{
    const QPoint centre
        = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseMove(view.get(), centre);
}

bool QuickViewHost::isShown(const QQuickItem *item)
{
    for (; item; item = item->parentItem()) {
        if (!item->isVisible() || item->opacity() == 0)
            return false;
    }
    return true;
}
