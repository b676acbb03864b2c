#include "TestSupport/ListColumnHost.h"

#include "UI/ThumbnailImageProvider.h"

ListColumnHost::ListColumnHost(HistoryViewModel::Callbacks callbacks)
{
    HistoryViewModel::Timing timing = HistoryViewModel::Timing::desktop();
    timing.now = [] { return QDateTime(QDate(2026, 3, 1), QTime(12, 0)); };
    model = fixture.makeModel(timing, std::move(callbacks));
    services = std::make_unique<ListColumnServices>(
        *model, fixture.defaults, center, [this] { return boundShortcut; });
    engine.addImageProvider(
        ThumbnailImageProvider::providerId, new ThumbnailImageProvider(fixture.thumbnails));
}

ListColumnHost::~ListColumnHost()
{
    // The view reads the model, which goes before the base's view would.
    view.reset();
}

bool ListColumnHost::show()
{
    return QuickViewHost::show(QUrl(QStringLiteral("qrc:/Sorrelwick/UI/HistoryListColumn.qml")),
        QSize(368, 582),
        {{QStringLiteral("model"), QVariant::fromValue(model.get())},
            {QStringLiteral("services"), QVariant::fromValue(services.get())}});
}
