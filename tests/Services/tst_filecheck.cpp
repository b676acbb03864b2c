/*
 * Exercises FileCheck, which tells whether a clip item's files are present, missing or unknown,
 * how many bytes they hold and which paths are folders. Most tests write real files into a test
 * folder, then read one item more than once: the first read returns a default Info and starts a
 * check off the main thread, and a later read returns its answer. Answers arrive through the event
 * loop, so a test waits on a signal or on isInFlight before it compares. Results recorded for an
 * action take a second route, with a signal of their own, and win over the background answer.
 */
#include "Services/FileCheck.h"
#include "TestSupport/ClipItems.h"
#include "TestSupport/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaEnum>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <memory>

using Info = FileCheck::Info;
using State = FileCheck::State;

Q_DECLARE_METATYPE(ClipItem)
Q_DECLARE_METATYPE(Info)

char *toString(const Info &info)
{
    // QCOMPARE calls this overload to print both sides when a comparison fails, for example
    // "present with bytes at least 3, folders /x/folder".
    const QByteArray state = QMetaEnum::fromType<State>().valueToKey(int(info.state));
    // No size and a size of zero are different answers, so a missing value prints as "none" and
    // not as 0.
    const QByteArray bytes = info.bytes ? QByteArray::number(*info.bytes) : QByteArray("none");
    QStringList folders(info.folders.cbegin(), info.folders.cend());
    // A QSet has no fixed order; sorting makes the two printed sides comparable by eye.
    folders.sort();
    // Qt Test releases the text with delete[], which matches the allocation in qstrdup.
    return qstrdup(state + " with bytes " + (info.bytesAreAtLeast ? "at least " : "") + bytes
        + ", folders " + folders.join(u", ").toUtf8());
}

namespace {

using TestClips::fileItem;

using Folder = TestFolder;

// The live file system, counting how often a check asks whether a path exists, and how many of
// its calls of any kind ran on the main thread.
struct CountingFileSystem {
    // The lambdas handed to FileCheck hold copies of these pointers, so the counts stay valid
    // wherever the functions are copied to. They are atomic because checks raise them off the main
    // thread while the test reads them.
    std::shared_ptr<std::atomic_int> existsCalls = std::make_shared<std::atomic_int>(0);
    std::shared_ptr<std::atomic_int> mainThreadCalls = std::make_shared<std::atomic_int>(0);

    FileCheck::FileSystem fileSystem() const
    {
        FileCheck::FileSystem live = FileCheck::FileSystem::live();
        // Spelled out as std::function, not auto, because counted() deduces Result from that type
        // and could not do so from a bare lambda. The captured copy of live.exists does the real
        // work.
        const std::function<bool(const QString &)> exists
            = [calls = existsCalls, exists = live.exists](const QString &path) {
                  ++*calls;
                  return exists(path);
              };
        // The order must follow the members of FileSystem. An exists call passes two wrappers: the
        // outer one counts it only on the main thread, the inner one on any thread. measureFolders
        // takes a list of paths, so it does not fit counted() and goes through as it is.
        return {counted(exists), counted(live.readAttributes), counted(live.isSafeToCheck),
            live.measureFolders};
    }

private:
    template<typename Result>
    std::function<Result(const QString &)> counted(
        std::function<Result(const QString &)> call) const
    {
        // The thread is looked up at each call, not when the wrapper is made, since the wrapper is
        // built on the main thread but may be called on another.
        return [calls = mainThreadCalls, call](const QString &path) {
            if (QThread::currentThread() == QCoreApplication::instance()->thread())
                ++*calls;
            return call(path);
        };
    }
};

// Reads item until its background check has answered.
Info settled(FileCheck &check, const ClipItem &item)
{
    // The first read starts the check if one is due, and the wait runs the event loop so that the
    // answer can be delivered. An item with nothing in flight returns at once. After 5 s it only
    // warns and returns what is known, leaving the caller's comparison to fail.
    check.info(item);
    if (!QTest::qWaitFor([&] { return !check.isInFlight(item.id); }, 5000))
        qWarning("The background check did not end within 5 s");
    return check.info(item);
}

} // namespace

// Qt Test runs each private slot as a test, and runs one with a matching _data slot once per row.
// Folder, FileCheck and spies are locals, so no row sees another's cached answers.
class TestFileCheck : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void backgroundCheckAnswersLater_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("sizesReadable");
        QTest::addColumn<Info>("expected");

        QTest::addRow("all present: the sum of their sizes")
            << QStringList {"three", "five"} << true << Info {State::present, 8};
        QTest::addRow("one of two gone: present")
            << QStringList {"gone", "five"} << true << Info {State::present, 5};
        // "gone" is never written, and "three/child" lies below a plain file, so neither can
        // exist. With nothing present the size is absent, not 0.
        QTest::addRow("all gone: missing without size")
            << QStringList {"gone", "three/child"} << true << Info {State::missing, {}};
        // Here the files exist, so the size is a real 0, unlike the absent size of a missing item.
        QTest::addRow("unreadable sizes count as nothing")
            << QStringList {"three", "five"} << false << Info {State::present, 0};
    }

    void backgroundCheckAnswersLater()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, sizesReadable);
        QFETCH(Info, expected);
        Folder folder;
        folder.write(QStringLiteral("three"), "abc");
        folder.write(QStringLiteral("five"), "abcde");
        FileCheck::FileSystem fileSystem = FileCheck::FileSystem::live();
        // Only the attributes fail; exists stays live, so the item must still come out as present.
        if (!sizesReadable)
            fileSystem.readAttributes = [](const QString &) {
                return FileAttributesRead {std::nullopt, {EACCES, std::generic_category()}};
            };
        FileCheck check(fileSystem);
        // The spy has to be connected before the first read, or it could not vouch for the total
        // of one signal checked at the end.
        QSignalSpy passive(&check, &FileCheck::passiveChanged);
        const ClipItem item = fileItem(QStringLiteral("A"), folder.paths(names));

        // The first read must not wait for the disk: it returns the default Info while the check
        // is in flight.
        QCOMPARE(check.info(item), Info {});
        QVERIFY(check.isInFlight(item.id));
        QVERIFY(passive.wait(5000));
        QVERIFY(!check.isInFlight(item.id));
        QCOMPARE(check.info(item), expected);
        // Reading the finished answer neither checks nor announces again.
        QCOMPARE(passive.count(), 1);
    }

    // A folder counts what it holds, never its own entry, within a bound on the entries its
    // walk looks at; a symbolic link is not followed.
    void foldersCountWhatTheyHold_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<qint64>("entryBound");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<bool>("atLeast");
        QTest::addColumn<QStringList>("folders");

        // 3006 is the 3000 bytes of "held" plus the 6 of "deeper", so the row expects 3 + 5 + 3006
        // = 3014. The link's own size depends on the folder's path and is added in the test.
        QTest::addRow("two files and a folder")
            << QStringList {"three", "five", "folder"} << qint64(100) << qint64(3 + 5 + 3006)
            << false << QStringList {"folder"};
        QTest::addRow("a folder alone") << QStringList {"folder"} << qint64(100) << qint64(3006)
                                        << false << QStringList {"folder"};
        // The directory entry has a size of its own on disk; expecting 0 shows that it is left
        // out.
        QTest::addRow("an empty folder") << QStringList {"folder/empty"} << qint64(100) << qint64(0)
                                         << false << QStringList {"folder/empty"};
        // With a bound of 0 entries the walk adds nothing: the total is the 3 bytes of "three",
        // marked as a lower limit.
        QTest::addRow("past the bound") << QStringList {"three", "folder"} << qint64(0) << qint64(3)
                                        << true << QStringList {"folder"};
    }

    void foldersCountWhatTheyHold()
    {
        QFETCH(QStringList, names);
        QFETCH(qint64, entryBound);
        QFETCH(qint64, bytes);
        QFETCH(bool, atLeast);
        QFETCH(QStringList, folders);
        Folder folder;
        folder.write(QStringLiteral("three"), "abc");
        folder.write(QStringLiteral("five"), "abcde");
        QVERIFY(QDir().mkpath(folder.path(QStringLiteral("folder/sub"))));
        QVERIFY(QDir().mkpath(folder.path(QStringLiteral("folder/empty"))));
        folder.write(QStringLiteral("folder/held"), QByteArray(3000, 'h'));
        folder.write(QStringLiteral("folder/sub/deeper"), "abcdef");
        // A link to a large file is not followed into it.
        const QString large = folder.write(QStringLiteral("large"), QByteArray(100'000, 'l'));
        QVERIFY(QFile::link(large, folder.path(QStringLiteral("folder/sub/link"))));
        // A symbolic link's own size is the length of its target path in bytes. encodeName gives
        // those bytes, which can outnumber the characters of the QString.
        const qint64 linkSize = QFile::encodeName(large).size();
        FileCheck::FileSystem fileSystem = FileCheck::FileSystem::live();
        // The time limit is generous, so that the entry bound alone decides where the walk stops.
        fileSystem.measureFolders = [entryBound](const QStringList &paths) {
            return measureFolders(paths, FolderWalkBound {entryBound, std::chrono::seconds(5)});
        };
        FileCheck check(fileSystem);
        const ClipItem item = fileItem(QStringLiteral("A"), folder.paths(names));
        const QStringList paths = folder.paths(folders);
        // The link lies in folder/sub, so it counts only where "folder" itself is walked in full.
        // The list is matched by whole names, so the "folder/empty" row does not qualify.
        const bool holdsLink = !atLeast && folders.contains(QStringLiteral("folder"));

        QCOMPARE(settled(check, item),
            (Info {State::present, bytes + (holdsLink ? linkSize : 0), atLeast,
                QSet<QString>(paths.cbegin(), paths.cend())}));
    }

    // The check before an action does not ask what a path is: the folders stay as the
    // background check found them, and the view keeps drawing a folder as one.
    void anActionKeepsWhichPathsAreFolders()
    {
        Folder folder;
        const QString path = folder.path(QStringLiteral("folder"));
        QVERIFY(QDir().mkpath(path));
        const ClipItem item = fileItem(QStringLiteral("A"), {path});
        FileCheck check;
        QCOMPARE(settled(check, item), (Info {State::present, 0, false, {path}}));

        // Recording drops the size, from 0 to none, because an action's check supplies only the
        // URLs that exist.
        check.record(item, *item.checkFilesForAction());
        QCOMPARE(check.info(item), (Info {State::present, {}, false, {path}}));
    }

    void readsWhileCheckingStartNoSecondCheck()
    {
        Folder folder;
        const CountingFileSystem counting;
        FileCheck check(counting.fileSystem());
        const ClipItem item = fileItem(
            QStringLiteral("A"), {folder.write(QStringLiteral("a"), "a"), folder.path("gone")});

        // Both reads come before the event loop runs, so the second meets the check still in
        // flight.
        check.info(item);
        check.info(item);
        QCOMPARE(settled(check, item).state, State::present);
        // One exists call for each of the two paths; a second check would have made it 4.
        QCOMPARE(counting.existsCalls->load(), 2);
    }

    void neverCheckedInTheBackground_data()
    {
        QTest::addColumn<ClipItem>("item");

        // The text looks like a path, but the item holds no file list, so there is nothing to
        // check.
        ClipItem text;
        text.id = QStringLiteral("T");
        text.text = QStringLiteral("/tmp");
        QTest::addRow("not a file item") << text;
        QTest::addRow("no paths") << fileItem(QStringLiteral("E"), {});
        QTest::addRow("unreadable path list") << [] {
            ClipItem item = fileItem(QStringLiteral("J"), {});
            item.fileURLsJSON = QStringLiteral("not json");
            return item;
        }();
        QTest::addRow("a removable disk") << fileItem(QStringLiteral("M"), {"/media/usb/a.txt"});
        // One unsafe path rules out the whole item. Expecting no exists calls, even for the safe
        // temporary path, means that safety is settled for the full list before any path is
        // touched.
        QTest::addRow("one unsafe path among safe ones")
            << fileItem(QStringLiteral("U"), {QDir::tempPath(), "/net/server/a.txt"});
    }

    void neverCheckedInTheBackground()
    {
        QFETCH(ClipItem, item);
        const CountingFileSystem counting;
        FileCheck check(counting.fileSystem());

        QCOMPARE(check.info(item), Info {});
        // Some rows never start a check and others start one merely to judge their paths, so this
        // accepts either and waits where needed.
        QTRY_VERIFY(!check.isInFlight(item.id));
        QCOMPARE(check.info(item), Info {});
        // Found unsafe once, it is not looked at again.
        QVERIFY(!check.isInFlight(item.id));
        QCOMPARE(counting.existsCalls->load(), 0);
    }

    // What a read costs the main thread does not grow with the item's files: every path is
    // looked at off it.
    void checksNoPathOnTheMainThread_data()
    {
        QTest::addColumn<int>("files");
        QTest::addColumn<State>("state");
        QTest::addRow("one file") << 1 << State::present;
        QTest::addRow("10,000 files") << 10'000 << State::present;
        QTest::addRow("10,000 files on a removable disk") << 10'000 << State::unknown;
    }

    void checksNoPathOnTheMainThread()
    {
        QFETCH(int, files);
        QFETCH(State, state);
        Folder folder;
        // Only this first file is written. The other 9,999 paths of a large row name nothing, and
        // one existing file is enough for "present".
        QStringList paths {folder.write(QStringLiteral("a"), "a")};
        for (int n = 1; n < files; ++n)
            paths << (state == State::unknown ? QStringLiteral("/media/usb/%1") : folder.path("%1"))
                         .arg(n);
        const CountingFileSystem counting;
        FileCheck check(counting.fileSystem());
        const ClipItem item = fileItem(QStringLiteral("A"), paths);

        QCOMPARE(check.info(item), Info {});
        QTRY_VERIFY(!check.isInFlight(item.id));
        QCOMPARE(check.info(item).state, state);
        // Covers exists, readAttributes and isSafeToCheck, so even judging whether a path is safe
        // must happen off the main thread.
        QCOMPARE(counting.mainThreadCalls->load(), 0);
    }

    // A refresh makes the next read check again, a moment later; the last answer holds until that
    // check ends, and an equal answer is not announced, so views draw an unchanged row once.
    void backgroundResultLastsUntilCheckedAgainAfterRefresh()
    {
        Folder folder;
        const QString path = folder.write(QStringLiteral("a"), "ab");
        const ClipItem item = fileItem(QStringLiteral("A"), {path});
        const CountingFileSystem counting;
        FileCheck check(counting.fileSystem());
        QCOMPARE(settled(check, item), (Info {State::present, 2}));
        QCOMPARE(counting.existsCalls->load(), 1);

        QSignalSpy passive(&check, &FileCheck::passiveChanged);
        check.refresh();
        // The refresh itself is announced, so that views read their items again; that read is what
        // queues the new check.
        QCOMPARE(passive.count(), 1);
        QCOMPARE(check.info(item), (Info {State::present, 2}));
        QVERIFY(check.isInFlight(item.id));
        // The check again waits a moment, not taking the processor from the showing that read it.
        QTest::qWait(int(FileCheck::recheckDelay.count() / 2));
        QCOMPARE(counting.existsCalls->load(), 1);
        QCOMPARE(settled(check, item), (Info {State::present, 2}));
        QCOMPARE(counting.existsCalls->load(), 2);
        // Still the one signal from refresh(), as the second check also found 2 bytes.
        QCOMPARE(passive.count(), 1);

        // Deleting the file changes nothing by itself: without a refresh the stored answer is
        // returned and no check starts.
        QFile::remove(path);
        QCOMPARE(check.info(item), (Info {State::present, 2}));
        QVERIFY(!check.isInFlight(item.id));
        check.refresh();
        QCOMPARE(check.info(item), (Info {State::present, 2}));
        QCOMPARE(settled(check, item), (Info {State::missing, {}}));
        // One signal from the first refresh, one from the second, and one for the answer that
        // changed to missing.
        QCOMPARE(passive.count(), 3);

        // A refresh is announced even when no answer is stored.
        FileCheck empty;
        QSignalSpy emptyPassive(&empty, &FileCheck::passiveChanged);
        empty.refresh();
        QCOMPARE(emptyPassive.count(), 1);
    }

    void actedResultBeatsTheBackgroundOne()
    {
        Folder folder;
        const QString kept = folder.write(QStringLiteral("kept"), "abc");
        const ClipItem item = fileItem(QStringLiteral("A"), {folder.path("gone"), kept});
        FileCheck check;
        QSignalSpy acted(&check, &FileCheck::actedChanged);
        QCOMPARE(settled(check, item), (Info {State::present, 3}));

        // The optional is empty when there is no list to check; here it holds a list without
        // "gone".
        const std::optional<QList<QUrl>> existing = item.checkFilesForAction();
        QVERIFY(existing);
        QCOMPARE(*existing, QList<QUrl> {QUrl::fromLocalFile(kept)});
        check.record(item, *existing);
        // The acted result replaces the background one whole, so the known 3 bytes give way to no
        // size.
        QCOMPARE(check.info(item), (Info {State::present, {}}));
        QCOMPARE(acted.count(), 1);

        // Recording an equal result again is not announced.
        check.record(item, *existing);
        QCOMPARE(acted.count(), 1);

        QFile::remove(kept);
        check.record(item, *item.checkFilesForAction());
        QCOMPARE(acted.count(), 2);
        // The file is back, yet the item stays missing and no check starts: a refresh does not
        // clear what an action recorded.
        folder.write(QStringLiteral("kept"), "abc");
        check.refresh();
        QCOMPARE(check.info(item), (Info {State::missing, {}}));
        QVERIFY(!check.isInFlight(item.id));
    }

    // A path holding a NUL names no file: the system would read it only up to the NUL, which
    // names another file. Both checks answer alike, and quietly.
    void aPathHoldingANulNamesNoFile_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<Info>("background");

        const QString ended = QStringLiteral("three") + QChar(0);
        QTest::addRow("alone") << QStringList {ended} << QStringList {}
                               << Info {State::missing, {}};
        // Were the name cut at the NUL, it would find "three" and the total would be 8 instead of
        // 5.
        QTest::addRow("beside a file")
            << QStringList {ended, QStringLiteral("five")} << QStringList {QStringLiteral("five")}
            << Info {State::present, 5};
    }

    void aPathHoldingANulNamesNoFile()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, existing);
        QFETCH(Info, background);
        // The pattern matches any warning with text in it, so a timeout in settled() fails the
        // test too.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        Folder folder;
        folder.write(QStringLiteral("three"), "abc");
        folder.write(QStringLiteral("five"), "abcde");
        const ClipItem item = fileItem(QStringLiteral("N"), folder.paths(names));

        FileCheck check;
        QCOMPARE(settled(check, item), background);
        // With no file left the result is an engaged optional holding an empty list, not an empty
        // optional.
        QCOMPARE(item.checkFilesForAction(), std::optional(folder.urls(existing)));
    }

    void pruneKeepsTheGivenItems()
    {
        Folder folder;
        const QString path = folder.write(QStringLiteral("a"), "a");
        // The three items cover the cases: K has both a background and an acted result, C only a
        // background one, and U only an acted one.
        const ClipItem kept = fileItem(QStringLiteral("K"), {path});
        const ClipItem checked = fileItem(QStringLiteral("C"), {path});
        const ClipItem used = fileItem(QStringLiteral("U"), {path});
        FileCheck check;
        settled(check, kept);
        settled(check, checked);
        check.record(kept, {});
        check.record(used, {});
        // A check waiting to run again goes with its item.
        check.refresh();
        check.info(checked);
        QVERIFY(check.isInFlight(checked.id));
        QSignalSpy passive(&check, &FileCheck::passiveChanged);
        QSignalSpy acted(&check, &FileCheck::actedChanged);

        // Drops C from the background results and U from the acted ones, hence one signal from
        // each side. C's queued check is cancelled as well, or its late answer could bring the
        // item back.
        check.prune({kept.id});
        QVERIFY(!check.isInFlight(checked.id));
        QCOMPARE(check.passive().keys(), QStringList {kept.id});
        QCOMPARE(check.acted().keys(), QStringList {kept.id});
        QCOMPARE(passive.count(), 1);
        QCOMPARE(acted.count(), 1);

        // Naming C again does not restore it, and as nothing is removed, nothing is announced.
        check.prune({kept.id, checked.id});
        QCOMPARE(passive.count(), 1);
        QCOMPARE(acted.count(), 1);
    }

    void safePathRule_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("safe");

        // The gvfs rows are built on the session's own runtime folder, since its path differs
        // between users.
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        QTest::addRow("a temporary file") << QStringLiteral("/tmp/a.txt") << true;
        QTest::addRow("the home folder's Documents")
            << QDir::homePath() + QStringLiteral("/Documents/a.txt") << true;
        QTest::addRow("a removable disk") << QStringLiteral("/media/ann/usb/a.txt") << false;
        QTest::addRow("a removable disk under /run") << QStringLiteral("/run/media/ann/a") << false;
        QTest::addRow("a mount") << QStringLiteral("/mnt/share/a.txt") << false;
        QTest::addRow("an automounted server") << QStringLiteral("/net/server/a.txt") << false;
        // Mount folders are matched by whole path parts: /media rules out /media/x but not
        // /mediafiles. The gvfsx row checks the same for gvfs.
        QTest::addRow("a folder named like a mount folder")
            << QStringLiteral("/mediafiles/a.txt") << true;
        QTest::addRow("a gvfs mount")
            << runtime + QStringLiteral("/gvfs/smb-share:server=n/a") << false;
        QTest::addRow("the gvfs folder itself") << runtime + QStringLiteral("/gvfs") << false;
        QTest::addRow("a folder named like gvfs") << runtime + QStringLiteral("/gvfsx/a") << true;
    }

    void safePathRule()
    {
        QFETCH(QString, path);
        QFETCH(bool, safe);
        // With the variable unset, the gvfs rows would shrink to paths such as "/gvfs/..." and no
        // longer test the runtime folder.
        QVERIFY(!qEnvironmentVariable("XDG_RUNTIME_DIR").isEmpty());
        QCOMPARE(FileCheck::isSafeToCheck(path), safe);
    }
};

// Creates a QCoreApplication without a GUI. The waits need its event loop, and counted() asks it
// which thread is the main one.
QTEST_GUILESS_MAIN(TestFileCheck)
#include "tst_filecheck.moc"
