/*
 * Collects a table, filters, orderings and a limit through chainable setters, then renders them as
 * SQL text and a list of values to bind. sql() and arguments() must walk the filters and the limit
 * in the same order, because placeholders are matched by position alone.
 */
#include "Storage/DatabaseQuery.h"

#include "Storage/SqlIdentifier.h"

#include <QStringList>

DatabaseQuery::DatabaseQuery(QString table)
    : m_table(std::move(table))
{
}

DatabaseQuery &DatabaseQuery::filter(QString column, QVariant equals)
{
    m_filters.append({std::move(column), std::move(equals)});
    return *this;
}

DatabaseQuery &DatabaseQuery::orderBy(QString column, Order order)
{
    m_orderings.append({std::move(column), order});
    return *this;
}

// A second call replaces the first, whereas filters and orderings accumulate.
DatabaseQuery &DatabaseQuery::limit(qint64 count, qint64 offset)
{
    m_limit = Limit {count, offset};
    return *this;
}

QString DatabaseQuery::sql() const
{
    QString sql = QStringLiteral("SELECT * FROM ") + sqlIdentifier(m_table);
    QStringList conditions;
    // A null value still becomes "= ?", and in SQL equality with NULL matches no row.
    for (const Filter &filter : m_filters)
        conditions.append(sqlIdentifier(filter.column) + QStringLiteral(" = ?"));
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    QStringList orderings;
    for (const Ordering &ordering : m_orderings) {
        orderings.append(sqlIdentifier(ordering.column)
            + (ordering.order == Order::descending ? QStringLiteral(" DESC")
                                                   : QStringLiteral(" ASC")));
    }
    if (!orderings.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orderings.join(QStringLiteral(", "));
    if (m_limit)
        sql += QStringLiteral(" LIMIT ? OFFSET ?");
    return sql;
}

QVariantList DatabaseQuery::arguments() const
{
    QVariantList arguments;
    for (const Filter &filter : m_filters)
        arguments.append(filter.value);
    // Count before offset, as the placeholders stand: one filter and limit(20, 40) bind the
    // filter's value, 20, 40.
    if (m_limit)
        arguments << m_limit->count << m_limit->offset;
    return arguments;
}
