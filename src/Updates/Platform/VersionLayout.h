#pragma once

#include <QString>

#include <optional>

// The side-by-side versions in the data folder: "versions/<build>/" holds one install tree,
// "current" is a relative link to one of them, and an install in progress unpacks into
// "versions/.<build>.partial". Blocking file operations: call them off the main thread.
class VersionLayout final {
public:
    explicit VersionLayout(QString dataFolder);

    QString versionsFolder() const;
    QString partialFolder(qint64 build) const;
    QString versionFolder(qint64 build) const;
    QString currentLink() const;
    // The executable of whichever version "current" points at when it runs.
    QString currentExecutable() const;
    // The build "current" points at, if any.
    std::optional<qint64> currentBuild() const;

    // Renames the partial folder to the build's folder (moving a leftover of that name aside)
    // and points "current" at it with one rename. The error, or nothing once switched.
    std::optional<QString> switchTo(qint64 build) const;
    // Removes every version folder but current's, previous and running, and anything aside.
    void removeOldVersions(std::optional<qint64> previous, qint64 running) const;
    // At start: unfinished installs and downloads left by an earlier process.
    void removeLeftovers() const;

private:
    QString m_dataFolder;
};
