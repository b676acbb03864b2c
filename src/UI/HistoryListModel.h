#pragma once

#include "UI/ListEntry.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

// The history list's entries for QML: one row per group header or item row, in list order. The
// history view model owns it and hands it every new list. The model reports the change as rows
// removed, moved and inserted where ids left, moved and came (a capture at the top is one
// insertion), then the rows whose entry changed; it resets only when most rows are new or moved,
// so a view keeps its scroll position and its delegates.
class HistoryListModel final : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The history model owns its list of entries.")

public:
    enum Roles {
        EntryIDRole = Qt::UserRole + 1,
        IsHeaderRole,
        // Header roles; empty or false on a row.
        TitleRole,
        DetailRole,
        IsFirstRole,
        // Row roles; empty or false on a header.
        ItemIDRole,
        IsFirstInGroupRole,
        IsLastInGroupRole,
        PreviousIDRole,
        // The ClipItem, for QML to hand back to the history model's operations.
        ItemRole,
    };
    Q_ENUM(Roles)

    explicit HistoryListModel(QObject *parent);

    const QList<ListEntry> &entries() const { return m_entries; }
    void setEntries(const QList<ListEntry> &entries);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    // Defined in HistoryListModel+Changes.cpp.
    bool applyRowChanges(const QList<ListEntry> &entries);
    void reportChangedEntries(const QList<ListEntry> &entries);

    QList<ListEntry> m_entries;
};
