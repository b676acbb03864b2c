/*
 * Builds the database, settings and store a test works on, waiting for each asynchronous database
 * or store call, so that a step is done when its method returns. A store is tied to the database
 * it was made over, so replacing the database means making the store again. Items reach the
 * store's list only through a load after the insert.
 */
#include "TestSupport/HistoryFixture.h"

#include "Support/Preferences.h"
#include "TestSupport/AwaitTask.h"
#include "TestSupport/ClipItems.h"

#include <QTest>

namespace {

std::shared_ptr<ClipDatabase> openDatabase(HistoryFixture::Storage storage, const QString &folder)
{
    auto opened = TestAsync::await(storage == HistoryFixture::Storage::onDisk
            ? ClipDatabase::open(folder)
            : ClipDatabase::openInMemory(folder));
    if (!opened.ok())
        qFatal("cannot open the history database: %s", qPrintable(opened.error));
    return *opened.value;
}

} // namespace

// The header declares dir before database and defaults, so the folder exists when their paths are
// built.
HistoryFixture::HistoryFixture(Storage storage, const QString &folder)
    : database(openDatabase(storage, dir.filePath(folder)))
    , defaults(dir.filePath(QStringLiteral("settings.ini")))
{
    Preferences::registerDefaults(defaults);
    makeStore();
}

void HistoryFixture::reopen(const std::function<void(const QString &databasePath)> &change)
{
    const QString folder = database->supportDirectory();
    // The store works on this database, so it goes first; the reset then destroys the database
    // only if nobody else shares it.
    store.reset();
    database.reset();
    change(folder + QStringLiteral("/sorrelwick.sqlite"));
    database = openDatabase(Storage::onDisk, folder);
    makeStore();
}

void HistoryFixture::makeStore(HistoryStore::Environment environment)
{
    store = std::make_unique<HistoryStore>(database, defaults, std::move(environment));
}

std::unique_ptr<HistoryViewModel> HistoryFixture::makeModel(
    HistoryViewModel::Timing timing, HistoryViewModel::Callbacks callbacks)
{
    // Made once and kept, so that later models share them.
    if (!fileCheck)
        fileCheck = std::make_unique<FileCheck>();
    if (!thumbnails)
        thumbnails = std::make_shared<ThumbnailCache>();
    auto model = std::make_unique<HistoryViewModel>(
        *store, *fileCheck, defaults, thumbnails, std::move(timing));
    model->installCallbacks(std::move(callbacks));
    return model;
}

void HistoryFixture::insert(const QList<ClipItem> &items)
{
    for (const ClipItem &item : items) {
        const auto inserted = TestAsync::await(database->insert(item));
        QVERIFY2(inserted.ok(), qPrintable(inserted.error));
    }
}

void HistoryFixture::load()
{
    const auto loaded = TestAsync::await(store->load());
    QVERIFY2(loaded.ok(), qPrintable(loaded.error));
}

void HistoryFixture::seed(const QList<ClipItem> &items)
{
    insert(items);
    load();
    // Compares the order too, and fails if the history already held other items.
    QCOMPARE(TestClips::idsOf(store->items()), TestClips::idsOf(items));
}
