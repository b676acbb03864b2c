/*
 * Tests how a ClipItem's file paths are checked against the disk before an action, and how an
 * error code is judged to mean that a file does not exist. The check answers with an optional
 * list. A list holds the URLs of the paths that exist, in the item's order, while no value means
 * that the state of some path could not be determined. The tests use real files, and one passes
 * its own attribute reader to bring about errors that are hard to produce on disk.
 */
#include "Models/ClipItem.h"
#include "TestSupport/ClipItems.h"
#include "TestSupport/TestFolder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <cerrno>
#include <future>

// Lets addColumn and QFETCH carry this type in a test table. It has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(std::error_code)

namespace {

ClipItem fileItem(const QStringList &paths)
{
    return TestClips::fileItem(QStringLiteral("6B1C7D2E-0000-4000-8000-000000000001"), paths);
}

// A folder with the files a.txt and b.txt; "gone.txt" and "a.txt/child" name nothing.
class Files : public TestFolder {
public:
    Files()
    {
        for (const char *name : {"a.txt", "b.txt"})
            write(QString::fromLatin1(name), "content");
    }
};

} // namespace

class TestClipItemFileCheck : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void strictCheckListsTheFilesThatExist_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("existing");

        QTest::addRow("all present")
            << QStringList {"a.txt", "b.txt"} << QStringList {"a.txt", "b.txt"};
        QTest::addRow("a missing file is left out, the order kept")
            << QStringList {"b.txt", "gone.txt", "a.txt"} << QStringList {"b.txt", "a.txt"};
        // a.txt is a file, so looking up a.txt/child fails with "not a directory" instead of "no
        // such file". Both have to count as missing.
        QTest::addRow("a file where a folder should be is missing")
            << QStringList {"a.txt/child", "b.txt"} << QStringList {"b.txt"};
        QTest::addRow("all missing gives the empty list")
            << QStringList {"gone.txt", "a.txt/child"} << QStringList {};
        QTest::addRow("no paths gives the empty list") << QStringList {} << QStringList {};
    }

    void strictCheckListsTheFilesThatExist()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, existing);
        const Files files;

        const std::optional<QList<QUrl>> result
            = fileItem(files.paths(names)).checkFilesForAction();
        // An empty list is still a value: with only gone.txt the optional is set and its list is
        // empty. This line also guards the dereference below, since QVERIFY leaves the test when
        // it fails.
        QVERIFY(result);
        QCOMPARE(*result, files.urls(existing));
    }

    void strictCheckCannotTellAfterAnotherError_data()
    {
        QTest::addColumn<int>("error");
        QTest::addRow("permission denied") << EACCES;
        QTest::addRow("input/output error") << EIO;
    }

    void strictCheckCannotTellAfterAnotherError()
    {
        QFETCH(int, error);
        const Files files;
        const QString unreadable = files.path(QStringLiteral("b.txt"));
        const auto reader = [&](const QString &path) {
            // Only b.txt gets the error; other paths are really read, so gone.txt is truly missing
            // and a.txt truly present.
            if (path == unreadable)
                return FileAttributesRead {std::nullopt, {error, std::generic_category()}};
            return readFileAttributes(path);
        };

        // The unreadable file stands between a missing and an existing one, so neither neighbour
        // may hide the error. The answer is no value at all, not a list with a.txt alone.
        const ClipItem item = fileItem(files.paths({"gone.txt", "b.txt", "a.txt"}));
        QVERIFY(!item.checkFilesForAction(reader));
    }

    void noSuchFileTest_data()
    {
        QTest::addColumn<std::error_code>("error");
        QTest::addColumn<bool>("noSuchFile");

        QTest::addRow("no such file or directory")
            << std::error_code(ENOENT, std::generic_category()) << true;
        QTest::addRow("not a directory")
            << std::error_code(ENOTDIR, std::generic_category()) << true;
        // The category differs from the generic one, but the code maps to the same portable
        // condition, so the test has to compare conditions and not categories.
        QTest::addRow("no such file, as a system error")
            << std::error_code(ENOENT, std::system_category()) << true;
        QTest::addRow("permission denied")
            << std::error_code(EACCES, std::generic_category()) << false;
        // Comparing the bare number would wrongly accept this code; the category gives the number
        // its meaning.
        QTest::addRow("the same number from another domain")
            << std::error_code(ENOENT, std::future_category()) << false;
        QTest::addRow("no error") << std::error_code() << false;
    }

    void noSuchFileTest()
    {
        QFETCH(std::error_code, error);
        QFETCH(bool, noSuchFile);
        QCOMPARE(ClipItem::isNoSuchFile(error), noSuchFile);
    }
};

// No window is needed, so the test runs on a plain QCoreApplication.
QTEST_GUILESS_MAIN(TestClipItemFileCheck)
#include "tst_clipitemfilecheck.moc"
