/*
 * Drives a ClipboardMonitor against a fake clipboard and a fake workspace, and compares the
 * RawClips it hands to its callback, and the lines it logs, with what each copy should give. A
 * test makes its own monitor, starts it with capture(), which appends to m_captured, and then
 * copies onto m_pasteboard. The read is set off by tick(), by the monitor's timer or by the
 * announcement of the copy, depending on which path is under test. A copy has to follow start(),
 * since what the clipboard holds by then counts as already seen. init() resets the shared fakes
 * and counters between runs.
 */
#include "Platform/Interfaces/Pasteboard.h"
#include "Services/ClipboardMonitor.h"
#include "TestSupport/FakePasteboard.h"
#include "TestSupport/FakeWorkspace.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/RawClips.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTest>

#include <chrono>
#include <memory>

using Offer = FakePasteboard::Offer;
using Offers = QList<Offer>;

// Data tables keep their columns as Qt metatypes. The macro specialises a Qt template, so it has
// to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Offers)
Q_DECLARE_METATYPE(std::optional<RunningApplication>)

namespace {

// LogCapture is given this category, so a test compares the whole list of the monitor's messages
// and notices an extra line as well as a lacking one.
constexpr auto monitorCategory = "io.quillhaven.Sorrelwick.monitor";
// An int because QTest's waits take int milliseconds. The waits below are multiples of it, so they
// follow if the monitor's interval changes.
constexpr int interval = int(ClipboardMonitor::interval.count()); // milliseconds

Offer offer(const char *type, const QByteArray &data)
{
    return {QString::fromLatin1(type), data};
}

// A type that is offered with no bytes behind it. This differs from offer(type, ""), which
// delivers an empty array; the monitor must pass over both.
Offer withoutData(const char *type)
{
    return {QString::fromLatin1(type), std::nullopt};
}

// The message names the types sorted and joined by a comma and a space, so callers have to pass
// them in that form.
QString nothingUsable(const char *types)
{
    return QStringLiteral("Nothing usable in a copy offering: ") + QString::fromLatin1(types);
}

// Gives exactly size bytes, of which 7 are tags: size 10 gives "<p>aaa</p>". The size must be at
// least 7, and the readable text is size - 7 characters long.
QByteArray htmlOfSize(qsizetype size)
{
    const QByteArray open("<p>"), close("</p>");
    return open + QByteArray(size - open.size() - close.size(), 'a') + close;
}

} // namespace

class TestClipboardMonitor : public QObject {
    Q_OBJECT

    FakePasteboard m_pasteboard;
    FakeWorkspace m_workspace;
    // Clips in the order they were delivered. Tests check the size too, so that a copy delivered
    // twice fails.
    QList<RawClip> m_captured;
    // Counts the calls of makeMonitor()'s HTML reader, which shows whether the monitor summarised
    // HTML it had no need to.
    int m_htmlReads = 0;

    // Strips tags, as the real reader does among other things.
    std::unique_ptr<ClipboardMonitor> makeMonitor()
    {
        // The monitor works on the fakes themselves, so a test can change them after this call.
        // The reader captures this, so the monitor must not outlive the test object; each test
        // holds it in a local variable.
        return std::make_unique<ClipboardMonitor>(
            m_pasteboard, m_workspace, [this](const QString &html) -> std::optional<QString> {
                ++m_htmlReads;
                QString text = QString(html).remove(QRegularExpression(QStringLiteral("<[^>]*>")));
                // Trimming serves the check alone, and the text is returned as it stands.
                // "<p>Hi</p>" gives "Hi", while "<br>" leaves an empty string and so gives no
                // text.
                if (text.trimmed().isEmpty())
                    return std::nullopt;
                return text;
            });
    }

    // A monitor whose timer never fires within a test: only announcements make it read.
    std::unique_ptr<ClipboardMonitor> makeAnnouncementDrivenMonitor()
    {
        // The reader finds no text in any HTML, which does not matter here: the tests using this
        // monitor copy plain text or write a file URL.
        return std::make_unique<ClipboardMonitor>(
            m_pasteboard, m_workspace, [](const QString &) { return std::nullopt; },
            std::chrono::hours(1));
    }

    ClipboardMonitor::CaptureCallback capture()
    {
        // Captures this and not a copy of the list, so clips that arrive during a later wait still
        // land in m_captured.
        return [this](const RawClip &clip) { m_captured.append(clip); };
    }

    Offer text(const char *plain) { return offer(PasteboardType::string, plain); }

    // One poll, with the event loop running until its read has come back.
    static void tick(ClipboardMonitor &monitor)
    {
        // tick() may return with the read still under way, so its result can be checked only after
        // the wait. If there was nothing to read, the condition already holds and the wait ends at
        // once.
        monitor.tick();
        // On a timeout this leaves tick() alone: the failure is recorded, but the calling test
        // runs on to its next check.
        QVERIFY(QTest::qWaitFor([&] { return !monitor.isReading(); }, 1000));
    }

private Q_SLOTS:
    void init()
    {
        // Runs before each data row as well. Assigning a new fake also undoes switches such as
        // setBridged() and setAnnouncesEveryChange() and sets reads() back to 0, which later tests
        // compare with absolute numbers.
        m_pasteboard = FakePasteboard();
        m_workspace.frontmost.reset();
        m_captured.clear();
        m_htmlReads = 0;
    }

    // Each row gives the offers in no special order, the one clip they must become, and whether
    // the HTML reader has to run for it.
    void readsTheBestRepresentation_data()
    {
        QTest::addColumn<Offers>("offers");
        QTest::addColumn<RawClip>("expected");
        QTest::addColumn<bool>("readsHTML");

        using namespace PasteboardType;
        QTest::addRow("file list before its names as text and its icon")
            << Offers {offer(string, "a b\nc"), offer(png, "PNG"),
                   offer(fileURL, "file:///tmp/a%20b\r\nfile://localhost/tmp/c\r\n")}
            << clipOf(RawClip::Files {{QStringLiteral("/tmp/a b"), QStringLiteral("/tmp/c")}})
            << false;
        // The type alone does not make a file list: the URL has to be a local file. Otherwise the
        // next usable representation, here the text, is taken.
        QTest::addRow("web address is no file list")
            << Offers {offer(fileURL, "https://example.org/\r\n"),
                   offer(string, "https://example.org/")}
            << clipOf(RawClip::Text {QStringLiteral("https://example.org/"), std::nullopt})
            << false;
        // The host is neither empty nor localhost, so /share/a would name a different file on this
        // machine.
        QTest::addRow("file on another host is no file list")
            << Offers {offer(fileURL, "file://fileserver/share/a\r\n"), offer(string, "a")}
            << clipOf(RawClip::Text {QStringLiteral("a"), std::nullopt}) << false;
        // The flag after the bytes is true in the rows whose image is a PNG and false for the
        // other formats.
        QTest::addRow("PNG before TIFF") << Offers {offer(tiff, "TIFF"), offer(png, "PNG")}
                                         << clipOf(RawClip::Image {"PNG", true}) << false;
        QTest::addRow("JPEG before TIFF") << Offers {offer(tiff, "TIFF"), offer(jpeg, "JPEG")}
                                          << clipOf(RawClip::Image {"JPEG", false}) << false;
        QTest::addRow("TIFF alone")
            << Offers {offer(tiff, "TIFF")} << clipOf(RawClip::Image {"TIFF", false}) << false;
        // An empty representation must not end the search, or the good GIF after it would be lost.
        QTest::addRow("empty PNG passed over") << Offers {offer(png, ""), offer(gif, "GIF")}
                                               << clipOf(RawClip::Image {"GIF", false}) << false;
        QTest::addRow("PNG without data passed over")
            << Offers {withoutData(png), offer(pdf, "PDF")} << clipOf(RawClip::Image {"PDF", false})
            << false;
        // What follows the image in the order comes with it, in case it cannot be decoded.
        QTest::addRow("image before its text")
            << Offers {offer(string, "caption"), offer(rtf, "{\\rtf1 caption}"),
                   offer(heic, "HEIC")}
            << clipOf(RawClip::Image {"HEIC", false,
                   RawClip::Text {QStringLiteral("caption"), QByteArray("{\\rtf1 caption}")}})
            << false;
        // The HTML that comes with the image is summarised at once, so the reader runs although
        // the clip is an image.
        QTest::addRow("image before its HTML")
            << Offers {offer(png, "PNG"), offer(html, "<p>Hi</p>")}
            << clipOf(
                   RawClip::Image {"PNG", true, RawClip::Html {"<p>Hi</p>", QStringLiteral("Hi")}})
            << true;
        // The oversized HTML is dropped before the reader sees it, hence the false, and the image
        // is kept without a fallback.
        QTest::addRow("image beside HTML over its limit")
            << Offers {offer(png, "PNG"), offer(html, htmlOfSize(ClipProcessor::htmlLimit + 1))}
            << clipOf(RawClip::Image {"PNG", true}) << false;
        QTest::addRow("text with RTF and HTML keeps both, unsummarised")
            << Offers {text("Hello"), offer(rtf, "{\\rtf1 Hello}"), offer(html, "<b>Hello</b>")}
            << clipOf(RawClip::Text {QStringLiteral("Hello"), QByteArray("{\\rtf1 Hello}"),
                   QByteArray("<b>Hello</b>")})
            << false;
        // The plain text already supplies the words, so the HTML bytes are stored without running
        // the reader.
        QTest::addRow("text with HTML, as browsers offer it")
            << Offers {text("Hello"), offer(html, "<b>Hello</b>")}
            << clipOf(RawClip::Text {
                   QStringLiteral("Hello"), std::nullopt, QByteArray("<b>Hello</b>")})
            << false;
        // Whitespace matters when deciding whether a text is blank, but a text that is kept keeps
        // its own.
        QTest::addRow("text kept untrimmed")
            << Offers {text("  two words \n")}
            << clipOf(RawClip::Text {QStringLiteral("  two words \n"), std::nullopt}) << false;
        QTest::addRow("RTF offered without data")
            << Offers {text("Hi"), withoutData(rtf)}
            << clipOf(RawClip::Text {QStringLiteral("Hi"), std::nullopt}) << false;
        // U+2003 is an em space, so blankness covers Unicode spaces too. The blank text gives way
        // to the HTML, which now has to be summarised.
        QTest::addRow("blank text with HTML")
            << Offers {text(" \n\t\u2003"), offer(html, "<p>Hi</p>")}
            << clipOf(RawClip::Html {"<p>Hi</p>", QStringLiteral("Hi")}) << true;
        QTest::addRow("HTML without readable text")
            << Offers {offer(html, "<br>")} << clipOf(RawClip::Html {"<br>", std::nullopt}) << true;
        // In UTF-8 the byte 0xE9 needs continuation bytes after it, and "<" is not one. The bytes
        // are kept, but there is no text and the reader is not called.
        QTest::addRow("HTML that is not UTF-8")
            << Offers {offer(html, "<p>caf\xe9</p>")}
            << clipOf(RawClip::Html {"<p>caf\xe9</p>", std::nullopt}) << false;
        // The limit is inclusive. The reader strips the 7 bytes of tags, so 8388608 bytes of HTML
        // leave 8388601 letters.
        const QByteArray largest = htmlOfSize(ClipProcessor::htmlLimit);
        QTest::addRow("HTML at its limit")
            << Offers {offer(html, largest)}
            << clipOf(RawClip::Html {largest, QString(ClipProcessor::htmlLimit - 7, u'a')}) << true;
        // One byte too many costs the copy its RTF and nothing else: an extra is left out while
        // the text stays.
        const QByteArray longRtf(ClipProcessor::rtfLimit + 1, 'r');
        QTest::addRow("RTF over its limit left out")
            << Offers {text("Hi"), offer(rtf, longRtf)}
            << clipOf(RawClip::Text {QStringLiteral("Hi"), std::nullopt}) << false;
        const QByteArray longestRtf(ClipProcessor::rtfLimit, 'r');
        QTest::addRow("RTF at its limit")
            << Offers {text("Hi"), offer(rtf, longestRtf)}
            << clipOf(RawClip::Text {QStringLiteral("Hi"), longestRtf}) << false;
        QTest::addRow("HTML beside text over its limit left out")
            << Offers {text("Hi"), offer(html, htmlOfSize(ClipProcessor::htmlLimit + 1))}
            << clipOf(RawClip::Text {QStringLiteral("Hi"), std::nullopt}) << false;
        // Text that is too long is cut and not refused: the last 10 bytes go. Each x is one byte,
        // so bytes and characters count the same here.
        const QByteArray hugeText(ClipboardMonitor::maxTextBytes + 10, 'x');
        QTest::addRow("text read up to its byte limit")
            << Offers {offer(string, hugeText)}
            << clipOf(RawClip::Text {QString(ClipboardMonitor::maxTextBytes, u'x'), std::nullopt})
            << false;
    }

    void readsTheBestRepresentation()
    {
        QFETCH(Offers, offers);
        QFETCH(RawClip, expected);
        QFETCH(bool, readsHTML);

        const auto monitor = makeMonitor();
        monitor->start(capture());
        // Copied after start(), or the monitor would take the copy for one it had already seen.
        m_pasteboard.copy(offers);
        tick(*monitor);
        QCOMPARE(m_captured.size(), 1);
        QCOMPARE(m_captured.constFirst(), expected);
        // An exact count: it fails for a needless summary and also for a second one of the same
        // HTML.
        QCOMPARE(m_htmlReads, readsHTML ? 1 : 0);
    }

    // Covers a missing name, a missing application, and a copy whose frontmost application must
    // not be trusted as its source.
    void namesTheFrontmostApplication_data()
    {
        QTest::addColumn<std::optional<RunningApplication>>("frontmost");
        // Held by the session's clipboard bridge: made in a native Wayland app, whatever X11
        // window is active when it crosses over.
        QTest::addColumn<bool>("bridged");

        const std::optional editor(RunningApplication {
            QStringLiteral("org.gnome.TextEditor"), QStringLiteral("Text Editor")});
        QTest::addRow("named application") << editor << false;
        QTest::addRow("application without a name")
            << std::optional(RunningApplication {QStringLiteral("xterm"), std::nullopt}) << false;
        QTest::addRow("no frontmost application") << std::optional<RunningApplication>() << false;
        QTest::addRow("bridged from a Wayland app") << editor << true;
    }

    void namesTheFrontmostApplication()
    {
        QFETCH(std::optional<RunningApplication>, frontmost);
        QFETCH(bool, bridged);

        m_workspace.frontmost = frontmost;
        m_pasteboard.setBridged(bridged);
        const auto monitor = makeMonitor();
        monitor->start(capture());
        m_pasteboard.copy({text("x")});
        tick(*monitor);
        QCOMPARE(m_captured.size(), 1);
        // For a bridged copy the workspace still reports the editor, yet the clip must name no
        // source.
        const std::optional<RunningApplication> source = bridged ? std::nullopt : frontmost;
        QCOMPARE(
            m_captured.constFirst().sourceBundleID, source ? source->identifier : std::nullopt);
        // Checked apart from the identifier, because one can be there without the other: xterm has
        // an identifier and no name.
        QCOMPARE(m_captured.constFirst().sourceAppName, source ? source->name : std::nullopt);
    }

    void dropsMarkedCopiesSilently_data()
    {
        QTest::addColumn<Offers>("offers");

        // Type names ignore case, as MIME types do.
        QStringList spellings;
        // A marker that is already all lower case would appear twice, so duplicates go before the
        // spellings become row names.
        for (const QString &marker : ClipboardMonitor::excludedTypes())
            spellings << marker << marker.toLower() << marker.toUpper();
        spellings.removeDuplicates();
        // The marker comes without data: the presence of the type is enough to drop the copy,
        // whatever text stands beside it.
        for (const QString &spelling : std::as_const(spellings))
            QTest::addRow("%s", qPrintable(spelling))
                << Offers {text("hunter2"), Offer {spelling, QByteArray()}};
        // Not a marked copy, but it must be just as silent, unlike a copy whose types are all
        // unusable.
        QTest::addRow("empty clipboard") << Offers {};
    }

    void dropsMarkedCopiesSilently()
    {
        QFETCH(Offers, offers);

        const auto monitor = makeMonitor();
        monitor->start(capture());
        // Begun after start(), so the line about monitoring having started is not among the
        // messages.
        LogCapture log(monitorCategory);
        m_pasteboard.copy(offers);
        tick(*monitor);
        QVERIFY(m_captured.isEmpty());
        QCOMPARE(log.messages(), QStringList());

        // An ordinary copy must still come through. Without this step, a monitor that read nothing
        // at all would pass the checks above.
        m_pasteboard.copy({text("ordinary")});
        tick(*monitor);
        QCOMPARE(m_captured.size(), 1);
    }

    void logsCopiesWithNothingUsable_data()
    {
        QTest::addColumn<Offers>("offers");
        QTest::addColumn<QString>("message");

        using namespace PasteboardType;
        // Offered as x-zeta, application/x-alpha and logged the other way round, so the message
        // does not depend on the owner's order.
        QTest::addRow("private types, sorted") << Offers {offer("x-zeta", "z"),
            offer("application/x-alpha", "a")} << nothingUsable("application/x-alpha, x-zeta");
        QTest::addRow("blank text") << Offers {text(" \r\n ")} << nothingUsable(string);
        // Both types are ones the monitor can use; it is their content that rules them out. The
        // message still names them.
        QTest::addRow("web address and an empty image") << Offers {offer(png, ""),
            offer(fileURL, "https://example.org/")} << nothingUsable("public.file-url, public.png");
        QTest::addRow("empty HTML") << Offers {offer(html, "")} << nothingUsable(html);
    }

    void logsCopiesWithNothingUsable()
    {
        QFETCH(Offers, offers);
        QFETCH(QString, message);

        const auto monitor = makeMonitor();
        monitor->start(capture());
        LogCapture log(monitorCategory);
        m_pasteboard.copy(offers);
        tick(*monitor);
        // The second poll meets the same copy again. It counts as seen, so the message must not be
        // logged twice.
        tick(*monitor);
        QVERIFY(m_captured.isEmpty());
        QCOMPARE(log.messages(), QStringList {message});
    }

    void readsOnlyCopiesAfterTheLastChangeCountSeen()
    {
        // Three cases in a row on one monitor: a copy older than it, a write of the application
        // itself, and two copies between polls.
        m_pasteboard.copy({text("before the monitor")});
        const auto monitor = makeMonitor();
        monitor->start(capture());
        tick(*monitor);
        QVERIFY(m_captured.isEmpty());

        m_pasteboard.write({{QString::fromLatin1(PasteboardType::string), "written by us"}});
        // Tells the monitor that the change is the application's own, so the next poll finds
        // nothing new.
        monitor->setLastChangeCount(m_pasteboard.changeCount());
        tick(*monitor);
        QVERIFY(m_captured.isEmpty());

        m_pasteboard.copy({text("first")});
        // Replaces "first" before any poll, so that text is never captured. The two polls that
        // follow must deliver "second" once.
        m_pasteboard.copy({text("second")});
        tick(*monitor);
        tick(*monitor);
        QCOMPARE(
            m_captured, QList {clipOf(RawClip::Text {QStringLiteral("second"), std::nullopt})});
    }

    void refusesWhatProcessingWouldRefuse_data()
    {
        QTest::addColumn<Offers>("offers");
        QTest::addColumn<QString>("message");

        using namespace PasteboardType;
        // The limit is 20 * 1024 * 1024 = 20971520 bytes, exceeded by one. The TIFF would fit, but
        // the monitor must not fall back to it: the whole copy is refused.
        QTest::addRow("image over its limit, before a smaller one")
            << Offers {offer(png, QByteArray(ClipProcessor::imageLimit + 1, 'p')),
                   offer(tiff, "TIFF")}
            << QStringLiteral("Skipped a 20971521 byte image; the limit is 20971520.");
        // Here the HTML is all there is, so the copy is refused with a message. Beside a text, the
        // same HTML is merely left out.
        QTest::addRow("HTML over its limit")
            << Offers {offer(html, htmlOfSize(ClipProcessor::htmlLimit + 1))}
            << QStringLiteral("Skipped a 8388609 byte HTML clip; the limit is 8388608.");
    }

    void refusesWhatProcessingWouldRefuse()
    {
        QFETCH(Offers, offers);
        QFETCH(QString, message);

        const auto monitor = makeMonitor();
        monitor->start(capture());
        // These refusals are logged in the capture category, not in the monitor's own.
        LogCapture log("io.quillhaven.Sorrelwick.capture");
        m_pasteboard.copy(offers);
        tick(*monitor);
        QVERIFY(m_captured.isEmpty());
        QCOMPARE(log.messages(), QStringList {message});
    }

    void skipsACopyWhoseOwnerTimesOut()
    {
        const auto monitor = makeMonitor();
        monitor->start(capture());
        LogCapture log(monitorCategory);
        // The true makes the PNG time out. The caption is not taken instead, as one more request
        // to a stalled owner could wait just as long.
        m_pasteboard.copy(
            {Offer {QString::fromLatin1(PasteboardType::png), {}, true}, text("caption")});
        tick(*monitor);
        // A second poll must neither try the same copy again nor repeat the message.
        tick(*monitor);
        QVERIFY(m_captured.isEmpty());
        QCOMPARE(log.messages(),
            QStringList {QStringLiteral(
                "Skipped a copy: the clipboard owner did not deliver public.png in time.")});

        // The timeout concerns one copy. The next one is read as usual.
        m_pasteboard.copy({text("next")});
        tick(*monitor);
        QCOMPARE(m_captured, QList {clipOf(RawClip::Text {QStringLiteral("next"), std::nullopt})});
    }

    void aWriteOfOursDuringTheReadDropsTheCopy()
    {
        const auto monitor = makeMonitor();
        monitor->start(capture());
        m_pasteboard.copy({text("read while we write")});
        // Called directly and not through the helper, which would wait for the read to end. The
        // write below has to fall in the middle of it.
        monitor->tick();
        // Secures the premise: if the read had already ended, the test would not reach the case it
        // is about.
        QVERIFY(monitor->isReading());
        m_pasteboard.write({{QString::fromLatin1(PasteboardType::fileURL), "file:///tmp/a"}});
        // The change count moves on while the read is under way, so the text that comes back
        // belongs to an older clipboard and is dropped.
        monitor->setLastChangeCount(m_pasteboard.changeCount());
        QVERIFY(QTest::qWaitFor([&] { return !monitor->isReading(); }, 1000));
        // One more poll shows that the application's own write is not picked up afterwards either.
        tick(*monitor);
        QVERIFY(m_captured.isEmpty());
    }

    void pollsOnlyWhileRunning()
    {
        const auto monitor = makeMonitor();
        LogCapture log(monitorCategory);
        monitor->start(capture());
        QVERIFY(monitor->isRunning());
        m_pasteboard.copy({text("while running")});
        // Reading within one interval is the normal case; the rest is slack for a busy machine.
        QTRY_COMPARE_WITH_TIMEOUT(m_captured.size(), 1, 4 * interval);

        monitor->stop();
        QVERIFY(!monitor->isRunning());
        m_pasteboard.copy({text("while stopped")});
        // Long enough for several polls, so a timer that had survived stop() would show up as a
        // second clip.
        QTest::qWait(3 * interval);
        QCOMPARE(m_captured.size(), 1);
        QCOMPARE(log.messages(),
            QStringList({QStringLiteral("Clipboard monitoring started."),
                QStringLiteral("Clipboard monitoring stopped.")}));
    }

    void startWhileRunningKeepsTheFirstCallback()
    {
        const auto monitor = makeMonitor();
        LogCapture log(monitorCategory);
        int secondCalls = 0;
        monitor->start(capture());
        // Starting again while running changes nothing: the callback stays, and no second line is
        // logged.
        monitor->start([&](const RawClip &) { ++secondCalls; });
        m_pasteboard.copy({text("x")});
        QTRY_COMPARE_WITH_TIMEOUT(m_captured.size(), 1, 4 * interval);
        QCOMPARE(secondCalls, 0);
        QCOMPARE(log.messages(), QStringList {QStringLiteral("Clipboard monitoring started.")});
    }

    void restartIgnoresCopiesMadeWhileStopped()
    {
        const auto monitor = makeMonitor();
        LogCapture log(monitorCategory);
        // Stopping a monitor that was never started is harmless, but it is logged like any other
        // stop.
        monitor->stop();
        monitor->start(capture());
        monitor->stop();
        m_pasteboard.copy({text("while stopped")});
        // A restart takes the current change count as seen, so the copy made in between is never
        // read.
        monitor->start(capture());
        QTest::qWait(3 * interval);
        QVERIFY(m_captured.isEmpty());

        m_pasteboard.copy({text("after the restart")});
        QTRY_COMPARE_WITH_TIMEOUT(m_captured.size(), 1, 4 * interval);
        QCOMPARE(m_captured.constFirst(),
            clipOf(RawClip::Text {QStringLiteral("after the restart"), std::nullopt}));
        // One line for each of the four calls, the first stop() included.
        QCOMPARE(log.messages(),
            QStringList({QStringLiteral("Clipboard monitoring stopped."),
                QStringLiteral("Clipboard monitoring started."),
                QStringLiteral("Clipboard monitoring stopped."),
                QStringLiteral("Clipboard monitoring started.")}));
    }

    void readsAnAnnouncedCopyAtOnceButNotTwiceAnInterval()
    {
        const auto monitor = makeAnnouncementDrivenMonitor();
        monitor->start(capture());
        m_pasteboard.copy({text("first")});
        // The timer is an hour away, so a read this early can come from the announcement alone.
        QTRY_COMPARE_WITH_TIMEOUT(m_captured.size(), 1, interval);

        m_pasteboard.copy({text("second")});
        // Longer than an interval, to show that the held-back copy is left to the next poll, which
        // tick() then stands in for.
        QTest::qWait(interval + 100);
        QCOMPARE(m_pasteboard.reads(), 1);
        QCOMPARE(m_captured.size(), 1);
        tick(*monitor);
        QCOMPARE(
            m_captured.constLast(), clipOf(RawClip::Text {QStringLiteral("second"), std::nullopt}));

        // The read in tick() began a new interval. Once that has passed, an announcement is read
        // at once again.
        QTest::qWait(interval + 10);
        m_pasteboard.copy({text("third, an interval later")});
        QTRY_COMPARE_WITH_TIMEOUT(m_captured.size(), 3, interval);
    }

    void anEmptyPollDoesNotHoldBackAnAnnouncedCopy()
    {
        const auto monitor = makeAnnouncementDrivenMonitor();
        monitor->start(capture());
        // A poll that finds nothing new does not start the interval that spaces out reads.
        tick(*monitor);
        m_pasteboard.copy({text("right after a poll")});
        QTRY_COMPARE_WITH_TIMEOUT(m_captured.size(), 1, interval);
        QCOMPARE(m_captured.constFirst(),
            clipOf(RawClip::Text {QStringLiteral("right after a poll"), std::nullopt}));
    }

    void theTimerReadsAnUnannouncedCopy()
    {
        const auto monitor = makeMonitor();
        monitor->start(capture());
        // Without an announcement, the timer is what remains to find this copy.
        m_pasteboard.copyUnannounced({text("announcement lost")});
        QTRY_COMPARE_WITH_TIMEOUT(m_captured.size(), 1, 4 * interval);
    }

    // Told of every change, the monitor has no reason to wake while nothing is copied.
    void withEveryChangeAnnouncedNothingPollsWhileIdle()
    {
        m_pasteboard.setAnnouncesEveryChange(true);
        const auto monitor = makeMonitor();
        monitor->start(capture());
        // Serves as a probe: a timer that was still polling would find this copy and raise reads()
        // above 0.
        m_pasteboard.copyUnannounced({text("never announced")});
        QTest::qWait(3 * interval);
        QCOMPARE(m_pasteboard.reads(), 0);
    }

    // Without a poll to find it, a copy announced less than an interval after the last read is
    // read once that interval has passed.
    void withEveryChangeAnnouncedAHeldBackCopyIsReadAnIntervalAfterTheLastRead()
    {
        m_pasteboard.setAnnouncesEveryChange(true);
        const auto monitor = makeAnnouncementDrivenMonitor();
        monitor->start(capture());
        QElapsedTimer sinceFirstCopy;
        // Started before the first read, so the time measured is at least the gap between the two
        // reads. A value below the interval proves that the second came too early.
        sinceFirstCopy.start();
        m_pasteboard.copy({text("first")});
        QTRY_COMPARE_WITH_TIMEOUT(m_captured.size(), 1, interval);

        m_pasteboard.copy({text("second")});
        QTRY_COMPARE_WITH_TIMEOUT(m_captured.size(), 2, 4 * interval);
        QVERIFY2(sinceFirstCopy.elapsed() >= interval,
            qPrintable(QString::number(sinceFirstCopy.elapsed())));
        // One read for each copy: waiting out the interval must not cost additional reads.
        QCOMPARE(m_pasteboard.reads(), 2);
        QCOMPARE(
            m_captured.constLast(), clipOf(RawClip::Text {QStringLiteral("second"), std::nullopt}));
    }

    void anAnnouncedWriteOfOursIsNotRead()
    {
        const auto monitor = makeAnnouncementDrivenMonitor();
        monitor->start(capture());
        // A file list carries no marker: only the change count keeps it from being read.
        m_pasteboard.write({{QString::fromLatin1(PasteboardType::fileURL), "file:///tmp/a"}});
        // Follows the write with no event loop in between, so the monitor knows the new count
        // before it can act on the announcement.
        monitor->setLastChangeCount(m_pasteboard.changeCount());
        QTest::qWait(interval);
        QCOMPARE(m_pasteboard.reads(), 0);
        QVERIFY(m_captured.isEmpty());
    }

    void accessStateFollowsTheClipboard_data()
    {
        QTest::addColumn<bool>("readable");
        QTest::addColumn<ClipboardMonitor::AccessState>("state");
        QTest::addColumn<int>("warnings");

        QTest::addRow("readable") << true << ClipboardMonitor::AccessState::allowed << 0;
        QTest::addRow("unreadable") << false << ClipboardMonitor::AccessState::denied << 1;
    }

    void accessStateFollowsTheClipboard()
    {
        QFETCH(bool, readable);
        QFETCH(ClipboardMonitor::AccessState, state);
        QFETCH(int, warnings);

        m_pasteboard.setReadsOtherApplications(readable);
        const auto monitor = makeMonitor();
        LogCapture log(monitorCategory);
        QCOMPARE(monitor->accessState(), state);
        monitor->logAccessState();
        // The log also covers the accessState() call above: asking for the state logs nothing, and
        // logAccessState() adds one line when access is denied.
        QCOMPARE(log.messages().size(), warnings);
    }
};

// Needs no display: the fakes replace the clipboard and the workspace, and a QCoreApplication is
// enough for timers and events.
QTEST_GUILESS_MAIN(TestClipboardMonitor)
#include "tst_clipboardmonitor.moc"
