#pragma once

#include "Models/ClipItem.h"
#include "Models/CopyKind.h"

#include <QHash>
#include <QSet>
#include <QString>

// What the list side of the history view model works out once and keeps. It is a cache, not
// state: writing it never redraws anything. Main thread only, like its model.
class ListMemo final {
public:
    // The copy kind of item, worked out on first need and then kept by item id: an item's copy
    // kind never changes while it is stored.
    CopyKind kindOf(const ClipItem &item);
    // Forgets what it keeps for items whose id is not in ids.
    void keepOnly(const QSet<QString> &ids);

    const QHash<QString, CopyKind> &kinds() const { return m_kinds; }

private:
    QHash<QString, CopyKind> m_kinds;
};
