#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// A SELECT of every column of one table, built from code: equality filters joined by AND, an
// ordering, and a limit with an offset. Filter values, the limit and the offset are bound.
class DatabaseQuery final {
public:
    enum class Order { ascending, descending };

    explicit DatabaseQuery(QString table);

    DatabaseQuery &filter(QString column, QVariant equals);
    DatabaseQuery &orderBy(QString column, Order order = Order::ascending);
    DatabaseQuery &limit(qint64 count, qint64 offset = 0);

    // Throws std::invalid_argument when a table or column name is not a plain identifier.
    QString sql() const;
    QVariantList arguments() const;

private:
    struct Filter {
        QString column;
        QVariant value;
    };
    struct Ordering {
        QString column;
        Order order;
    };
    struct Limit {
        qint64 count;
        qint64 offset;
    };

    QString m_table;
    QList<Filter> m_filters;
    QList<Ordering> m_orderings;
    std::optional<Limit> m_limit;
};
