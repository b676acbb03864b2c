#include "TestSupport/DetailColumnHost.h"

DetailColumnHost::DetailColumnHost(HistoryViewModel::Callbacks callbacks)
{
    HistoryViewModel::Timing timing = HistoryViewModel::Timing::desktop();
    timing.now = [] { return QDateTime(QDate(2026, 3, 1), QTime(12, 0)); };
    model = fixture.makeModel(timing, std::move(callbacks));
}

DetailColumnHost::~DetailColumnHost()
{
    view.reset();
}

bool DetailColumnHost::show(int width)
{
    return load(QUrl(QStringLiteral("qrc:/Sorrelwick/UI/HistoryDetailColumn.qml")),
        QSize(width, 582), {{QStringLiteral("model"), QVariant::fromValue(model.get())}});
}
