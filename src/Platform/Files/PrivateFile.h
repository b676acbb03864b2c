#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace PrivateFile {

// Writes data to path, readable and writable by its owner only, creating or replacing the file.
// The bytes go to a temporary file beside it that is renamed over path once all of them are
// written, so path never holds part of the data; when anything fails the temporary file is
// removed, an earlier file at path stays as it was, and the system's description of the error
// is returned. Nothing on success. Blocks on the disk: call it off the main thread.
std::optional<QString> write(const QString &path, const QByteArray &data);

} // namespace PrivateFile
