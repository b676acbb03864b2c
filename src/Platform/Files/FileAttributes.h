#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <system_error>

// The attributes of one path, read without following a symbolic link at its end.
struct FileAttributes {
    qint64 size = 0;
    bool isDirectory = false;
};

// What reading one path's attributes gave: the attributes, or why the read failed.
struct FileAttributesRead {
    std::optional<FileAttributes> attributes;
    std::error_code error;
};

using FileAttributesReader = std::function<FileAttributesRead(const QString &path)>;

// The file system's answer; safe to call from any thread. A path that cannot name a file (one
// holding a NUL character) reads as no such file.
FileAttributesRead readFileAttributes(const QString &path);

// Whether path names something that exists, following a symbolic link at its end; false for a
// path that cannot name a file. Safe to call from any thread.
bool fileExists(const QString &path);

// The bytes by which the system knows path; none when path holds a NUL character, which no file
// name can hold and which the system would take as the path's end, naming another file.
std::optional<QByteArray> nativePath(const QString &path);
