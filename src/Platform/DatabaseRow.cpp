/*
 * Holds one row's values beside a shared list of column names, and finds a value by its column's
 * position.
 */
#include "Platform/DatabaseRow.h"

DatabaseRow::DatabaseRow(std::shared_ptr<const QStringList> columns, QVariantList values)
    : m_columns(std::move(columns))
    , m_values(std::move(values))
{
    Q_ASSERT(m_columns->size() == m_values.size());
}

QVariant DatabaseRow::value(QStringView column) const
{
    const qsizetype index = m_columns->indexOf(column);
    // An unknown column reads as an invalid QVariant.
    return index < 0 ? QVariant() : m_values.at(index);
}
