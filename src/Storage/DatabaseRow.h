#pragma once

#include <QStringList>
#include <QVariantList>

#include <memory>
#include <stdexcept>

// One row of a query result: values by column name as SQLite typed them (qint64, double,
// QString, QByteArray), with a null QVariant for NULL.
class DatabaseRow final {
public:
    // columns is shared by every row of one result.
    DatabaseRow(std::shared_ptr<const QStringList> columns, QVariantList values);

    // The value of a column; a null QVariant when the value is NULL or the row has no such column.
    QVariant value(QStringView column) const;

    const QStringList &columns() const { return *m_columns; }
    const QVariantList &values() const { return m_values; }

private:
    std::shared_ptr<const QStringList> m_columns;
    QVariantList m_values;
    // Where value() looks first.
    mutable qsizetype m_nextColumn = 0;
};

// Thrown by a record's decoding when a row cannot become that record; the read that meets such
// a row fails with it.
class RecordDecodingError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
