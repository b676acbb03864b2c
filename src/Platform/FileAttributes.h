#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <system_error>

// The attributes of one path, read without following a symbolic link at its end.
struct FileAttributes {
    qint64 size = 0;
};

// What reading one path's attributes gave: the attributes, or why the read failed.
struct FileAttributesRead {
    std::optional<FileAttributes> attributes;
    std::error_code error;
};

using FileAttributesReader = std::function<FileAttributesRead(const QString &path)>;

// The file system's answer; safe to call from any thread.
FileAttributesRead readFileAttributes(const QString &path);
