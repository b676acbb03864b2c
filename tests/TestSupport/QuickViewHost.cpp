#include "TestSupport/QuickViewHost.h"

#include "TestSupport/QmlWarnings.h"
#include "TestSupport/QuickItems.h"
#include "UI/Umbra/Ink.h"

#include <QTest>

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
    return QuickItems::find(*view, objectName);
}

QQuickItem *QuickViewHost::findShown(const QString &objectName) const
{
    return QuickItems::findShown(*view, objectName);
}

QList<QQuickItem *> QuickViewHost::findAll(const QString &objectName) const
{
    return QuickItems::findAll(*view, objectName);
}

void QuickViewHost::click(QQuickItem *item, Qt::MouseButton button)
{
    QuickItems::click(*view, item, button);
}

void QuickViewHost::clickAt(QQuickItem *item, QPointF point)
{
    QuickItems::clickAt(*view, item, point);
}

void QuickViewHost::hover(QQuickItem *item)
{
    QuickItems::hover(*view, item);
}

bool QuickViewHost::isShown(const QQuickItem *item)
{
    return QuickItems::isShown(item);
}
