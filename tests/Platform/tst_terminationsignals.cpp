/*
 * Raises real signals in the test process and checks that TerminationSignals passes each on from
 * the event loop, not from the handler. The earlier handler is installed first, must stay silent
 * while the object lives, and must run again once the inner scope has destroyed it.
 */
#include "Platform/Process/TerminationSignals.h"

#include <QSignalSpy>
#include <QTest>

#include <csignal>

namespace {

// The type that C++ lets a signal handler write safely.
volatile std::sig_atomic_t earlierHandlerRan = 0;

void earlierHandler(int)
{
    earlierHandlerRan = 1;
}

} // namespace

class TestTerminationSignals : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void signalReachesTheEventLoop_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::addRow("SIGTERM") << SIGTERM;
        QTest::addRow("SIGINT") << SIGINT;
    }

    void signalReachesTheEventLoop()
    {
        QFETCH(int, signalNumber);
        std::signal(signalNumber, earlierHandler);
        earlierHandlerRan = 0;
        {
            TerminationSignals signals;
            QSignalSpy received(&signals, &TerminationSignals::received);
            std::raise(signalNumber);
            // Nothing runs inside the handler: the news waits for the event loop.
            QCOMPARE(received.size(), 0);
            QVERIFY(received.wait());
            QCOMPARE(received.size(), 1);
            QCOMPARE(received.first().first().toInt(), signalNumber);
            QCOMPARE(earlierHandlerRan, 0);
        }
        std::raise(signalNumber);
        QCOMPARE(earlierHandlerRan, 1);
        // Back to the default, so that the test's handler does not outlive its row.
        std::signal(signalNumber, SIG_DFL);
    }
};

QTEST_GUILESS_MAIN(TestTerminationSignals)

#include "tst_terminationsignals.moc"
