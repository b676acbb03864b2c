// Reading the pipe a Wayland offer is received through: how a read ends decides whether what
// came is stored as a whole copy.

#include "Platform/Wayland/WaylandPipe.h"

#include <QTest>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>

using namespace std::chrono_literals;

// Lets the enum be a column of the test table, where each value travels inside a QVariant.
Q_DECLARE_METATYPE(WaylandPipe::ReadEnd)

class TestWaylandPipe : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void endsAsTheDescriptorDoes_data()
    {
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<bool>("isDirectory");
        QTest::addColumn<qsizetype>("limit");
        QTest::addColumn<WaylandPipe::ReadEnd>("end");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addRow("all of it") << QByteArray("whole copy") << false << qsizetype(100)
                                   << WaylandPipe::ReadEnd::complete << QByteArray("whole copy");
        // Ten bytes are written with a limit of five, so the first five, "whole", are kept and the
        // end tells that more was there.
        QTest::addRow("past the limit") << QByteArray("whole copy") << false << qsizetype(5)
                                        << WaylandPipe::ReadEnd::atLimit << QByteArray("whole");
        // read() fails on a directory (EISDIR) as on a broken transfer: no whole copy.
        QTest::addRow("a failed read") << QByteArray() << true << qsizetype(100)
                                       << WaylandPipe::ReadEnd::failed << QByteArray();
    }

    void endsAsTheDescriptorDoes()
    {
        QFETCH(QByteArray, written);
        QFETCH(bool, isDirectory);
        QFETCH(qsizetype, limit);
        QFETCH(WaylandPipe::ReadEnd, end);
        QFETCH(QByteArray, bytes);
        int fd = -1;
        if (isDirectory) {
            // Opening a directory for reading succeeds, so the descriptor is valid and the failure
            // comes from the first read.
            fd = open("/", O_RDONLY | O_CLOEXEC);
        } else {
            int ends[2];
            QCOMPARE(pipe2(ends, O_CLOEXEC), 0);
            // Nobody reads yet, but the few bytes fit in the pipe's buffer, so this write does not
            // block.
            QCOMPARE(write(ends[1], written.constData(), size_t(written.size())),
                ssize_t(written.size()));
            // The end of the data is only seen once no write end is open; with this one left open,
            // the read would wait for more instead of ending as complete.
            close(ends[1]);
            fd = ends[0];
        }
        QVERIFY(fd >= 0);
        // Stays false throughout, so no row ends by cancellation.
        const std::atomic_bool cancelled = false;
        Pasteboard::Data data;
        QCOMPARE(WaylandPipe::readAll(fd, limit, {1s, 4s, cancelled}, data), end);
        QCOMPARE(data.bytes, bytes);
    }
};

QTEST_GUILESS_MAIN(TestWaylandPipe)

#include "tst_waylandpipe.moc"
