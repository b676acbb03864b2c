// How the Wayland pasteboard serves what it wrote, in a real Wayland session (sway headless):
// to wl-paste, to a reader of the tests' own that asks many times and never reads, and to a
// reader that closes its end early.

#include "Platform/Wayland/WaylandPasteboard.h"
#include "Platform/Wayland/WaylandPipeServer.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/SwayTestMain.h"

#include <QDir>
#include <QProcess>
#include <QTest>

#include <chrono>
#include <memory>
#include <optional>

using namespace std::chrono_literals;

namespace {

// Only a guard against a hang: every wait here ends as soon as what it waits for is seen.
constexpr auto kGuard = 20s;

int openDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

// The tests' reader that asks many times and never reads (StallingWaylandReader).
class StallingReader {
public:
    StallingReader(const SwaySession &session, int count)
    {
        m_process.setProcessEnvironment(session.environment());
        // What goes wrong in it shows in the test's output.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(STALLING_WAYLAND_READER),
            {QString::number(count), QStringLiteral("text/plain")});
    }

    ~StallingReader()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(2000))
            m_process.kill();
        m_process.waitForFinished(2000);
    }

    StallingReader(const StallingReader &) = delete;
    StallingReader &operator=(const StallingReader &) = delete;

    // The bytes of its one complete read, which it makes after all the stalled requests.
    std::optional<qsizetype> bytesReadAfterStalling()
    {
        const QList<QByteArray> words = nextLine().split(' ');
        if (words.size() != 4 || words.at(0) != "held")
            return std::nullopt;
        return words.at(3).toLongLong();
    }

    // How many of its pipes the pasteboard still holds open, waiting for it to read.
    int pipesStillServed()
    {
        m_process.write("\n");
        const QList<QByteArray> words = nextLine().split(' ');
        return words.size() == 2 && words.at(0) == "open" ? words.at(1).toInt() : -1;
    }

private:
    QByteArray nextLine()
    {
        const bool hasLine = QTest::qWaitFor(
            [this] { return m_process.canReadLine() || m_process.state() == QProcess::NotRunning; },
            int(std::chrono::milliseconds(kGuard).count()));
        return hasLine ? m_process.readLine().trimmed() : QByteArray();
    }

    QProcess m_process;
};

} // namespace

class TestWaylandPasteboard : public QObject {
    Q_OBJECT

public:
    explicit TestWaylandPasteboard(SwaySession &session)
        : m_session(session)
    {
    }

private:
    SwaySession &m_session;
    std::unique_ptr<WaylandPasteboard> m_pasteboard;

    bool writeText(const QByteArray &text)
    {
        return m_pasteboard->write({{QString::fromLatin1(PasteboardType::string), text}});
    }

    std::optional<QByteArray> wlPaste()
    {
        return m_session.run(QStringLiteral("wl-paste"),
            {QStringLiteral("--no-newline"), QStringLiteral("--type"),
                QStringLiteral("text/plain")},
            kGuard);
    }

private Q_SLOTS:
    void init()
    {
        m_pasteboard = std::make_unique<WaylandPasteboard>();
        QCOMPARE(m_pasteboard->start(), WaylandClipboardConnection::Start::ready);
    }

    void cleanup() { m_pasteboard.reset(); }

    void stalledReadersDelayNoOtherReader()
    {
        const QByteArray item(1024 * 1024, 'x');
        QVERIFY(writeText(item));
        StallingReader stalled(m_session, 40);
        QCOMPARE(stalled.bytesReadAfterStalling(), item.size());

        QCOMPARE(wlPaste(), item);
        // Both reads were served while every stalled request still waited for its reader.
        QCOMPARE(stalled.pipesStillServed(), 40);
    }

    void aFloodOfStalledReadersHoldsFewDescriptors()
    {
        const QByteArray item(1024 * 1024, 'x');
        QVERIFY(writeText(item));
        const int before = openDescriptors();
        LogCapture log("io.quillhaven.Sorrelwick.paste");
        const int limit = int(WaylandPipeServer::transferLimit);
        {
            StallingReader stalled(m_session, 1000);
            QCOMPARE(stalled.bytesReadAfterStalling(), item.size());

            // The last, ordinary, request took the place of one of them.
            QCOMPARE(stalled.pipesStillServed(), limit - 1);
            // A few more for the reader's own pipes and whatever else opened meanwhile.
            QVERIFY2(openDescriptors() - before <= limit + 8,
                qPrintable(QString::number(openDescriptors() - before)));
            QCOMPARE(log.messages(),
                QStringList {QStringLiteral("64 applications are pasting at once: for each more, "
                                            "the one that has taken nothing for the longest is no "
                                            "longer served.")});

            // Past the idle limit none is held any more.
            QVERIFY(QTest::qWaitFor([&] { return stalled.pipesStillServed() == 0; },
                int(std::chrono::milliseconds(kGuard).count())));
        }
        // The crowd once, then each held request once as its reader let the deadline pass.
        QCOMPARE(log.messages().size(), 1 + (limit - 1));
        QCOMPARE(log.messages().constLast(),
            QStringLiteral(
                "Stopped serving the clipboard to an application that took none of it for 5 s."));
        QVERIFY2(openDescriptors() <= before,
            qPrintable(QStringLiteral("%1 > %2").arg(openDescriptors()).arg(before)));
    }

    // A reader that closes early makes the next write into its pipe raise SIGPIPE, which would
    // end the process.
    void aReaderClosingEarlyCostsNothing()
    {
        const QByteArray item(8 * 1024 * 1024, 'x');
        QVERIFY(writeText(item));
        QCOMPARE(m_session.run(QStringLiteral("sh"),
                     {QStringLiteral("-c"),
                         QStringLiteral("wl-paste --no-newline --type text/plain | head -c1")},
                     kGuard),
            QByteArray("x"));
        QCOMPARE(wlPaste(), item);
    }
};

int main(int argc, char **argv)
{
    return runOnSway<TestWaylandPasteboard>(argc, argv);
}

#include "tst_waylandpasteboard.moc"
