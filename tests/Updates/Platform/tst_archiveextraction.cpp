/*
 * Runs ArchiveExtraction::extract() on small archives that the test writes itself. One test feeds
 * it entries that must be refused, and checks that the outcome is "unsafe" and that the folder
 * around the target is as it was before. The other unpacks an acceptable tree and checks the file
 * modes and the link that come out. init() prepares a new temporary folder for every row, with a
 * sentinel file beside the place of extraction.
 */
#include "TestSupport/TestArchive.h"
#include "Updates/Platform/ArchiveExtraction.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using TestArchive::Entry;

Q_DECLARE_METATYPE(QList<TestArchive::Entry>)

// Unpacking archives the test writes, with entries a release must never get to place.
class tst_ArchiveExtraction : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void refusesWhatATreeNeverHolds_data();
    void refusesWhatATreeNeverHolds();
    void extractsATreeWithPlainModes();

private:
    // The target and the sentinel are neighbours in versions(), so an entry that climbs one level
    // hits the sentinel. The archive lies outside, which leaves the sentinel as the one thing that
    // may remain there.
    QString versions() const { return m_folder->filePath(QStringLiteral("versions")); }
    QString partial() const { return versions() + QStringLiteral("/.57.partial"); }
    QString sentinel() const { return versions() + QStringLiteral("/sentinel"); }
    QString archive() const { return m_folder->filePath(QStringLiteral("57.tar.xz")); }

    std::unique_ptr<QTemporaryDir> m_folder;
};

void tst_ArchiveExtraction::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir().mkpath(versions()));
    QFile file(sentinel());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("untouched");
}

void tst_ArchiveExtraction::refusesWhatATreeNeverHolds_data()
{
    QTest::addColumn<QList<Entry>>("entries");

    const Entry binary = TestArchive::file(QStringLiteral("bin/sorrelwick"), "ELF");
    // Seen from the target, this path is the sentinel, and its content differs from what init()
    // wrote, so an overwrite would show. The harmless entry before it must not be left behind
    // either.
    const auto climbing = TestArchive::file(QStringLiteral("../sentinel"), "overwritten");
    QTest::addRow("../x") << QList<Entry>({binary, climbing});
    // The sentinel's own absolute path, filled in by the test.
    QTest::addRow("/x") << QList<Entry>({binary, TestArchive::file("/sentinel", "overwritten")});
    QTest::addRow("a link to /etc") << QList<Entry>({TestArchive::link("etc", "/etc")});
    // From bin, one step up is the root of the tree and the second leaves it.
    QTest::addRow("a link to ../..") << QList<Entry>({TestArchive::link("bin/up", "../..")});
    // The link itself stays within the tree; what must be refused is the second entry, whose path
    // leads through it.
    QTest::addRow("a file written through a link")
        << QList<Entry>({TestArchive::link("lib", "."), TestArchive::file("lib/x", "through")});
    QTest::addRow("a hard link") << QList<Entry>({binary,
        Entry {.path = "bin/copy", .type = Entry::Type::hardLink, .target = "bin/sorrelwick"}});
    QTest::addRow("a device") << QList<Entry>(
        {Entry {.path = "null", .type = Entry::Type::device}});
    QTest::addRow("a FIFO") << QList<Entry>({Entry {.path = "pipe", .type = Entry::Type::fifo}});
    QList<Entry> many;
    // Counts to 20 inclusive, which makes 21 entries, one more than the test allows.
    for (int i = 0; i <= 20; ++i)
        many.append(TestArchive::file(QStringLiteral("share/%1").arg(i), {}));
    QTest::addRow("too many entries") << many;
    // Each file fits into the 1000 bytes, but together they come to 1200.
    QTest::addRow("too many bytes") << QList<Entry>({TestArchive::file("a", QByteArray(600, 'a')),
        TestArchive::file("b", QByteArray(600, 'b'))});
}

void tst_ArchiveExtraction::refusesWhatATreeNeverHolds()
{
    QFETCH(QList<Entry>, entries);

    // The absolute path is known only now, because init() makes a new folder for each row.
    for (Entry &entry : entries) {
        if (entry.path == u"/sentinel")
            entry.path = sentinel();
    }
    QVERIFY(TestArchive::write(archive(), entries));
    const auto outcome
        = ArchiveExtraction::extract(archive(), partial(), {.entries = 20, .bytes = 1000});

    QCOMPARE(outcome.kind, ArchiveExtraction::Outcome::Kind::unsafe);
    QVERIFY(!QFileInfo::exists(partial()));
    QFile file(sentinel());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("untouched"));
    // Hidden entries are listed too, since the name of the target begins with a dot.
    QCOMPARE(QDir(versions()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList({"sentinel"}));
}

void tst_ArchiveExtraction::extractsATreeWithPlainModes()
{
    // The modes are wider or narrower than the result should be: 0700 and 04775 must become 0755,
    // and 0666 must become 0644. The share folders have no entries here, so the extraction has to
    // create them itself.
    QVERIFY(TestArchive::write(archive(),
        {Entry {.path = "bin", .type = Entry::Type::folder, .mode = 0700},
            TestArchive::file("bin/sorrelwick", "ELF", 04775),
            TestArchive::file("share/applications/sorrelwick.desktop", "[Desktop Entry]", 0666),
            TestArchive::link("share/icons/current", "../applications")}));
    const auto outcome = ArchiveExtraction::extract(archive(), partial());

    QVERIFY2(outcome.ok(), qPrintable(outcome.reason));
    const QDir tree(partial());
    // The whole mode, set-user-ID bit included.
    const auto mode = [&tree](const char *path) {
        // A path that cannot be read gives -1, which no expected mode equals.
        struct stat status { };
        return ::stat(
                   QFile::encodeName(tree.filePath(QString::fromLatin1(path))).constData(), &status)
                == 0
            ? int(status.st_mode & 07777)
            : -1;
    };
    QCOMPARE(mode("bin"), 0755);
    QCOMPARE(mode("bin/sorrelwick"), 0755);
    QCOMPARE(mode("share/applications/sorrelwick.desktop"), 0644);
    // symLinkTarget() returns an absolute path, so the relative target is resolved from
    // share/icons and lands inside the tree.
    QCOMPARE(QFileInfo(tree.filePath("share/icons/current")).symLinkTarget(),
        tree.filePath("share/applications"));
}

QTEST_GUILESS_MAIN(tst_ArchiveExtraction)

#include "tst_archiveextraction.moc"
