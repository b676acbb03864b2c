/*
 * Sets up the model over the fixture's store and the engine's image providers before show() loads
 * the column that uses them.
 */
#include "TestSupport/DetailColumnHost.h"

#include "UI/ImageFileProvider.h"
#include "UI/ThumbnailImageProvider.h"

DetailColumnHost::DetailColumnHost(HistoryViewModel::Callbacks callbacks)
{
    HistoryViewModel::Timing timing = HistoryViewModel::Timing::desktop();
    timing.now = [] { return QDateTime(QDate(2026, 3, 1), QTime(12, 0)); };
    model = fixture.makeModel(timing, std::move(callbacks));
    engine.addImageProvider(
        ThumbnailImageProvider::providerId, new ThumbnailImageProvider(fixture.thumbnails));
    ImageFileProvider::install(engine);
}

DetailColumnHost::~DetailColumnHost()
{
    // The view goes first: model and fixture are destroyed before the base class's members, while
    // the loaded column still refers to the model.
    view.reset();
}

bool DetailColumnHost::show(int width)
{
    return load(QUrl(QStringLiteral("qrc:/Sorrelwick/UI/HistoryDetailColumn.qml")),
        QSize(width, 582), {{QStringLiteral("model"), QVariant::fromValue(model.get())}});
}
