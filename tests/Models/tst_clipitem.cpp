/*
 * Checks what a ClipItem works out from its stored fields: the kind of copy, the parts of a link,
 * a colour, the title, label and search text, and the folder and paths of copied files. Small
 * makers fill in just the fields that a kind needs, and tables pair each item with the answer
 * expected. The last tests are about the parsed file list, which is made on the first read:
 * several threads may ask for it at once, and it has to match the JSON of each copy.
 */
#include "Models/ClipItem.h"

#include "TestSupport/ClipItems.h"

#include <QLocale>
#include <QTest>

#include <array>
#include <optional>
#include <thread>
#include <vector>

Q_DECLARE_METATYPE(ClipItem)
Q_DECLARE_METATYPE(CopyKind)
Q_DECLARE_METATYPE(std::optional<ClipItem::LinkParts>)
Q_DECLARE_METATYPE(std::optional<ClipItem::HexColor>)

namespace {

using TestClips::textItem;

ClipItem imageItem(std::optional<qint64> width, std::optional<qint64> height,
    std::optional<QString> appName = std::nullopt)
{
    ClipItem item;
    item.kind = ClipKind::image;
    item.pixelWidth = width;
    item.pixelHeight = height;
    item.sourceAppName = std::move(appName);
    return item;
}

// Takes the JSON as raw text so that tests can also pass lists that do not parse.
ClipItem fileItem(const QString &json)
{
    ClipItem item;
    item.kind = ClipKind::file;
    item.fileURLsJSON = json;
    return item;
}

// The summary of an HTML copy goes in the same text field that a plain text copy uses.
ClipItem htmlItem(std::optional<QString> summary, std::optional<QString> appName)
{
    ClipItem item;
    item.kind = ClipKind::html;
    item.text = std::move(summary);
    item.sourceAppName = std::move(appName);
    return item;
}

// The start is 20 characters, so a length of 2047 adds 2027 times "a". The length has to be at
// least 20.
QString linkOfLength(qsizetype length)
{
    const QString start = QStringLiteral("https://example.com/");
    return start + QString(length - start.size(), u'a');
}

} // namespace

class TestClipItem : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Only items of the text kind are looked at for links and colours. White space around the text
    // is ignored, while white space inside it makes it plain text.
    void copyKind_data()
    {
        QTest::addColumn<ClipItem>("item");
        QTest::addColumn<CopyKind>("expected");

        QTest::addRow("padded link")
            << textItem(QStringLiteral("  https://example.com/a  ")) << CopyKind::link;
        QTest::addRow("upper-case scheme")
            << textItem(QStringLiteral("HTTPS://EXAMPLE.COM")) << CopyKind::link;
        QTest::addRow("ftp") << textItem(QStringLiteral("ftp://files.example.org/x"))
                             << CopyKind::link;
        QTest::addRow("space inside")
            << textItem(QStringLiteral("https://example.com/a b")) << CopyKind::text;
        QTest::addRow("no-break space inside")
            << textItem(QStringLiteral("https://example.com/a\u00a0b")) << CopyKind::text;
        QTest::addRow("no scheme") << textItem(QStringLiteral("example.com/a")) << CopyKind::text;
        QTest::addRow("javascript")
            << textItem(QStringLiteral("javascript:void(0)")) << CopyKind::text;
        // Whether a host is needed depends on the scheme: http without one is plain text, while
        // mailto, which has none by nature, is a link.
        QTest::addRow("http without host")
            << textItem(QStringLiteral("http:/path")) << CopyKind::text;
        QTest::addRow("mail link without host")
            << textItem(QStringLiteral("mailto:someone")) << CopyKind::link;
        // A file address counts as a link only when it names a server; the two local forms below
        // stay text.
        QTest::addRow("file with host")
            << textItem(QStringLiteral("file://server/share/a.txt")) << CopyKind::link;
        QTest::addRow("file without authority")
            << textItem(QStringLiteral("file:/tmp/a.txt")) << CopyKind::text;
        QTest::addRow("file with empty authority")
            << textItem(QStringLiteral("file:///tmp/a.txt")) << CopyKind::text;
        QTest::addRow("link of 2047") << textItem(linkOfLength(2047)) << CopyKind::link;
        // 2047 characters is the longest link, and one more makes it text.
        QTest::addRow("link of 2048") << textItem(linkOfLength(2048)) << CopyKind::text;
        QTest::addRow("#fff") << textItem(QStringLiteral("#fff")) << CopyKind::color;
        QTest::addRow("#00FF0080") << textItem(QStringLiteral("#00FF0080")) << CopyKind::color;
        // A colour has 3, 6 or 8 digits after the hash, so 4 and 7 are refused although each digit
        // is valid.
        QTest::addRow("four digits") << textItem(QStringLiteral("#ffff")) << CopyKind::text;
        QTest::addRow("seven digits") << textItem(QStringLiteral("#1234567")) << CopyKind::text;
        QTest::addRow("not hexadecimal") << textItem(QStringLiteral("#ffg")) << CopyKind::text;
        // Six characters is a valid length, so this row fails on the letters G and z alone.
        QTest::addRow("letters past f") << textItem(QStringLiteral("#a5cG0z")) << CopyKind::text;
        QTest::addRow("no hash") << textItem(QStringLiteral("abcdef")) << CopyKind::text;
        QTest::addRow("space after #") << textItem(QStringLiteral("# fff")) << CopyKind::text;
        QTest::addRow("padded colour") << textItem(QStringLiteral("  #abc\n")) << CopyKind::color;
        // A line break at the end is trimmed away, as in the row above, but a second line means
        // that the text is more than a colour.
        QTest::addRow("colour then line") << textItem(QStringLiteral("#abc\nx")) << CopyKind::text;
        QTest::addRow("command colour")
            << textItem(QStringLiteral("#fff"), ClipKind::command) << CopyKind::command;
        QTest::addRow("command link")
            << textItem(QStringLiteral("https://a.b"), ClipKind::command) << CopyKind::command;
        // An HTML copy whose summary reads like a link is still reported as text.
        QTest::addRow("html link")
            << htmlItem(QStringLiteral("https://a.b"), std::nullopt) << CopyKind::text;
        QTest::addRow("image") << imageItem(1, 1) << CopyKind::image;
        QTest::addRow("file") << fileItem(QStringLiteral("[]")) << CopyKind::file;
    }

    void copyKind()
    {
        QFETCH(ClipItem, item);
        QFETCH(CopyKind, expected);
        QCOMPARE(item.copyKind(), expected);
    }

    void linkParts_data()
    {
        QTest::addColumn<ClipItem>("item");
        QTest::addColumn<std::optional<ClipItem::LinkParts>>("expected");
        using Parts = std::optional<ClipItem::LinkParts>;

        QTest::addRow("padded") << textItem(QStringLiteral("  https://example.com/a  "))
                                << Parts({QStringLiteral("example.com"), QStringLiteral("/a")});
        // A path of just "/" is dropped, so the rest is empty.
        QTest::addRow("root path") << textItem(QStringLiteral("https://example.com/"))
                                   << Parts({QStringLiteral("example.com"), QString()});
        QTest::addRow("mail") << textItem(QStringLiteral("mailto:someone"))
                              << Parts({QStringLiteral("someone"), QString()});
        // The user name stays with the host, while the port opens the rest along with path, query
        // and fragment.
        QTest::addRow("user, port, query")
            << textItem(QStringLiteral("https://me@Example.com:8080/p?q=1#f"))
            << Parts({QStringLiteral("me@Example.com"), QStringLiteral(":8080/p?q=1#f")});
        // The parts come out in the letter case that was copied. QUrl puts a host in lower case,
        // so the host has to be taken from the text itself.
        QTest::addRow("copied letter case")
            << textItem(QStringLiteral("HTTPS://Example.COM/X"))
            << Parts({QStringLiteral("Example.COM"), QStringLiteral("/X")});
        QTest::addRow("not a link") << textItem(QStringLiteral("hello")) << Parts();
        QTest::addRow("command") << textItem(QStringLiteral("https://example.com/a"),
            ClipKind::command) << Parts();
    }

    void linkParts()
    {
        QFETCH(ClipItem, item);
        QFETCH(std::optional<ClipItem::LinkParts>, expected);
        const auto parts = item.linkParts();
        // QCOMPARE leaves the function when it fails, so below this line both values are present
        // or both absent, and parts is dereferenced only when it holds something.
        QCOMPARE(parts.has_value(), expected.has_value());
        if (expected) {
            QCOMPARE(parts->host, expected->host);
            QCOMPARE(parts->rest, expected->rest);
        }
    }

    void hexColor_data()
    {
        QTest::addColumn<ClipItem>("item");
        QTest::addColumn<std::optional<ClipItem::HexColor>>("expected");
        using Color = std::optional<ClipItem::HexColor>;

        // Without alpha digits the colour is opaque, so alpha is 1.
        QTest::addRow("#fff") << textItem(QStringLiteral("#fff")) << Color({1, 1, 1, 1});
        // The last pair of digits is alpha: 0x80 is 128, and 128 / 255 is about 0.5.
        QTest::addRow("#00FF0080")
            << textItem(QStringLiteral("#00FF0080")) << Color({0, 1, 0, 128.0 / 255});
        QTest::addRow("#123456") << textItem(QStringLiteral("#123456"))
                                 << Color({0x12 / 255.0, 0x34 / 255.0, 0x56 / 255.0, 1});
        // A single digit is divided by 15, which equals doubling it: a is 10 / 15, the same as
        // 0xaa / 255 = 170 / 255.
        QTest::addRow("padded #a5c")
            << textItem(QStringLiteral("  #a5c\n")) << Color({10 / 15.0, 5 / 15.0, 12 / 15.0, 1});
        QTest::addRow("#ffff") << textItem(QStringLiteral("#ffff")) << Color();
        QTest::addRow("command") << textItem(QStringLiteral("#fff"), ClipKind::command) << Color();
        QTest::addRow("html") << htmlItem(QStringLiteral("#fff"), std::nullopt) << Color();
    }

    void hexColor()
    {
        QFETCH(ClipItem, item);
        QFETCH(std::optional<ClipItem::HexColor>, expected);
        const auto color = item.hexColor();
        QCOMPARE(color.has_value(), expected.has_value());
        if (expected) {
            // QCOMPARE allows a tiny relative difference between floating-point values, so the
            // order of the divisions does not matter. An expected 0 has to be met exactly.
            QCOMPARE(color->red, expected->red);
            QCOMPARE(color->green, expected->green);
            QCOMPARE(color->blue, expected->blue);
            QCOMPARE(color->alpha, expected->alpha);
        }
    }

    void displayValues_data()
    {
        QTest::addColumn<ClipItem>("item");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("typeLabel");
        QTest::addColumn<QString>("searchableText");

        const QString longLine(500, u'x');
        // "e" with a combining acute accent: two code points, one character.
        const QString accented = QStringLiteral("e\u0301");

        QTest::addRow("link") << textItem(QStringLiteral("  https://example.com/a  "))
                              << QStringLiteral("https://example.com/a") << QStringLiteral("Link")
                              << QStringLiteral("  https://example.com/a  ");
        // A title is there even when nothing readable is, but the search text keeps the blanks
        // just as they were copied.
        QTest::addRow("blank text")
            << textItem(QStringLiteral(" \n\t\r\n ")) << QStringLiteral("Empty text")
            << QStringLiteral("Text") << QStringLiteral(" \n\t\r\n ");
        QTest::addRow("absent text")
            << ClipItem() << QStringLiteral("Empty text") << QStringLiteral("Text") << QString();
        // The leading empty line is skipped, the tab and spaces inside become one space, and
        // nothing of the second line is used.
        QTest::addRow("first line, white space folded")
            << textItem(QStringLiteral("\n  Hello\t  world\nsecond line"))
            << QStringLiteral("Hello world") << QStringLiteral("Text")
            << QStringLiteral("\n  Hello\t  world\nsecond line");
        // Only a lone LF ends the title's line. CR LF counts as white space like any other and
        // folds into one space, so "two" still belongs to the title.
        QTest::addRow("CR LF does not end the line")
            << textItem(QStringLiteral("one\r\ntwo")) << QStringLiteral("one two")
            << QStringLiteral("Text") << QStringLiteral("one\r\ntwo");
        QTest::addRow("LF ends the line")
            << textItem(QStringLiteral("one\ntwo")) << QStringLiteral("one")
            << QStringLiteral("Text") << QStringLiteral("one\ntwo");
        QTest::addRow("lone CR does not end the line")
            << textItem(QStringLiteral("one\rtwo")) << QStringLiteral("one two")
            << QStringLiteral("Text") << QStringLiteral("one\rtwo");
        QTest::addRow("300 characters")
            << textItem(longLine) << QString(300, u'x') << QStringLiteral("Text") << longLine;
        // The limit counts characters as a reader sees them: 300 accented letters are 600 code
        // units. A cut at 300 code units would keep only 150 of them.
        QTest::addRow("300 characters of two code points")
            << textItem(accented.repeated(400)) << accented.repeated(300) << QStringLiteral("Text")
            << accented.repeated(400);
        // Long lines are folded only as far as the title needs; the answer must not change.
        QTest::addRow("a run of white space longer than the title")
            << textItem(QStringLiteral("a") + QString(5000, u' ') + QStringLiteral("b\nc"))
            << QStringLiteral("a b") << QStringLiteral("Text")
            << QStringLiteral("a") + QString(5000, u' ') + QStringLiteral("b\nc");
        // Each "ab \t " folds to the three characters "ab ", so 100 of them fill the 300. The
        // blank at the end stays: the title is not trimmed again after the cut.
        QTest::addRow("a 100 KB line of short words")
            << textItem(QStringLiteral("ab \t ").repeated(20000))
            << QStringLiteral("ab ").repeated(100) << QStringLiteral("Text")
            << QStringLiteral("ab \t ").repeated(20000);
        QTest::addRow("command") << textItem(QStringLiteral("ls -la"), ClipKind::command)
                                 << QStringLiteral("ls -la") << QStringLiteral("Command")
                                 << QStringLiteral("ls -la");
        QTest::addRow("colour") << textItem(QStringLiteral("#fff")) << QStringLiteral("#fff")
                                << QStringLiteral("Color") << QStringLiteral("#fff");
        // An image is searched by its title, a space and the name of its app.
        QTest::addRow("image with size")
            << imageItem(1920, 1080, QStringLiteral("Preview"))
            << QStringLiteral("Image 1920 × 1080") << QStringLiteral("Image")
            << QStringLiteral("Image 1920 × 1080 Preview");
        // One missing side drops the whole size from the title. The space before the absent app
        // name stays, hence "Image " with a blank at the end.
        QTest::addRow("image without height")
            << imageItem(1920, std::nullopt) << QStringLiteral("Image") << QStringLiteral("Image")
            << QStringLiteral("Image ");
        // The first name stands for the list and the rest are counted: 3 - 1 = 2. The search text
        // pairs each file name with the name of its folder.
        QTest::addRow("three files")
            << fileItem(QStringLiteral(R"(["/a/x.txt","/b/y.txt","/c/z.txt"])"))
            << QStringLiteral("x.txt and 2 more") << QStringLiteral("Files")
            << QStringLiteral("x.txt a y.txt b z.txt c");
        // Only the nearest folder can be searched for, not the whole path.
        QTest::addRow("one file") << fileItem(
            QStringLiteral(R"(["/Users/user/Documents/report.pdf"])"))
                                  << QStringLiteral("report.pdf") << QStringLiteral("File")
                                  << QStringLiteral("report.pdf Documents");
        QTest::addRow("malformed file list")
            << fileItem(QStringLiteral("[\"/a/x.txt\"")) << QStringLiteral("File")
            << QStringLiteral("File") << QString();
        // One entry that is not a text spoils the list, so even the valid first path is not shown
        // or searched.
        QTest::addRow("file list with a number")
            << fileItem(QStringLiteral(R"(["/a/x.txt", 3])")) << QStringLiteral("File")
            << QStringLiteral("File") << QString();
        // The summary is trimmed but not folded, so its line break stays in the title. The search
        // text joins the untrimmed summary, a space and the app name, which makes two blanks
        // before "Mail".
        QTest::addRow("html with summary")
            << htmlItem(QStringLiteral(" Line one\nLine two "), QStringLiteral("Mail"))
            << QStringLiteral("Line one\nLine two") << QStringLiteral("Rich copy")
            << QStringLiteral(" Line one\nLine two  Mail");
        QTest::addRow("html from Mail")
            << htmlItem(std::nullopt, QStringLiteral("Mail")) << QStringLiteral("Content from Mail")
            << QStringLiteral("Rich copy") << QStringLiteral(" Mail");
        // A blank summary and an empty app name count as missing for the title, while the search
        // text keeps its form: two blanks, the joining space and nothing, three in all.
        QTest::addRow("html from an unnamed app")
            << htmlItem(QStringLiteral("  "), QString()) << QStringLiteral("Rich content")
            << QStringLiteral("Rich copy") << QStringLiteral("   ");
        // An app name of blanks is no better than none, so "Content from" is not used.
        QTest::addRow("html from an app named with blanks")
            << htmlItem(std::nullopt, QStringLiteral(" \t")) << QStringLiteral("Rich content")
            << QStringLiteral("Rich copy") << QStringLiteral("  \t");
        QTest::addRow("html from nowhere")
            << htmlItem(std::nullopt, std::nullopt) << QStringLiteral("Rich content")
            << QStringLiteral("Rich copy") << QStringLiteral(" ");
    }

    void displayValues()
    {
        QFETCH(ClipItem, item);
        QFETCH(QString, title);
        QFETCH(QString, typeLabel);
        QFETCH(QString, searchableText);
        QCOMPARE(item.title(), title);
        QCOMPARE(item.typeLabel(), typeLabel);
        QCOMPARE(item.searchableText(), searchableText);
    }

    // The title counts the further files as the detail column counts them, with the locale's
    // grouping.
    void manyFilesTitleGroupsTheCount_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("title");

        QTest::addRow("English") << QLocale(QLocale::English, QLocale::UnitedStates)
                                 << QStringLiteral("f0.txt and 9,999 more");
        QTest::addRow("German") << QLocale(QLocale::German, QLocale::Germany)
                                << QStringLiteral("f0.txt and 9.999 more");
    }

    void manyFilesTitleGroupsTheCount()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, title);

        // Builds 10,000 JSON strings, which are joined by commas into one list below. The first is
        // named in the title, so 9,999 are left to count.
        QStringList paths;
        for (int n = 0; n < 10'000; ++n)
            paths << QStringLiteral("\"/d/f%1.txt\"").arg(n);
        // A default-constructed QLocale takes the current default, which makes this the value to
        // go back to.
        const QLocale before;
        QLocale::setDefault(locale);
        const QString shown = fileItem(u'[' + paths.join(u',') + u']').title();
        // Put back before the comparison: QCOMPARE returns on failure and would otherwise leave
        // the other locale set for the tests that follow.
        QLocale::setDefault(before);
        QCOMPARE(shown, title);
    }

    void fileFolderName_data()
    {
        QTest::addColumn<std::optional<QString>>("json");
        QTest::addColumn<std::optional<QString>>("folder");
        using Text = std::optional<QString>;

        // The folder comes from the first path alone; "/tmp/b" plays no part.
        QTest::addRow("nested") << Text(
            QStringLiteral(R"(["/Users/user/Documents/report.pdf","/tmp/b"])"))
                                << Text(QStringLiteral("Documents"));
        // With a slash at the end, the path means the folder b itself, and its parent a is the
        // answer, not b.
        QTest::addRow("folder itself")
            << Text(QStringLiteral(R"(["/a/b/"])")) << Text(QStringLiteral("a"));
        // At the root there is no folder name, so "/" is given rather than an empty text.
        QTest::addRow("at the root")
            << Text(QStringLiteral(R"(["/x.txt"])")) << Text(QStringLiteral("/"));
        QTest::addRow("empty list") << Text(QStringLiteral("[]")) << Text();
        QTest::addRow("absent") << Text() << Text();
    }

    void fileFolderName()
    {
        QFETCH(std::optional<QString>, json);
        QFETCH(std::optional<QString>, folder);
        // Built by hand because fileItem() takes a text and could not pass an absent list.
        ClipItem item;
        item.kind = ClipKind::file;
        item.fileURLsJSON = json;
        QCOMPARE(item.fileFolderName(), folder);
    }

    // The first parse may come from several threads at once, each then reading the whole list.
    void fileURLsFirstReadOnManyThreadsAtOnce()
    {
        const QStringList expected {"/a/one.txt", "/a/two.txt"};
        // Only the first read of an item parses, so each round makes a new one. Fifty rounds give
        // the threads more chances to meet in that first read.
        for (int round = 0; round < 50; ++round) {
            const ClipItem item = fileItem(QStringLiteral(R"(["/a/one.txt","/a/two.txt"])"));
            std::array<QStringList, 4> read;
            std::vector<std::thread> readers;
            // Each thread shares the item but writes to a list of its own, so the only thing they
            // compete for is the item's parsed list. Both are captured by reference and outlive
            // the threads because of the joins below.
            for (QStringList &paths : read)
                readers.emplace_back([&item, &paths] { paths = item.fileURLs(); });
            // All threads are joined before anything is compared. QCOMPARE may return early, and
            // destroying a thread that is still joinable would end the program.
            for (std::thread &reader : readers)
                reader.join();
            for (const QStringList &paths : read)
                QCOMPARE(paths, expected);
        }
    }

    // The paths are parsed once for an item and its copies, yet always follow its JSON: a copy
    // given another list, or the same text made anew, reads its own, whether it was made before
    // or after the first parse.
    void fileURLsFollowTheJsonOfEachCopy_data()
    {
        QTest::addColumn<bool>("copiedBeforeParse");
        QTest::addRow("copied after the first parse") << false;
        QTest::addRow("copied before the first parse") << true;
    }

    void fileURLsFollowTheJsonOfEachCopy()
    {
        QFETCH(bool, copiedBeforeParse);
        const ClipItem first = fileItem(QStringLiteral(R"(["/a/one.txt","/a/two.txt"])"));
        // Holds a copy taken before the parse in one row and stays empty in the other, where the
        // copy is made from first after its parse.
        std::optional<ClipItem> early;
        if (copiedBeforeParse)
            early = first;
        // This is the first read, so the parse happens here, between the two moments at which a
        // copy can be made.
        QCOMPARE(first.fileURLs(), QStringList({"/a/one.txt", "/a/two.txt"}));
        ClipItem copy = early.value_or(first);
        QCOMPARE(copy.fileURLs(), first.fileURLs());

        // The field is simply assigned, with no call to tell the item, so fileURLs() has to notice
        // by itself that its parsed list no longer fits.
        copy.fileURLsJSON = QStringLiteral(R"(["/b/three.txt"])");
        QCOMPARE(copy.fileURLs(), QStringList({"/b/three.txt"}));
        // The change to the copy may not reach the item it came from.
        QCOMPARE(first.fileURLs(), QStringList({"/a/one.txt", "/a/two.txt"}));
        // Text that does not parse gives an empty list and not the paths parsed last; an absent
        // list, below, gives the same.
        copy.fileURLsJSON = QStringLiteral("not a list");
        QCOMPARE(copy.fileURLs(), QStringList());
        copy.fileURLsJSON.reset();
        QCOMPARE(copy.fileURLs(), QStringList());
        QCOMPARE(copy == first, false);
        // With the same JSON back the two are equal again, although the copy has gone through
        // other lists in between: what was parsed earlier plays no part in the comparison.
        copy.fileURLsJSON = *first.fileURLsJSON;
        QVERIFY(copy == first);
    }
};

QTEST_GUILESS_MAIN(TestClipItem)
#include "tst_clipitem.moc"
