#pragma once

#include "Models/ClipItem.h"
#include "Platform/Files/FileAttributes.h"
#include "Platform/Files/FolderSize.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

// Whether the files of file items are still there, as the views draw it: answers at once from
// what background checks found and from what the last action on an item found, and never waits
// for the file system.
//
// Lives on the main thread; only the background checks' file-system calls run elsewhere. One
// instance serves the whole application.
class FileCheck final : public QObject {
    Q_OBJECT

public:
    enum class State {
        unknown, // not checked yet, being checked, or never checked in the background
        present, // at least one of the files exists
        missing, // none of the files exists
        // The names QML reaches, which must start with a capital letter; valueToKey gives the
        // lower-case names, which come first.
        Unknown = unknown,
        Present = present,
        Missing = missing,
    };
    Q_ENUM(State)

    struct Info {
        // Most answers know no folders: they are written with the state and the bytes alone.
        Info(State state = State::unknown, std::optional<qint64> bytes = std::nullopt,
            bool bytesAreAtLeast = false, QSet<QString> folders = {})
            : state(state)
            , bytes(bytes)
            , bytesAreAtLeast(bytesAreAtLeast)
            , folders(std::move(folders))
        {
        }

        State state = State::unknown;
        // The total size of the files a background check found, what their folders hold
        // included (a folder's own entry never counts).
        std::optional<qint64> bytes;
        // Set when the walk through the folders stopped at its bound: they hold more than bytes.
        bool bytesAreAtLeast = false;
        // The item's paths that a background check found to be folders.
        QSet<QString> folders;
        friend bool operator==(const Info &, const Info &) = default;
    };

    using Infos = QHash<QString, Info>;

    // The file system as the background checks see it; called off the main thread.
    struct FileSystem {
        std::function<bool(const QString &path)> exists;
        FileAttributesReader readAttributes;
        // Whether a check may touch path at all (isSafeToCheck); asked of every path of an item
        // before any of them is touched.
        std::function<bool(const QString &path)> isSafeToCheck;
        // What the folders among an item's paths hold, in one bounded walk (measureFolders).
        std::function<FolderSize(const QStringList &folders)> measureFolders;

        static FileSystem live();
    };

    explicit FileCheck(FileSystem fileSystem = FileSystem::live(), QObject *parent = nullptr);

    // How long an item whose result is from before refresh() waits, once read, for its new
    // check: the showing that reads it draws the old result meanwhile, and its drawing does not
    // share the processor with the check of every file of a long list.
    static constexpr std::chrono::milliseconds recheckDelay {1000};

    // The answer for item: what the last action found, else what a background check found,
    // else unknown while a background check starts. A background result from before refresh()
    // is still given while a new check waits and runs.
    Info info(const ClipItem &item);
    // Takes what a strict check before an action found (ClipItem::checkFilesForAction). Which
    // paths are folders is kept from the item's earlier answer: the strict check does not ask.
    void record(const ClipItem &item, const QList<QUrl> &existing);
    // Marks every background result as old and forgets which items were found unsafe to check,
    // so that the next reads check again. An old result stays the answer until its new check
    // ends, and only a different one is announced: a showing with nothing changed draws each
    // row once, not first unknown and then as before.
    void refresh();
    // Forgets the results of items whose id is not in ids; running checks go on.
    void prune(const QSet<QString> &ids);

    const Infos &passive() const { return m_passive; }
    const Infos &acted() const { return m_acted; }
    // Whether a background check of the item runs or waits to run.
    bool isInFlight(const QString &id) const { return m_inFlight.contains(id); }

    // Whether a background check may touch path: never on removable or network mounts, where
    // a look can wake a disk or hang on a server. Compares text only.
    static bool isSafeToCheck(const QString &path);

Q_SIGNALS:
    void passiveChanged();
    void actedChanged();

private:
    // afterDelay: an item with an old result is checked again after recheckDelay, together with
    // the others read meanwhile.
    enum class Start { now, afterDelay };
    void startCheck(const ClipItem &item, Start start);
    void startWaitingChecks();
    QSet<QString> knownFolders(const QString &id) const;
    void launch(const QString &id, const QStringList &paths);
    // Every file of an item is looked at off the main thread, so that what a read costs there
    // does not grow with the number of files.
    QCoro::Task<> check(QString id, QStringList paths);

    FileSystem m_fileSystem;
    Infos m_passive;
    // Items whose background result is from before the last refresh().
    QSet<QString> m_outdated;
    Infos m_acted;
    QSet<QString> m_inFlight;
    // The paths of the items waiting for startWaitingChecks, by id; each is also in flight.
    QHash<QString, QStringList> m_waiting;
    QTimer m_waitingChecks;
    // Items with a path that a background check may not touch: never checked, and not asked
    // again until refresh().
    QSet<QString> m_unsafe;
};
