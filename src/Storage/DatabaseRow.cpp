#include "Storage/DatabaseRow.h"

DatabaseRow::DatabaseRow(std::shared_ptr<const QStringList> columns, QVariantList values)
    : m_columns(std::move(columns))
    , m_values(std::move(values))
{
    Q_ASSERT(m_columns->size() == m_values.size());
}

QVariant DatabaseRow::value(QStringView column) const
{
    // Records read their columns mostly in the order the query names them: the one after the
    // last found is looked at first.
    const qsizetype index
        = m_nextColumn < m_columns->size() && m_columns->at(m_nextColumn) == column
        ? m_nextColumn
        : m_columns->indexOf(column);
    if (index < 0)
        return QVariant();
    m_nextColumn = index + 1;
    return m_values.at(index);
}
