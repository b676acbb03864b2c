#include "Services/HistoryStore.h"

#include "Platform/Files/PrivateFile.h"
#include "Platform/Process/Defaults.h"
#include "Platform/Support/Async.h"
#include "Platform/Support/Logging.h"
#include "Platform/Support/WhileAlive.h"
#include "Services/ClipDatabase.h"
#include "Services/ClipProcessor.h"
#include "Support/Preferences.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPromise>
#include <QScopeGuard>
#include <QUuid>

namespace {

std::optional<QString> fileListJson(const QStringList &paths)
{
    if (paths.isEmpty())
        return std::nullopt;
    const QByteArray json
        = QJsonDocument(QJsonArray::fromStringList(paths)).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json);
}

ClipItem listCopy(ClipItem item)
{
    item.rtfData.reset();
    item.htmlData.reset();
    return item;
}

} // namespace

HistoryStore::Environment HistoryStore::Environment::live()
{
    // Images can show anything the user copied: like the database, readable by its owner only.
    return {&ClipProcessor::process, &PrivateFile::write};
}

HistoryStore::HistoryStore(std::shared_ptr<ClipDatabase> database, Defaults &defaults,
    Environment environment, QObject *parent)
    : QObject(parent)
    , m_database(std::move(database))
    , m_defaults(defaults)
    , m_environment(std::move(environment))
{
}

HistoryStore::~HistoryStore() = default;

QString HistoryStore::imagesDirectory() const
{
    return m_database->imagesDirectory();
}

std::optional<QString> HistoryStore::imageFilePath(const QString &name) const
{
    return m_database->imageFilePath(name);
}

std::optional<QString> HistoryStore::pictureFilePath(const ClipItem &item) const
{
    const auto &name = item.thumbPath ? item.thumbPath : item.imagePath;
    return name ? imageFilePath(*name) : std::nullopt;
}

QCoro::Task<> HistoryStore::load()
{
    const std::shared_ptr<ClipDatabase> database = m_database;
    QList<ClipItem> loaded;
    std::optional<QString> damage;
    try {
        loaded = co_await Async::whileAlive(this, database->loadAll());
    } catch (const ClipDatabase::Damaged &error) {
        damage = QString::fromUtf8(error.what());
    } catch (const std::exception &error) {
        qCCritical(lcHistory, "Could not load history: %s", error.what());
    }
    if (damage)
        co_await replaceDamaged(database, *damage);
    else
        assign(std::move(loaded));
    if (!m_isLoaded) {
        m_isLoaded = true;
        Q_EMIT isLoadedChanged();
    }
    // Not awaited: the check reads every page of the file, which the start need not wait for. The
    // list read meets only the pages of the rows, so a damaged index (of the ids, of the content
    // hashes) shows only here, or at the next write; the check runs before any write.
    if (!damage)
        settle(database, database->quickCheck());
}

QCoro::Task<> HistoryStore::replaceDamaged(std::shared_ptr<ClipDatabase> damaged, QString reason)
{
    // Whichever operation meets the damage first gives the file up; the others fail on the same
    // file and wait for the fallback. The file stays as it is for the user (or a repair tool) to
    // look at.
    if (m_replacement) {
        co_await Async::whileAlive(this, *m_replacement);
        co_return;
    }
    if (damaged != m_database)
        co_return;
    QPromise<void> replaced;
    replaced.start();
    m_replacement = replaced.future();
    // The operations waiting for the fallback go on also when the store went meanwhile: their
    // own guards end them then.
    const auto release = qScopeGuard([&replaced] { replaced.finish(); });
    std::shared_ptr<ClipDatabase> fallback;
    try {
        fallback = co_await Async::whileAlive(this, ClipDatabase::openFallback(reason));
    } catch (const std::exception &error) {
        qCCritical(lcHistory, "Could not open the in-memory history: %s", error.what());
    }
    if (fallback)
        co_await carryInto(std::move(fallback));
    m_replacement.reset();
}

QCoro::Task<> HistoryStore::carryInto(std::shared_ptr<ClipDatabase> fallback)
{
    QList<ClipItem> kept;
    std::vector<std::pair<QString, QCoro::Task<>>> carried;
    for (const ClipItem &item : std::as_const(m_items)) {
        // A new copy in flight saves itself into the fallback, with its image files and its rich
        // text; the files of the others stay in the damaged file's folder.
        const bool inFlight = m_newCopiesInFlight.contains(item.id);
        if (!inFlight && (item.imagePath || item.thumbPath))
            continue;
        kept.append(item);
        // Joins the fallback's queue now, before any operation on the kept list.
        if (!inFlight)
            carried.emplace_back(item.id, fallback->insert(item));
    }
    m_database = std::move(fallback);
    assign(std::move(kept));

    QSet<QString> lost;
    for (auto &[id, insert] : carried) {
        try {
            co_await Async::whileAlive(this, std::move(insert));
        } catch (const std::exception &error) {
            qCWarning(
                lcHistory, "Could not keep an item in the in-memory history: %s", error.what());
            lost.insert(id);
        }
    }
    if (!lost.isEmpty())
        removeIds(lost);
}

bool HistoryStore::handledAsDamage(
    const std::shared_ptr<ClipDatabase> &database, const std::exception &error)
{
    const auto *damage = dynamic_cast<const ClipDatabase::Damaged *>(&error);
    // Not awaited: a handler cannot await, and the operations that meet the damage next wait
    // for the fallback themselves.
    if (damage)
        replaceDamaged(database, QString::fromUtf8(damage->what()));
    return damage != nullptr;
}

QCoro::Task<> HistoryStore::settle(std::shared_ptr<ClipDatabase> database, QCoro::Task<> operation)
{
    try {
        co_await Async::whileAlive(this, std::move(operation));
    } catch (const std::exception &error) {
        handledAsDamage(database, error);
    }
}

QCoro::Task<> HistoryStore::removeStrayImageFiles(QDateTime startedAt)
{
    const std::shared_ptr<ClipDatabase> database = m_database;
    try {
        const qsizetype removed
            = co_await Async::whileAlive(this, database->removeUnnamedImageFiles(startedAt));
        if (removed > 0)
            qCInfo(lcHistory, "Removed image files that no history item names: %lld",
                qlonglong(removed));
    } catch (const std::exception &error) {
        if (!handledAsDamage(database, error))
            qCCritical(
                lcHistory, "Could not look for image files without an item: %s", error.what());
    }
}

void HistoryStore::record(const RawClip &raw)
{
    Async::onMainThread(
        [this, process = m_environment.process, raw]() -> QCoro::Task<> {
            std::optional<ProcessedClip> clip = co_await Async::whileAlive(this,
                Async::detached(Async::Priority::utility, [process, raw] { return process(raw); }));
            if (clip)
                co_await store(std::move(*clip));
        },
        lcHistory());
}

QCoro::Task<> HistoryStore::store(ProcessedClip clip)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const auto repeated = std::find_if(m_items.cbegin(), m_items.cend(),
        [&clip](const ClipItem &item) { return item.contentHash == clip.contentHash; });
    if (repeated != m_items.cend()) {
        const QString id = repeated->id;
        moveToTopAsUsed(repeated - m_items.cbegin(), now);
        // Joins the database queue now, so it lands in the order of the edits; a failure only
        // leaves the row's old last use until the next one.
        settle(m_database, m_database->touch(id, now));
        co_return;
    }

    // The store may be gone when an await returns (at the end of the process): then the capture
    // ends there, and what it wrote is left for the removal of stray image files at the next
    // start. Held here: a damaged file may be given up for the fallback while the insert runs.
    const std::shared_ptr<ClipDatabase> database = m_database;
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    std::optional<ImageFiles> files;
    if (clip.pngData) {
        files = co_await Async::whileAlive(
            this, writeImageFiles(id, *clip.pngData, clip.thumbnailData));
        if (!files)
            co_return;
    }

    const ClipItem item = newItem(clip, id, files, now);
    // The row joins the database's queue before the list changes: what a change of the list sets
    // off on the main thread (the views and the hidden panel following it) then never holds it
    // up. Its failure is only seen after the change, at the await.
    QCoro::Task<> inserting = database->insert(item);
    edit([&item](QList<ClipItem> &items) { items.prepend(listCopy(item)); });
    m_newCopiesInFlight.insert(id);
    const bool saved = co_await Async::whileAlive(
        this, saveNewCopy(database, item, std::move(clip), std::move(inserting)));
    m_newCopiesInFlight.remove(id);
    if (saved)
        co_await pruneToCap();
}

QCoro::Task<bool> HistoryStore::saveNewCopy(std::shared_ptr<ClipDatabase> database, ClipItem item,
    ProcessedClip clip, QCoro::Task<> inserting)
{
    for (;;) {
        std::optional<QString> damage;
        try {
            co_await Async::whileAlive(this, std::move(inserting));
            co_return true;
        } catch (const ClipDatabase::Damaged &error) {
            damage = QString::fromUtf8(error.what());
        } catch (const std::exception &error) {
            qCCritical(lcHistory, "Could not save clip: %s", error.what());
        }
        // No row names them: in the damaged file's folder too, they are strays.
        database->removeImageFiles({item});
        if (damage)
            co_await replaceDamaged(database, *damage);
        if (!damage || m_database == database || indexOf(item.id) < 0) {
            removeIds({item.id});
            co_return false;
        }
        // The copy is not lost with the file: it goes into the fallback, with its image files
        // written again into the fallback's folder.
        database = m_database;
        if (clip.pngData) {
            const std::optional<ImageFiles> files = co_await Async::whileAlive(
                this, writeImageFiles(item.id, *clip.pngData, clip.thumbnailData));
            if (!files) {
                removeIds({item.id});
                co_return false;
            }
            if (files->thumbnail != item.thumbPath)
                setThumbnail(item, files->thumbnail);
        }
        inserting = database->insert(item);
    }
}

void HistoryStore::setThumbnail(ClipItem &item, const std::optional<QString> &thumbnail)
{
    item.thumbPath = thumbnail;
    const qsizetype index = indexOf(item.id);
    if (index >= 0)
        edit([index, &thumbnail](QList<ClipItem> &items) { items[index].thumbPath = thumbnail; });
}

QCoro::Task<std::optional<HistoryStore::ImageFiles>> HistoryStore::writeImageFiles(
    QString id, QByteArray png, std::optional<QByteArray> thumbnail)
{
    const QDir folder(imagesDirectory());
    co_return co_await Async::detached(Async::Priority::utility,
        [folder, id, png = std::move(png), thumbnail = std::move(thumbnail),
            writeFile = m_environment.writeFile]() -> std::optional<ImageFiles> {
            ImageFiles files {id + QStringLiteral(".png"), std::nullopt};
            if (const auto error = writeFile(folder.filePath(files.image), png)) {
                qCCritical(lcHistory, "Could not write image: %s", qUtf8Printable(*error));
                return std::nullopt;
            }
            const QString thumbnailName = id + QStringLiteral("-thumb.png");
            if (thumbnail && !writeFile(folder.filePath(thumbnailName), *thumbnail))
                files.thumbnail = thumbnailName;
            return files;
        });
}

ClipItem HistoryStore::newItem(const ProcessedClip &clip, const QString &id,
    const std::optional<ImageFiles> &files, const QDateTime &now) const
{
    ClipItem item;
    item.id = id;
    item.kind = clip.kind;
    item.text = clip.text;
    item.rtfData = clip.rtfData;
    item.htmlData = clip.htmlData;
    if (files) {
        item.imagePath = files->image;
        item.thumbPath = files->thumbnail;
    }
    item.fileURLsJSON = fileListJson(clip.filePaths);
    item.pixelWidth = clip.pixelWidth;
    item.pixelHeight = clip.pixelHeight;
    item.sourceAppBundleID = clip.sourceBundleID;
    item.sourceAppName = clip.sourceAppName;
    item.contentHash = clip.contentHash;
    item.byteSize = clip.byteSize;
    item.isPinned = false;
    item.createdAt = now;
    item.lastUsedAt = now;
    return item;
}

QCoro::Task<> HistoryStore::pruneToCap()
{
    const qint64 cap = Preferences::historyCapLimit(m_defaults);
    const auto unpinned = std::count_if(
        m_items.cbegin(), m_items.cend(), [](const ClipItem &item) { return !item.isPinned; });
    if (unpinned <= cap)
        co_return;

    const std::shared_ptr<ClipDatabase> database = m_database;
    QList<ClipItem> pruned;
    try {
        pruned = co_await Async::whileAlive(this, database->prune(cap));
    } catch (const std::exception &error) {
        if (!handledAsDamage(database, error))
            qCCritical(lcHistory, "Could not prune history: %s", error.what());
        co_return;
    }
    if (pruned.isEmpty())
        co_return;
    removeIds(idsOf(pruned));
    removeImageFilesInBackground(database, std::move(pruned));
}

QSet<QString> HistoryStore::idsOf(const QList<ClipItem> &items)
{
    QSet<QString> ids;
    for (const ClipItem &item : items)
        ids.insert(item.id);
    return ids;
}

qsizetype HistoryStore::indexOf(const QString &id) const
{
    const auto found = std::find_if(
        m_items.cbegin(), m_items.cend(), [&id](const ClipItem &item) { return item.id == id; });
    return found == m_items.cend() ? -1 : found - m_items.cbegin();
}

void HistoryStore::moveToTopAsUsed(qsizetype index, const QDateTime &now)
{
    ClipItem used = m_items.at(index);
    used.lastUsedAt = now;
    edit([index](QList<ClipItem> &items) { items.removeAt(index); });
    edit([&used](QList<ClipItem> &items) { items.prepend(std::move(used)); });
}

void HistoryStore::removeIds(const QSet<QString> &ids)
{
    ++m_removalRevision;
    edit([&ids](QList<ClipItem> &items) {
        items.removeIf([&ids](const ClipItem &item) { return ids.contains(item.id); });
    });
}

void HistoryStore::removeImageFilesInBackground(
    std::shared_ptr<ClipDatabase> database, QList<ClipItem> items)
{
    // Nobody waits for the files: the list is already right, and a file left behind costs only
    // disk space.
    Async::runInBackground(
        Async::Priority::utility, [database = std::move(database), items = std::move(items)] {
            database->removeImageFiles(items);
        });
}

void HistoryStore::assign(QList<ClipItem> items)
{
    // An equal list is stored without itemsChanged, yet it is a change that raises revision.
    const bool differs = items != m_items;
    m_items = std::move(items);
    ++m_removalRevision;
    if (differs)
        Q_EMIT itemsChanged();
    bumpRevision();
}

void HistoryStore::edit(const std::function<void(QList<ClipItem> &)> &change)
{
    change(m_items);
    Q_EMIT itemsChanged();
    bumpRevision();
}

void HistoryStore::bumpRevision()
{
    ++m_revision;
    Q_EMIT revisionChanged();
}
