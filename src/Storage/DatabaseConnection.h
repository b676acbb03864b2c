#pragma once

#include "Storage/DatabaseColumn.h"
#include "Storage/DatabaseQuery.h"
#include "Storage/DatabaseRow.h"

#include <SQLiteCpp/Database.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>
#include <type_traits>

// The one SQLite connection of a DatabaseQueue, handed to the blocks the queue runs on its
// worker thread; it is never used anywhere else.
//
// Arguments are positional and always bound: QString as text, QByteArray as a blob, integers and
// Booleans as integers, double as a real, a null QVariant as NULL. Rows come back by column name
// (DatabaseRow). SQLite's errors are thrown as SQLite::Exception; a value of another type as
// std::invalid_argument.
class DatabaseConnection final {
public:
    explicit DatabaseConnection(SQLite::Database database);

    // Whether SQLite found the file damaged (a malformed page) or not a database at all.
    static bool isDamage(const SQLite::Exception &error);

    // Keeps the write-ahead log as it is when the connection closes, instead of folding it into
    // the file: a file found damaged is then not written at all.
    void keepLogAtClose();

    // Copies every page of the write-ahead log into the file and truncates the log to nothing, so
    // that no page an earlier write left in the log (a deleted row's included) stays on disk.
    // Throws when another connection's reader keeps the log from being folded.
    void truncateLog();

    // Runs one statement, stepping over any rows it yields (a PRAGMA may answer with one).
    void execute(const QString &sql, const QVariantList &arguments = {});

    QList<DatabaseRow> fetchAll(const QString &sql, const QVariantList &arguments = {});
    std::optional<DatabaseRow> fetchOne(const QString &sql, const QVariantList &arguments = {});

    // Every row turned into a record by decode, which may throw (RecordDecodingError).
    template<typename Decode>
    auto fetchAll(const QString &sql, const QVariantList &arguments, Decode decode)
        -> QList<std::invoke_result_t<Decode, const DatabaseRow &>>
    {
        QList<std::invoke_result_t<Decode, const DatabaseRow &>> records;
        forEachRow(sql, arguments, [&](const DatabaseRow &row) { records.append(decode(row)); });
        return records;
    }

    template<typename Decode>
    auto fetchAll(const DatabaseQuery &query, Decode decode)
    {
        return fetchAll(query.sql(), query.arguments(), std::move(decode));
    }

    // Calls visit with each row of the result, in order.
    void forEachRow(const QString &sql, const QVariantList &arguments,
        const std::function<void(const DatabaseRow &)> &visit);

    void insert(const QString &table, const QStringList &columns, const QVariantList &values);
    // One DELETE with an IN list of one argument per key; no statement for an empty list.
    void deleteKeys(const QString &table, const QString &keyColumn, const QVariantList &keys);

    void createTable(const QString &table, const QList<DatabaseColumn> &columns);
    void createIndex(const QString &index, const QString &table, const QStringList &columns);
    void addColumn(const QString &table, const DatabaseColumn &column);

    // Runs block in one transaction: committed when it returns, rolled back when it throws.
    void inTransaction(const std::function<void()> &block);
    // Runs block with writes refused by SQLite (they fail with "attempt to write a readonly
    // database").
    void readOnly(const std::function<void()> &block);

private:
    SQLite::Database m_database;
};
