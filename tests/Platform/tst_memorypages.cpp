#include "Platform/Support/MemoryPages.h"
#include "TestSupport/AllocatorHeaps.h"

#include <QFile>
#include <QSemaphore>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// The resident memory of this process in bytes, from /proc/self/status.
qint64 residentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        qFatal("Cannot read /proc/self/status");
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    qFatal("No VmRSS in /proc/self/status");
}

// Where every block is noted, so that the compiler cannot leave out a block freed at once.
void *volatile lastBlock = nullptr;

// A block filled as a decoded picture is.
void *filledBlock(std::size_t bytes)
{
    void *block = std::malloc(bytes);
    std::memset(block, 0x5a, bytes);
    lastBlock = block;
    return block;
}

} // namespace

class TestMemoryPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        MemoryPages::returnLargeBlocksWhenFreed();
        MemoryPages::shareHeapsAmongThreads();
    }

    // Many threads allocating at the same time, as the pools' do while pictures are decoded and
    // encoded, share the process's few heaps instead of taking one each.
    void threadsAllocatingAtOnceShareFewHeaps()
    {
        constexpr int threads = 12;
        QSemaphore allocated;
        QSemaphore done;
        std::vector<std::thread> running;
        for (int n = 0; n < threads; ++n) {
            running.emplace_back([&] {
                void *block = filledBlock(64 << 10);
                allocated.release();
                done.acquire();
                std::free(block);
            });
        }
        allocated.acquire(threads);
        const int heaps = allocatorHeaps();
        done.release(threads);
        for (std::thread &thread : running)
            thread.join();
        QVERIFY2(heaps <= MemoryPages::maxHeaps, qPrintable(QStringLiteral("%1 heaps").arg(heaps)));
    }

    // Pictures of many sizes decoded on a worker thread, each followed by a smaller block that
    // stays (as what shows them does), and then freed: their memory goes back to the
    // system, where the library's own bound would keep every one between the small blocks.
    void freedPicturesLeaveNoResidentMemory()
    {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
        QSKIP("The address sanitizer's allocator keeps freed blocks in its quarantine.");
#endif
#endif
        constexpr int pictures = 24;
        std::vector<void *> kept;
        const qint64 before = residentBytes();
        QtConcurrent::run([&kept] {
            // A large picture freed first: it is what raises the library's own bound.
            std::free(filledBlock(16 << 20));
            std::vector<void *> decoded;
            for (int n = 0; n < pictures; ++n) {
                decoded.push_back(filledBlock(std::size_t(3 << 20) + std::size_t(n) * 4096));
                kept.push_back(filledBlock(64 << 10));
            }
            for (void *picture : decoded)
                std::free(picture);
        }).waitForFinished();
        const qint64 after = residentBytes();
        for (void *block : kept)
            std::free(block);
        QVERIFY2(after - before < (8 << 20),
            qPrintable(QStringLiteral("%1 MB stayed").arg((after - before) >> 20)));
    }
};

QTEST_GUILESS_MAIN(TestMemoryPages)
#include "tst_memorypages.moc"
