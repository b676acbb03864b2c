/*
 * Finds items by a linear scan through at(), which serves whole and partial subsets alike, and
 * copies items one by one only for a partial subset.
 */
#include "UI/ItemSubset.h"

std::optional<qsizetype> ItemSubset::indexOf(const QString &id) const
{
    for (qsizetype index = 0; index < size(); ++index) {
        if (at(index).id == id)
            return index;
    }
    return std::nullopt;
}

QList<ClipItem> ItemSubset::toList() const
{
    if (m_isWhole)
        return m_base;
    QList<ClipItem> items;
    items.reserve(m_positions.size());
    for (const qsizetype position : m_positions)
        items.append(m_base.at(position));
    return items;
}
