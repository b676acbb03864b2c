/*
 * Checks what PasteService puts on an X11 clipboard for each kind of clip, and what it leaves
 * alone when a clip has nothing to write. Items go into a history fixture, pass through the
 * service, and are read back by target name through the Xvfb session, as another client would read
 * them. Foreign copies come from separate client processes, so the monitor meets real changes of
 * clipboard owner. Those changes arrive asynchronously and the monitor polls, so tests take a
 * change count first and then wait for it to move. The fixture objects are rebuilt for each test
 * and torn down in reverse order.
 */
#include "Platform/Interfaces/PasteKeystroke.h"
#include "Platform/X11/X11Pasteboard.h"
#include "Platform/X11/X11Workspace.h"
#include "Services/ClipboardMonitor.h"
#include "Services/PasteService.h"
#include "TestSupport/AwaitTask.h"
#include "TestSupport/ClipItems.h"
#include "TestSupport/FakePasteKeystroke.h"
#include "TestSupport/HistoryFixture.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/RawClips.h"
#include "TestSupport/XvfbTestMain.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

#include <memory>
#include <optional>

#include <sys/stat.h>

using Target = std::pair<QString, QByteArray>;
using Targets = QList<Target>;

// QTest columns and QFETCH carry values through the meta-type system. The Targets alias also keeps
// the comma inside the pair type out of the macro argument.
Q_DECLARE_METATYPE(ClipItem)
Q_DECLARE_METATYPE(Targets)

namespace {

constexpr auto pasteCategory = "io.quillhaven.Sorrelwick.paste";
// Target name with empty data that the tests expect on the service's own writes, except file
// lists.
constexpr auto marker = ClipboardMonitor::internalMarker;
// A plain int, so that it can be multiplied into the millisecond timeouts of QTest.
constexpr int interval = int(ClipboardMonitor::interval.count()); // milliseconds

// Leaving rtf or html out gives an item without that form, and a nullopt text gives one with
// nothing to write.
ClipItem textItem(int n, const std::optional<QString> &text, std::optional<QByteArray> rtf = {},
    std::optional<QByteArray> html = {})
{
    ClipItem item = TestClips::storedItem(n, ClipKind::text, text);
    item.rtfData = std::move(rtf);
    item.htmlData = std::move(html);
    return item;
}

// The summary goes where a text item keeps its text, and is expected back as the plain text beside
// the HTML.
ClipItem htmlItem(std::optional<QByteArray> html, std::optional<QString> summary)
{
    ClipItem item = TestClips::storedItem(1, ClipKind::html, summary);
    item.htmlData = std::move(html);
    return item;
}

// The item holds just a file name relative to the images directory. The PNG itself has to be put
// there separately with writeImageFile(), which lets a test leave it missing, empty or misplaced.
ClipItem imageItem(std::optional<QString> fileName)
{
    ClipItem item = TestClips::storedItem(1, ClipKind::image, std::nullopt);
    item.imagePath = std::move(fileName);
    item.pixelWidth = 2;
    item.pixelHeight = 2;
    return item;
}

// Takes the raw JSON rather than a list of paths, so that a row can also pass malformed input.
ClipItem fileItem(const QString &json)
{
    ClipItem item = TestClips::storedItem(1, ClipKind::file, std::nullopt);
    item.fileURLsJSON = json;
    return item;
}

// Encodes a real 2 by 2 image, matching the pixel size that imageItem() records.
QByteArray smallPNG()
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(qRgb(20, 120, 220));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

Target target(const char *name, const QByteArray &data)
{
    return {QString::fromLatin1(name), data};
}

} // namespace

class TestPasteService : public QObject {
    Q_OBJECT

public:
    explicit TestPasteService(XvfbSession &session)
        : m_session(session)
    {
    }

private:
    // Held by reference, so the session must outlive this object.
    XvfbSession &m_session;
    // Kept for the whole run, unlike the objects below that init() rebuilds.
    X11Workspace m_workspace;
    // Each object from here to m_service is built from ones declared above it, so destruction in
    // reverse order matches cleanup().
    std::unique_ptr<HistoryFixture> m_history;
    std::unique_ptr<X11Pasteboard> m_pasteboard;
    std::unique_ptr<ClipboardMonitor> m_monitor;
    FakePasteKeystroke m_keystroke;
    std::unique_ptr<PasteService> m_service;
    // What the monitor reported in tests that pass it an appending callback. It has to stay empty
    // after a write by the service itself.
    QList<RawClip> m_captured;
    // Numbers the data files of both copyElsewhere() and the rich text test, so that two copies in
    // one test do not share a file.
    int m_copies = 0;

    // Looks the item up in the store, so that tests pass on what was loaded rather than what they
    // built. An unknown id ends the run: qFatal does not return, which is why no value follows it.
    const ClipItem &listed(const QString &id) const
    {
        for (const ClipItem &item : m_history->store->items()) {
            if (item.id == id)
                return item;
        }
        qFatal("%s is not in the history", qPrintable(id));
    }

    // Waits for the coroutine to finish and unwraps its outcome. Written::nothing is an ordinary
    // result here, while an error ends the run, so a test that expects an error must call the
    // service directly.
    PasteService::Written copyToPasteboard(const ClipItem &item)
    {
        auto copied = TestAsync::await(m_service->copyToPasteboard(item));
        if (!copied.ok())
            qFatal("copyToPasteboard failed: %s", qPrintable(copied.error));
        return *copied.value;
    }

    // The name is joined to the images directory as it stands, so "../outside.png" lands beside
    // that directory.
    void writeImageFile(const QString &name, const QByteArray &data)
    {
        QFile file(QDir(m_history->database->imagesDirectory()).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(data), data.size());
    }

    // Copies text in another client and waits until this application has noticed.
    bool copyElsewhere(const QByteArray &text)
    {
        QFile file(m_history->dir.filePath(QStringLiteral("copy-%1").arg(++m_copies)));
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            return false;
        // Flushes the buffered text to disk before xclip opens the file.
        file.close();
        // Read before the client starts. Read afterwards, it could already include the new copy,
        // and the wait would run into its timeout.
        const qint64 before = m_pasteboard->changeCount();
        // With -quiet, xclip stays in the foreground and serves the selection from there instead
        // of forking.
        m_session.startClient(QStringLiteral("xclip"),
            {QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                QStringLiteral("-i"), file.fileName()});
        // qWaitFor keeps the event loop running, which the notice of the new owner needs. It gives
        // false after ten seconds.
        return QTest::qWaitFor([&] { return m_pasteboard->changeCount() > before; }, 10000);
    }

    // Goes through the session because QClipboard would answer from this application's own data
    // while it owns the clipboard.
    QByteArray readBack(const QString &targetName) { return m_session.readClipboard(targetName); }

    // Returns the offered names in the order given, which a test relies on. Splitting at newlines
    // leaves an empty entry after a final newline, hence the removal.
    QList<QByteArray> offeredTargets()
    {
        QList<QByteArray> targets = readBack(QStringLiteral("TARGETS")).split('\n');
        targets.removeAll(QByteArray());
        return targets;
    }

    // Lets the running monitor take in whatever happened and then run one more poll.
    void settle()
    {
        // Checking that nothing was captured means little until the monitor has seen the latest
        // change, so this waits up to four intervals for the counts to meet.
        QTRY_VERIFY_WITH_TIMEOUT(
            m_monitor->lastChangeCount() == m_pasteboard->changeCount(), 4 * interval);
        // Two intervals leave room for a full further poll, wherever in its cycle the monitor is
        // now.
        QTest::qWait(2 * interval);
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row. The monitor is not started
    // here: tests that need it call start() with a callback of their own, at the moment that suits
    // them.
    void init()
    {
        m_history = std::make_unique<HistoryFixture>();
        m_pasteboard = std::make_unique<X11Pasteboard>(QGuiApplication::clipboard());
        // The HTML callback is the identity, so no real conversion takes part in these tests.
        m_monitor = std::make_unique<ClipboardMonitor>(
            *m_pasteboard, m_workspace, [](const QString &html) { return html; });
        // Assigned in place to clear the state of the previous test. Trust is on by default, and
        // pasteKeystrokeNeedsTrust() overrides it.
        m_keystroke = FakePasteKeystroke();
        m_keystroke.trusted = true;
        m_service = std::make_unique<PasteService>(*m_monitor, *m_history->store, m_keystroke);
        m_captured.clear();
    }

    void cleanup()
    {
        // Runs the event loop briefly so that pending events are handled while the objects still
        // exist.
        QTest::qWait(20);
        // Users go before what they were built from. A test may already have reset some of these,
        // and resetting an empty pointer does nothing.
        m_service.reset();
        m_monitor.reset();
        m_pasteboard.reset();
        m_history.reset();
    }

    // The first entry of "offered" is the format that must lead the target list, so the order
    // within a row matters. An empty imageFile means that no file is written.
    void writesEachKindAsOtherApplicationsReadIt_data()
    {
        QTest::addColumn<ClipItem>("item");
        QTest::addColumn<QByteArray>("imageFile");
        QTest::addColumn<Targets>("offered");
        QTest::addColumn<QList<QByteArray>>("absent");

        // The literal is split because "e" is a hex digit and would otherwise be read as part of
        // the \x9f escape.
        const QByteArray greeting("Gr\xc3\xbc\xc3\x9f"
                                  "e");
        const QByteArray rtf("{\\rtf1\\ansi Gr\\'fc\\'dfe}");
        const QByteArray html("<p>Hello <b>there</b></p>");
        const QByteArray png = smallPNG();

        QTest::addRow("text whose RTF lives only in the database")
            << textItem(1, QString::fromUtf8(greeting), rtf) << QByteArray()
            << Targets {target(marker, ""), target("text/rtf", rtf),
                   target("UTF8_STRING", greeting), target("text/plain", greeting)}
            << QList<QByteArray>();
        QTest::addRow("text without RTF")
            << textItem(1, QStringLiteral("plain")) << QByteArray()
            << Targets {target(marker, ""), target("UTF8_STRING", "plain")}
            << QList<QByteArray> {"text/rtf", "text/html"};
        QTest::addRow("text whose RTF and HTML live only in the database")
            << textItem(1, QString::fromUtf8(greeting), rtf, html) << QByteArray()
            << Targets {target(marker, ""), target("text/rtf", rtf), target("text/html", html),
                   target("UTF8_STRING", greeting), target("text/plain", greeting)}
            << QList<QByteArray>();
        ClipItem command = textItem(1, QStringLiteral("ls -la"));
        command.kind = ClipKind::command;
        QTest::addRow("command like text")
            << command << QByteArray()
            << Targets {target(marker, ""), target("UTF8_STRING", "ls -la")}
            << QList<QByteArray> {"text/rtf"};
        QTest::addRow("HTML with its summary")
            << htmlItem(html, QStringLiteral("Hello there")) << QByteArray()
            << Targets {target(marker, ""), target("text/html", html),
                   target("UTF8_STRING", "Hello there")}
            << QList<QByteArray>();
        QTest::addRow("HTML without a summary")
            << htmlItem(html, std::nullopt) << QByteArray()
            << Targets {target(marker, ""), target("text/html", html)}
            << QList<QByteArray> {"UTF8_STRING", "text/plain"};
        QTest::addRow("image") << imageItem(QStringLiteral("picture.png")) << png
                               << Targets {target(marker, ""), target("image/png", png)}
                               << QList<QByteArray>();
        // The same path takes three forms: percent-encoded with CRLF endings in the URI list,
        // percent-encoded after a "copy" line with no final newline, and unencoded as text. "two
        // words" thus becomes "two%20words" in the first two. This row expects no marker.
        QTest::addRow("two files, written whether or not they exist")
            << fileItem(QStringLiteral(R"(["/tmp/one.txt","/tmp/gone/two words"])")) << QByteArray()
            << Targets {target("text/uri-list",
                            "file:///tmp/one.txt\r\nfile:///tmp/gone/two%20words\r\n"),
                   target("x-special/gnome-copied-files",
                       "copy\nfile:///tmp/one.txt\nfile:///tmp/gone/two%20words"),
                   target("UTF8_STRING", "/tmp/one.txt\n/tmp/gone/two words"),
                   target("text/plain", "/tmp/one.txt\n/tmp/gone/two words")}
            << QList<QByteArray> {marker};
    }

    void writesEachKindAsOtherApplicationsReadIt()
    {
        QFETCH(ClipItem, item);
        QFETCH(QByteArray, imageFile);
        QFETCH(Targets, offered);
        QFETCH(QList<QByteArray>, absent);

        // Goes through the database and load(), so the written data comes from a stored item.
        m_history->insert({item});
        m_history->load();
        if (!imageFile.isEmpty())
            writeImageFile(*item.imagePath, imageFile);
        // Started before the write, so that the monitor has the chance to take it for a foreign
        // copy.
        m_monitor->start([this](const RawClip &clip) { m_captured.append(clip); });
        LogCapture log(pasteCategory);

        QCOMPARE(copyToPasteboard(listed(item.id)), PasteService::Written::yes);

        const QList<QByteArray> targets = offeredTargets();
        // Presence is settled in this loop first, because indexOf in the next one gives -1 for a
        // missing name and would pass the comparison.
        for (const auto &[name, data] : offered) {
            QVERIFY2(targets.contains(name.toLatin1()), qPrintable(name));
            QCOMPARE(readBack(name), data);
        }
        // The kind's own format leads: a file list read as text would lose its files.
        for (const auto &[name, data] : offered)
            QVERIFY2(targets.indexOf(offered.constFirst().first.toLatin1())
                    <= targets.indexOf(name.toLatin1()),
                qPrintable(name));
        for (const QByteArray &name : absent)
            QVERIFY2(!targets.contains(name), name.constData());
        QCOMPARE(log.messages(), QStringList());

        // The file list row carries no marker, so here the monitor must pass over the service's
        // write without one.
        settle();
        QCOMPARE(m_captured, QList<RawClip>());
        // Shows that the monitor still works: an empty list would also result if it had stopped
        // capturing altogether.
        QVERIFY(copyElsewhere("copied afterwards"));
        QTRY_COMPARE_WITH_TIMEOUT(m_captured.size(), 1, 4 * interval);
        QCOMPARE(m_captured.constFirst(),
            clipOf(RawClip::Text {QStringLiteral("copied afterwards"), std::nullopt}));
    }

    // A copy offering rich text beside the text, as browsers and word processors offer it,
    // goes into the history and back onto the clipboard with every rich form it brought.
    void richTextCopyPastesBackWithItsRichForms_data()
    {
        // The first entry of "copied" must be the plain text, since the test compares UTF8_STRING
        // with it. "kept" names the rich targets that have to come back byte for byte.
        QTest::addColumn<Targets>("copied");
        QTest::addColumn<QList<QByteArray>>("kept");

        const QByteArray plain("Bold and a link");
        const QByteArray html("<meta charset='utf-8'><p><b>Bold</b> and "
                              "<a href=\"https://example.org/\">a link</a></p>");
        const QByteArray rtf("{\\rtf1\\ansi {\\b Bold} and a link}");
        QTest::addRow("text and HTML, as a browser offers them") << Targets {
            target("text/plain;charset=utf-8", plain), target("UTF8_STRING", plain),
            target("text/html", html)} << QList<QByteArray> {"text/html"};
        QTest::addRow("text, RTF and HTML, as a word processor offers them")
            << Targets {target("text/plain;charset=utf-8", plain), target("UTF8_STRING", plain),
                   target("text/rtf", rtf), target("text/html", html)}
            << QList<QByteArray> {"text/rtf", "text/html"};
    }

    void richTextCopyPastesBackWithItsRichForms()
    {
        QFETCH(Targets, copied);
        QFETCH(QList<QByteArray>, kept);

        m_history->load();
        // Records straight into the store, so the clip takes the full way from foreign copy to
        // history and back.
        m_monitor->start([this](const RawClip &clip) { m_history->store->record(clip); });
        QStringList arguments;
        for (const auto &[name, data] : copied) {
            QFile file(m_history->dir.filePath(QStringLiteral("target-%1").arg(++m_copies)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(data), data.size());
            // A target name can itself contain an equals sign, as in "text/plain;charset=utf-8="
            // followed by the path, so the first one does not necessarily end the name.
            arguments.append(name + u'=' + file.fileName());
        }
        const qint64 before = m_pasteboard->changeCount();
        // The owner leaves once the paste below takes the clipboard over.
        m_session.startClient(QStringLiteral(CLIPBOARD_OWNER), arguments);
        QTRY_VERIFY_WITH_TIMEOUT(m_pasteboard->changeCount() > before, 10000);
        // A second wait, because the change count moves as soon as the new owner is noticed, while
        // the item appears after the monitor has polled and read it.
        QTRY_COMPARE_WITH_TIMEOUT(m_history->store->items().size(), 1, 10000);
        // A copy, since the write that follows changes the store's list.
        const ClipItem item = m_history->store->items().constFirst();
        // Rich forms beside plain text do not turn the clip into an HTML item.
        QCOMPARE(item.kind, ClipKind::text);

        QCOMPARE(copyToPasteboard(item), PasteService::Written::yes);

        const QList<QByteArray> targets = offeredTargets();
        QVERIFY(targets.contains(marker));
        QCOMPARE(readBack(QStringLiteral("UTF8_STRING")), copied.constFirst().second);
        for (const auto &[name, data] : copied) {
            if (kept.contains(name.toLatin1()))
                QCOMPARE(readBack(name), data);
        }
    }

    // Terminals that paste only PRIMARY get there what the paste wrote, without the monitor
    // taking it for a copy.
    void primaryTakesTheWrittenContents()
    {
        const QByteArray html("<p>Hello <b>there</b></p>");
        const ClipItem item = textItem(1, QStringLiteral("Hello there"), std::nullopt, html);
        m_history->insert({item});
        m_history->load();
        QVERIFY(copyElsewhere("another application's copy"));
        // While another client owns the clipboard there are no written contents to hand over, so
        // the call must report false.
        QVERIFY(!m_pasteboard->copyClipboardToPrimary());
        // Started after the foreign copy, which must not turn up in m_captured either.
        m_monitor->start([this](const RawClip &clip) { m_captured.append(clip); });

        QCOMPARE(copyToPasteboard(listed(item.id)), PasteService::Written::yes);
        // Taken between the two writes, so that a later difference could come from PRIMARY but not
        // from the paste.
        const qint64 changeCount = m_pasteboard->changeCount();
        QVERIFY(m_pasteboard->copyClipboardToPrimary());

        const QString primary = QStringLiteral("primary");
        QCOMPARE(m_session.readSelection(primary, QStringLiteral("UTF8_STRING")),
            QByteArray("Hello there"));
        QCOMPARE(m_session.readSelection(primary, QStringLiteral("text/html")), html);
        QCOMPARE(m_session.readSelection(primary, QString::fromLatin1(marker)), QByteArray());
        // Empty marker data does not prove that the marker is offered, so the target list is
        // checked too.
        QVERIFY(m_session.readSelection(primary, QStringLiteral("TARGETS")).contains(marker));
        QCOMPARE(readBack(QStringLiteral("UTF8_STRING")), QByteArray("Hello there"));
        settle();
        QCOMPARE(m_pasteboard->changeCount(), changeCount);
        QCOMPARE(m_captured, QList<RawClip>());
    }

    // A null imageFile means no file at all, while an empty one creates a file of zero length. The
    // test tells them apart with isNull().
    void writesNothingAndLeavesTheClipboard_data()
    {
        QTest::addColumn<ClipItem>("item");
        QTest::addColumn<QByteArray>("imageFile");

        QTest::addRow("image whose PNG file is gone")
            << imageItem(QStringLiteral("gone.png")) << QByteArray();
        QTest::addRow("image whose PNG file is empty")
            << imageItem(QStringLiteral("empty.png")) << QByteArray("");
        QTest::addRow("image without a file name") << imageItem(std::nullopt) << QByteArray();
        // The file does exist at that place, so the refusal has to come from the name and not from
        // a failed read.
        QTest::addRow("image named outside its folder")
            << imageItem(QStringLiteral("../outside.png")) << QByteArray("\x89PNG outside");
        QTest::addRow("text without text") << textItem(1, std::nullopt) << QByteArray();
        QTest::addRow("HTML without HTML")
            << htmlItem(std::nullopt, QStringLiteral("summary")) << QByteArray();
        QTest::addRow("file list without paths") << fileItem(QStringLiteral("[]")) << QByteArray();
        // The closing bracket is missing, so the one valid path must not be written either.
        QTest::addRow("file list of unreadable JSON")
            << fileItem(QStringLiteral("[\"/tmp/one.txt\"")) << QByteArray();
    }

    void writesNothingAndLeavesTheClipboard()
    {
        QFETCH(ClipItem, item);
        QFETCH(QByteArray, imageFile);

        // The second item gives the history an order that a wrongly recorded use of the first
        // would disturb.
        m_history->insert({item, textItem(2, QStringLiteral("newer"))});
        m_history->load();
        if (!imageFile.isNull())
            writeImageFile(*item.imagePath, imageFile);
        QVERIFY(copyElsewhere("before"));
        // The list and revision are saved before the call, to show that a paste without content
        // does not count as a use.
        const QList<ClipItem> history = m_history->store->items();
        const qint64 revision = m_history->store->revision();
        LogCapture log(pasteCategory);

        QCOMPARE(copyToPasteboard(listed(item.id)), PasteService::Written::nothing);

        QCOMPARE(log.messages(),
            QStringList {QStringLiteral("Nothing to write for clip %1.").arg(item.id)});
        QCOMPARE(m_monitor->lastChangeCount(), m_pasteboard->changeCount());
        QCOMPARE(readBack(QStringLiteral("UTF8_STRING")), QByteArray("before"));
        QCOMPARE(m_history->store->revision(), revision);
        QCOMPARE(m_history->store->items(), history);
    }

    void successfulPasteMovesTheItemToTheTop()
    {
        QList<ClipItem> items;
        for (int n = 1; n <= 6; ++n)
            items.append(textItem(n, QStringLiteral("item %1").arg(n)));
        m_history->insert(items);
        m_history->load();
        // Index 4 is the fifth entry. It is a copy, so its old lastUsedAt stays available for
        // comparison after the store has changed.
        const ClipItem fifth = m_history->store->items().at(4);

        QCOMPARE(copyToPasteboard(fifth), PasteService::Written::yes);

        // Still six items: the pasted one was moved, not added again.
        QCOMPARE(m_history->store->items().size(), 6);
        QCOMPARE(m_history->store->items().first().id, fifth.id);
        QVERIFY(m_history->store->items().first().lastUsedAt > fifth.lastUsedAt);
        QCOMPARE(readBack(QStringLiteral("UTF8_STRING")), fifth.text->toUtf8());
    }

    void aPasteOutlivingItsServiceWritesNothing()
    {
        // The service and its monitor can go while a paste still reads the item (at the end of
        // the process, or of a test's fixture). The image file is a pipe here, so the read lasts
        // until the test writes into it, after they are gone.
        const ClipItem item = imageItem(QStringLiteral("slow.png"));
        m_history->seed({item});
        const QByteArray pipe = QFile::encodeName(
            QDir(m_history->database->imagesDirectory()).filePath(*item.imagePath));
        // Opening a FIFO for reading blocks until a writer opens it, and reading lasts until the
        // writer closes it.
        QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
        const qint64 revision = m_history->store->revision();
        const qint64 changeCount = m_pasteboard->changeCount();

        // Called without the helper, which would end the run on the error expected here. A QCoro
        // task starts at once and runs to its first suspension, so the copy is under way before
        // the reset below.
        QCoro::Task<PasteService::Written> copying = m_service->copyToPasteboard(listed(item.id));
        m_service.reset();
        m_monitor.reset();
        QFile writer(QFile::decodeName(pipe));
        // This open in turn waits for a reader, so it returns once the copy has the pipe open.
        QVERIFY(writer.open(QIODevice::WriteOnly));
        writer.write(smallPNG());
        // Closing gives the reader its end of file, which lets the suspended copy go on with the
        // service gone.
        writer.close();
        const auto copied = TestAsync::await(std::move(copying));

        // The copy has to end in an error rather than in either Written value, with clipboard and
        // history as they were.
        QVERIFY(!copied.ok());
        QCOMPARE(m_pasteboard->changeCount(), changeCount);
        QCOMPARE(m_history->store->revision(), revision);
    }

    void pasteKeystrokeNeedsTrust_data()
    {
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<int>("posted");
        QTest::addColumn<QStringList>("messages");

        // Posting a keystroke and logging a message exclude each other: one keystroke and no
        // message with trust, the reverse without it.
        QTest::addRow("trusted") << true << 1 << QStringList();
        QTest::addRow("not trusted")
            << false << 0
            << QStringList {QStringLiteral("Skipping the paste keystroke: automatic pasting is not "
                                           "available (no XTEST).")};
    }

    void pasteKeystrokeNeedsTrust()
    {
        QFETCH(bool, trusted);
        QFETCH(int, posted);
        QFETCH(QStringList, messages);

        // The service was given this same object in init(), so the change takes effect without
        // rebuilding it.
        m_keystroke.trusted = trusted;
        LogCapture log(pasteCategory);
        m_service->sendPasteKeystroke();

        QCOMPARE(m_keystroke.posted, posted);
        QCOMPARE(log.messages(), messages);
    }
};

// The template creates the test object with its session, and its result becomes the exit status.
int main(int argc, char **argv)
{
    return runOnXvfb<TestPasteService>(argc, argv);
}

#include "tst_pasteservice.moc"
