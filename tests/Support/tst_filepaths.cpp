/*
 * Pins down two path helpers that work on text alone: the paths in the tables need not exist on
 * the machine that runs them. One helper shortens a path under a given home folder to a tilde, the
 * other returns the folder part of a path. The rows concentrate on the edges, where a simple
 * prefix or last-slash cut would go wrong.
 */
#include "Support/FilePaths.h"

#include <QTest>

class TestFilePaths : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void abbreviatingWithTilde_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("expected");
        QTest::addRow("inside the home folder") << "/home/ann/Notes/a.txt"
                                                << "/home/ann"
                                                << "~/Notes/a.txt";
        QTest::addRow("the home folder itself") << "/home/ann"
                                                << "/home/ann"
                                                << "~";
        // "/home/ann" is a prefix of "/home/anna/a.txt" letter by letter, but the next character
        // is an "a" and not a slash, so the path lies outside that home and stays whole.
        QTest::addRow("a folder that only begins like it") << "/home/anna/a.txt"
                                                           << "/home/ann"
                                                           << "/home/anna/a.txt";
        QTest::addRow("elsewhere") << "/srv/a.txt"
                                   << "/home/ann"
                                   << "/srv/a.txt";
        // With "/" as home, each absolute path begins with it, so a bare prefix test would shorten
        // them all.
        QTest::addRow("a home at the root shortens nothing but itself") << "/srv/a.txt"
                                                                        << "/"
                                                                        << "/srv/a.txt";
    }
    void abbreviatingWithTilde()
    {
        QFETCH(QString, path);
        QFETCH(QString, home);
        QFETCH(QString, expected);
        QCOMPARE(FilePaths::abbreviatingWithTilde(path, home), expected);
    }

    void deletingLastComponent_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::addRow("a file") << "/tmp/a.txt"
                                << "/tmp";
        // The trailing slash does not count as an empty last component: the result is "/tmp", not
        // "/tmp/lock".
        QTest::addRow("a folder with a trailing slash") << "/tmp/lock/"
                                                        << "/tmp";
        // The only slash is the root itself and has to stay.
        QTest::addRow("directly under the root") << "/tmp"
                                                 << "/";
        QTest::addRow("a bare name") << "a.txt"
                                     << "";
    }
    void deletingLastComponent()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(FilePaths::deletingLastComponent(path), expected);
    }
};

QTEST_GUILESS_MAIN(TestFilePaths)
#include "tst_filepaths.moc"
