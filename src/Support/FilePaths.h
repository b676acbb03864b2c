#pragma once

#include <QDir>
#include <QString>

// Paths as file managers show them; text only, the file system is never asked.
namespace FilePaths {

// The last component ("/" for the root); trailing slashes do not count.
QString lastComponent(QStringView path);

// The path without its last component: "/tmp" for "/tmp/a.txt", "/" for "/tmp", "" for "a.txt".
QString deletingLastComponent(QStringView path);

// The path with the home folder written as "~" ("~/Notes/a.txt"); other paths unchanged.
QString abbreviatingWithTilde(const QString &path, const QString &home = QDir::homePath());

} // namespace FilePaths
