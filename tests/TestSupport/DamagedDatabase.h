#pragma once

#include <QByteArray>
#include <QString>

namespace DamagedDatabase {

// Overwrites the first page of the index of the ids (its root) in the closed history database at
// path, as a failing disk would. The list read and the count go by the index of lastUsedAt and
// the rows, so they still succeed; every insert, and SQLite's check of the file, meets the
// damage. Returns the file's bytes afterwards.
QByteArray damageIdIndex(const QString &path);

} // namespace DamagedDatabase
