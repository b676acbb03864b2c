/*
 * The tests hand HTML fragments to ReleaseNotes::page and judge the result in two ways. As text,
 * the body is cut out of the page and compared character for character; as drawn, the page is
 * loaded into a QTextDocument and the character format of one run of text is read back. Links take
 * another path: openLink runs against a recording opener, and its return value, the recorded URLs
 * and the log must agree. Qt Test pairs each slot with the one of the same name ending in _data
 * and runs it once per row.
 */
#include "Platform/Interfaces/DesktopOpener.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/RecordingDesktopOpener.h"
#include "Updates/ReleaseNotes.h"

#include <QFontDatabase>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

// The release-notes page: what survives of a feed's fragment, how Qt's rich text draws the page,
// and which links leave for the browser.
class tst_ReleaseNotes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pageKeepsOnlyTextFormatting_data();
    void pageKeepsOnlyTextFormatting();
    void pageIsTheStyledDocument();
    void drawnSizes_data();
    void drawnSizes();
    void linkFormatting();
    void onlyWebLinksOpen_data();
    void onlyWebLinksOpen();

private:
    static QTextCharFormat formatOf(const QString &fragment, const QString &text);
};

namespace {

// The cleaned fragment inside the page.
QString bodyOf(const QString &page)
{
    const QString start = QStringLiteral("<body>\n");
    // The marker includes its newline, so the result starts at the fragment itself. Were the
    // marker missing, indexOf would give -1 and the cut would start at 6, so the comparison would
    // run on part of the page's head.
    const qsizetype from = page.indexOf(start) + start.size();
    // Searching from the end finds the page's own closing tag.
    return page.mid(from, page.lastIndexOf(QStringLiteral("</body>")) - from);
}

} // namespace

void tst_ReleaseNotes::pageKeepsOnlyTextFormatting_data()
{
    // Column names and types must match the QFETCH calls in the test, which look them up by name
    // at run time.
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<QString>("body");

    QTest::addRow("script with its content")
        << R"html(<p>a</p><SCRIPT>document.write("<p>x</p>")</SCRIPT><p>b</p>)html"
        << "<p>a</p><p>b</p>";
    QTest::addRow("script never closed") << "a<script>alert(1)html"
                                         << "a";
    QTest::addRow("style element") << "<style>p { color: red }</style><p>a</p>"
                                   << "<p>a</p>";
    // The text "t" goes along with the element, unlike the text inside a font or table tag, which
    // stays.
    QTest::addRow("svg with its content")
        << "<svg><text>t</text><svg><script>x</script></svg></svg>after"
        << "after";
    QTest::addRow("iframe") << R"html(<iframe src="http://tracker.example/">x</iframe>a)html"
                            << "a";
    QTest::addRow("remote image") << R"html(<p>a<img src="http://tracker.example/p.gif">b</p>)html"
                                  << "<p>ab</p>";
    QTest::addRow("javascript link") << R"html(<a href="javascript:alert(1)">go</a>)html"
                                     << "go";
    // The entity stands for the letter a, so the href has to be decoded before its scheme is
    // judged; the raw text does not begin with "javascript:".
    QTest::addRow("javascript link spelt with an entity")
        << R"html(<a href="jav&#x61;script:alert(1)">go</a>)html"
        << "go";
    QTest::addRow("file link") << R"html(<a href="file:///etc/passwd">f</a>)html"
                               << "f";
    QTest::addRow("own scheme link") << R"html(<a href="sorrelwick://settings">s</a>)html"
                                     << "s";
    QTest::addRow("relative link") << R"html(<a href="/download">d</a>)html"
                                   << "d";
    // Attribute values may come unquoted. The ampersand in the address is written once as &amp;
    // and not escaped a second time to &amp;amp;.
    QTest::addRow("https link, other attributes gone")
        << R"html(<a target=_blank href="https://example.com/a?b=1&amp;c=2" onmouseover=x()>l</a>)html"
        << R"html(<a href="https://example.com/a?b=1&amp;c=2">l</a>)html";
    // Single quotes let the value contain a double quote. It comes out as %22, because a bare one
    // would end the double-quoted href and turn the rest into an attribute.
    QTest::addRow("http link with a quote in it")
        << R"html(<a href='http://example.com/"onclick="x'>l</a>)html"
        << R"html(<a href="http://example.com/%22onclick=%22x">l</a>)html";
    QTest::addRow("onclick") << R"html(<p onclick="alert(1)">a</p>)html"
                             << "<p>a</p>";
    QTest::addRow("style attribute") << R"html(<span style="color:red">a</span>)html"
                                     << "<span>a</span>";
    QTest::addRow("escaped markup stays text") << "<p>&lt;script&gt;x&lt;/script&gt;</p>"
                                               << "<p>&lt;script&gt;x&lt;/script&gt;</p>";
    // Entities are decoded exactly once and the text is then escaped again: &#x3C; becomes a
    // less-than sign and leaves as &lt;, while &amp;lt; stays &amp;lt;. An unknown name or a lone
    // ampersand is kept as text, and the null character becomes U+FFFD.
    QTest::addRow("named and numeric entities")
        << "a &mdash; b &#38; c &#x3C;d &bogus; AT&T &#0; &amp;lt;i&amp;gt;"
        << "a — b &amp; c &lt;d &amp;bogus; AT&amp;T \uFFFD &amp;lt;i&amp;gt;";
    QTest::addRow("stray less-than") << "1 < 2"
                                     << "1 &lt; 2";
    // A new item closes the one before it, and the end of the input closes what is still open,
    // innermost first.
    QTest::addRow("list items left open") << "<ul><li>one<li>two"
                                          << "<ul><li>one</li><li>two</li></ul>";
    QTest::addRow("paragraphs left open") << "<p>one<p><strong>two"
                                          << "<p>one</p><p><strong>two</strong></p>";
    QTest::addRow("nested allowed tags")
        << "<ul><li><strong>New:</strong> <code>--x</code> <em>and</em> <b>more</b></li></ul>"
        << "<ul><li><strong>New:</strong> <code>--x</code> <em>and</em> <b>more</b></li></ul>";
    // The 36 innermost pairs are dropped, but the x inside them stays.
    QTest::addRow("nesting beyond 64 flattened")
        << QStringLiteral("<i>").repeated(100) + u'x' + QStringLiteral("</i>").repeated(100)
        << QStringLiteral("<i>").repeated(64) + u'x' + QStringLiteral("</i>").repeated(64);
    QTest::addRow("end tags that close nothing") << "a</p></strong>b"
                                                 << "ab";
    // The class list is reduced to the one name that is kept, not copied whole.
    QTest::addRow("meta class kept")
        << R"html(<p>a</p><p class="meta small">Released today</p>)html"
        << R"html(<p>a</p><p class="meta">Released today</p>)html";
    QTest::addRow("other class dropped") << R"html(<p class="lead">a</p>)html"
                                         << "<p>a</p>";
    // Here a paragraph comes first, so the heading carries only its class; the next row has the
    // heading at the top and gains the inline margin.
    QTest::addRow("heading as a paragraph") << "<p>a</p><h2>New</h2>"
                                            << R"html(<p>a</p><p class="h2">New</p>)html";
    QTest::addRow("first heading without top margin")
        << "<h3>Fixed</h3>"
        << R"html(<p class="h3" style="margin-top: 0">Fixed</p>)html";
    QTest::addRow("small print as a span") << "<small>fine</small>"
                                           << R"html(<span class="small">fine</span>)html";
    QTest::addRow("other tags give their text")
        << R"html(<div><font color="red">a</font><table><tr><td>b</td></tr></table></div>)html"
        << "ab";
    // The script inside the comment must not start the skipping of script content, or b and c
    // would be lost.
    QTest::addRow("comments, doctype, processing instructions")
        << "<!doctype html>a<!-- <script>x</script> -->b<?php echo 1 ?>c"
        << "abc";
    QTest::addRow("tag cut off at the end") << R"html(a<p class="x)html"
                                            << "a";
}

void tst_ReleaseNotes::pageKeepsOnlyTextFormatting()
{
    QFETCH(QString, fragment);
    QFETCH(QString, body);

    QCOMPARE(bodyOf(ReleaseNotes::page(fragment)), body);
}

void tst_ReleaseNotes::pageIsTheStyledDocument()
{
    // The fragment contains neither "url(" nor "src=", so a match further down could only come
    // from the page's own wrapper.
    const QString page = ReleaseNotes::page(QStringLiteral("<p>a</p>"));

    QVERIFY(
        page.startsWith(QStringLiteral("<!doctype html>\n<html><head><meta charset=\"utf-8\">")));
    QVERIFY(page.contains(QStringLiteral("<style>")));
    QVERIFY(page.endsWith(QStringLiteral("<body>\n<p>a</p></body></html>")));
    // Nothing refers to a file or the network.
    QVERIFY(!page.contains(QStringLiteral("url(")));
    QVERIFY(!page.contains(QStringLiteral("src=")));
}

// Returns the format of the first run whose whole text equals the given text. A run is a stretch
// of characters sharing one format, so callers must pass all of it, spaces included, and set it
// apart with different formatting.
QTextCharFormat tst_ReleaseNotes::formatOf(const QString &fragment, const QString &text)
{
    QTextDocument document;
    document.setHtml(ReleaseNotes::page(fragment));
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().text() == text)
                return it.fragment().charFormat();
        }
    }
    // When nothing matches, the format is empty. Its colour reads as black, which none of the
    // expected colours is, so a missing run fails the test.
    return {};
}

void tst_ReleaseNotes::drawnSizes_data()
{
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<QString>("color");
    QTest::addColumn<int>("weight");

    // The bold t is there to end the run, which is why the text looked up is "x " with its
    // trailing space.
    QTest::addRow("body") << "<p>x <b>t</b></p>"
                          << "x " << 14 << "#b3b3b3" << int(QFont::Normal);
    QTest::addRow("h2") << "<h2>t</h2>"
                        << "t" << 17 << "#f2f2f2" << int(QFont::DemiBold);
    // The leading paragraph keeps this heading from being first, so it is drawn without the inline
    // margin that the h2 row has.
    QTest::addRow("h1") << "<p>x</p><h1>t</h1>"
                        << "t" << 17 << "#f2f2f2" << int(QFont::DemiBold);
    QTest::addRow("h5") << "<h5>t</h5>"
                        << "t" << 13 << "#e0e0e0" << int(QFont::DemiBold);
    // 13.5 and 12.5 round as the kit rounds.
    QTest::addRow("li") << "<ul><li>t</li></ul>"
                        << "t" << 14 << "#b3b3b3" << int(QFont::Normal);
    QTest::addRow("meta") << R"html(<p class="meta">t</p>)html"
                          << "t" << 13 << "#8c8c8c" << int(QFont::Normal);
    QTest::addRow("small") << "x <small>t</small>"
                           << "t" << 13 << "#8c8c8c" << int(QFont::Normal);
    QTest::addRow("strong") << "x <strong>t</strong>"
                            << "t" << 14 << "#e0e0e0" << int(QFont::DemiBold);
    QTest::addRow("code") << "x <code>t</code>"
                          << "t" << 13 << "#e0e0e0" << int(QFont::Normal);
}

void tst_ReleaseNotes::drawnSizes()
{
    QFETCH(QString, fragment);
    QFETCH(QString, text);
    QFETCH(int, pixelSize);
    QFETCH(QString, color);
    QFETCH(int, weight);

    const QTextCharFormat format = formatOf(fragment, text);
    // QFont reports -1 here when a size was set in points, so this also checks that the page sizes
    // its text in pixels.
    QCOMPARE(format.font().pixelSize(), pixelSize);
    // QColor::name gives lower-case #rrggbb, so the expected colours have to be written that way.
    QCOMPARE(format.foreground().color().name(), color);
    QCOMPARE(format.font().weight(), weight);
}

void tst_ReleaseNotes::linkFormatting()
{
    const QTextCharFormat link
        = formatOf(QStringLiteral("x <a href=\"https://e.com/\">t</a>"), QStringLiteral("t"));
    QCOMPARE(link.anchorHref(), QStringLiteral("https://e.com/"));
    QVERIFY(link.fontUnderline());
    QCOMPARE(link.foreground().color().name(), QStringLiteral("#e0e0e0"));

    // The fixed-width family differs between machines, so it is asked of the system and not spelt
    // out. With an empty family list, value(0) gives an empty string where indexing would be out
    // of range.
    const QTextCharFormat code = formatOf(QStringLiteral("x <code>t</code>"), QStringLiteral("t"));
    QCOMPARE(code.fontFamilies().toStringList().value(0),
        QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
}

void tst_ReleaseNotes::onlyWebLinksOpen_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opened");

    QTest::addRow("http") << "http://example.com/notes" << true;
    // The query and the fragment must reach the opener intact, since the recorded URL is compared
    // with the whole link.
    QTest::addRow("https") << "https://example.com/notes?v=2#fixes" << true;
    QTest::addRow("mailto") << "mailto:someone@example.com" << false;
    QTest::addRow("file") << "file:///home/someone/.ssh/id_ed25519" << false;
    QTest::addRow("javascript") << "javascript:alert(1)html" << false;
    QTest::addRow("own scheme") << "sorrelwick://settings" << false;
    // An accepted scheme is not enough: this address has a path but an empty host, and is refused.
    QTest::addRow("https without host") << "https:///path" << false;
    QTest::addRow("relative") << "notes.html" << false;
}

void tst_ReleaseNotes::onlyWebLinksOpen()
{
    QFETCH(QString, link);
    QFETCH(bool, opened);

    // Declared before the ReleaseNotes object that is given it, so it is destroyed after it.
    RecordingDesktopOpener desktop;
    ReleaseNotes notes(desktop);
    LogCapture log("io.quillhaven.Sorrelwick.updates");

    // A refused link returns false, leaves the recorder empty and logs exactly one message; an
    // opened one is recorded once and logs nothing in this category.
    QCOMPARE(notes.openLink(link), opened);
    QCOMPARE(desktop.openedUrls, opened ? QList<QUrl> {QUrl(link)} : QList<QUrl> {});
    QCOMPARE(log.messages().size(), opened ? 0 : 1);
}

// Fonts and rich text need a GUI application object, which this macro creates before the tests
// run.
QTEST_MAIN(tst_ReleaseNotes)

#include "tst_releasenotes.moc"
