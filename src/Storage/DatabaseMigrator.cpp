/*
 * Brings a schema up to date by running, in registration order, the migrations whose identifiers
 * the bookkeeping table lacks.
 */
#include "Storage/DatabaseMigrator.h"

#include "Storage/DatabaseConnection.h"

#include <QSet>

void DatabaseMigrator::registerMigration(QString identifier, Migration migration)
{
    m_migrations.append({std::move(identifier), std::move(migration)});
}

void DatabaseMigrator::migrate(DatabaseConnection &connection) const
{
    connection.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (identifier TEXT NOT NULL "
                                      "PRIMARY KEY)")
                           .arg(tableName));
    // Read once, before the loop: a pending identifier registered twice runs twice, and its second
    // record violates the primary key, which throws and rolls that second run back.
    QSet<QString> applied;
    for (const DatabaseRow &row :
        connection.fetchAll(QStringLiteral("SELECT identifier FROM %1").arg(tableName)))
        applied.insert(row.value(u"identifier").toString());

    for (const Named &named : m_migrations) {
        if (applied.contains(named.identifier))
            continue;
        connection.inTransaction([&] {
            named.migration(connection);
            connection.insert(tableName, {QStringLiteral("identifier")}, {named.identifier});
        });
    }
}
