#include "Storage/DatabaseQueue.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Only the worker thread ever uses the connection, so SQLite's per-call connection mutex would
// guard nothing.
const int kOpenFlags = SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_NOMUTEX;

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

// SQLite creates a new file with the umask's mode and gives new -wal and -shm files the mode of
// the database file, so a database created or made owner-only keeps all three private. Files an
// older version left open to others are made owner-only too.
void makeOwnerOnlyFiles(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly);
    for (const QString &name :
        {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")}) {
        if (QFile::exists(name))
            QFile::setPermissions(name, kOwnerOnly);
    }
}

// The -wal and -shm files that were beside the database file before the connection opened.
struct Companions {
    bool log = true;
    bool index = true;
};

// SQLite makes the log and its index at the first read and, kept from folding the log into a
// damaged file, leaves them at the close. A log that holds nothing carries nothing to keep.
void removeCompanionsMadeForNothing(const QString &path, const Companions &before)
{
    const QString log = path + QStringLiteral("-wal");
    if (before.log || QFileInfo(log).size() > 0)
        return;
    QFile::remove(log);
    if (!before.index)
        QFile::remove(path + QStringLiteral("-shm"));
}

} // namespace

std::unique_ptr<DatabaseQueue> DatabaseQueue::openFile(
    const QString &path, Preparation prepare, std::function<void()> beforeOpening)
{
    // Written by the opener and read after giving up, both on the worker.
    auto before = std::make_shared<Companions>();
    return std::unique_ptr<DatabaseQueue>(new DatabaseQueue(
        [path, prepare, beforeOpening, before] {
            if (beforeOpening)
                beforeOpening();
            makeOwnerOnlyFiles(path);
            *before = {QFile::exists(path + QStringLiteral("-wal")),
                QFile::exists(path + QStringLiteral("-shm"))};
            DatabaseConnection connection(
                SQLite::Database(QFile::encodeName(path).toStdString(), kOpenFlags));
            if (prepare)
                prepare(connection);
            return connection;
        },
        [path, before] { removeCompanionsMadeForNothing(path, *before); }));
}

std::unique_ptr<DatabaseQueue> DatabaseQueue::openInMemory()
{
    return std::unique_ptr<DatabaseQueue>(new DatabaseQueue(
        [] { return DatabaseConnection(SQLite::Database(":memory:", kOpenFlags)); }));
}

DatabaseQueue::DatabaseQueue(Opener open, std::function<void()> afterGivingUp)
    : m_afterGivingUp(std::move(afterGivingUp))
    , m_worker([this, open = std::move(open)] { run(open); })
{
}

DatabaseQueue::~DatabaseQueue()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_worker.join();
}

QCoro::Task<> DatabaseQueue::migrate(DatabaseMigrator migrator)
{
    return awaitResult(migrateFuture(std::move(migrator)));
}

QFuture<void> DatabaseQueue::migrateFuture(DatabaseMigrator migrator)
{
    // Not inside one transaction: the migrator gives each migration a transaction of its own.
    return enqueueFor(
        Access::direct, [migrator = std::move(migrator)](DatabaseConnection &connection) {
            migrator.migrate(connection);
        });
}

void DatabaseQueue::enqueue(std::function<void()> job)
{
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void DatabaseQueue::perform(
    DatabaseConnection &connection, Access access, const std::function<void()> &block)
{
    switch (access) {
    case Access::readOnly:
        connection.readOnly(block);
        return;
    case Access::transaction:
        connection.inTransaction(block);
        return;
    case Access::direct:
        block();
        return;
    }
}

DatabaseConnection &DatabaseQueue::connection()
{
    if (!m_connection)
        std::rethrow_exception(m_unusable);
    return *m_connection;
}

void DatabaseQueue::giveUpWhenDamaged(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const SQLite::Exception &failure) {
        if (!m_connection || !DatabaseConnection::isDamage(failure))
            return;
        m_connection->keepLogAtClose();
        m_connection.reset();
        m_unusable = error;
        if (m_afterGivingUp)
            m_afterGivingUp();
    } catch (...) {
    }
}

void DatabaseQueue::run(const Opener &open)
{
    try {
        m_connection.emplace(open());
    } catch (...) {
        m_unusable = std::current_exception();
    }
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_jobs.empty())
                break;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        job();
    }
    m_connection.reset();
}
