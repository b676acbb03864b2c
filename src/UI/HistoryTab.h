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
    // The names QML reaches, which must start with a capital letter; valueToKey gives the
    // lower-case names, which come first.
    History = history,
    Pinned = pinned,
};
Q_ENUM_NS(HistoryTab)

} // namespace HistoryTabs

using HistoryTab = HistoryTabs::HistoryTab;
