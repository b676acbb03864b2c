#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace HistoryTabs {
Q_NAMESPACE
QML_NAMED_ELEMENT(HistoryTab)

// Which list the history window shows.
enum class HistoryTab {
    history, // every item of the store
    pinned, // pinned items only
};
Q_ENUM_NS(HistoryTab)

} // namespace HistoryTabs

using HistoryTab = HistoryTabs::HistoryTab;
