/*
 * Answers a view's reads of the history list. data() checks the index, finds the entry and sends
 * the role down one of three paths: the roles both entry types share, the display values, or the
 * structural values from headerRoleData() and rowRoleData(). Those two helpers also answer each
 * other's roles with empty values, so a delegate finds every property on headers and rows alike.
 */
#include "UI/HistoryListModel.h"

namespace {

QVariant headerRoleData(const ListGroupHeader &header, int role)
{
    switch (role) {
    case HistoryListModel::TitleRole:
        return header.title;
    case HistoryListModel::DetailRole:
        return header.detail.value_or(QString());
    case HistoryListModel::IsFirstRole:
        return header.isFirst;
    case HistoryListModel::ItemIDRole:
    case HistoryListModel::PreviousIDRole:
        return QString();
    case HistoryListModel::IsFirstInGroupRole:
    case HistoryListModel::IsLastInGroupRole:
        return false;
    case HistoryListModel::ItemRole:
        return QVariant();
    }
    return QVariant();
}

QVariant rowRoleData(const ListRow &row, int role)
{
    switch (role) {
    case HistoryListModel::ItemIDRole:
        return row.item().id;
    case HistoryListModel::IsFirstInGroupRole:
        return row.isFirstInGroup();
    case HistoryListModel::IsLastInGroupRole:
        return row.isLastInGroup();
    case HistoryListModel::PreviousIDRole:
        return row.previousID().value_or(QString());
    case HistoryListModel::ItemRole:
        return QVariant::fromValue(row.item());
    case HistoryListModel::TitleRole:
    case HistoryListModel::DetailRole:
        return QString();
    case HistoryListModel::IsFirstRole:
        return false;
    }
    return QVariant();
}

} // namespace

HistoryListModel::HistoryListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int HistoryListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is one of its rows, and rows have no children.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant HistoryListModel::data(const QModelIndex &index, int role) const
{
    // Rejects invalid, out-of-range and foreign indexes before m_entries.at(), which requires a
    // position inside the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const ListEntry &entry = m_entries.at(index.row());
    switch (role) {
    case EntryIDRole:
        return entry.id();
    case IsHeaderRole:
        return entry.isHeader();
    }
    // The test is role >= TitleRunsRole, so it rests on the order of the enum: a new role that is
    // not a display value has to stand before TitleRunsRole.
    if (isRowValueRole(role))
        return entry.row() ? servedRowValue(index.row(), *entry.row(), role) : headerRowValue(role);
    if (const ListGroupHeader *header = entry.header())
        return headerRoleData(*header, role);
    // Relies on an entry without a header having a row, since row() is dereferenced unchecked.
    return rowRoleData(*entry.row(), role);
}

QHash<int, QByteArray> HistoryListModel::roleNames() const
{
    QHash<int, QByteArray> names = rowValueRoleNames();
    names.insert({
        {EntryIDRole, "entryID"},
        {IsHeaderRole, "isHeader"},
        {TitleRole, "title"},
        {DetailRole, "detail"},
        {IsFirstRole, "isFirst"},
        {ItemIDRole, "itemID"},
        {IsFirstInGroupRole, "isFirstInGroup"},
        {IsLastInGroupRole, "isLastInGroup"},
        {PreviousIDRole, "previousID"},
        {ItemRole, "item"},
    });
    return names;
}
