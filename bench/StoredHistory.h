#pragma once

#include "AwaitOnEventLoop.h"
#include "Platform/Process/Defaults.h"
#include "Services/ClipDatabase.h"
#include "Services/HistoryStore.h"
#include "Support/Preferences.h"

#include <QTemporaryDir>

#include <memory>

// A history in a temporary folder of its own: the database, the defaults and the store, with a
// limit high enough that nothing a benchmark stores is pruned.
struct StoredHistory {
    QTemporaryDir folder;
    std::shared_ptr<ClipDatabase> database
        = awaitOnEventLoop(ClipDatabase::open(folder.filePath(QStringLiteral("Sorrelwick"))));
    Defaults defaults {folder.filePath(QStringLiteral("settings.ini"))};
    HistoryStore store {database, defaults};

    StoredHistory()
    {
        Preferences::registerDefaults(defaults);
        defaults.setInteger(Preferences::historyCap, 1'000'000);
    }

    // Waits until what was inserted is committed, and makes the folder the data folder of an
    // application started after this.
    void handToApplication()
    {
        // A read queued behind the inserts returns once they have committed.
        awaitOnEventLoop(database->blobs(QString()));
        qputenv("XDG_DATA_HOME", folder.path().toUtf8());
    }
};
