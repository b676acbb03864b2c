#pragma once

#include "UI/ListEntry.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

// The history list's entries for QML: one row per group header or item row, in list order. The
// history view model owns it and hands it every new list. The model reports the change as rows
// removed, moved and inserted where ids left, moved and came (a capture at the top is one
// insertion), then the rows whose entry changed, so a view keeps its scroll position and its
// delegates. When most rows are new or moved, every row is removed and the new ones inserted.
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
        // Display values of a row, worked out when a view asks (HistoryListModel+Rows.cpp);
        // empty or false on a header.
        TitleRunsRole,
        TitleFontRole,
        MetaRole,
        GlyphRole,
        SwatchRole,
        AgeRole,
        IsPinnedRole,
        IsMissingRole,
        ThumbnailRole,
        IsImageRole,
        OpenLabelRole,
    };
    Q_ENUM(Roles)

    // What the row values need beyond the item, from the history model.
    struct RowContext {
        // Whether the file check found every file of the item gone; may start a check.
        std::function<bool(const ClipItem &)> isMissing;
        // Whether the file check found every path of the item to be a folder.
        std::function<bool(const ClipItem &)> isFolder;
        // The "image://thumbnails/" URL of an image item's picture; empty when it has none.
        std::function<QUrl(const ClipItem &)> thumbnail;
        // The wall-clock time the ages count to.
        std::function<QDateTime()> now;
    };

    explicit HistoryListModel(QObject *parent);

    const QList<ListEntry> &entries() const { return m_entries; }
    void setEntries(const QList<ListEntry> &entries);
    void setRowContext(RowContext context) { m_rowContext = std::move(context); }
    // Works roles out again on the rows a view has read and announces the rows whose values
    // differ: the file check's results and the clock are outside the entries.
    void refreshRows(const QList<int> &roles);
    // The row of the entry with id; -1 when no entry has it.
    Q_INVOKABLE int indexOf(const QString &id) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    // Defined in HistoryListModel+Changes.cpp.
    void replaceAllRows(const QList<ListEntry> &entries);
    bool applyRowChanges(const QList<ListEntry> &entries);
    void reportChangedEntries(const QList<ListEntry> &entries);
    static bool isRowValueRole(int role) { return role >= TitleRunsRole; }
    static QHash<int, QByteArray> rowValueRoleNames();
    QVariant rowValue(const ListRow &row, int role) const;
    // rowValue() of the row at position, remembered when the role can change outside the entries.
    QVariant servedRowValue(int position, const ListRow &row, int role) const;
    static bool changesOutsideEntries(int role);
    // The empty value of the role's type, so that one delegate serves headers and rows.
    static QVariant headerRowValue(int role);

    RowContext m_rowContext;
    QList<ListEntry> m_entries;
    // What data() last gave for the roles that change outside the entries, one per entry and in
    // step with m_entries, so that a refresh looks only at rows a view has read without looking
    // every item up.
    mutable QList<QHash<int, QVariant>> m_served;
};
