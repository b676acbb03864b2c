#pragma once

#include "Platform/Process/Defaults.h"
#include "Services/ClipDatabase.h"
#include "Services/FileCheck.h"
#include "Services/HistoryStore.h"
#include "UI/HistoryViewModel.h"
#include "UI/ThumbnailCache.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>

// The history a test works on, made fresh for each test function: a temporary folder, a database
// on disk or in memory there, Defaults in a settings file there with the application's values
// registered, and a store over them. The test owns what it tests (a model, a service) and must
// drop it before the fixture.
class HistoryFixture final {
public:
    enum class Storage {
        onDisk, // the database's support folder is `folder`
        inMemory, // only the image files are kept, in `folder`
    };

    // Opens the database in folder below the temporary folder; ends the test program when it
    // cannot, as nothing after it could run.
    explicit HistoryFixture(
        Storage storage = Storage::onDisk, const QString &folder = QStringLiteral("Sorrelwick"));
    HistoryFixture(const HistoryFixture &) = delete;
    HistoryFixture &operator=(const HistoryFixture &) = delete;

    QTemporaryDir dir;
    std::shared_ptr<ClipDatabase> database;
    Defaults defaults;
    std::unique_ptr<HistoryStore> store;
    // What the history model needs beside the store; makeModel makes the live ones unless the
    // test set its own before.
    std::unique_ptr<FileCheck> fileCheck;
    std::shared_ptr<ThumbnailCache> thumbnails;

    // Closes the on-disk database (dropping the store), runs change on its file as another
    // program would, opens it again and makes a new live store over it.
    void reopen(const std::function<void(const QString &databasePath)> &change);
    // Replaces the store with a new one over database, whose list is empty until it loads.
    void makeStore(HistoryStore::Environment environment = HistoryStore::Environment::live());
    std::unique_ptr<HistoryViewModel> makeModel(
        HistoryViewModel::Timing timing = HistoryViewModel::Timing::desktop(),
        HistoryViewModel::Callbacks callbacks = {});

    // Writes the items to the database only.
    void insert(const QList<ClipItem> &items);
    // Reads the database into the store's list, whose items then carry no RTF or HTML.
    void load();
    // Inserts items given in list order (most recently used first) and loads the history, which
    // must then list exactly them.
    void seed(const QList<ClipItem> &items);
};
