/*
 * Keeps one QML engine, loads a source into a new view on it and waits until the window is
 * exposed. load() and loadSizedToRoot() differ in whether the window or the root item sets the
 * size, and share present() for the rest. Lookups and mouse calls go on to QuickItems with the
 * current view, so they need a load first.
 */
#include "TestSupport/QuickViewHost.h"

#include "TestSupport/QmlWarnings.h"
#include "TestSupport/QuickItems.h"
#include "UI/Umbra/Ink.h"

#include <QTest>
#include <QtMath>

QuickViewHost::QuickViewHost()
    : background(InkNS::ink900())
{
    QmlWarnings::failTests(&engine);
    engine.addImportPath(QStringLiteral("qrc:/"));
}

QuickViewHost::~QuickViewHost()
{
    view.reset();
}

bool QuickViewHost::load(const QUrl &source, QSize size, const QVariantMap &initialProperties)
{
    // An earlier load's view is deleted here, and the items found in it go with it.
    view = std::make_unique<QQuickView>(&engine, nullptr);
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->resize(size);
    return present(source, initialProperties);
}

bool QuickViewHost::loadSizedToRoot(const QUrl &source, const QVariantMap &initialProperties)
{
    view = std::make_unique<QQuickView>(&engine, nullptr);
    view->setResizeMode(QQuickView::SizeViewToRootObject);
    // Items that arrive after the first layout (a repeater's rows) grow the root afterwards.
    return present(source, initialProperties) && QTest::qWaitFor([this] {
        // A window has whole pixels: a root 40.2 high is compared as 41.
        return view->height() == qCeil(root()->height()) && view->width() == qCeil(root()->width());
    });
}

bool QuickViewHost::present(const QUrl &source, const QVariantMap &initialProperties)
{
    view->setColor(background);
    // Must come before setSource(), which creates the root object with these values.
    view->setInitialProperties(initialProperties);
    view->setSource(source);
    // A source still loading at this point counts as failed, like one with errors.
    if (view->status() != QQuickView::Ready)
        return false;
    view->show();
    return QTest::qWaitForWindowExposed(view.get());
}

void QuickViewHost::releaseView()
{
    if (view) {
        // Deletes the root item while the window still exists; grabWindow() then renders at once,
        // without waiting for the event loop.
        view->setSource(QUrl());
        view->grabWindow();
    }
    view.reset();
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
