/*
 * Checks which entries of a URI list count as files of this machine, and that their paths come out
 * decoded and in the list's order. The first test passes a fixed host name, so its rows give the
 * same result on any computer; the second leaves the name out and relies on the machine's own.
 */
#include "Platform/Clipboard/UriList.h"

#include <QSysInfo>
#include <QTest>

namespace {

// All the bytes of a literal, NUL bytes included, without the terminating one.
template<qsizetype size>
QByteArray bytes(const char (&literal)[size])
{
    // The array's size counts the terminating NUL. Passing it on is what keeps the inner NULs:
    // without a length QByteArray would stop at the first one.
    return QByteArray(literal, size - 1);
}

} // namespace

class TestUriList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keepsTheFilesOfThisMachine_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QStringList>("paths");

        QTest::addRow("empty host") << QByteArray("file:///etc/hostname\r\n")
                                    << QStringList {QStringLiteral("/etc/hostname")};
        QTest::addRow("no authority")
            << QByteArray("file:/etc/hostname") << QStringList {QStringLiteral("/etc/hostname")};
        QTest::addRow("localhost") << QByteArray("file://localhost/etc/hostname\r\n")
                                   << QStringList {QStringLiteral("/etc/hostname")};
        QTest::addRow("localhost in capitals") << QByteArray("file://LOCALHOST/etc/hostname")
                                               << QStringList {QStringLiteral("/etc/hostname")};
        // The test passes "workstation" in lower case, so this row also shows that case does not
        // matter in a host name.
        QTest::addRow("this host") << QByteArray("file://Workstation/home/ann/notes.txt\r\n")
                                   << QStringList {QStringLiteral("/home/ann/notes.txt")};
        // Dropped altogether: without its host it would name an unrelated /share/report.pdf on
        // this machine.
        QTest::addRow("another host")
            << QByteArray("file://fileserver/share/report.pdf\r\n") << QStringList {};
        // %23 is "#" and %25 is "%". An unescaped "#" would begin the URL's fragment, so decoding
        // must come after the URL is parsed.
        QTest::addRow("percent-escapes")
            << QByteArray("file:///tmp/two%20words%23%25.txt\r\nfile://localhost/tmp/caf%C3%A9")
            << QStringList {QStringLiteral("/tmp/two words#%.txt"), QStringLiteral("/tmp/café")};
        QTest::addRow("a list mixing them")
            << QByteArray("# copied by a file manager\r\nfile:///a\r\nfile://fileserver/b\r\n"
                          "https://example.org/c\r\nfile://localhost/d\r\n"
                          "file://workstation/e\r\n")
            << QStringList {QStringLiteral("/a"), QStringLiteral("/d"), QStringLiteral("/e")};

        // Some file managers end the list with the NUL of a C string.
        QTest::addRow("an entry ended by a NUL") << bytes(
            "file:///home/ann/notes.txt\0") << QStringList {QStringLiteral("/home/ann/notes.txt")};
        QTest::addRow("a CR LF list whose last entry ends in a NUL")
            << bytes("file:///a.txt\r\nfile:///b.txt\r\nfile:///c.txt\0")
            << QStringList {
                   QStringLiteral("/a.txt"), QStringLiteral("/b.txt"), QStringLiteral("/c.txt")};
        QTest::addRow("a double NUL")
            << bytes("file:///a.txt\0\0") << QStringList {QStringLiteral("/a.txt")};
        // A NUL does not separate entries: what follows it up to the line's end is lost, so b.txt
        // is missing and c.txt, on its own line, is kept.
        QTest::addRow("a NUL within an entry ends it")
            << bytes("file:///a.txt\0file:///b.txt\r\nfile:///c.txt")
            << QStringList {QStringLiteral("/a.txt"), QStringLiteral("/c.txt")};
        // Decoded, the path would hold a NUL, and C file functions would see only "/tmp/a". The
        // entry is left out, not shortened.
        QTest::addRow("an escaped NUL inside a path")
            << QByteArray("file:///tmp/a%00.txt\r\nfile:///tmp/b.txt\r\n")
            << QStringList {QStringLiteral("/tmp/b.txt")};
    }

    void keepsTheFilesOfThisMachine()
    {
        QFETCH(QByteArray, list);
        QFETCH(QStringList, paths);

        QStringList found;
        for (const QUrl &url : UriList::localFiles(list, QStringLiteral("workstation"))) {
            // The host has to be gone from the result, as toLocalFile() would otherwise put it in
            // front of the path, as in "//localhost/etc/hostname".
            QVERIFY2(url.host().isEmpty(), qPrintable(url.toString()));
            QVERIFY2(!url.toLocalFile().contains(QChar(0)), qPrintable(url.toString()));
            found.append(url.toLocalFile());
        }
        QCOMPARE(found, paths);
    }

    void knowsThisMachinesName()
    {
        const QString host = QSysInfo::machineHostName();
        if (host.isEmpty())
            QSKIP("This machine has no host name.");
        // toAce() gives the ASCII form a host has in a URL, which matters for a name with other
        // letters.
        const QByteArray list = "file://" + QUrl::toAce(host) + "/etc/hostname";
        // Whole URLs are compared, so this also fails if the host is left in.
        QCOMPARE(UriList::localFiles(list),
            QList {QUrl::fromLocalFile(QStringLiteral("/etc/hostname"))});
    }
};

QTEST_GUILESS_MAIN(TestUriList)
#include "tst_urilist.moc"
