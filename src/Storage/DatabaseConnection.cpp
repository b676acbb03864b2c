/*
 * Runs SQL on one owned SQLite connection and translates between Qt variants and SQLite values in
 * both directions. Statements go through prepared(), which binds the arguments, and are then
 * stepped to their end by execute() or forEachRow(); the fetch methods collect what forEachRow()
 * visits. The table and row helpers assemble SQL text, passing names through sqlIdentifier()
 * because identifiers cannot be bound, while row values travel as parameters. Failures surface as
 * exceptions, on which the rollback in inTransaction() relies.
 */
#include "Storage/DatabaseConnection.h"

#include "Storage/SqlIdentifier.h"

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// Chooses the SQLite type from the variant's own type. An invalid variant becomes NULL, but a null
// QString is still a string and is stored as empty text. A type without a case throws instead of
// being converted silently.
void bind(SQLite::Statement &statement, int index, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        statement.bind(index);
        return;
    case QMetaType::QString:
        statement.bind(index, value.toString().toStdString());
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // constData() is never null, so an empty array stays an empty blob rather than NULL.
        statement.bind(index, bytes.constData(), static_cast<int>(bytes.size()));
        return;
    }
    // These all fit a signed 64-bit integer; true is stored as 1 and false as 0. Unsigned 64-bit
    // values are not listed and so are refused.
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        statement.bind(index, static_cast<int64_t>(value.toLongLong()));
        return;
    case QMetaType::Double:
        statement.bind(index, value.toDouble());
        return;
    default:
        throw std::invalid_argument(
            std::string("Cannot bind a value of type ") + value.metaType().name());
    }
}

// SQLite numbers parameters from 1, so argument 0 goes to parameter 1. The bind calls copy text
// and blobs, so the statement does not depend on the temporaries made for them.
SQLite::Statement prepared(
    SQLite::Database &database, const QString &sql, const QVariantList &arguments)
{
    SQLite::Statement statement(database, sql.toStdString());
    for (qsizetype i = 0; i < arguments.size(); ++i)
        bind(statement, static_cast<int>(i + 1), arguments.at(i));
    return statement;
}

// Goes by the type of the stored value, not the column's declared type, so a boolean written as
// true comes back as the integer 1.
QVariant columnValue(const SQLite::Column &column)
{
    switch (column.getType()) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qint64>(column.getInt64()));
    case SQLITE_FLOAT:
        return QVariant(column.getDouble());
    case SQLITE_TEXT: {
        // The text is fetched before its length, because fetching it may convert the value and
        // change the byte count.
        const char *text = column.getText();
        return QVariant(QString::fromUtf8(text, column.getBytes()));
    }
    case SQLITE_BLOB: {
        const auto *blob = static_cast<const char *>(column.getBlob());
        // Copies the bytes, since SQLite's pointer does not outlast the next step of the
        // statement.
        return QVariant(QByteArray(blob, column.getBytes()));
    }
    default:
        return QVariant();
    }
}

// For 3 this repeats to "?, ?, ?, " and drops the last two characters, leaving "?, ?, ?".
QString placeholders(qsizetype count)
{
    QString list = QStringLiteral("?, ").repeated(count);
    list.chop(2);
    return list;
}

QString joinedIdentifiers(const QStringList &names)
{
    QStringList checked;
    for (const QString &name : names)
        checked.append(sqlIdentifier(name));
    return checked.join(QStringLiteral(", "));
}

QString declaredType(DatabaseColumn::Type type)
{
    switch (type) {
    case DatabaseColumn::Type::text:
        return QStringLiteral("TEXT");
    case DatabaseColumn::Type::blob:
        return QStringLiteral("BLOB");
    case DatabaseColumn::Type::integer:
        return QStringLiteral("INTEGER");
    case DatabaseColumn::Type::boolean:
        return QStringLiteral("BOOLEAN");
    case DatabaseColumn::Type::datetime:
        return QStringLiteral("DATETIME");
    }
    // Reached only by a value outside the enumeration; the switch covers all the named types.
    throw std::invalid_argument("Unknown column type");
}

// Adds the constraints after the type: a boolean column that is not null and defaults to 0 gives
// its name followed by "BOOLEAN NOT NULL DEFAULT 0".
QString definition(const DatabaseColumn &column)
{
    QString sql = sqlIdentifier(column.name) + u' ' + declaredType(column.type);
    if (column.primaryKey)
        sql += QStringLiteral(" PRIMARY KEY");
    if (column.notNull)
        sql += QStringLiteral(" NOT NULL");
    if (column.unique)
        sql += QStringLiteral(" UNIQUE");
    if (column.defaultValue)
        sql += QStringLiteral(" DEFAULT ") + QString::number(*column.defaultValue);
    return sql;
}

} // namespace

DatabaseConnection::DatabaseConnection(SQLite::Database database)
    : m_database(std::move(database))
{
}

// Counts a corrupt file and a file that is not a database as damage. Other errors, such as a busy
// database, say nothing about the file's content.
bool DatabaseConnection::isDamage(const SQLite::Exception &error)
{
    return error.getErrorCode() == SQLITE_CORRUPT || error.getErrorCode() == SQLITE_NOTADB;
}

// Normally the last connection to close copies the write-ahead log into the database and deletes
// it. This setting leaves the log in place.
void DatabaseConnection::keepLogAtClose()
{
    sqlite3_db_config(m_database.getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

void DatabaseConnection::truncateLog()
{
    // The first column tells whether a reader kept the checkpoint from finishing.
    const std::optional<DatabaseRow> result
        = fetchOne(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    if (result && result->values().value(0).toLongLong() != 0)
        throw std::runtime_error("another connection is reading the database");
}

void DatabaseConnection::execute(const QString &sql, const QVariantList &arguments)
{
    SQLite::Statement statement = prepared(m_database, sql, arguments);
    while (statement.executeStep()) { }
}

// Calls visit while the statement is still open. Values are copied into each row and the column
// names are shared between rows, so a visitor may keep a row after the call.
void DatabaseConnection::forEachRow(const QString &sql, const QVariantList &arguments,
    const std::function<void(const DatabaseRow &)> &visit)
{
    SQLite::Statement statement = prepared(m_database, sql, arguments);
    const int count = statement.getColumnCount();
    auto columns = std::make_shared<QStringList>();
    for (int i = 0; i < count; ++i)
        columns->append(QString::fromUtf8(statement.getColumnName(i)));
    const std::shared_ptr<const QStringList> sharedColumns = std::move(columns);
    // A column reads the statement's current row when asked, so one per index serves every row.
    std::vector<SQLite::Column> rowColumns;
    while (statement.executeStep()) {
        // Columns can be taken only once a row is current, hence after the first step. An empty
        // result never gets here.
        if (rowColumns.empty()) {
            rowColumns.reserve(count);
            for (int i = 0; i < count; ++i)
                rowColumns.push_back(statement.getColumn(i));
        }
        QVariantList values;
        values.reserve(count);
        for (const SQLite::Column &column : rowColumns)
            values.append(columnValue(column));
        visit(DatabaseRow(sharedColumns, std::move(values)));
    }
}

QList<DatabaseRow> DatabaseConnection::fetchAll(const QString &sql, const QVariantList &arguments)
{
    QList<DatabaseRow> rows;
    forEachRow(sql, arguments, [&rows](const DatabaseRow &row) { rows.append(row); });
    return rows;
}

// Runs the whole query and keeps the first row, so the cost grows with the full result and not
// with the one row returned.
std::optional<DatabaseRow> DatabaseConnection::fetchOne(
    const QString &sql, const QVariantList &arguments)
{
    QList<DatabaseRow> rows = fetchAll(sql, arguments);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.takeFirst();
}

void DatabaseConnection::insert(
    const QString &table, const QStringList &columns, const QVariantList &values)
{
    if (columns.size() != values.size())
        throw std::invalid_argument("An insert needs one value per column");
    // The three texts are filled in by one arg() call, so a percent sign inside a name is not
    // taken for a placeholder. Two columns give "VALUES (?, ?)", bound in the order of the lists.
    execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(sqlIdentifier(table), joinedIdentifiers(columns), placeholders(values.size())),
        values);
}

// No keys means nothing to delete, and no statement is run. Otherwise each key takes one
// parameter, so their number must stay within SQLite's limit for a statement.
void DatabaseConnection::deleteKeys(
    const QString &table, const QString &keyColumn, const QVariantList &keys)
{
    if (keys.isEmpty())
        return;
    execute(QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3)")
                .arg(sqlIdentifier(table), sqlIdentifier(keyColumn), placeholders(keys.size())),
        keys);
}

// There is no IF NOT EXISTS, so creating a table that is already there throws.
void DatabaseConnection::createTable(const QString &table, const QList<DatabaseColumn> &columns)
{
    QStringList definitions;
    for (const DatabaseColumn &column : columns)
        definitions.append(definition(column));
    execute(QStringLiteral("CREATE TABLE %1 (%2)")
                .arg(sqlIdentifier(table), definitions.join(QStringLiteral(", "))));
}

void DatabaseConnection::createIndex(
    const QString &index, const QString &table, const QStringList &columns)
{
    execute(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                .arg(sqlIdentifier(index), sqlIdentifier(table), joinedIdentifiers(columns)));
}

// SQLite restricts added columns: it refuses PRIMARY KEY and UNIQUE here, and NOT NULL needs a
// default when the table has rows.
void DatabaseConnection::addColumn(const QString &table, const DatabaseColumn &column)
{
    execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                .arg(sqlIdentifier(table), definition(column)));
}

// An exception from the block skips the commit and reaches the caller after the rollback. SQLite
// does not nest BEGIN, so the block must not call this again on the same connection.
void DatabaseConnection::inTransaction(const std::function<void()> &block)
{
    // The transaction rolls back in its destructor unless committed.
    SQLite::Transaction transaction(m_database);
    block();
    transaction.commit();
}

void DatabaseConnection::readOnly(const std::function<void()> &block)
{
    execute(QStringLiteral("PRAGMA query_only = ON"));
    try {
        block();
    } catch (...) {
        execute(QStringLiteral("PRAGMA query_only = OFF"));
        throw;
    }
    execute(QStringLiteral("PRAGMA query_only = OFF"));
}
