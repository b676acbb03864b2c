#include "UI/HistoryListModel.h"

#include "UI/RowDiff.h"

#include <QHash>

namespace {

QList<QStringView> idsOf(const QList<ListEntry> &entries)
{
    QList<QStringView> ids;
    ids.reserve(entries.size());
    for (const ListEntry &entry : entries)
        ids.append(entry.id());
    return ids;
}

// Numbers that stand for the entries' ids, when every row of both lists refers into one list of
// items: a row its position there, a header a number below zero of its own. Comparing and hashing
// thousands of numbers takes a fraction of the time the ids' strings take.
std::optional<std::pair<QList<qint64>, QList<qint64>>> keysOf(
    const QList<ListEntry> &before, const QList<ListEntry> &after)
{
    const QList<ClipItem> *items = nullptr;
    QHash<QStringView, qint64> headers;
    const auto keys = [&](const QList<ListEntry> &entries) -> std::optional<QList<qint64>> {
        QList<qint64> found;
        found.reserve(entries.size());
        for (const ListEntry &entry : entries) {
            if (const ListRow *row = entry.row()) {
                if (!items)
                    items = &row->items();
                else if (!row->refersInto(*items))
                    return std::nullopt;
                found.append(row->position());
                continue;
            }
            auto header = headers.constFind(entry.id());
            if (header == headers.cend())
                header = headers.insert(entry.id(), -1 - headers.size());
            found.append(*header);
        }
        return found;
    };
    std::optional<QList<qint64>> beforeKeys = keys(before);
    std::optional<QList<qint64>> afterKeys = beforeKeys ? keys(after) : std::nullopt;
    if (!afterKeys)
        return std::nullopt;
    return std::pair(std::move(*beforeKeys), std::move(*afterKeys));
}

std::optional<RowDiff> rowDiff(const QList<ListEntry> &before, const QList<ListEntry> &after)
{
    if (const auto keys = keysOf(before, after))
        return RowDiff::between(keys->first, keys->second);
    return RowDiff::between(idsOf(before), idsOf(after));
}

} // namespace

void HistoryListModel::setEntries(const QList<ListEntry> &entries)
{
    if (!applyRowChanges(entries)) {
        replaceAllRows(entries);
        return;
    }
    reportChangedEntries(entries);
}

// Every row goes and the new ones come, as two changes rather than a reset: a view that reuses
// its rows' items keeps them for the new rows, where a reset would make them all again.
void HistoryListModel::replaceAllRows(const QList<ListEntry> &entries)
{
    if (!m_entries.isEmpty()) {
        beginRemoveRows(QModelIndex(), 0, int(m_entries.size() - 1));
        m_entries.clear();
        m_served.clear();
        endRemoveRows();
    }
    if (!entries.isEmpty()) {
        beginInsertRows(QModelIndex(), 0, int(entries.size() - 1));
        m_entries = entries;
        m_served.resize(entries.size());
        endInsertRows();
    }
}

// Replays the row changes on the shown entries; the rows that stay keep their old entries until
// reportChangedEntries. False when the list is better replaced whole.
bool HistoryListModel::applyRowChanges(const QList<ListEntry> &entries)
{
    const std::optional<RowDiff> diff = rowDiff(m_entries, entries);
    if (!diff)
        return false;
    for (const RowDiff::Removal &removal : diff->removals) {
        beginRemoveRows(QModelIndex(), int(removal.first), int(removal.last));
        m_entries.remove(removal.first, removal.last - removal.first + 1);
        m_served.remove(removal.first, removal.last - removal.first + 1);
        endRemoveRows();
    }
    for (const RowDiff::Move &move : diff->moves) {
        // Qt counts the destination in the list before the move.
        const qsizetype destination = move.to > move.from ? move.to + 1 : move.to;
        beginMoveRows(
            QModelIndex(), int(move.from), int(move.from), QModelIndex(), int(destination));
        m_entries.move(move.from, move.to);
        m_served.move(move.from, move.to);
        endMoveRows();
    }
    for (const RowDiff::Insertion &insertion : diff->insertions) {
        beginInsertRows(QModelIndex(), int(insertion.first), int(insertion.last));
        const qsizetype count = insertion.last - insertion.first + 1;
        m_entries.insert(insertion.first, count, entries.at(insertion.first));
        std::copy(entries.cbegin() + insertion.first, entries.cbegin() + insertion.last + 1,
            m_entries.begin() + insertion.first);
        m_served.insert(insertion.first, count, {});
        endInsertRows();
    }
    return true;
}

// The shown entries now have the new ids in the new order; tells which rows' contents changed,
// each run of neighbouring rows at once.
void HistoryListModel::reportChangedEntries(const QList<ListEntry> &entries)
{
    const QList<ListEntry> old = std::exchange(m_entries, entries);
    qsizetype runStart = -1;
    for (qsizetype row = 0; row <= m_entries.size(); ++row) {
        const bool changed = row < m_entries.size() && m_entries.at(row) != old.at(row);
        if (changed && runStart < 0)
            runStart = row;
        if (!changed && runStart >= 0) {
            Q_EMIT dataChanged(index(int(runStart)), index(int(row - 1)));
            runStart = -1;
        }
    }
}
