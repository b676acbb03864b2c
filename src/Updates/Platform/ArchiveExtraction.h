#pragma once

#include <QString>

// Unpacks an update archive (a .tar.xz of one install tree) into a new folder, refusing what a
// tree of ours never holds: entries outside the folder, links that lead out of it, hard links,
// devices and FIFOs, more than 10,000 entries or 512 MiB. Modes become 0755 or 0644; owners,
// ACLs, extended attributes and file flags are not restored. Blocking: call it off the main
// thread.
namespace ArchiveExtraction {

struct Limits {
    int entries = 10'000;
    qint64 bytes = 512ll * 1024 * 1024;
};

struct Outcome {
    enum class Kind { extracted, unsafe, notWritten };
    Kind kind = Kind::extracted;
    QString reason; // what was refused, or the system's error

    bool ok() const { return kind == Kind::extracted; }
};

// Extracts archivePath into folder, which must not exist yet. On any failure the folder is
// removed again.
Outcome extract(const QString &archivePath, const QString &folder, Limits limits = {});

} // namespace ArchiveExtraction
