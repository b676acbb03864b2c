/*
 * Tries out the hand-over between a running instance and later launches with real processes. The
 * test executable starts itself again with the claim option, and main() then only calls claim()
 * and reports the role as its exit code. In most tests a SingleInstance in the test process plays
 * the running instance; it answers from this thread's event loop, so the test has to keep that
 * loop turning while a later process waits. claim() has to come before the later process starts,
 * or that process would become the instance itself.
 */
#include "Platform/Process/SingleInstance.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

// This executable run as a later process: "--claim <socket> <url>...". Its exit code says what
// claim() answered.
constexpr auto kClaimOption = "--claim";

// Each role has its own code, so a test can tell a refused claim (1) from a process that became
// the instance (2).
int exitCodeFor(SingleInstance::Role role)
{
    switch (role) {
    case SingleInstance::Role::handedOff:
        return 0;
    case SingleInstance::Role::failed:
        return 1;
    case SingleInstance::Role::primary:
        return 2;
    }
    return 3;
}

// What a crashed instance leaves: a socket file that nothing listens on.
bool makeStaleSocket(const QString &path)
{
    // Zeroed first, so that a NUL follows the path copied in; the path has to be shorter than
    // sun_path for that.
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), name.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // bind() creates the file, and closing the descriptor does not unlink it. As listen() was not
    // called, connecting to it is refused.
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return bound && QFile::exists(path);
}

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Set by init() before each test; the running instance and the later processes have to use the
    // same path to meet.
    QString m_socket;

    // Starts a later process; it blocks until the instance answers, so the caller keeps the
    // event loop running while it waits for it.
    std::unique_ptr<QProcess> startLater(const QStringList &urls)
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // start() returns at once. The order of the arguments is what main() reads: the option,
        // the socket, then any URLs.
        process->start(QCoreApplication::applicationFilePath(),
            QStringList {QString::fromLatin1(kClaimOption), m_socket} + urls);
        return process;
    }

    // Polled from QTRY_VERIFY, which runs the event loop between checks. waitForFinished() would
    // block this thread, and an instance living in it could not answer.
    static bool finished(QProcess &process) { return process.state() == QProcess::NotRunning; }

private Q_SLOTS:
    void init()
    {
        // Named after the test function, so tests do not meet each other's sockets. The rows of
        // one function share the path, which works because each row's instance is a local that is
        // gone before the next row.
        m_socket = m_dir.filePath(QStringLiteral("%1.socket").arg(QTest::currentTestFunction()));
    }

    void laterProcessHandsItsUrlsOverAndSucceeds_data()
    {
        QTest::addColumn<QStringList>("urls");
        QTest::addRow("two urls in order") << QStringList {
            QStringLiteral("sorrelwick://history"), QStringLiteral("sorrelwick:/settings/")};
        // A launch without URLs must still be announced, with an empty list.
        QTest::addRow("no url") << QStringList {};
        QTest::addRow("spaces and non-ASCII")
            << QStringList {QStringLiteral("sorrelwick://history?q=caf\u00e9 au lait")};
    }

    void laterProcessHandsItsUrlsOverAndSucceeds()
    {
        QFETCH(QStringList, urls);
        SingleInstance instance(m_socket);
        QCOMPARE(instance.claim({}), SingleInstance::Role::primary);
        QSignalSpy received(&instance, &SingleInstance::urlsReceived);

        const auto later = startLater(urls);
        QTRY_VERIFY(finished(*later));
        QCOMPARE(later->exitStatus(), QProcess::NormalExit);
        QCOMPARE(later->exitCode(), 0);
        // One signal carries the whole list; it is not sent once for each URL.
        QCOMPARE(received.size(), 1);
        QCOMPARE(received.first().first().toStringList(), urls);
    }

    void firstProcessBecomesTheInstance()
    {
        const auto first = startLater({QStringLiteral("sorrelwick://history")});
        // Blocking is fine here: no instance lives in this process, so nothing has to be answered.
        QVERIFY(first->waitForFinished(10000));
        QCOMPARE(first->exitCode(), 2);
    }

    void socketLeftByACrashIsReplaced()
    {
        QVERIFY(makeStaleSocket(m_socket));
        SingleInstance instance(m_socket);
        QCOMPARE(instance.claim({}), SingleInstance::Role::primary);
        QSignalSpy received(&instance, &SingleInstance::urlsReceived);

        // Becoming primary is not enough: a later process getting through shows that the new
        // socket listens at the old path.
        const auto later = startLater({QStringLiteral("sorrelwick://settings")});
        QTRY_VERIFY(finished(*later));
        QCOMPARE(later->exitCode(), 0);
        QCOMPARE(received.size(), 1);
    }

    void peersThatAreSlowOrSendTooMuchAreDropped_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<int>("earliestMs");
        QTest::addColumn<int>("latestMs");
        // The bounds lie around the 2 s a silent peer is given: dropping it at once fails the
        // test, and so does keeping it for good.
        QTest::addRow("nothing") << QByteArray() << 1500 << 3500;
        QTest::addRow("half a message") << QByteArray("sorrelwick://hist") << 1500 << 3500;
        // Too much data is refused as it arrives, so this peer must be gone within 1 s, without
        // waiting for the time limit.
        QTest::addRow("more than the cap")
            << QByteArray(100 * 1024, 'x') + QByteArray(2, '\0') << 0 << 1000;
    }

    void peersThatAreSlowOrSendTooMuchAreDropped()
    {
        QFETCH(QByteArray, sent);
        QFETCH(int, earliestMs);
        QFETCH(int, latestMs);
        SingleInstance instance(m_socket);
        QCOMPARE(instance.claim({}), SingleInstance::Role::primary);
        QSignalSpy received(&instance, &SingleInstance::urlsReceived);

        QLocalSocket peer;
        QSignalSpy disconnected(&peer, &QLocalSocket::disconnected);
        peer.connectToServer(m_socket);
        QVERIFY(peer.waitForConnected(2000));
        QElapsedTimer clock;
        clock.start();
        peer.write(sent);
        // The peer and the instance share this thread, so this wait also drives the sending, the
        // reading and the dropping.
        QTRY_COMPARE_WITH_TIMEOUT(disconnected.size(), 1, latestMs);
        QVERIFY2(clock.elapsed() >= earliestMs, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(received.size(), 0);
    }

    void manyIdlePeersAreServedAFewAtATimeAndALaterProcessStillGetsThrough()
    {
        SingleInstance instance(m_socket);
        QCOMPARE(instance.claim({}), SingleInstance::Role::primary);
        QSignalSpy received(&instance, &SingleInstance::urlsReceived);

        // At least 56 of the 60 must be dropped within 1 s, so no more than four places are held
        // by idle peers when the later process arrives.
        constexpr int idle = 60;
        std::vector<std::unique_ptr<QLocalSocket>> peers;
        int disconnected = 0;
        for (int i = 0; i < idle; ++i) {
            auto peer = std::make_unique<QLocalSocket>();
            connect(
                peer.get(), &QLocalSocket::disconnected, this, [&disconnected] { ++disconnected; });
            peer->connectToServer(m_socket);
            peers.push_back(std::move(peer));
            // The instance accepts on this thread's event loop.
            QCoreApplication::processEvents();
        }
        // Only the newest few are kept; the rest go long before their 2 s are up.
        QTRY_VERIFY_WITH_TIMEOUT(disconnected >= idle - 4, 1000);

        const auto later = startLater({QStringLiteral("sorrelwick://history")});
        QTRY_VERIFY(finished(*later));
        QCOMPARE(later->exitCode(), 0);
        QCOMPARE(received.size(), 1);
        // The few that were kept run into their own 2 s limit, hence the longer wait.
        QTRY_COMPARE_WITH_TIMEOUT(disconnected, idle, 3000);
    }

    void aSocketFileThatDisappearsIsMadeAgain()
    {
        SingleInstance instance(m_socket);
        QCOMPARE(instance.claim({}), SingleInstance::Role::primary);
        QSignalSpy received(&instance, &SingleInstance::urlsReceived);

        // Registered before the file is removed, since the warning comes while the socket is made
        // again; the test also fails if it does not come.
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(QStringLiteral("^The socket .* stopped working; making it again$")));
        QVERIFY(QFile::remove(m_socket));
        QTRY_VERIFY(QFile::exists(m_socket));

        // Started only once the file is back, so that it finds a socket to connect to.
        const auto later = startLater({QStringLiteral("sorrelwick://settings")});
        QTRY_VERIFY(finished(*later));
        QCOMPARE(later->exitCode(), 0);
        QCOMPARE(received.size(), 1);
    }

    void theLockAloneKeepsASecondInstanceOut()
    {
        // An instance that holds the lock but has no socket (lost, not made yet).
        const QByteArray lockPath = QFile::encodeName(m_socket + QStringLiteral(".lock"));
        // The lock belongs to the open file, and O_CLOEXEC keeps the descriptor out of the later
        // process, which would otherwise hold the lock too.
        const int lock = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        QVERIFY(lock >= 0);
        const auto closeLock = qScopeGuard([lock] { ::close(lock); });
        QCOMPARE(::flock(lock, LOCK_EX | LOCK_NB), 0);

        const auto later = startLater({QStringLiteral("sorrelwick://history")});
        QVERIFY(later->waitForFinished(15000));
        QCOMPARE(later->exitCode(), exitCodeFor(SingleInstance::Role::failed));
        // A process that failed to claim must not leave a socket behind that others would try.
        QVERIFY(!QFile::exists(m_socket));
    }
};

int main(int argc, char **argv)
{
    // Checked before Qt Test sees the arguments, which it would take for its own. mid(3) is an
    // empty list when no URL was given.
    if (argc >= 3 && qstrcmp(argv[1], kClaimOption) == 0) {
        QCoreApplication application(argc, argv);
        const QStringList arguments = application.arguments();
        SingleInstance instance(arguments.at(2));
        return exitCodeFor(instance.claim(arguments.mid(3)));
    }
    QCoreApplication application(argc, argv);
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
