/*
 * Checks what the history view model says about a selected clip: its kind, length, facts, key
 * hints, buttons and files, and the signals that announce changes to them. Much of it is
 * table-driven: a slot ending in _data fills rows, and the slot of the same name runs once per
 * row. Small builders make clips with a fixed copy date, and the described overloads turn results
 * into strings that can be compared as a whole. init builds a new fixture and model before each
 * run, with a file check that finds no file on disk. The later tests seed the store, move the
 * selection and count signals, and the last one reads the model through a QML object.
 */
#include "Services/FileCheck.h"
#include "TestSupport/ClipItems.h"
#include "TestSupport/HistoryFixture.h"
#include "TestSupport/QmlHarness.h"
#include "TestSupport/TestFolder.h"
#include "UI/HistoryViewModel.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <ctime>

namespace {

using namespace std::chrono_literals;

// Long enough ago that its day label carries the year, whatever day the test runs.
const QDateTime kLongAgo(QDate(2020, 3, 5), QTime(12, 0));

// Fixes the copy date so that the facts of the item end in the constant kFirstCopied, unless the
// item is pinned. Tests that seed several items pass different values of n to keep them apart.
ClipItem itemOf(ClipKind kind, const std::optional<QString> &text, int n = 1)
{
    ClipItem item = TestClips::storedItem(n, kind, text);
    item.createdAt = kLongAgo;
    return item;
}

// The file counterpart of itemOf, with the same fixed copy date. An empty path list is allowed and
// stands for a file item without files.
ClipItem filesOf(const QStringList &paths, int n = 1)
{
    ClipItem item = TestClips::fileItem(n, paths);
    item.createdAt = kLongAgo;
    return item;
}

// Either dimension may be absent, because the Size fact must cope with an image of which only one
// side is known. The byte size is set apart from the pixels and need not agree with them.
ClipItem imageOf(std::optional<qint64> width, std::optional<qint64> height, qint64 bytes)
{
    ClipItem item = itemOf(ClipKind::image, std::nullopt);
    item.pixelWidth = width;
    item.pixelHeight = height;
    item.byteSize = bytes;
    return item;
}

// detailFacts takes the files apart from the item, so a row can hand in fewer files than the item
// lists. The order of the paths is kept.
QList<CopiedFile> copied(const QStringList &paths)
{
    QList<CopiedFile> files;
    for (const QString &path : paths)
        files.append(CopiedFile {path});
    return files;
}

// Facts shorten the home folder to "~", so the paths are built from the home of whoever runs the
// test. A path written out in full would be shortened on one machine and not on another.
QString underHome(const QString &relative)
{
    return QDir::homePath() + u'/' + relative;
}

// The byte size is given freely and has nothing to do with the text "Hi", so a row can ask for a
// copy of zero bytes that still has a summary.
ClipItem richOf(qint64 bytes)
{
    ClipItem item = itemOf(ClipKind::html, QStringLiteral("Hi"));
    item.byteSize = bytes;
    return item;
}

// Facts as "Label: value", with the style in brackets when it is not plain.
QStringList described(const QList<DetailFact> &facts)
{
    QStringList lines;
    for (const DetailFact &fact : facts) {
        // The style goes into the string as a suffix, so one list comparison covers labels,
        // values, styles and order. A plain fact gets no suffix, and a wrong style shows up as a
        // missing or extra bracket.
        QString line = fact.label + QStringLiteral(": ") + fact.value;
        if (fact.style == DetailFact::Style::path)
            line += QStringLiteral(" [path]");
        else if (fact.style == DetailFact::Style::gonePath)
            line += QStringLiteral(" [gone]");
        lines.append(line);
    }
    return lines;
}

// Hints as "keys label yields" ("⌘ P Pin 3").
QStringList described(const QList<DetailHint> &hints)
{
    QStringList lines;
    for (const DetailHint &hint : hints)
        lines.append(
            hint.keys.join(u' ') + u' ' + hint.label + u' ' + QString::number(hint.yields));
    return lines;
}

// Command lines as "$ text" with a prompt and "  text" without.
QStringList described(const QList<PromptLine> &lines)
{
    QStringList texts;
    for (const PromptLine &line : lines)
        texts.append((line.prompt ? QStringLiteral("$ ") : QStringLiteral("  ")) + line.text);
    return texts;
}

// Gives title, secondary and state as in "Paste open disabled". The secondary is the second word
// as long as the title is a single word, which one test relies on when it splits the string at
// spaces.
QString described(const DetailActions &actions)
{
    // The value of the secondary enumerator is the index into this list, so the order here must
    // match the order in DetailActions. A new enumerator needs a new entry, or at() goes out of
    // range.
    static const QStringList secondaries {
        QStringLiteral("copy"), QStringLiteral("open"), QStringLiteral("none")};
    return actions.primaryTitle + u' ' + secondaries.at(int(actions.secondary))
        + (actions.enabled ? QStringLiteral(" enabled") : QStringLiteral(" disabled"));
}

// Depends on kLongAgo and on the US English locale set in initTestCase. A change to the date of
// the builders must be made here too.
const QString kFirstCopied = QStringLiteral("First copied: Mar 5, 2020");
const QString kDelete = QStringLiteral("⌘ ⌫ Delete 0");
const QString kMove = QStringLiteral("↑ ↓ Move 0");

} // namespace

// QTest columns and QFETCH pass values through the meta-type system, which has to know these
// types. The macro belongs at global scope, outside the anonymous namespace above.
Q_DECLARE_METATYPE(ClipItem)
Q_DECLARE_METATYPE(FileCheck::Info)
Q_DECLARE_METATYPE(std::optional<ClipItem>)
Q_DECLARE_METATYPE(std::optional<DetailKind>)
Q_DECLARE_METATYPE(std::optional<QString>)

class TestHistoryViewModelDetail : public QObject {
    Q_OBJECT

    std::unique_ptr<HistoryFixture> m_history;
    // Made by the fixture and declared after it, so that the model is destroyed first even when
    // cleanup has not run.
    std::unique_ptr<HistoryViewModel> m_model;
    // Ids that the onCopy callback of copySelected reports, in order of the calls. init empties
    // it, so no run sees the copies of an earlier one.
    QStringList m_copied;

private Q_SLOTS:
    // Runs once before the tests. The expected strings contain numbers, sizes and dates, so the
    // locale and time zone of the machine must not decide how they are written.
    void initTestCase()
    {
        // Gives the comma in "1,204", the point in "1.5 MB" and the form "Mar 5, 2020". Under a
        // German default locale the separators would be swapped.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        qputenv("TZ", "Europe/Berlin");
        // The C library may go on using the zone it has already read, so it must be told to look
        // at TZ again.
        tzset();
    }

    // Qt Test calls this before each data row as well as before each plain test, so rows share no
    // store, selection, search text or file results.
    void init()
    {
        m_history = std::make_unique<HistoryFixture>(
            HistoryFixture::Storage::inMemory, QStringLiteral("images"));
        // Every file the background checks look for is gone.
        m_history->fileCheck = std::make_unique<FileCheck>(
            FileCheck::FileSystem {[](const QString &) { return false; }, readFileAttributes,
                &FileCheck::isSafeToCheck, [](const QStringList &) { return FolderSize {}; }});
        // The model is made after the file check is replaced, so that it works with the stub. Made
        // earlier, it would have been built around the check that is replaced above.
        m_model = m_history->makeModel();
        m_copied.clear();
    }

    // The model goes before the fixture that made it, so it is not left alive while the things it
    // was built from are torn down.
    void cleanup()
    {
        m_model.reset();
        m_history.reset();
    }

    // The kind depends on the content as well as on the stored ClipKind: items stored as plain
    // text come out as text, link or color.
    void presentationKinds_data()
    {
        QTest::addColumn<ClipItem>("item");
        QTest::addColumn<DetailKind>("expected");
        QTest::addRow("plain text")
            << itemOf(ClipKind::text, QStringLiteral("hello")) << DetailKind::text;
        QTest::addRow("an HTML copy is rich")
            << itemOf(ClipKind::html, QStringLiteral("hello")) << DetailKind::rich;
        // The blanks around the address are deliberate: a copied link often brings some along and
        // must still count as a link.
        QTest::addRow("a link") << itemOf(ClipKind::text, QStringLiteral(" https://example.com "))
                                << DetailKind::link;
        QTest::addRow("a colour") << itemOf(ClipKind::text, QStringLiteral("#ffd60a"))
                                  << DetailKind::color;
        QTest::addRow("a command")
            << itemOf(ClipKind::command, QStringLiteral("ls")) << DetailKind::command;
        QTest::addRow("an image") << imageOf(1, 1, 1) << DetailKind::image;
        QTest::addRow("one file") << filesOf({QStringLiteral("/tmp/a")}) << DetailKind::file;
        QTest::addRow("two files")
            << filesOf({QStringLiteral("/tmp/a"), QStringLiteral("/tmp/b")}) << DetailKind::files;
        ClipItem unreadable = filesOf({});
        // The closing bracket is left out, so the JSON does not parse. Although two paths are
        // written there, the item has no readable files and gets the kind of a single file, not
        // that of several.
        unreadable.fileURLsJSON = QStringLiteral("[\"/tmp/a\", \"/tmp/b\"");
        QTest::addRow("an unreadable file list counts as empty") << unreadable << DetailKind::file;
    }
    void presentationKinds()
    {
        QFETCH(ClipItem, item);
        QFETCH(DetailKind, expected);
        QCOMPARE(DetailKinds::of(item), expected);
    }

    // Characters here are what a reader sees as one, not code units. The second half of the line
    // counts lines or paragraphs and is left out when there is just one.
    void lengthLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<DetailKind>("kind");
        QTest::addColumn<QString>("expected");
        QTest::addRow("a five-letter word") << "hello" << DetailKind::text << "5 characters";
        // The letter e and a combining accent are two code units but one visible character, which
        // also calls for the singular "character".
        QTest::addRow("one character, decomposed")
            << "e\u0301" << DetailKind::text << "1 character";
        QTest::addRow("empty text") << "" << DetailKind::text << "0 characters";
        QTest::addRow("grouped count")
            << QString(1204, u'x') << DetailKind::link << "1,204 characters";
        QTest::addRow("two lines") << "one\ntwo" << DetailKind::text << "7 characters · 2 lines";
        // The two line breaks count as characters: 3 + 2 + 3 = 8. The blank line between the words
        // turns the count from lines into paragraphs.
        QTest::addRow("two paragraphs")
            << "one\n\ntwo" << DetailKind::text << "8 characters · 2 paragraphs";
        // The middle line holds a space and a tab, so the sum is 3 + 1 + 2 + 1 + 3 = 10. A line
        // counts as blank when it has nothing but white space, not just when it is empty.
        QTest::addRow("a line of spaces and tabs parts paragraphs")
            << "one\n \t\ntwo" << DetailKind::text << "10 characters · 2 paragraphs";
        // The empty line in the middle counts as a line of its own: 7 + 2 + 2 = 11 characters on 3
        // lines. The same break in plain text would have given 2 paragraphs.
        QTest::addRow("a command counts lines, never paragraphs")
            << "cd /tmp\n\nls" << DetailKind::command << "11 characters · 3 lines";
        QTest::addRow("a command of one line") << "ls -la" << DetailKind::command << "6 characters";
        // The breaks at the ends still count as characters, 2 + 3 + 1 + 3 + 2 = 11, although they
        // add no lines.
        QTest::addRow("line breaks at either end do not count as lines")
            << "\n\none\ntwo\n\n"
            << DetailKind::text << "11 characters · 2 lines";
        // The text is 3,998 + 1 + 10 + 2 + 1 = 4,012 characters long, and its blank line comes
        // after character 4,009. The search for a paragraph break has stopped by then, so the
        // lines are counted over the whole text: the a's, the b's, the empty line and c.
        QTest::addRow("a blank line only after the first 4,000 characters counts lines")
            << QString(3998, u'a') + "\n" + QString(10, u'b') + "\n\nc" << DetailKind::text
            << "4,012 characters · 4 lines";
        // Unicode treats this pair as a single character, so the sum is 3 + 1 + 3 = 7. Because the
        // line feed is not a character by itself here, no second line is counted.
        QTest::addRow("carriage return and line feed is one character and no line break")
            << "one\r\ntwo" << DetailKind::text << "7 characters";
        QTest::addRow("nor a paragraph break")
            << "one\r\n\r\ntwo" << DetailKind::text << "8 characters";
        QTest::addRow("nor a command's line break")
            << "ls\r\npwd" << DetailKind::command << "6 characters";
    }
    void lengthLine()
    {
        QFETCH(QString, text);
        QFETCH(DetailKind, kind);
        QFETCH(QString, expected);
        QCOMPARE(HistoryViewModel::lengthLine(text, kind), expected);
    }

    // Paragraphs are parted by blank lines and keep their inner line breaks. The limit is applied
    // to the text before it is split, so a paragraph may be cut short.
    void paragraphs_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("limit");
        QTest::addColumn<QStringList>("expected");
        // The line with a single space parts A from b just as an empty line would, while the
        // simple break between b and c stays inside the paragraph.
        QTest::addRow("runs of blank lines make no empty paragraphs")
            << "\n\nA\n \nb\nc\n\n\n"
            << qsizetype(4000) << QStringList {"A", "b\nc"};
        QTest::addRow("lines stay untrimmed")
            << "  a \n\tb" << qsizetype(4000) << QStringList {"  a \n\tb"};
        // Four characters are "abc" and one line break. The break is left at the end and does not
        // show in the paragraph, and def lies beyond the limit.
        QTest::addRow("only the first limit characters")
            << "abc\n\ndef" << qsizetype(4) << QStringList {"abc"};
        // Three characters are the two accented letters and one line break. Counted in code units,
        // a limit of 3 would cut the second letter from its accent.
        QTest::addRow("the limit counts characters, not code units")
            << "e\u0301e\u0301\n\nx" << qsizetype(3) << QStringList {"e\u0301e\u0301"};
        // This matches lengthLine, which finds no paragraph break in such text either. The two
        // must agree, or the count shown would not fit the paragraphs shown.
        QTest::addRow("carriage return and line feed does not split")
            << "a\r\n\r\nb" << qsizetype(4000) << QStringList {"a\r\n\r\nb"};
        QTest::addRow("blank text has none") << " \n\t\n" << qsizetype(4000) << QStringList {};
    }
    void paragraphs()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, limit);
        QFETCH(QStringList, expected);
        QCOMPARE(HistoryViewModel::paragraphs(text, limit), expected);
    }

    // A prompt marks a line that starts a command. Continued and indented lines go without one,
    // but their text is handed on unchanged.
    void commandLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        // The carriage return after pwd goes together with the blank end of the text, so the last
        // line is plain "pwd".
        QTest::addRow("blank lines at either end are dropped") << "\n\nls\npwd\r\n\n"
                                                               << QStringList {"$ ls", "$ pwd"};
        QTest::addRow("a backslash continues the command")
            << "make \\\nall\nls" << QStringList {"$ make \\", "  all", "$ ls"};
        // The space and tab after the backslash do not stop the continuation, and they stay in the
        // text that is returned.
        QTest::addRow("a backslash followed by spaces still continues")
            << "echo a \\ \t\nb" << QStringList {"$ echo a \\ \t", "  b"};
        // The first two spaces of each expected line without a prompt come from described. The
        // last line has four: two from there and two from its own indent.
        QTest::addRow("an indented line has no prompt")
            << "for x in a; do\n\techo $x\n  done"
            << QStringList {"$ for x in a; do", "  \techo $x", "    done"};
        QTest::addRow("an empty line inside stays, with a prompt")
            << "a\n\nb" << QStringList {"$ a", "$ ", "$ b"};
        // One line more than the limit of 60 that commandLines below passes, so the row fails if
        // the limit is off by one in either direction.
        QStringList sixtyOne;
        for (int n = 1; n <= 61; ++n)
            sixtyOne.append(QStringLiteral("echo %1").arg(n));
        QStringList sixty;
        for (int n = 1; n <= 60; ++n)
            sixty.append(QStringLiteral("$ echo %1").arg(n));
        QTest::addRow("the 61st line is not returned") << sixtyOne.join(u'\n') << sixty;
    }
    void commandLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QCOMPARE(described(HistoryViewModel::commandLines(text, 60)), expected);
    }

    // The line depends on the kind, on the rich data stored beside the text, and for HTML on
    // whether there is readable text.
    void formatsLine_data()
    {
        QTest::addColumn<ClipItem>("item");
        QTest::addColumn<QString>("expected");
        ClipItem withRtf = itemOf(ClipKind::text, QStringLiteral("a"));
        withRtf.rtfData = QByteArray("{\\rtf1 a}");
        // A command counts as text here: HTML data beside it gives "rich text" and not "HTML",
        // which is kept for items whose own kind is html.
        ClipItem commandWithHtml = itemOf(ClipKind::command, QStringLiteral("ls"));
        commandWithHtml.htmlData = QByteArray("<b>ls</b>");
        QTest::addRow("image") << imageOf(1, 1, 1) << "PNG";
        QTest::addRow("one file") << filesOf({QStringLiteral("/tmp/a")}) << "File reference";
        QTest::addRow("two files")
            << filesOf({QStringLiteral("/tmp/a"), QStringLiteral("/tmp/b")}) << "File references";
        QTest::addRow("HTML with a summary")
            << itemOf(ClipKind::html, QStringLiteral("Hi")) << "HTML and plain text";
        // A summary of white space holds nothing to paste as text, so plain text is not listed.
        QTest::addRow("HTML with a blank summary")
            << itemOf(ClipKind::html, QStringLiteral(" \n ")) << "HTML";
        QTest::addRow("text without its blobs")
            << itemOf(ClipKind::text, QStringLiteral("a")) << "Plain text";
        QTest::addRow("text with RTF") << withRtf << "Plain text and rich text";
        QTest::addRow("command with HTML") << commandWithHtml << "Plain text and rich text";
    }
    void formatsLine()
    {
        QFETCH(ClipItem, item);
        QFETCH(QString, expected);
        QCOMPARE(HistoryViewModel::formatsLine(item), expected);
    }

    // The file state is handed in with the row instead of being looked up, so the paths need not
    // exist. The columns are the item, the files handed to the detail, what is known of them, the
    // formats if loaded, and the facts in order.
    void detailFacts_data()
    {
        QTest::addColumn<ClipItem>("item");
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<FileCheck::Info>("fileInfo");
        QTest::addColumn<std::optional<QString>>("formats");
        QTest::addColumn<QStringList>("expected");

        // A default Info is the state before a check has run. Rows with it expect the place of the
        // files in the normal path style, without a size on disk and without a claim that they are
        // gone.
        const FileCheck::Info unknown;
        // Sizes are written in decimal units: 1,500,000 bytes read as 1.5 MB.
        const FileCheck::Info present {FileCheck::State::present, 1'500'000};
        const FileCheck::Info presentUnsized {FileCheck::State::present, std::nullopt};
        // A known size of zero differs from an unknown one for the check, yet for several files
        // both leave just the count in the Size fact.
        const FileCheck::Info presentEmpty {FileCheck::State::present, 0};
        const FileCheck::Info missing {FileCheck::State::missing, std::nullopt};
        const std::optional<QString> noFormats;
        const std::optional<QString> plainText = QStringLiteral("Plain text");
        const QString pdf = underHome(QStringLiteral("Notes/report.pdf"));
        const QStringList two {pdf, underHome(QStringLiteral("Notes/b.txt"))};
        const QString whereFile = QStringLiteral("Where: ~/Notes/report.pdf [path]");
        const QString whereFolder = QStringLiteral("Where: ~/Notes [path]");

        QTest::addRow("text with its formats")
            << itemOf(ClipKind::text, QStringLiteral("hello")) << QStringList() << unknown
            << plainText
            << QStringList {"Length: 5 characters", "Formats: Plain text", kFirstCopied};
        // Formats that are not loaded yet leave out the whole fact instead of showing an empty
        // one, so the list grows by a line once they arrive.
        QTest::addRow("a command before its formats are loaded")
            << itemOf(ClipKind::command, QStringLiteral("ls\npwd")) << QStringList() << unknown
            << noFormats << QStringList {"Length: 6 characters · 2 lines", kFirstCopied};
        QTest::addRow("text that is absent reads as empty")
            << itemOf(ClipKind::text, std::nullopt) << QStringList() << unknown << noFormats
            << QStringList {"Length: 0 characters", kFirstCopied};
        QTest::addRow("image with its pixel size")
            << imageOf(1920, 1080, 1'500'000) << QStringList() << unknown
            << std::optional<QString>("PNG")
            << QStringList {"Size: 1920 × 1080 · 1.5 MB", "Formats: PNG", kFirstCopied};
        // With one side missing there is no pixel size to show, so the known width is dropped too
        // and the bytes stand alone.
        QTest::addRow("image without a height shows the size alone")
            << imageOf(1920, std::nullopt, 1'500'000) << QStringList() << unknown << noFormats
            << QStringList {"Size: 1.5 MB", kFirstCopied};
        QTest::addRow("rich copy of zero bytes, in digits")
            << richOf(0) << QStringList() << unknown << std::optional<QString>("HTML")
            << QStringList {"Size: 0 bytes", "Formats: HTML", kFirstCopied};
        QTest::addRow("colour with its formats only")
            << itemOf(ClipKind::text, QStringLiteral("#ffd60a")) << QStringList() << unknown
            << plainText << QStringList {"Formats: Plain text", kFirstCopied};
        // Formats are handed in here on purpose, to show that a file item leaves them out even
        // when they are known.
        QTest::addRow("file not checked yet, never a Formats fact")
            << filesOf({pdf}) << QStringList {pdf} << unknown << plainText
            << QStringList {whereFile, kFirstCopied};
        QTest::addRow("file present with its size and kind")
            << filesOf({pdf}) << QStringList {pdf} << present << noFormats
            << QStringList {"Size: 1.5 MB · PDF document", whereFile, kFirstCopied};
        QTest::addRow("file present without a known size")
            << filesOf({pdf}) << QStringList {pdf} << presentUnsized << noFormats
            << QStringList {whereFile, kFirstCopied};
        // A missing file changes both the label and the style, from "Where" to "Was at", and loses
        // its size and kind.
        QTest::addRow("file missing")
            << filesOf({pdf}) << QStringList {pdf} << missing << noFormats
            << QStringList {"Was at: ~/Notes/report.pdf [gone]", kFirstCopied};
        QTest::addRow("file outside the home folder")
            << filesOf({"/srv/a.txt"}) << QStringList {"/srv/a.txt"} << unknown << noFormats
            << QStringList {"Where: /srv/a.txt [path]", kFirstCopied};
        QTest::addRow("file item without files")
            << filesOf({}) << QStringList() << unknown << noFormats << QStringList {kFirstCopied};
        // For several files the place is the folder, not a path for each, and the label of a
        // missing set becomes "Were in".
        QTest::addRow("files present with their total")
            << filesOf(two) << two << present << plainText
            << QStringList {"Size: 2 files · 1.5 MB", whereFolder, kFirstCopied};
        QTest::addRow("files present with nothing in them")
            << filesOf(two) << two << presentEmpty << noFormats
            << QStringList {"Size: 2 files", whereFolder, kFirstCopied};
        QTest::addRow("files not checked yet")
            << filesOf(two) << two << unknown << noFormats
            << QStringList {"Size: 2 files", whereFolder, kFirstCopied};
        QTest::addRow("files missing")
            << filesOf(two) << two << missing << noFormats
            << QStringList {"Size: 2 files", "Were in: ~/Notes [gone]", kFirstCopied};
        QStringList many;
        for (int n = 0; n < 1204; ++n)
            many.append(QStringLiteral("/srv/f%1").arg(n));
        QTest::addRow("a grouped count of files")
            << filesOf(many) << many << unknown << noFormats
            << QStringList {"Size: 1,204 files", "Where: /srv [path]", kFirstCopied};
        // The detail hands in only the first file: the count is the item's.
        QTest::addRow("a count of files beyond those handed in")
            << filesOf(many) << many.mid(0, 1) << unknown << noFormats
            << QStringList {"Size: 1,204 files", "Where: /srv [path]", kFirstCopied};
        // Pinning replaces the last fact: a pinned item says that it is kept and no longer when it
        // was first copied.
        ClipItem pinned = itemOf(ClipKind::text, QStringLiteral("hello"));
        pinned.isPinned = true;
        QTest::addRow("a pinned item is kept")
            << pinned << QStringList() << unknown << noFormats
            << QStringList {"Length: 5 characters", "Pinned: Kept until you unpin it"};
    }
    // The kind is worked out from the item as in the program, so the rows need not state it and
    // cannot contradict it.
    void detailFacts()
    {
        QFETCH(ClipItem, item);
        QFETCH(QStringList, paths);
        QFETCH(FileCheck::Info, fileInfo);
        QFETCH(std::optional<QString>, formats);
        QFETCH(QStringList, expected);
        QCOMPARE(described(m_model->detailFacts(
                     item, DetailKinds::of(item), copied(paths), fileInfo, formats)),
            expected);
    }

    // A real folder beside two files: what the detail says of it once the file check has walked
    // it. The files hold 2,024 bytes and the folder 3,006 in a file and a subfolder; its own
    // entry (4,096 bytes on most file systems) never counts.
    void foldersFromARealFolder_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<qint64>("entryBound");
        QTest::addColumn<QString>("typeLabel");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QStringList>("kinds");

        QTest::addRow("two files and a folder")
            << QStringList {"a.txt", "b.txt", "Folder"} << qint64(100) << "Files"
            << "Size: 2 files and 1 folder · 5 KB"
            << QStringList {"Plain text document", "Plain text document", "Folder"};
        QTest::addRow("a folder alone") << QStringList {"Folder"} << qint64(100) << "Folder"
                                        << "Size: 3 KB · Folder" << QStringList {"Folder"};
        // The second folder lies inside the first. Both count as folders, and the total is still
        // shown as 3 KB.
        QTest::addRow("two folders")
            << QStringList {"Folder", "Folder/sub"} << qint64(100) << "Files"
            << "Size: 2 folders · 3 KB" << QStringList {"Folder", "Folder"};
        // With no entries allowed, the walk of the folder stops at once. What is left is the 2,024
        // bytes of the two files, so the size can just be given as a lower limit.
        QTest::addRow("past the bound")
            << QStringList {"a.txt", "b.txt", "Folder"} << qint64(0) << "Files"
            << "Size: 2 files and 1 folder · more than 2 KB"
            << QStringList {"Plain text document", "Plain text document", "Folder"};
    }

    // Unlike the other tests, this one needs files on disk and the live file check. The tree must
    // be complete before the item is selected, because the check may read it from then on.
    void foldersFromARealFolder()
    {
        QFETCH(QStringList, names);
        QFETCH(qint64, entryBound);
        QFETCH(QString, typeLabel);
        QFETCH(QString, size);
        QFETCH(QStringList, kinds);
        TestFolder folder;
        folder.write(QStringLiteral("a.txt"), QByteArray(1000, 'a'));
        folder.write(QStringLiteral("b.txt"), QByteArray(1024, 'b'));
        QVERIFY(QDir().mkpath(folder.path(QStringLiteral("Folder/sub"))));
        folder.write(QStringLiteral("Folder/c.txt"), QByteArray(3000, 'c'));
        folder.write(QStringLiteral("Folder/sub/d"), QByteArray(6, 'd'));
        // The model from init was built around the stub check, so it goes before that check is
        // replaced. A new model is then made with the new one.
        m_model.reset();
        FileCheck::FileSystem fileSystem = FileCheck::FileSystem::live();
        // Everything else stays live, and just the bound of the walk is changed. The bound is
        // captured by value, so the function does not depend on the locals of this test when the
        // check calls it. Five seconds leave the entry count to decide on a tree this small.
        fileSystem.measureFolders = [entryBound](const QStringList &folders) {
            return measureFolders(folders, FolderWalkBound {entryBound, std::chrono::seconds(5)});
        };
        m_history->fileCheck = std::make_unique<FileCheck>(fileSystem);
        m_model = m_history->makeModel();
        const ClipItem item = filesOf(folder.paths(names));
        m_history->seed({item});
        m_model->setSelectedID(item.id);

        // The check runs in the background, so the state is polled while the event loop runs. The
        // facts below would lack the measured size if they were read before.
        QTRY_VERIFY(m_model->selectedFileState() == FileCheck::State::present);
        QCOMPARE(m_model->selectedDetailFacts().first().label + QStringLiteral(": ")
                + m_model->selectedDetailFacts().first().value,
            size);
        QCOMPARE(m_model->selectedValues().typeLabel, typeLabel);
        // Kinds are compared in the order of the copied names, so a folder that changed places
        // with a file would fail.
        QStringList shownKinds;
        for (const CopiedFile &file : m_model->selectedFiles())
            shownKinds.append(file.kindDescriptionText());
        QCOMPARE(shownKinds, kinds);
    }

    // The other tests use a date years back, which shows as a date. This one covers a recent copy,
    // which must name the day and the time.
    void firstCopiedReadsAsADay()
    {
        ClipItem item = itemOf(ClipKind::text, QStringLiteral("hello"));
        item.createdAt = QDateTime::currentDateTime().addSecs(-30);
        const QList<DetailFact> facts
            = m_model->detailFacts(item, DetailKind::text, {}, {}, std::nullopt);
        QCOMPARE(facts.last().label, QStringLiteral("First copied"));
        // Thirty seconds ago is still yesterday when the test runs just after midnight, so both
        // words are accepted.
        QVERIFY2(facts.last().value.startsWith(QStringLiteral("Today at "))
                || facts.last().value.startsWith(QStringLiteral("Yesterday at ")),
            qPrintable(facts.last().value));
    }

    // An empty application name must read like an absent one, or the line would start with "From"
    // and no name after it.
    void detailMeta_data()
    {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<std::optional<QString>>("source");
        QTest::addColumn<QString>("expected");
        QTest::addRow("with the source application")
            << qint64(10) << std::optional<QString>("Firefox") << "From Firefox · Just now";
        // 330 seconds are five and a half minutes, shown as 5. The value lies well away from a
        // full minute, so a slow run does not change the text.
        QTest::addRow("without one") << qint64(330) << std::optional<QString>() << "5 min ago";
        QTest::addRow("with an empty name")
            << qint64(330) << std::optional<QString>("") << "5 min ago";
    }
    void detailMeta()
    {
        QFETCH(qint64, secondsAgo);
        QFETCH(std::optional<QString>, source);
        QFETCH(QString, expected);
        ClipItem item = itemOf(ClipKind::text, QStringLiteral("a"));
        item.sourceAppName = source;
        item.lastUsedAt = QDateTime::currentDateTime().addSecs(-secondsAgo);
        QCOMPARE(m_model->detailMeta(item), expected);
    }

    // The hints depend on the item, on whether its files are missing, and on the search. Escape
    // clears a search if there is one and closes otherwise, and its yields value changes with it:
    // 4 for Close beside an item, 2 for Clear search.
    void detailHints_data()
    {
        QTest::addColumn<std::optional<ClipItem>>("item");
        QTest::addColumn<bool>("isMissing");
        QTest::addColumn<QString>("searchText");
        QTest::addColumn<QStringList>("expected");
        const ClipItem text = itemOf(ClipKind::text, QStringLiteral("a"));
        ClipItem pinned = text;
        pinned.isPinned = true;
        const std::optional<ClipItem> nothing;

        QTest::addRow("nothing selected") << nothing << false << "" << QStringList {"⎋ Close 0"};
        QTest::addRow("nothing selected while searching")
            << nothing << false << " cafe\t" << QStringList {"⎋ Clear search 0"};
        // The search text is judged without the blanks around it, so a space and a tab leave
        // nothing to clear.
        QTest::addRow("a search of blanks is no search")
            << nothing << false << " \t" << QStringList {"⎋ Close 0"};
        // Missing files leave nothing to preview or pin, so Delete stands alone, even though this
        // row also has a search text that would otherwise bring up Clear search.
        QTest::addRow("files missing")
            << std::optional(filesOf({"/gone"})) << true << "x" << QStringList {kDelete};
        QTest::addRow("text") << std::optional(text) << false << ""
                              << QStringList {kMove, "⌘ P Pin 3", "⎋ Close 4"};
        QTest::addRow("pinned text while searching") << std::optional(
            pinned) << false << "a" << QStringList {kMove, "⌘ P Unpin 3", "⎋ Clear search 2"};
        // An image differs from a text by the Preview hint, which comes between Move and Pin.
        QTest::addRow("image") << std::optional(imageOf(1, 1, 1)) << false << ""
                               << QStringList {kMove, "space Preview 1", "⌘ P Pin 3", "⎋ Close 4"};
    }
    void detailHints()
    {
        QFETCH(std::optional<ClipItem>, item);
        QFETCH(bool, isMissing);
        QFETCH(QString, searchText);
        QFETCH(QStringList, expected);
        // The search comes from the model, whereas the item, its kind and the missing state are
        // arguments. No selection is needed, so the rows can combine them freely.
        m_model->setSearchText(searchText);
        const std::optional<DetailKind> kind
            = item ? std::optional(DetailKinds::of(*item)) : std::nullopt;
        QCOMPARE(described(m_model->detailHints(item, kind, isMissing)), expected);
    }

    // The title follows the auto-paste setting. The second button offers Copy when the main one
    // pastes, offers Open for files, and is absent for a text whose main button copies already.
    void detailActions_data()
    {
        QTest::addColumn<bool>("willAutoPaste");
        QTest::addColumn<std::optional<DetailKind>>("kind");
        QTest::addColumn<bool>("isMissing");
        QTest::addColumn<QString>("expected");
        const std::optional<DetailKind> none;
        QTest::addRow("text, auto-paste off")
            << false << std::optional(DetailKind::text) << false << "Copy none enabled";
        QTest::addRow("text, auto-paste on")
            << true << std::optional(DetailKind::text) << false << "Paste copy enabled";
        QTest::addRow("image, auto-paste on")
            << true << std::optional(DetailKind::image) << false << "Paste copy enabled";
        QTest::addRow("a file opens")
            << true << std::optional(DetailKind::file) << false << "Paste open enabled";
        // A missing file keeps its buttons, title and all, and just has them disabled, so the row
        // does not change shape when a check finishes.
        QTest::addRow("files missing")
            << false << std::optional(DetailKind::files) << true << "Copy open disabled";
        QTest::addRow("nothing selected, auto-paste on")
            << true << none << false << "Paste none disabled";
        QTest::addRow("nothing selected, auto-paste off")
            << false << none << false << "Copy none disabled";
    }
    void detailActions()
    {
        QFETCH(bool, willAutoPaste);
        QFETCH(std::optional<DetailKind>, kind);
        QFETCH(bool, isMissing);
        QFETCH(QString, expected);
        m_model->setWillAutoPaste(willAutoPaste);
        QCOMPARE(described(m_model->detailActions(kind, isMissing)), expected);
    }

    // Walks one model through selection, pin, search, auto-paste and the file check, and looks
    // after each step at the values and at the signals. The steps build on each other, so their
    // order matters.
    void selectionDetailFollowsItsInputs()
    {
        ClipItem text = itemOf(ClipKind::text, QStringLiteral("hello"), 2);
        text.sourceAppName = QStringLiteral("Kate");
        text.lastUsedAt = QDateTime::currentDateTime();
        const ClipItem file = filesOf({QStringLiteral("/tmp/sorrelwick-gone.txt")}, 1);
        m_history->seed({text, file});
        // The spies are set up after seeding, so the counts below start with the first selection.
        QSignalSpy kindChanges(m_model.get(), &HistoryViewModel::selectedDetailKindChanged);
        QSignalSpy hintChanges(m_model.get(), &HistoryViewModel::selectedDetailHintsChanged);
        QSignalSpy actionChanges(m_model.get(), &HistoryViewModel::selectedDetailActionsChanged);
        QSignalSpy missingChanges(m_model.get(), &HistoryViewModel::selectedFilesMissingChanged);
        QSignalSpy metaChanges(m_model.get(), &HistoryViewModel::selectedDetailMetaChanged);

        // Without a selection the kind is an invalid QVariant, which QML sees as undefined.
        QVERIFY(!m_model->selectedDetailKindValue().isValid());
        QCOMPARE(m_model->selectedDetailMeta(), QString());
        QCOMPARE(described(m_model->selectedDetailActions()), QStringLiteral("Copy none disabled"));

        m_model->setSelectedID(text.id);
        QCOMPARE(kindChanges.count(), 1);
        QCOMPARE(metaChanges.count(), 1);
        QCOMPARE(m_model->selectedDetailKindValue(), QVariant::fromValue(DetailKind::text));
        QCOMPARE(m_model->selectedDetailMeta(), QStringLiteral("From Kate · Just now"));
        QCOMPARE(described(m_model->selectedDetailHints()),
            (QStringList {kMove, "⌘ P Pin 3", "⎋ Close 4"}));

        // The text was seeded first and is the store's first item, so this pins the selected one.
        // The change reaches the model through the store, not through a call on the model.
        m_history->store->togglePin(m_history->store->items().first());
        m_model->setSearchText(QStringLiteral("hel"));
        QCOMPARE(described(m_model->selectedDetailHints()),
            (QStringList {kMove, "⌘ P Unpin 3", "⎋ Clear search 2"}));
        // Selecting, pinning and searching have each changed the hints by now. The check is a
        // lower limit, so further announcements are allowed.
        QVERIFY(hintChanges.count() >= 3);

        // Earlier steps may have announced the buttons too, so the count is taken as a difference
        // around the one call of interest.
        const int actionsBefore = actionChanges.count();
        m_model->setWillAutoPaste(true);
        QCOMPARE(actionChanges.count(), actionsBefore + 1);
        QCOMPARE(described(m_model->selectedDetailActions()), QStringLiteral("Paste copy enabled"));

        m_model->setSearchText(QString());
        m_model->setSelectedID(file.id);
        QCOMPARE(m_model->selectedDetailKindValue(), QVariant::fromValue(DetailKind::file));
        // The first read starts the background check, which finds the file gone.
        QVERIFY(!m_model->selectedFilesMissing());
        // Taken after the first read and before the event loop runs again, so the wait below ends
        // with the result of the check and not with a signal from the change of selection.
        const int missingBefore = missingChanges.count();
        QTRY_VERIFY(missingChanges.count() > missingBefore);
        QVERIFY(m_model->selectedFilesMissing());
        QCOMPARE(described(m_model->selectedDetailHints()), QStringList {kDelete});
        QCOMPARE(
            described(m_model->selectedDetailActions()), QStringLiteral("Paste open disabled"));

        // Tells the check where the file is now. The missing state and the buttons change at once,
        // without another wait for the background check.
        m_history->fileCheck->record(file, {QUrl::fromLocalFile(QStringLiteral("/tmp/back"))});
        QVERIFY(!m_model->selectedFilesMissing());
        QCOMPARE(described(m_model->selectedDetailActions()), QStringLiteral("Paste open enabled"));

        // An empty id clears the selection, and the hints fall back to the single one shown at the
        // start of a session.
        m_model->setSelectedID(QString());
        QVERIFY(!m_model->selectedDetailKindValue().isValid());
        QCOMPARE(described(m_model->selectedDetailHints()), QStringList {"⎋ Close 0"});
    }

    // The action row binds its key caps and buttons anew at each announcement: keystrokes and
    // selections that keep the hints and buttons announce nothing.
    void hintsAndButtonsAnnouncedOnlyWhenTheyChange()
    {
        const ClipItem first = itemOf(ClipKind::text, QStringLiteral("hello there"), 3);
        const ClipItem second = itemOf(ClipKind::text, QStringLiteral("hello again"), 2);
        const ClipItem file = filesOf({QStringLiteral("/tmp/sorrelwick-hello.txt")}, 1);
        // All three texts contain "hello", so each of the search texts typed below matches the
        // items that the test selects.
        m_history->seed({first, second, file});
        m_model->setSelectedID(first.id);
        QSignalSpy hintChanges(m_model.get(), &HistoryViewModel::selectedDetailHintsChanged);
        QSignalSpy actionChanges(m_model.get(), &HistoryViewModel::selectedDetailActionsChanged);

        for (const QString &typed : {"h", "he", "hel", "hell"})
            m_model->setSearchText(typed);
        // The first letter turns Close into Clear search. The three that follow change the search
        // but not the hints, so four keystrokes make one announcement.
        QCOMPARE(hintChanges.count(), 1);
        QCOMPARE(described(m_model->selectedDetailHints()).last(), "⎋ Clear search 2");

        // Both texts are unpinned and of the same kind, so going from one to the other and back
        // gives equal hints and buttons. Setting auto-paste to the value it has must be silent as
        // well.
        m_model->setSelectedID(second.id);
        m_model->setSelectedID(first.id);
        m_model->setWillAutoPaste(m_model->willAutoPaste());
        QCOMPARE(hintChanges.count(), 1);
        QCOMPARE(actionChanges.count(), 0);

        // A file there has the hints of a text, and a button of its own.
        m_model->setSelectedID(file.id);
        QCOMPARE(hintChanges.count(), 1);
        QCOMPARE(actionChanges.count(), 1);
        // The string reads "title secondary state", so index 1 is the secondary button, which
        // changes from none to open for a file.
        QCOMPARE(described(m_model->selectedDetailActions()).split(' ').at(1), "open");

        // Emptying the search brings Close back, the second and last change of the hints in this
        // test.
        m_model->setSearchText(QString());
        QCOMPARE(hintChanges.count(), 2);
        QCOMPARE(described(m_model->selectedDetailHints()).last(), "⎋ Close 4");
    }

    // The files are kept per selected item; moving between items and kinds must not show
    // another item's files.
    void selectedFilesFollowTheSelection()
    {
        const ClipItem first
            = filesOf({QStringLiteral("/tmp/a.txt"), QStringLiteral("/tmp/b.txt")}, 1);
        const ClipItem second = filesOf({QStringLiteral("/tmp/c.txt")}, 2);
        const ClipItem text = itemOf(ClipKind::text, QStringLiteral("hello"), 3);
        m_history->seed({text, second, first});
        // Reads the files anew from the model at each call, so the loop below compares what the
        // model says after the selection has moved.
        const auto paths = [this] {
            QStringList listed;
            for (const CopiedFile &file : m_model->selectedFiles())
                listed.append(file.path);
            return listed;
        };
        QCOMPARE(paths(), QStringList());
        // The order covers several files to one, files to a text without any, and back to the
        // first item. The return shows that its files come back in full after another selection
        // took their place.
        for (const auto &[id, expected] :
            {std::pair {first.id, QStringList {"/tmp/a.txt", "/tmp/b.txt"}},
                std::pair {second.id, QStringList {"/tmp/c.txt"}},
                std::pair {text.id, QStringList {}},
                std::pair {first.id, QStringList {"/tmp/a.txt", "/tmp/b.txt"}}}) {
            m_model->setSelectedID(id);
            QCOMPARE(paths(), expected);
        }
    }

    // Filter and highlighting follow different rules: "cafe" does not find "Café", but would mark
    // it in a text that is shown anyway.
    void highlightingIgnoresDiacriticsWhileTheFilterDoesNot()
    {
        const ClipItem accented = itemOf(ClipKind::text, QStringLiteral("Café au lait"), 2);
        const ClipItem plainItem = itemOf(ClipKind::text, QStringLiteral("cafe latte"), 1);
        m_history->seed({accented, plainItem});

        m_model->setSearchText(QStringLiteral(" cafe "));

        QCOMPARE(m_model->visibleItems().size(), 1);
        QCOMPARE(m_model->visibleItems().first().id, plainItem.id);
        // The accented text is marked directly, since the filter has taken it out of the list. The
        // query comes from searchQuery, so the blanks typed around it do not spoil the match, and
        // the range covers the word Café.
        const HighlightedText marked = HistoryViewModel::highlighted(
            *accented.text, HistoryViewModel::searchQuery(m_model->searchText()));
        QCOMPARE(marked.matches, (QList<TextRange> {{0, 4}}));
    }

    // An id is expected just when there is both a selected item and a callback. In the other two
    // rows the call must pass without any effect.
    void copySelected_data()
    {
        QTest::addColumn<bool>("selects");
        QTest::addColumn<bool>("installsCallback");
        QTest::addColumn<QStringList>("expected");
        const QString id = TestClips::storedItem(1).id;
        QTest::addRow("selected item and callback") << true << true << QStringList {id};
        QTest::addRow("nothing selected") << false << true << QStringList {};
        QTest::addRow("no callback") << true << false << QStringList {};
    }
    void copySelected()
    {
        QFETCH(bool, selects);
        QFETCH(bool, installsCallback);
        QFETCH(QStringList, expected);
        m_history->seed({TestClips::storedItem(1)});
        HistoryViewModel::Callbacks callbacks;
        if (installsCallback)
            callbacks.onCopy = [this](const ClipItem &item) { m_copied.append(item.id); };
        // Installed in each row, so a copy that also pasted would fail the test. QFAIL returns
        // from the lambda alone, but the failure is recorded for the running test.
        callbacks.onPaste = [](const ClipItem &) { QFAIL("copying must not paste"); };
        m_model->installCallbacks(std::move(callbacks));
        if (selects)
            m_model->setSelectedID(TestClips::storedItem(1).id);

        m_model->copySelected();

        QCOMPARE(m_copied, expected);
    }

    // QML finds properties, enumerators and functions by name while it runs, so a renamed one
    // would not stop the build. This test goes through them from a small QML object and compares
    // what comes back.
    void qmlReadsTheDetailThroughItsNames()
    {
        const ClipItem image = TestClips::imageItem(3);
        const ClipItem color = itemOf(ClipKind::text, QStringLiteral("#ffd60a"), 2);
        const ClipItem file = filesOf({QStringLiteral("/tmp/sorrelwick-gone.txt")}, 1);
        m_history->seed({image, color, file});
        // Auto-paste is on so that the second button of the image is Copy, which offersCopy looks
        // for.
        m_model->setWillAutoPaste(true);
        m_model->setSelectedID(image.id);
        QmlHarness qml;
        // The model is a required property, so it must be among the initial values, or the object
        // cannot be created.
        const std::unique_ptr<QObject> view = qml.create(R"(
            import QtQml
            import Sorrelwick
            QtObject {
                required property HistoryViewModel model
                readonly property bool showsAnImage: model.selectedDetailKind === DetailKind.Image
                readonly property bool offersCopy:
                    model.selectedDetailActions.secondary === DetailActions.Copy
                // The item as a list row hands it out.
                function item(id) {
                    const entries = model.entries
                    for (let row = 0; row < entries.rowCount(); ++row) {
                        const index = entries.index(row, 0)
                        if (entries.data(index, HistoryListModel.ItemIDRole) === id)
                            return entries.data(index, HistoryListModel.ItemRole)
                    }
                }
                function facts(id, formats) {
                    return model.detailFacts(item(id), formats).map(fact =>
                        fact.label + ": " + fact.value + (fact.style === DetailFact.Path ? " [path]"
                            : fact.style === DetailFact.GonePath ? " [gone]" : ""))
                }
                function selectedFacts() {
                    return model.selectedItem === undefined ? ["nothing selected"]
                        : model.detailFacts(model.selectedItem, "PNG").map(fact => fact.label)
                }
                function closePreview() { model.previewItem = undefined }
                function color(id) {
                    const color = model.copiedColor(item(id))
                    return color === undefined ? "none"
                        : [color.hex, color.red, color.green, color.blue, color.rgbLine].join(" ")
                }
            })",
            {{"model", QVariant::fromValue(m_model.get())}});
        // A mistake in the QML text leaves no object, so the errors are printed here before
        // anything below uses the view.
        QVERIFY2(view, qPrintable(qml.errors()));
        // QML functions with untyped parameters take and return QVariant, so each argument is
        // wrapped in one. Calls with different numbers of arguments share this lambda.
        const auto call = [&view](const char *function, const auto &...arguments) {
            QVariant result;
            QMetaObject::invokeMethod(view.get(), function, Q_RETURN_ARG(QVariant, result),
                Q_ARG(QVariant, QVariant(arguments))...);
            return result;
        };

        QCOMPARE(call("selectedFacts").toStringList(),
            (QStringList {"Size", "Formats", "First copied"}));
        m_model->preview(image);
        QVERIFY(m_model->isPreviewing());
        // The QML side assigns undefined to previewItem, which must arrive in the model as no item
        // and end the preview.
        QMetaObject::invokeMethod(view.get(), "closePreview");
        QVERIFY(!m_model->isPreviewing());
        m_model->setSelectedID(QString());
        QCOMPARE(call("selectedFacts").toStringList(), QStringList {"nothing selected"});
        m_model->setSelectedID(image.id);
        QVERIFY(view->property("showsAnImage").toBool());
        QVERIFY(view->property("offersCopy").toBool());
        QCOMPARE(call("facts", color.id, QStringLiteral("Plain text")).toStringList(),
            (QStringList {"Formats: Plain text", kFirstCopied}));
        // The hex digits come back in capitals, and the parts are ff = 255, d6 = 214 and 0a = 10.
        QCOMPARE(call("color", color.id).toString(),
            QStringLiteral("#FFD60A 255 214 10 RGB 255 214 10"));
        QCOMPARE(call("color", file.id).toString(), QStringLiteral("none"));
        // The facts read the model's file check, which has not looked at the file yet, then finds
        // it gone.
        QCOMPARE(call("facts", file.id, QString()).toStringList(),
            (QStringList {"Where: /tmp/sorrelwick-gone.txt [path]", kFirstCopied}));
        // Calls the QML function again at each attempt until the background check has its result,
        // so label and style must both have changed in the facts that QML gets.
        QTRY_COMPARE(call("facts", file.id, QString()).toStringList(),
            (QStringList {"Was at: /tmp/sorrelwick-gone.txt [gone]", kFirstCopied}));
    }
};

// Supplies main with an application object and runs the slots. The class with Q_OBJECT is defined
// in a .cpp file, so its moc code has to be included below it.
QTEST_MAIN(TestHistoryViewModelDetail)
#include "tst_historyviewmodeldetail.moc"
