#include "TestSupport/DamagedDatabase.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QFile>
#include <QtGlobal>

namespace {

constexpr qint64 kPageSize = 4096;

} // namespace

QByteArray DamagedDatabase::damageIdIndex(const QString &path)
{
    qint64 page = 0;
    {
        // Not read-only: a read-only connection leaves the -wal and -shm files it made behind,
        // where the last connection to close removes them.
        SQLite::Database file(path.toStdString(), SQLite::OPEN_READWRITE);
        SQLite::Statement root(file,
            "SELECT rootpage FROM sqlite_master WHERE tbl_name = 'clipItem' AND type = 'index' "
            "AND sql IS NULL ORDER BY rootpage LIMIT 1");
        root.executeStep();
        page = root.getColumn(0).getInt64();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.seek((page - 1) * kPageSize)
        || file.write(QByteArray(kPageSize, '\xa5')) != kPageSize)
        qFatal("Could not damage %s", qPrintable(path));
    file.close();
    QFile written(path);
    return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
}
