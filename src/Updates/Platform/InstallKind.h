#pragma once

#include <QString>

// How this copy of the application was installed, which decides whether it updates itself.
enum class InstallKind {
    selfUpdating, // in the data folder's side-by-side layout: the updater replaces it
    packaged, // a distribution package: the package manager updates it
    notInstalled, // anywhere else, such as a build folder
};

// Where the running executable lies and the data folder whose layout the updater manages
// ("<data>/versions/<build>/bin/sorrelwick").
struct InstallLayout {
    QString executablePath;
    QString dataFolder;

    // The application's own executable and data folder.
    static InstallLayout ofThisProcess();

    // The kind for the given build and the build's self-update option, after resolving links.
    InstallKind kind(qint64 build, bool selfUpdateOption) const;
    // The folder the executable runs from, as the user would look for it.
    QString executableFolder() const;
};
