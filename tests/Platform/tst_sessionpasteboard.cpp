// The session's clipboard in a real Wayland session (sway headless with XWayland), with real
// clients on both sides: native copies through wl-copy, X11 ones through xclip, a native owner of
// our own that never delivers or floods the readers with types, and a compositor without data
// control (mutter), one that drops our connection, or one that goes away; and the application
// the session names as the source of a copy, with a native window (foot) or an X11 one (xterm)
// focused.

#include "Platform/Session/SessionPasteboard.h"
#include "Platform/Session/SessionWindowActivation.h"
#include "Platform/Session/SessionWorkspace.h"
#include "Platform/Support/Logging.h"
#include "Platform/Wayland/WaylandPasteKeystroke.h"
#include "Platform/X11/X11WindowManager.h"
#include "TestSupport/DescriptorShortage.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/ResponsivenessProbe.h"
#include "TestSupport/SwayTestMain.h"
#include "TestSupport/TestPictures.h"

#include <QClipboard>
#include <QDir>
#include <QFuture>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <atomic>
#include <functional>
#include <memory>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace std::chrono_literals;

Q_DECLARE_METATYPE(Pasteboard::Representation)
Q_DECLARE_METATYPE(RunningApplication)

namespace {

constexpr int kTimeoutMs = 20000;
constexpr char kMonitorLog[] = "io.quillhaven.Sorrelwick.monitor";
constexpr char kPasteLog[] = "io.quillhaven.Sorrelwick.paste";
// What the log says when the compositor dropped our connection, and when it is back.
const QString kDropped = QStringLiteral("The Wayland compositor ended our connection");
const QString kBack = QStringLiteral("Connected to the Wayland compositor again.");
// How long a test waits for an announcement that must not come.
constexpr int kQuietMs = 500;

// What one read found, gathered on the reading thread.
struct Found {
    QStringList types;
    std::optional<Pasteboard::Data> data;
    std::optional<QString> text;
    QList<QUrl> files;
    std::optional<QString> timedOut;
};

// A compositor without data control: mutter, headless, with a session bus of its own. It runs
// in a process group of its own, which the end takes down whole: ending dbus-run-session alone
// leaves mutter, its XWayland and the bus running.
class MutterSession {
public:
    bool start()
    {
        if (!m_runtime.isValid())
            return false;
        ensureX11SocketFolder();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("DISPLAY"));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.setChildProcessModifier([] { setpgid(0, 0); });
        m_process.start(QStringLiteral("dbus-run-session"),
            {QStringLiteral("mutter"), QStringLiteral("--wayland"), QStringLiteral("--headless"),
                QStringLiteral("--virtual-monitor"), QStringLiteral("1280x800")});
        return QTest::qWaitFor(
                   [this] {
                       return QFile::exists(display()) || m_process.state() == QProcess::NotRunning;
                   },
                   kTimeoutMs)
            && QFile::exists(display());
    }

    ~MutterSession()
    {
        const qint64 group = m_process.processId();
        if (group <= 0)
            return;
        ::kill(pid_t(-group), SIGTERM);
        if (!m_process.waitForFinished(5000))
            ::kill(pid_t(-group), SIGKILL);
        m_process.waitForFinished(2000);
        // What is left of the group (the bus, XWayland) goes too.
        QTest::qWait(200);
        ::kill(pid_t(-group), SIGKILL);
    }

    QString display() const { return m_runtime.filePath(QStringLiteral("wayland-0")); }

    // The X display of mutter's XWayland, once mutter has said which it is; empty until then.
    QString xDisplay()
    {
        m_output += m_process.readAll();
        static const QRegularExpression named(QStringLiteral("Using public X11 display (:\\d+)"));
        return named.match(QString::fromUtf8(m_output)).captured(1);
    }
    // The authority file mutter made for its XWayland.
    QString xAuthority() const
    {
        const QStringList files = QDir(m_runtime.path())
                                      .entryList({QStringLiteral(".mutter-Xwaylandauth.*")},
                                          QDir::Files | QDir::Hidden);
        return files.isEmpty() ? QString() : m_runtime.filePath(files.constFirst());
    }

private:
    QTemporaryDir m_runtime;
    QProcess m_process;
    QByteArray m_output;
};

// Shuts down every socket of this process connected to the one at path, as a broken connection
// ends; how many there were.
int breakConnectionsTo(const QString &path)
{
    int broken = 0;
    const QStringList open = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files);
    for (const QString &name : open) {
        sockaddr_un peer {};
        socklen_t length = sizeof peer;
        const int fd = name.toInt();
        if (getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &length) == 0
            && peer.sun_family == AF_UNIX && QFile::decodeName(peer.sun_path) == path) {
            shutdown(fd, SHUT_RDWR);
            ++broken;
        }
    }
    return broken;
}

// An environment variable has another value while this exists.
class EnvironmentOverride {
public:
    EnvironmentOverride(const char *name, const QString &value)
        : m_name(name)
        , m_previous(qgetenv(name))
    {
        qputenv(name, QFile::encodeName(value));
    }
    ~EnvironmentOverride() { qputenv(m_name, m_previous); }
    EnvironmentOverride(const EnvironmentOverride &) = delete;
    EnvironmentOverride &operator=(const EnvironmentOverride &) = delete;

private:
    const char *m_name;
    QByteArray m_previous;
};

} // namespace

class TestSessionPasteboard : public QObject {
    Q_OBJECT

public:
    explicit TestSessionPasteboard(SwaySession &session)
        : m_session(session)
    {
    }

private:
    SwaySession &m_session;
    std::unique_ptr<SessionPasteboard> m_pasteboard;
    int m_announced = 0;

    static std::unique_ptr<SessionPasteboard> makePasteboard(int &announced)
    {
        auto pasteboard = std::make_unique<SessionPasteboard>(QGuiApplication::clipboard());
        pasteboard->setChangeHandler([&announced] { ++announced; });
        return pasteboard;
    }

    // A native copy served by wl-copy until another copy replaces it.
    void copyNatively(const QString &type, const QByteArray &bytes)
    {
        m_session.startClient(QStringLiteral("wl-copy"),
            {QStringLiteral("--foreground"), QStringLiteral("--type"), type}, bytes);
    }

    Found read(const std::function<void(Pasteboard::Reader &, Found &)> &work)
    {
        auto found = std::make_shared<Found>();
        QFuture<void> reading = m_pasteboard->read([found, work](Pasteboard::Reader &reader) {
            try {
                work(reader, *found);
            } catch (const Pasteboard::OwnerTimedOut &timeout) {
                found->timedOut = QString::fromLatin1(timeout.what());
            }
        });
        if (!QTest::qWaitFor([&] { return reading.isFinished(); }, kTimeoutMs))
            qWarning("The read did not end.");
        return *found;
    }

    QString readText()
    {
        return read([](Pasteboard::Reader &reader, Found &found) {
            found.text = reader.string(1024);
        }).text.value_or(QString());
    }

    bool write(const QByteArray &text)
    {
        return m_pasteboard->write({{QString::fromLatin1(PasteboardType::string), text}});
    }

    std::optional<QByteArray> paste()
    {
        return m_session.run(QStringLiteral("wl-paste"), {QStringLiteral("--no-newline")});
    }

    static bool logSays(const LogCapture &log, const QString &text)
    {
        return QTest::qWaitFor([&] { return !log.messages().filter(text).isEmpty(); }, kTimeoutMs);
    }

    // Waits for one more announcement within the bound, then for a while for none more.
    bool announcedOnce(int before)
    {
        return QTest::qWaitFor([&] { return m_announced > before; }, kTimeoutMs)
            && (QTest::qWait(kQuietMs), m_announced == before + 1);
    }

private Q_SLOTS:
    void init()
    {
        m_announced = 0;
        m_pasteboard = makePasteboard(m_announced);
    }

    void cleanup() { m_pasteboard.reset(); }

    void readsTheCompositorsClipboard()
    {
        QCOMPARE(m_pasteboard->kind(), SessionPasteboard::Kind::waylandDataControl);
        QVERIFY(m_pasteboard->announcesEveryChange());
        QVERIFY(m_pasteboard->readsOtherApplications());
    }

    void countsEachNativeCopyOnce()
    {
        for (const QString &text :
            {QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")}) {
            const int before = m_announced;
            const qint64 count = m_pasteboard->changeCount();
            copyNatively(QStringLiteral("text/plain"), text.toUtf8());
            QVERIFY2(announcedOnce(before), qPrintable(text));
            QCOMPARE(m_pasteboard->changeCount(), count + 1);
            QCOMPARE(readText(), text);
        }
    }

    void readsEachOfferedType_data()
    {
        QTest::addColumn<QString>("mimeType");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("type");
        QTest::addRow("image") << QStringLiteral("image/png")
                               << TestPictures::filledPng(QSize(8, 6), Qt::darkCyan)
                               << QString::fromLatin1(PasteboardType::png);
        QTest::addRow("file list")
            << QStringLiteral("text/uri-list")
            << QByteArray("file:///etc/hostname\r\nfile:///etc/os-release\r\n")
            << QString::fromLatin1(PasteboardType::fileURL);
        QTest::addRow("html") << QStringLiteral("text/html") << QByteArray("<b>bold</b>")
                              << QString::fromLatin1(PasteboardType::html);
    }

    void readsEachOfferedType()
    {
        QFETCH(QString, mimeType);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, type);
        const int before = m_announced;
        copyNatively(mimeType, bytes);
        QVERIFY(announcedOnce(before));
        const Found found = read([type](Pasteboard::Reader &reader, Found &found) {
            found.types = reader.types();
            found.data = reader.data(type, 64 * 1024 * 1024);
            found.files = reader.fileURLs();
        });
        QVERIFY2(found.types.contains(type), qPrintable(found.types.join(u' ')));
        QVERIFY(found.data);
        QCOMPARE(found.data->bytes, bytes);
        QVERIFY(found.data->isComplete());
        if (mimeType == u"text/uri-list")
            QCOMPARE(found.files,
                QList<QUrl>({QUrl::fromLocalFile(QStringLiteral("/etc/hostname")),
                    QUrl::fromLocalFile(QStringLiteral("/etc/os-release"))}));
    }

    void stopsAtTheLimit()
    {
        const QByteArray bytes(300 * 1024, 'x');
        const int before = m_announced;
        copyNatively(QStringLiteral("text/plain"), bytes);
        QVERIFY(announcedOnce(before));
        const Found found = read([](Pasteboard::Reader &reader, Found &found) {
            found.data = reader.data(QString::fromLatin1(PasteboardType::string), 1000);
        });
        QVERIFY(found.data);
        QCOMPARE(found.data->bytes, bytes.first(1000));
        QVERIFY(found.data->size > 1000);
    }

    void writesWhatNativeApplicationsPaste_data()
    {
        QTest::addColumn<Pasteboard::Representation>("representation");
        QTest::addColumn<QStringList>("mimeTypes");
        QTest::addRow("text") << Pasteboard::Representation {QString::fromLatin1(
                                                                 PasteboardType::string),
            QByteArray("pasted text \xc3\xa9")}
                              << QStringList {QStringLiteral("text/plain"),
                                     QStringLiteral("text/plain;charset=utf-8"),
                                     QStringLiteral("UTF8_STRING"), QStringLiteral("TEXT")};
        QTest::addRow("image") << Pasteboard::Representation {QString::fromLatin1(
                                                                  PasteboardType::png),
            TestPictures::filledPng(QSize(8, 6), Qt::darkCyan)}
                               << QStringList {QStringLiteral("image/png")};
        QTest::addRow("file list")
            << Pasteboard::Representation {QString::fromLatin1(PasteboardType::fileURL),
                   QByteArray("file:///etc/hostname\r\n")}
            << QStringList {QStringLiteral("text/uri-list")};
    }

    void writesWhatNativeApplicationsPaste()
    {
        QFETCH(Pasteboard::Representation, representation);
        QFETCH(QStringList, mimeTypes);
        const qint64 count = m_pasteboard->changeCount();
        QVERIFY(m_pasteboard->write({representation}));
        // Our own write counts once, at once, and its announcement by the compositor is no
        // new copy.
        QCOMPARE(m_pasteboard->changeCount(), count + 1);
        QCOMPARE(m_announced, 1);
        const std::optional<QByteArray> listed
            = m_session.run(QStringLiteral("wl-paste"), {QStringLiteral("--list-types")});
        QVERIFY(listed);
        for (const QString &mimeType : mimeTypes) {
            QVERIFY2(listed->split('\n').contains(mimeType.toUtf8()), listed->constData());
            const std::optional<QByteArray> pasted = m_session.run(QStringLiteral("wl-paste"),
                {QStringLiteral("--no-newline"), QStringLiteral("--type"), mimeType});
            QVERIFY(pasted);
            QCOMPARE(*pasted, representation.data);
        }
        QTest::qWait(kQuietMs);
        QCOMPARE(m_announced, 1);
        QCOMPARE(m_pasteboard->changeCount(), count + 1);
    }

    void neverDeliveringOwnerCostsOneCopy()
    {
        QProcess *owner = m_session.startClient(
            QStringLiteral(STALLING_WAYLAND_OWNER), {QStringLiteral("text/plain")});
        QVERIFY(QTest::qWaitFor([&] { return owner->canReadLine(); }, kTimeoutMs));
        QVERIFY(QTest::qWaitFor([&] { return m_announced == 1; }, kTimeoutMs));
        const ResponsivenessProbe probe;
        const Found found = read([](Pasteboard::Reader &reader, Found &found) {
            found.types = reader.types();
            found.text = reader.string(1024);
        });
        QCOMPARE(found.types, QStringList {QString::fromLatin1(PasteboardType::string)});
        QVERIFY(found.timedOut);
        QVERIFY2(
            probe.longestGap() < 250ms, qPrintable(QString::number(probe.longestGap().count())));

        // The next copy reads as usual.
        copyNatively(QStringLiteral("text/plain"), "after the stall");
        QVERIFY(announcedOnce(1));
        QCOMPARE(readText(), QStringLiteral("after the stall"));
    }

    // A read keeps to the copy it began with: one that comes between its first question and a
    // transfer leaves the rest of the read empty, not filled from the newer copy.
    void dropsTheReadWhenACopyComesMidRead()
    {
        copyNatively(QStringLiteral("text/plain"), "first");
        QVERIFY(announcedOnce(0));
        const qint64 count = m_pasteboard->changeCount();
        std::atomic_bool isAsked = false;
        auto text = std::make_shared<std::optional<QString>>(QStringLiteral("not read"));
        SessionPasteboard &pasteboard = *m_pasteboard;
        QFuture<void> reading = pasteboard.read([&, text](Pasteboard::Reader &reader) {
            reader.types();
            isAsked = true;
            const QDeadlineTimer deadline(kTimeoutMs);
            while (pasteboard.changeCount() == count && !deadline.hasExpired())
                QThread::msleep(5);
            *text = reader.string(1024);
        });
        QVERIFY(QTest::qWaitFor([&] { return isAsked.load(); }, kTimeoutMs));
        copyNatively(QStringLiteral("text/plain"), "second");
        QVERIFY(QTest::qWaitFor([&] { return reading.isFinished(); }, kTimeoutMs));
        QCOMPARE(m_pasteboard->changeCount(), count + 1);
        QCOMPARE(*text, std::nullopt);
        QCOMPARE(readText(), QStringLiteral("second"));
    }

    // An owner offering more types than we can take in before the compositor's buffer for us
    // fills: the compositor fails our connection, which is made again, and the copy after the
    // flood is recorded.
    void recordsAgainAfterAFloodOfTypes()
    {
        const LogCapture log(kMonitorLog);
        QProcess *owner = m_session.startClient(QStringLiteral(STALLING_WAYLAND_OWNER),
            {QStringLiteral("--flood"), QStringLiteral("20000"), QStringLiteral("text/plain")});
        QVERIFY(QTest::qWaitFor([&] { return owner->canReadLine(); }, kTimeoutMs));
        QVERIFY(logSays(log, kDropped));

        const int before = m_announced;
        copyNatively(QStringLiteral("text/plain"), "after the flood");
        QVERIFY(QTest::qWaitFor([&] { return m_announced > before; }, kTimeoutMs));
        QCOMPARE(readText(), QStringLiteral("after the flood"));
        QCOMPARE(m_pasteboard->kind(), SessionPasteboard::Kind::waylandDataControl);
        QCOMPARE(log.messages().filter(kDropped).size(), 1);
        QCOMPARE(log.messages().filter(kBack).size(), 1);
    }

    // At the descriptor limit no pipe can be made for a transfer: that copy is skipped, said
    // once, and the next one after descriptors are free is read.
    void skipsCopiesWhileNoDescriptorIsFree()
    {
        const LogCapture log(kMonitorLog);
        copyNatively(QStringLiteral("text/plain"), "at the limit");
        QVERIFY(announcedOnce(0));
        {
            const DescriptorShortage shortage;
            QCOMPARE(readText(), QString());
            QCOMPARE(readText(), QString());
        }
        QCOMPARE(log.messages().filter(QStringLiteral("Too many open files")).size(), 1);

        copyNatively(QStringLiteral("text/plain"), "descriptors free");
        QVERIFY(announcedOnce(1));
        QCOMPARE(readText(), QStringLiteral("descriptors free"));
    }

    // A connection that breaks while the compositor answers nothing: a write meanwhile is refused
    // plainly; once the compositor answers again the connection is back and writes go through.
    void refusesAWritePlainlyWhileTheConnectionIsMadeAgain()
    {
        const LogCapture log({kMonitorLog, kPasteLog});
        m_session.setCompositorStopped(true);
        const auto resume = qScopeGuard([this] { m_session.setCompositorStopped(false); });
        QVERIFY(breakConnectionsTo(m_session.waylandDisplay()) > 0);
        QVERIFY(logSays(log, kDropped));
        QVERIFY(!write("while away"));
        QCOMPARE(log.messages().filter(QStringLiteral("is being made again")).size(), 1);

        m_session.setCompositorStopped(false);
        QVERIFY(logSays(log, kBack));
        QVERIFY(write("back"));
        QCOMPARE(paste(), QByteArray("back"));
        QCOMPARE(log.messages().filter(kDropped).size(), 1);
    }

    void nativeCopyIsNotCountedAgainWhenX11WindowsTakeTheFocus()
    {
        copyNatively(QStringLiteral("text/plain"), "native");
        QVERIFY(announcedOnce(0));
        // XWayland takes the X11 clipboard for the compositor whenever an X11 window gets the
        // focus, which the X11 selection announces as a new owner each time.
        for (const QString &title : {QStringLiteral("first"), QStringLiteral("second")}) {
            QVERIFY(m_session.startFocusedXterm(title));
            QTest::qWait(kQuietMs);
        }
        QCOMPARE(m_announced, 1);
    }

    void x11CopyIsCountedOnce()
    {
        // The compositor takes the copies of X11 applications only while one of its X11
        // windows has the focus, as the copying application has.
        QVERIFY(m_session.startFocusedXterm(QStringLiteral("copying")));
        QProcess *xclip = m_session.startClient(QStringLiteral("xclip"),
            {QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                QStringLiteral("-t"), QStringLiteral("text/plain")},
            "from X11");
        QVERIFY(xclip->waitForStarted());
        QVERIFY(announcedOnce(0));
        QCOMPARE(readText(), QStringLiteral("from X11"));
    }

    void x11CopyWithANativeWindowFocusedIsCountedOnce_data()
    {
        QTest::addColumn<bool>("thenNativeCopy");
        // Whatever the compositor does with either selection at the focus change, neither
        // holds a new copy: a deleted row must not come back.
        QTest::newRow("then an X11 window takes the focus") << false;
        // The X11 application still holds its copy, and no X11 window has the focus.
        QTest::newRow("then a native copy") << true;
    }

    void x11CopyWithANativeWindowFocusedIsCountedOnce()
    {
        QFETCH(bool, thenNativeCopy);
        // The compositor passes this copy on to no native application; it is read from X11.
        QVERIFY(m_session.startFocusedNativeWindow(QStringLiteral("org.example.Focused")));
        QProcess *xclip = m_session.startClient(QStringLiteral("xclip"),
            {QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                QStringLiteral("-t"), QStringLiteral("text/plain")},
            "from X11 unfocused");
        QVERIFY(xclip->waitForStarted());
        QVERIFY(announcedOnce(0));
        QCOMPARE(readText(), QStringLiteral("from X11 unfocused"));
        const qint64 count = m_pasteboard->changeCount();

        if (thenNativeCopy) {
            copyNatively(QStringLiteral("text/plain"), "native after X11");
            QVERIFY(announcedOnce(1));
            QCOMPARE(m_pasteboard->changeCount(), count + 1);
            QCOMPARE(readText(), QStringLiteral("native after X11"));
            return;
        }
        QVERIFY(m_session.startFocusedXterm(QStringLiteral("after the X11 copy")));
        QTest::qWait(kQuietMs);
        QCOMPARE(m_announced, 1);
        QCOMPARE(m_pasteboard->changeCount(), count);
    }

    void namesTheFocusedApplicationAsTheSource_data()
    {
        QTest::addColumn<bool>("isNative");
        QTest::addColumn<RunningApplication>("expected");
        // Named by its desktop entry, installed in a data folder of the test's own.
        QTest::newRow("native window") << true
                                       << RunningApplication {QStringLiteral("org.example.Native"),
                                              QStringLiteral("Native Example")};
        // After the native window: the X11 window takes over from it.
        QTest::newRow("X11 window")
            << false << RunningApplication {QStringLiteral("XTerm"), QStringLiteral("XTerm")};
    }

    void namesTheFocusedApplicationAsTheSource()
    {
        QFETCH(bool, isNative);
        QFETCH(RunningApplication, expected);
        QTemporaryDir data;
        QVERIFY(QDir(data.path()).mkpath(QStringLiteral("applications")));
        QFile entry(data.filePath(QStringLiteral("applications/org.example.Native.desktop")));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=Native Example\nExec=foot\n");
        entry.close();
        const EnvironmentOverride dataHome("XDG_DATA_HOME", data.path());
        const EnvironmentOverride dataDirs("XDG_DATA_DIRS", data.path());
        const SessionWorkspace workspace(*m_pasteboard);

        QVERIFY(isNative ? m_session.startFocusedNativeWindow(expected.identifier.value())
                         : m_session.startFocusedXterm(QStringLiteral("source")));
        const QString text = QStringLiteral("from ") + QTest::currentDataTag();
        copyNatively(QStringLiteral("text/plain"), text.toUtf8());
        QVERIFY(QTest::qWaitFor([&] { return m_announced > 0; }, kTimeoutMs));
        // Asked when the copy is announced, as the monitor asks: the compositor told of the
        // focus before it told of the copy.
        QCOMPARE(workspace.frontmostApplication(), expected);
    }

    void fallsBackToX11WhenTheCompositorGoes()
    {
        SwaySession going;
        QVERIFY2(going.start(), qPrintable(going.error()));
        int announced = 0;
        std::unique_ptr<SessionPasteboard> pasteboard;
        {
            const EnvironmentOverride display("WAYLAND_DISPLAY", going.waylandDisplay());
            pasteboard = makePasteboard(announced);
        }
        QCOMPARE(pasteboard->kind(), SessionPasteboard::Kind::waylandDataControl);
        QVERIFY(pasteboard->write({{QString::fromLatin1(PasteboardType::string), "ours"}}));
        const qint64 count = pasteboard->changeCount();
        QSignalSpy kindChanged(pasteboard.get(), &SessionPasteboard::kindChanged);
        const LogCapture log("io.quillhaven.Sorrelwick.monitor");
        going.stop();
        QVERIFY(kindChanged.wait(kTimeoutMs));
        QCOMPARE(pasteboard->kind(), SessionPasteboard::Kind::x11Selection);
        QCOMPARE(log.messages().filter(QStringLiteral("Lost the connection")).size(), 1);
        QCOMPARE(pasteboard->changeCount(), count);

        // The X11 selection (here the XWayland of the session that stays) is read from now on.
        const int before = announced;
        m_session.startClient(QStringLiteral("xclip"),
            {QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                QStringLiteral("-t"), QStringLiteral("text/plain")},
            "after the compositor");
        QVERIFY(QTest::qWaitFor([&] { return announced > before; }, kTimeoutMs));
        QCOMPARE(pasteboard->changeCount(), count + 1);
        QCOMPARE(log.messages().filter(QStringLiteral("Lost the connection")).size(), 1);
    }

    void staysWithX11WithoutDataControl()
    {
        MutterSession mutter;
        QVERIFY(mutter.start());
        const LogCapture log("io.quillhaven.Sorrelwick.monitor");
        const EnvironmentOverride display("WAYLAND_DISPLAY", mutter.display());
        int announced = 0;
        const std::unique_ptr<SessionPasteboard> pasteboard = makePasteboard(announced);
        QCOMPARE(pasteboard->kind(), SessionPasteboard::Kind::x11Selection);
        QCOMPARE(
            log.messages().filter(QStringLiteral("offers no data-control protocol")).size(), 1);
        // Nor does anything else go through the compositor: no native window is named or
        // activated, and no keystroke reaches one.
        const SessionWindowActivation activation(*pasteboard);
        const WaylandPasteKeystroke virtualKeyboard(
            [&] { return pasteboard->waylandConnection(); }, {});
        const std::optional<WindowActivation::Handle> active = activation.activeWindow();
        QVERIFY(!active || !active->isNative());
        QVERIFY(!virtualKeyboard.isTrusted());

        // mutter's XWayland hands every native copy to X11 at once, sway's only at an X11
        // window's focus: the texts tell them apart by the window manager's name.
        QVERIFY(!X11WindowManager::handsOverEveryNativeCopy());
        QVERIFY(QTest::qWaitFor([&] { return !mutter.xDisplay().isEmpty(); }, kTimeoutMs));
        const EnvironmentOverride mutterX11("DISPLAY", mutter.xDisplay());
        const EnvironmentOverride authority("XAUTHORITY", mutter.xAuthority());
        QVERIFY(QTest::qWaitFor(&X11WindowManager::handsOverEveryNativeCopy, kTimeoutMs));
    }
};

int main(int argc, char **argv)
{
    return runOnSway<TestSessionPasteboard>(argc, argv);
}

#include "tst_sessionpasteboard.moc"
