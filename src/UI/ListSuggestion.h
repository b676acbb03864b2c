#pragma once

#include "UI/HistoryTab.h"
#include "UI/KindFilter.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The one button of a nothing-found card: the tab and kind filter that widen the search to what
// it announces. QML gets it from the placeholder and hands it back to HistoryViewModel::apply().
struct ListSuggestion {
    Q_GADGET
    QML_VALUE_TYPE(listSuggestion)
    Q_PROPERTY(QString title MEMBER title FINAL)
    // The enum by its namespace, where QML tooling finds it.
    Q_PROPERTY(HistoryTabs::HistoryTab tab MEMBER tab FINAL)
    Q_PROPERTY(KindFilter kind MEMBER kind FINAL)

public:
    QString title;
    HistoryTab tab = HistoryTab::history;
    KindFilter kind;

    friend bool operator==(const ListSuggestion &, const ListSuggestion &) = default;
};
