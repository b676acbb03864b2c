#include "TestSupport/MenuBarPanelHost.h"

#include "TestSupport/MenuBarCalls.h"
#include "TestSupport/QmlWarnings.h"
#include "TestSupport/QuickItems.h"
#include "UI/ThumbnailImageProvider.h"
#include "UI/Umbra/Ink.h"

#include <QTest>
#include <QtMath>

MenuBarPanelHost::MenuBarPanelHost()
    : now(QDate(2026, 3, 1), QTime(12, 0))
    , model(std::make_unique<MenuBarPanelModel>(*fixture.store, fileCheck, [this] { return now; }))
    , desktop(new FakeDesktopAppearance(&engine))
    , backdrop(InkNS::ink900())
{
    model->setVersion(QStringLiteral("1.4.2"));
    model->setBuild(QStringLiteral("142"));
    model->setShortcutKeys({QStringLiteral("⌃"), QStringLiteral("⌘"), QStringLiteral("V")});
    model->installCallbacks(recordingMenuBarCalls(calls));
    fixture.thumbnails = std::make_shared<ThumbnailCache>();
    QmlWarnings::failTests(&engine);
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.addImageProvider(
        ThumbnailImageProvider::providerId, new ThumbnailImageProvider(fixture.thumbnails));
}

MenuBarPanelHost::~MenuBarPanelHost()
{
    if (view) {
        // The software scene graph frees the texture of a picture only at a frame after the
        // picture is gone; without that frame, it stays allocated when the window goes.
        view->setSource(QUrl());
        view->grabWindow();
    }
    view.reset();
}

bool MenuBarPanelHost::show()
{
    view = std::make_unique<QQuickView>(&engine, nullptr);
    view->setColor(backdrop);
    view->setResizeMode(QQuickView::SizeViewToRootObject);
    view->setInitialProperties({{QStringLiteral("model"), QVariant::fromValue(model.get())},
        {QStringLiteral("drawsShadow"), false}});
    view->setSource(QUrl(QStringLiteral("qrc:/Sorrelwick/MenuBar/MenuBarPanelView.qml")));
    if (view->status() != QQuickView::Ready)
        return false;
    view->show();
    // The recent rows arrive after the first layout; the window then grows to the card.
    return QTest::qWaitForWindowExposed(view.get()) && QTest::qWaitFor([this] {
        return view->height() == qCeil(view->rootObject()->height());
    });
}

QQuickItem *MenuBarPanelHost::find(const QString &objectName) const
{
    return QuickItems::find(*view, objectName);
}

QQuickItem *MenuBarPanelHost::findShown(const QString &objectName) const
{
    return QuickItems::findShown(*view, objectName);
}

QList<QQuickItem *> MenuBarPanelHost::findAll(const QString &objectName) const
{
    return QuickItems::findAll(*view, objectName);
}

void MenuBarPanelHost::click(QQuickItem *item)
{
    QuickItems::click(*view, item);
}

void MenuBarPanelHost::hover(QQuickItem *item)
{
    QuickItems::hover(*view, item);
}
