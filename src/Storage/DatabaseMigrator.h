#pragma once

#include <QList>
#include <QString>

#include <functional>

class DatabaseConnection;

// Named schema changes, applied once each in the order they were registered.
//
// The names already applied are kept in the table "appliedMigration" (one TEXT column,
// `identifier`, the primary key), created when missing. Each pending migration runs in its own
// transaction together with the row that records it, so a failing one leaves neither its changes
// nor its record behind, and the migrations after it do not run.
class DatabaseMigrator final {
public:
    using Migration = std::function<void(DatabaseConnection &)>;

    static inline const QString tableName = QStringLiteral("appliedMigration");

    void registerMigration(QString identifier, Migration migration);

    // Runs on the queue's worker thread (DatabaseQueue::migrate); throws what a migration or
    // SQLite throws.
    void migrate(DatabaseConnection &connection) const;

private:
    struct Named {
        QString identifier;
        Migration migration;
    };

    QList<Named> m_migrations;
};
