#pragma once

#include <QStringList>

#include <chrono>

// How much the files under some folders hold, as far as a bounded walk got.
struct FolderSize {
    qint64 bytes = 0;
    // False when the walk stopped at its bound: bytes is then what it had counted so far, and the
    // folders hold more.
    bool complete = true;
};

// How far one walk goes: the entries it looks at and the time it takes, over all its folders.
struct FolderWalkBound {
    qint64 entries = 20000;
    std::chrono::milliseconds time {1000};
};

// The sizes of everything under folders added up (a folder's own entry counts nothing). The walk
// follows no symbolic link and enters no other file system, so a mount inside a folder (a
// removable disk, a network share, gvfs) is never touched; unreadable folders count nothing.
// Blocks on the disk: call it off the main thread. Safe from any thread.
FolderSize measureFolders(const QStringList &folders, FolderWalkBound bound = {});
