/*
 * Gives the tray panel's model a settable clock and fixed version, build and shortcut texts, then
 * shows its card through the base class.
 */
#include "TestSupport/MenuBarPanelHost.h"

#include "TestSupport/MenuBarCalls.h"
#include "UI/ThumbnailImageProvider.h"

MenuBarPanelHost::MenuBarPanelHost()
    : now(QDate(2026, 3, 1), QTime(12, 0))
    , model(std::make_unique<MenuBarPanelModel>(*fixture.store, fileCheck, [this] { return now; }))
    , desktop(new FakeDesktopAppearance(&engine))
{
    model->setVersion(QStringLiteral("1.4.2"));
    model->setBuild(QStringLiteral("142"));
    model->setShortcutKeys({QStringLiteral("⌃"), QStringLiteral("⌘"), QStringLiteral("V")});
    model->installCallbacks(recordingMenuBarCalls(calls));
    // Made here because makeModel(), which would make it, is not used.
    fixture.thumbnails = std::make_shared<ThumbnailCache>();
    engine.addImageProvider(
        ThumbnailImageProvider::providerId, new ThumbnailImageProvider(fixture.thumbnails));
}

MenuBarPanelHost::~MenuBarPanelHost()
{
    // Releases the view while the model still exists; members go before the base class.
    releaseView();
}

bool MenuBarPanelHost::show()
{
    return loadSizedToRoot(QUrl(QStringLiteral("qrc:/Sorrelwick/MenuBar/MenuBarPanelView.qml")),
        {{QStringLiteral("model"), QVariant::fromValue(model.get())},
            {QStringLiteral("drawsShadow"), false}});
}
