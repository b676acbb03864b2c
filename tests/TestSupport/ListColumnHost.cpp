/*
 * Loads the history list column from its QML resource and gives it a model and services over the
 * fixture's store. The constructor prepares these and the engine, show() makes the view, and the
 * methods that find, click or hover hand that view to QuickItems. They dereference it, so show()
 * has to come first.
 */
#include "TestSupport/ListColumnHost.h"

#include "TestSupport/QmlWarnings.h"
#include "TestSupport/QuickItems.h"
#include "UI/ThumbnailImageProvider.h"
#include "UI/Umbra/Ink.h"

#include <QTest>

ListColumnHost::ListColumnHost(HistoryViewModel::Callbacks callbacks)
{
    HistoryViewModel::Timing timing = HistoryViewModel::Timing::desktop();
    // A fixed local time keeps what the model derives from the clock the same in every run.
    timing.now = [] { return QDateTime(QDate(2026, 3, 1), QTime(12, 0)); };
    model = fixture.makeModel(timing, std::move(callbacks));
    // The lambda reads boundShortcut when called, so a test may change it after construction.
    services = std::make_unique<ListColumnServices>(
        *model, fixture.defaults, center, [this] { return boundShortcut; });
    QmlWarnings::failTests(&engine);
    engine.addImportPath(QStringLiteral("qrc:/"));
    // makeModel() above has filled fixture.thumbnails, which is null before. The engine owns the
    // provider.
    engine.addImageProvider(
        ThumbnailImageProvider::providerId, new ThumbnailImageProvider(fixture.thumbnails));
}

ListColumnHost::~ListColumnHost()
{
    // The view belongs to the base class and would outlive the model and services its properties
    // point to.
    view.reset();
}

bool ListColumnHost::show()
{
    view = std::make_unique<QQuickView>(&engine, nullptr);
    view->setColor(InkNS::ink900());
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->resize(368, 582);
    // Set before the source, as they apply while the root is created.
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
    return QuickItems::find(*view, objectName);
}

QQuickItem *ListColumnHost::findShown(const QString &objectName) const
{
    return QuickItems::findShown(*view, objectName);
}

QList<QQuickItem *> ListColumnHost::findAll(const QString &objectName) const
{
    return QuickItems::findAll(*view, objectName);
}

void ListColumnHost::click(QQuickItem *item, Qt::MouseButton button)
{
    QuickItems::click(*view, item, button);
}

void ListColumnHost::clickAt(QQuickItem *item, QPointF point)
{
    QuickItems::clickAt(*view, item, point);
}

void ListColumnHost::hover(QQuickItem *item)
{
    QuickItems::hover(*view, item);
}

bool ListColumnHost::isShown(const QQuickItem *item)
{
    return QuickItems::isShown(item);
}
