#include "Platform/X11/X11Pasteboard.h"
#include "Platform/X11/X11SelectionConnection.h"
#include "Platform/X11/X11SelectionReader.h"
#include "Platform/X11/X11Workspace.h"
#include "Services/ClipboardMonitor.h"
#include "TestSupport/AddressSanitizer.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/RawClips.h"
#include "TestSupport/ResponsivenessProbe.h"
#include "TestSupport/XvfbSession.h"
#include "TestSupport/XvfbTestMain.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

using Target = std::pair<QString, QByteArray>;
using Targets = QList<Target>;

Q_DECLARE_METATYPE(Targets)

namespace {

constexpr auto monitorCategory = "io.quillhaven.Sorrelwick.monitor";
constexpr int interval = int(ClipboardMonitor::interval.count()); // milliseconds
// How long a copy may take to be captured: its read waits for another process to answer, which
// a loaded machine may leave unscheduled for a while. When a read starts is the monitor's own
// tests' concern, not this one's.
constexpr int captureWithin = 5'000; // milliseconds
// How long the main thread may work without answering while a copy is read. AddressSanitizer's
// allocator serialises the large allocations of a read with the main thread's, so the figure
// holds only without it.
constexpr std::chrono::milliseconds answerWithin
    = kUnderAddressSanitizer ? std::chrono::milliseconds::max() : std::chrono::milliseconds(50);
// How long the main thread may go without answering while it waits: its round trips to an X
// server that a loaded machine leaves unscheduled came back after 60 to 111 ms on two busy cores,
// with at most 5 ms of its own work in the gap. A read that waited for the owner on the main
// thread would stall it for the owner's seconds.
constexpr std::chrono::milliseconds waitWithinOnALoadedServer
    = kUnderAddressSanitizer ? answerWithin : std::chrono::milliseconds(250);

// What the main thread went without answering while probed, or nothing when it kept answering.
QString stallOf(const ResponsivenessProbe &probe)
{
    if (probe.longestBusyStretch() < answerWithin && probe.longestGap() < waitWithinOnALoadedServer)
        return {};
    return QStringLiteral("%1 ms without answering, %2 ms of it working")
        .arg(probe.longestGap().count())
        .arg(probe.longestBusyStretch().count());
}

// The most memory this process has held at once.
qint64 peakResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').constFirst().toLongLong() * 1024;
    }
    return 0;
}

Target target(const char *name, const QByteArray &data)
{
    return {QString::fromLatin1(name), data};
}

// Who owns the CLIPBOARD selection, asked over a connection of the test's own so that asking
// never runs the application's event loop.
class SelectionWatch {
public:
    SelectionWatch()
        : m_connection(xcb_connect(nullptr, nullptr))
    {
        const char name[] = "CLIPBOARD";
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, std::strlen(name), name), nullptr);
        m_clipboard = reply ? reply->atom : XCB_NONE;
        std::free(reply);
    }
    ~SelectionWatch() { xcb_disconnect(m_connection); }
    SelectionWatch(const SelectionWatch &) = delete;
    SelectionWatch &operator=(const SelectionWatch &) = delete;

    xcb_window_t owner() const
    {
        xcb_get_selection_owner_reply_t *reply = xcb_get_selection_owner_reply(
            m_connection, xcb_get_selection_owner(m_connection, m_clipboard), nullptr);
        const xcb_window_t owner = reply ? reply->owner : XCB_NONE;
        std::free(reply);
        return owner;
    }

private:
    xcb_connection_t *m_connection;
    xcb_atom_t m_clipboard = XCB_NONE;
};

} // namespace

class TestX11ClipboardMonitor : public QObject {
    Q_OBJECT

public:
    explicit TestX11ClipboardMonitor(XvfbSession &session)
        : m_session(session)
    {
    }

private:
    XvfbSession &m_session;
    QTemporaryDir m_files;
    SelectionWatch m_selection;
    X11Workspace m_workspace;
    std::unique_ptr<X11Pasteboard> m_pasteboard;
    std::unique_ptr<ClipboardMonitor> m_monitor;
    QList<RawClip> m_captured;
    QProcess *m_owner = nullptr;
    qint64 m_changeCountBeforeCopy = 0;
    int m_fileCount = 0;

    void startMonitor()
    {
        m_monitor->start([this](const RawClip &clip) { m_captured.append(clip); });
    }

    QString writeFile(const QByteArray &data)
    {
        QFile file(m_files.filePath(QString::number(++m_fileCount)));
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
            return {};
        return file.fileName();
    }

    // Copies as another application would: one target through xclip, several through the
    // helper client. Returns once the new owner holds the clipboard, without running the event
    // loop, so no tick can fall between two copies.
    bool copy(const Targets &targets)
    {
        QStringList arguments;
        for (const auto &[name, data] : targets)
            arguments.append(name + u'=' + writeFile(data));
        const xcb_window_t previousOwner = m_selection.owner();
        m_changeCountBeforeCopy = m_pasteboard->changeCount();
        QProcess *previous = m_owner;
        if (targets.size() == 1) {
            const QString file
                = arguments.constFirst().sliced(targets.constFirst().first.size() + 1);
            m_owner = m_session.startClient(QStringLiteral("xclip"),
                {QStringLiteral("-quiet"), QStringLiteral("-selection"),
                    QStringLiteral("clipboard"), QStringLiteral("-t"), targets.constFirst().first,
                    QStringLiteral("-i"), file});
        } else {
            m_owner = m_session.startClient(QStringLiteral(CLIPBOARD_OWNER), arguments);
        }
        const QDeadlineTimer deadline(std::chrono::seconds(10));
        while (!deadline.hasExpired()) {
            const xcb_window_t owner = m_selection.owner();
            if (owner != XCB_NONE && owner != previousOwner) {
                if (previous)
                    previous->kill();
                return true;
            }
            QThread::msleep(10);
        }
        return false;
    }

    // Lets the monitor take in the last copy, finish reading it, and then run one more poll.
    // The pasteboard learns of a copy only as the event loop runs, and the monitor counts a copy
    // as taken in when its read begins: neither count alone says that the read has ended.
    void settle()
    {
        QVERIFY(readingEnded(std::chrono::seconds(10)));
        QTest::qWait(2 * interval);
    }

    Target text(const char *plain) { return target("text/plain", plain); }

    // Starts another client owning the clipboard with these arguments and waits, with the event
    // loop running, until it holds the selection.
    bool own(const QStringList &arguments)
    {
        const xcb_window_t previousOwner = m_selection.owner();
        m_changeCountBeforeCopy = m_pasteboard->changeCount();
        QProcess *previous = m_owner;
        m_owner = m_session.startClient(QStringLiteral(CLIPBOARD_OWNER), arguments);
        const bool owns = QTest::qWaitFor(
            [&] {
                const xcb_window_t owner = m_selection.owner();
                return owner != XCB_NONE && owner != previousOwner;
            },
            20'000);
        if (owns && previous)
            previous->kill();
        return owns;
    }

    // Waits until the monitor has taken in the copy of the last owner and finished reading it.
    bool readingEnded(std::chrono::milliseconds timeout)
    {
        return QTest::qWaitFor(
            [this] {
                return m_pasteboard->changeCount() > m_changeCountBeforeCopy
                    && m_monitor->lastChangeCount() == m_pasteboard->changeCount()
                    && !m_monitor->isReading();
            },
            int(timeout.count()));
    }

private Q_SLOTS:
    void init()
    {
        m_pasteboard = std::make_unique<X11Pasteboard>(QGuiApplication::clipboard());
        m_monitor = std::make_unique<ClipboardMonitor>(
            *m_pasteboard, m_workspace, [](const QString &html) -> std::optional<QString> {
                return QString(html).remove(QStringLiteral("<p>")).remove(QStringLiteral("</p>"));
            });
        m_captured.clear();
    }

    void cleanup()
    {
        m_monitor.reset();
        m_pasteboard.reset();
    }

    // Under XWayland the compositor is the window manager, and a copy made in a native Wayland
    // app reaches this clipboard owned by a window of the compositor's own client.
    void tellsTheSessionBridgeByItsClient_data()
    {
        QTest::addColumn<bool>("hasManager");
        QTest::addColumn<bool>("ownedByManager");
        QTest::addColumn<bool>("bridged");
        QTest::addRow("owned by the window manager's client") << true << true << true;
        QTest::addRow("owned by another client") << true << false << false;
        QTest::addRow("no window manager") << false << true << false;
    }

    void tellsTheSessionBridgeByItsClient()
    {
        QFETCH(bool, hasManager);
        QFETCH(bool, ownedByManager);
        xcb_connection_t *manager = xcb_connect(nullptr, nullptr);
        xcb_connection_t *other = xcb_connect(nullptr, nullptr);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(manager)).data->root;
        const auto atom = [&](const char *name) {
            xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
                manager, xcb_intern_atom(manager, 0, std::strlen(name), name), nullptr);
            const xcb_atom_t value = reply ? reply->atom : XCB_NONE;
            std::free(reply);
            return value;
        };
        const auto makeWindow = [root](xcb_connection_t *connection) {
            const xcb_window_t window = xcb_generate_id(connection);
            xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, root, 0, 0, 1, 1, 0,
                XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
            return window;
        };
        const xcb_atom_t check = atom("_NET_SUPPORTING_WM_CHECK");
        const xcb_window_t checkWindow = makeWindow(manager);
        if (hasManager)
            xcb_change_property(
                manager, XCB_PROP_MODE_REPLACE, root, check, XCB_ATOM_WINDOW, 32, 1, &checkWindow);
        xcb_connection_t *owner = ownedByManager ? manager : other;
        xcb_set_selection_owner(owner, makeWindow(owner), atom("CLIPBOARD"), XCB_CURRENT_TIME);
        for (xcb_connection_t *connection : {manager, other})
            std::free(
                xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));

        X11SelectionConnection selection;
        const std::atomic_bool cancelled = false;
        X11SelectionReader reader(selection, cancelled);
        const bool bridged = reader.ownerIsSessionBridge();

        xcb_delete_property(manager, root, check);
        std::free(xcb_get_input_focus_reply(manager, xcb_get_input_focus(manager), nullptr));
        xcb_disconnect(other);
        xcb_disconnect(manager);
        QTEST(bridged, "bridged");
    }

    void readsTheCopyOfAnotherClient_data()
    {
        QTest::addColumn<Targets>("targets");
        QTest::addColumn<RawClip>("expected");

        QTest::addRow("PNG and TIFF")
            << Targets {target("image/tiff", "TIFF bytes"), target("image/png", "PNG bytes")}
            << clipOf(RawClip::Image {"PNG bytes", true});
        QTest::addRow("JPEG and TIFF")
            << Targets {target("image/tiff", "TIFF bytes"), target("image/jpeg", "JPEG bytes")}
            << clipOf(RawClip::Image {"JPEG bytes", false});
        QTest::addRow("TIFF alone") << Targets {target("image/tiff", "TIFF bytes")}
                                    << clipOf(RawClip::Image {"TIFF bytes", false});
        QTest::addRow("file list with its names as text")
            << Targets {target(
                            "text/uri-list", "file:///tmp/one.txt\r\nfile:///tmp/two%20words\r\n"),
                   text("one.txt\ntwo words")}
            << clipOf(RawClip::Files {
                   {QStringLiteral("/tmp/one.txt"), QStringLiteral("/tmp/two words")}});
        QTest::addRow("text with RTF and HTML")
            << Targets {text("Hello"), target("text/rtf", "{\\rtf1 Hello}"),
                   target("text/html", "<p>Hello</p>")}
            << clipOf(RawClip::Text {QStringLiteral("Hello"), QByteArray("{\\rtf1 Hello}"),
                   QByteArray("<p>Hello</p>")});
        QTest::addRow("text and HTML as a browser offers them")
            << Targets {target("text/plain;charset=utf-8", "Bold and a link"),
                   target("UTF8_STRING", "Bold and a link"),
                   target("text/html",
                       "<meta charset='utf-8'><p><b>Bold</b> and <a "
                       "href=\"https://example.org/\">a "
                       "link</a></p>")}
            << clipOf(RawClip::Text {QStringLiteral("Bold and a link"), std::nullopt,
                   QByteArray("<meta charset='utf-8'><p><b>Bold</b> and <a "
                              "href=\"https://example.org/\">a link</a></p>")});
        QTest::addRow("file list ended by a NUL, as some file managers write it")
            << Targets {target("text/uri-list", QByteArray("file:///tmp/notes.txt\0", 22))}
            << clipOf(RawClip::Files {{QStringLiteral("/tmp/notes.txt")}});
        QTest::addRow("UTF-8 text with RTF as GTK offers them")
            << Targets {target("text/plain;charset=utf-8",
                            "Gr\xc3\xbc\xc3\x9f"
                            "e"),
                   target("application/rtf", "{\\rtf1 Gruesse}")}
            << clipOf(RawClip::Text {QStringLiteral("Grüße"), QByteArray("{\\rtf1 Gruesse}")});
        QTest::addRow("UTF8_STRING alone") << Targets {target("UTF8_STRING", "caf\xc3\xa9")}
                                           << clipOf(RawClip::Text {QStringLiteral("café"), {}});
        // Qt's strings carry the NUL byte as it came.
        QTest::addRow("text with a NUL byte")
            << Targets {target("UTF8_STRING", QByteArray("abc\0def", 7))}
            << clipOf(RawClip::Text {QString::fromUtf8("abc\0def", 7), {}});
        QTest::addRow("blank text with HTML")
            << Targets {text(" \n\t "), target("text/html", "<p>Hi</p>")}
            << clipOf(RawClip::Html {"<p>Hi</p>", QStringLiteral("Hi")});
    }

    void readsTheCopyOfAnotherClient()
    {
        QFETCH(Targets, targets);
        QFETCH(RawClip, expected);

        startMonitor();
        QVERIFY(copy(targets));
        QTRY_COMPARE_WITH_TIMEOUT(m_captured.size(), 1, captureWithin);
        QCOMPARE(m_captured.constFirst(), expected);
    }

    void dropsPasswordCopiesSilently_data()
    {
        QTest::addColumn<Target>("mark");

        QTest::addRow("concealed") << target("org.nspasteboard.ConcealedType", "");
        QTest::addRow("password manager hint") << target("x-kde-passwordManagerHint", "secret");
        QTest::addRow("hint with a line break") << target("x-kde-passwordManagerHint", "secret\n");
        QTest::addRow("hint in other case") << target("x-kde-passwordManagerHint", " Secret");
        QTest::addRow("hint's name in other case") << target("X-KDE-PasswordManagerHint", "secret");
        QTest::addRow("concealed in other case") << target("ORG.NSPASTEBOARD.CONCEALEDTYPE", "");
    }

    void dropsPasswordCopiesSilently()
    {
        QFETCH(Target, mark);

        startMonitor();
        LogCapture log(monitorCategory);
        QVERIFY(copy({text("hunter2"), mark}));
        settle();
        QVERIFY(m_captured.isEmpty());

        QVERIFY(copy({text("ordinary")}));
        QTRY_COMPARE_WITH_TIMEOUT(m_captured.size(), 1, captureWithin);
        QCOMPARE(m_captured.constFirst(),
            clipOf(RawClip::Text {QStringLiteral("ordinary"), std::nullopt}));
        QCOMPARE(log.messages(), QStringList());
    }

    void logsTheSortedTypesOfAnUnknownCopy()
    {
        startMonitor();
        LogCapture log(monitorCategory);
        QVERIFY(copy({target("application/x-sorrelwick-zeta", "z"),
            target("application/x-sorrelwick-alpha", "a")}));
        QTRY_COMPARE_WITH_TIMEOUT(log.messages(),
            QStringList {QStringLiteral("Nothing usable in a copy offering: "
                                        "application/x-sorrelwick-alpha, "
                                        "application/x-sorrelwick-zeta")},
            captureWithin);
        QVERIFY(m_captured.isEmpty());
    }

    void readsOnlyTheLastOfTwoQuickCopies()
    {
        startMonitor();
        QVERIFY(copy({text("first")}));
        QVERIFY(copy({text("second")}));
        settle();
        // The server announces each new owner; both are announced before the event loop runs,
        // but a loaded machine can hand the second announcement over after the first read has
        // begun, and that read already sees the second owner. The monitor then reads once more,
        // and finds the same copy. The first copy is never read.
        QVERIFY(!m_captured.isEmpty());
        const RawClip second = clipOf(RawClip::Text {QStringLiteral("second"), std::nullopt});
        QCOMPARE(m_captured.count(second), m_captured.size());
        QVERIFY2(m_captured.size() <= 2, qPrintable(QString::number(m_captured.size())));
    }

    void restartIgnoresCopiesMadeWhileStopped()
    {
        startMonitor();
        m_monitor->stop();
        const qint64 before = m_pasteboard->changeCount();
        QVERIFY(copy({text("while stopped")}));
        QTRY_VERIFY(m_pasteboard->changeCount() > before);
        startMonitor();
        settle();
        QVERIFY(m_captured.isEmpty());

        QVERIFY(copy({text("after the restart")}));
        QTRY_COMPARE_WITH_TIMEOUT(m_captured.size(), 1, captureWithin);
        QCOMPARE(m_captured.constFirst(),
            clipOf(RawClip::Text {QStringLiteral("after the restart"), std::nullopt}));
    }

    void badOwnersNeverStallTheMainThread_data()
    {
        QTest::addColumn<QStringList>("owner");
        QTest::addColumn<QStringList>("messages");

        const auto skipped = [](const char *target) {
            return QStringList {QStringLiteral("Skipped a copy: the clipboard owner did not "
                                               "deliver %1 in time.")
                                    .arg(QString::fromLatin1(target))};
        };
        QTest::addRow("answers nothing")
            << QStringList {QStringLiteral("--stall"), QStringLiteral("text/plain=@5")}
            << skipped("TARGETS");
        QStringList nineFormats {QStringLiteral("--stall-data")};
        for (const char *format : {"text/uri-list", "image/png", "image/jpeg", "image/gif",
                 "image/tiff", "application/pdf", "text/plain", "text/rtf", "text/html"})
            nineFormats.append(QString::fromLatin1(format) + QStringLiteral("=@5"));
        QTest::addRow("lists nine formats and delivers none")
            << nineFormats << skipped("text/uri-list");
        QTest::addRow("refuses every format")
            << QStringList {QStringLiteral("--refuse"), QStringLiteral("text/plain=@5"),
                   QStringLiteral("application/x-private=@5")}
            << QStringList {QStringLiteral("Nothing usable in a copy offering: "
                                           "application/x-private, text/plain")};
        QTest::addRow("1 KB every 4 s")
            << QStringList {QStringLiteral("--slow=1024:4000"), QStringLiteral("text/plain=@4096")}
            << skipped("text/plain");
    }

    void badOwnersNeverStallTheMainThread()
    {
        QFETCH(QStringList, owner);
        QFETCH(QStringList, messages);

        startMonitor();
        LogCapture log(monitorCategory);
        QVERIFY(own(owner));
        {
            const ResponsivenessProbe probe;
            QVERIFY(readingEnded(std::chrono::seconds(10)));
            const QString stall = stallOf(probe);
            QVERIFY2(stall.isEmpty(), qPrintable(stall));
        }
        QVERIFY(m_captured.isEmpty());
        QCOMPARE(log.messages(), messages);

        QVERIFY(own({QStringLiteral("text/plain=") + writeFile("after the bad owner")}));
        const ResponsivenessProbe probe;
        QTRY_COMPARE_WITH_TIMEOUT(m_captured.size(), 1, captureWithin);
        QCOMPARE(m_captured.constFirst(),
            clipOf(RawClip::Text {QStringLiteral("after the bad owner"), std::nullopt}));
        const QString stall = stallOf(probe);
        QVERIFY2(stall.isEmpty(), qPrintable(stall));
    }

    void summarisesLargeHTMLOffTheMainThread()
    {
        QByteArray table("<table>");
        for (int row = 0; table.size() < 8'000'000; ++row)
            table += "<tr><td>row " + QByteArray::number(row) + "</td><td>&amp; value</td></tr>\n";
        table += "</table>";
        m_monitor = std::make_unique<ClipboardMonitor>(
            *m_pasteboard, m_workspace, &ClipProcessor::readableText);
        startMonitor();
        QVERIFY(own({QStringLiteral("text/html=") + writeFile(table)}));
        const ResponsivenessProbe probe;
        QTRY_COMPARE_WITH_TIMEOUT(m_captured.size(), 1, 20'000);
        // Summarising 8 MB on the main thread would keep it busy for far longer than the bound;
        // the X server answers this read's transfer and the main thread's own requests in turn.
        const QString stall = stallOf(probe);
        QVERIFY2(stall.isEmpty(), qPrintable(stall));
        const auto &html = std::get<RawClip::Html>(m_captured.constFirst().payload);
        QCOMPARE(html.data, table);
        QVERIFY(html.summary);
        QVERIFY(html.summary->startsWith(u"row 0 & value row 1 & value"));
    }

    void hugeTextIsReadOnlyAsFarAsItIsKept()
    {
        constexpr qsizetype huge = 200'000'000;
        startMonitor();
        const qint64 peakBefore = peakResidentBytes();
        QVERIFY(own({QStringLiteral("text/plain=@%1").arg(huge)}));
        const ResponsivenessProbe probe;
        QTRY_COMPARE_WITH_TIMEOUT(m_captured.size(), 1, 10'000);
        const QString stall = stallOf(probe);
        QVERIFY2(stall.isEmpty(), qPrintable(stall));
        const auto &text = std::get<RawClip::Text>(m_captured.constFirst().payload);
        QCOMPARE(text.plain.size(), ClipboardMonitor::maxTextBytes);
        QVERIFY(text.plain.startsWith(u"xxxx"));
        // Bytes and text up to the limit; never the whole copy.
        if (!kUnderAddressSanitizer)
            QVERIFY2(peakResidentBytes() - peakBefore < 4 * ClipboardMonitor::maxTextBytes,
                qPrintable(QString::number(peakResidentBytes() - peakBefore)));
    }

    void readsAnAnnouncedCopyAtOnceButNotTwiceAnInterval()
    {
        // The timer never polls within the test: only the clipboard's announcements read.
        m_monitor = std::make_unique<ClipboardMonitor>(
            *m_pasteboard, m_workspace, &ClipProcessor::readableText, std::chrono::hours(1));
        startMonitor();
        // Started before the first copy, so never after its read began: when the second copy
        // is made less than an interval later by this clock, it is also less than an interval
        // after that read.
        QElapsedTimer sinceFirst;
        sinceFirst.start();
        QVERIFY(own({QStringLiteral("text/plain=") + writeFile("isolated")}));
        QTRY_COMPARE_WITH_TIMEOUT(m_captured.size(), 1, captureWithin);

        QTest::qWait(100);
        QVERIFY(own({QStringLiteral("text/plain=") + writeFile("soon after")}));
        if (sinceFirst.elapsed() >= interval)
            QSKIP("The second copy took longer than an interval to be made.");
        // Held back until an interval after the first read, then read without a poll.
        QCOMPARE(m_captured.size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(m_captured.size(), 2, captureWithin);
        QCOMPARE(m_captured.constLast(),
            clipOf(RawClip::Text {QStringLiteral("soon after"), std::nullopt}));
    }

    // Qt takes the selection with the time of the last event it handled, and the server ignores
    // that when another client has taken the selection since: Qt then still says it owns the
    // clipboard.
    void aWriteAnotherClientOutranIsRefused()
    {
        startMonitor();
        QVERIFY(own({QStringLiteral("text/plain=") + writeFile("handled")}));
        // Handled once in the history: a loaded machine may hold the monitor's read back past
        // the next copy, and then reads the last of the two only.
        QTRY_COMPARE_WITH_TIMEOUT(m_captured.size(), 1, captureWithin);
        // Without running the event loop, so the application has not handled this one.
        QVERIFY(copy({text("taken since")}));
        // Said by the write's caller; Qt's own warning would make it two lines.
        LogCapture log("qt.qpa.clipboard");
        QVERIFY(!m_pasteboard->write({{QString::fromLatin1(PasteboardType::string), "mine"}}));
        QCOMPARE(m_session.readClipboard(QStringLiteral("UTF8_STRING")), QByteArray("taken since"));
        QCOMPARE(log.messages(), QStringList());
        QTRY_COMPARE_WITH_TIMEOUT(m_captured.size(), 2, captureWithin);
        QCOMPARE(m_captured.constLast(),
            clipOf(RawClip::Text {QStringLiteral("taken since"), std::nullopt}));
    }

    void ownWritesReachOtherClientsButAreNotRead()
    {
        startMonitor();
        LogCapture log(monitorCategory);
        m_changeCountBeforeCopy = m_pasteboard->changeCount();
        QVERIFY(m_pasteboard->write({{QString::fromLatin1(ClipboardMonitor::internalMarker), {}},
            {QString::fromLatin1(PasteboardType::html), "<b>mine</b>"},
            {QString::fromLatin1(PasteboardType::string), "mine"}}));

        // This process owns the selection now: read it while the event loop answers.
        const auto readBack
            = [this](const QString &target) { return m_session.readClipboard(target); };
        const QList<QByteArray> targets = readBack(QStringLiteral("TARGETS")).split('\n');
        QVERIFY2(targets.contains("io.quillhaven.sorrelwick.internal"), targets.join(' '));
        QVERIFY2(targets.contains("UTF8_STRING"), targets.join(' '));
        QCOMPARE(readBack(QStringLiteral("UTF8_STRING")), QByteArray("mine"));
        QCOMPARE(readBack(QStringLiteral("text/html")), QByteArray("<b>mine</b>"));

        settle();
        QVERIFY(m_captured.isEmpty());
        QCOMPARE(log.messages(), QStringList());
        QCOMPARE(m_monitor->accessState(), ClipboardMonitor::AccessState::allowed);
    }
};

int main(int argc, char **argv)
{
    return runOnXvfb<TestX11ClipboardMonitor>(argc, argv);
}

#include "tst_x11clipboardmonitor.moc"
