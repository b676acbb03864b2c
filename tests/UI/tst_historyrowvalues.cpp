/*
 * Checks what a history row displays: its meta line and glyph, the runs, marks and cut of its
 * title, the ring and glow of a colour swatch, and the keycaps of a shortcut. Most tests come in
 * pairs, where a function ending in _data fills a table and Qt Test runs its namesake once per
 * row, handing the values over through QFETCH. The painting tests compare an image from
 * HighlightedTitle with one from paintedAsOneLayout, which reads the title's present state through
 * its getters, so the reference has to be drawn after the last setter. The tests share no state;
 * each builds its own title or calls static functions.
 */
#include "TestSupport/ClipItems.h"
#include "UI/ColorSwatchStyle.h"
#include "UI/HighlightedTitle.h"
#include "UI/HistoryRowValues.h"
#include "UI/ListColumnServices.h"
#include "UI/Umbra/UmbraPalette.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QQuickWindow>
#include <QTest>
#include <QTextLayout>

// QTest::addColumn accepts only types known to Qt's meta-object system. Declaring Run is enough
// for the Runs column too, because Qt derives QList<T> from T.
Q_DECLARE_METATYPE(ClipItem)
Q_DECLARE_METATYPE(HighlightedTitle::Run)

// What a history row shows of its item, the title's marks and cut, the swatch's ring and glow,
// and the keycaps of the reopen hint; all without a window.
class tst_HistoryRowValues : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void metaAndGlyph_data();
    void metaAndGlyph();
    void titleRuns_data();
    void titleRuns();
    void marksMatchesWithinRuns_data();
    void marksMatchesWithinRuns();
    void cutsLongTitleAtTheTail();
    void paintsAsOneFormattedLayout_data();
    void paintsAsOneFormattedLayout();
    void measuresInAWindowBeforeItsFrame();
    void swatchRingAndGlow_data();
    void swatchRingAndGlow();
    void keycapsOfDisplayString_data();
    void keycapsOfDisplayString();
};

namespace {

// Takes the item by value, so one html item can serve several rows with different sources. Both
// source fields are overwritten: leaving out the bundle clears whatever identifier the item had.
ClipItem from(ClipItem item, const std::optional<QString> &app,
    const std::optional<QString> &bundle = std::nullopt)
{
    item.sourceAppName = app;
    item.sourceAppBundleID = bundle;
    return item;
}

// Takes a number of paths, so fileItem(2) holds file0.txt and file1.txt. The call inside needs its
// TestClips:: prefix, or the name would resolve to this function.
ClipItem fileItem(int paths)
{
    QStringList list;
    for (int i = 0; i < paths; ++i)
        list << QStringLiteral("/home/user/file%1.txt").arg(i);
    return TestClips::fileItem(QStringLiteral("f"), list);
}

using Runs = QList<HighlightedTitle::Run>;

// Puts the runs into the form setRuns takes, a list of maps. The keys "text" and "muted" are the
// ones paintedAsOneLayout reads back from title.runs().
QVariantList runsValue(const Runs &runs)
{
    QVariantList value;
    for (const HighlightedTitle::Run &run : runs)
        value.append(QVariantMap {{"text", run.text}, {"muted", run.muted}});
    return value;
}

// Both painters start from this canvas, so their images agree in size and format and can be
// compared directly. The fill is needed because a new QImage holds uninitialised pixels.
QImage blank(QSizeF size)
{
    QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Calls paint() directly instead of rendering a scene, which lets a title outside any window be
// painted.
QImage painted(HighlightedTitle &title)
{
    QImage image = blank(title.size());
    QPainter painter(&image);
    // These hints must match the ones in paintedAsOneLayout, or the edges of the glyphs would
    // differ between the two images.
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    title.paint(&painter);
    return image;
}

// The title drawn the straightforward way: its runs' colours and the ellipsis as formats of one
// layout of what fits, shaped for this painting alone, and the marks as Qt's selections over it.
QImage paintedAsOneLayout(const HighlightedTitle &title)
{
    // The runs are read back from the title, not from the test's table, so the reference shows
    // what the title holds now.
    const Runs runs = [&title] {
        Runs parsed;
        for (const QVariant &value : title.runs())
            parsed.append({value.toMap()["text"].toString(), value.toMap()["muted"].toBool()});
        return parsed;
    }();
    const QString whole = title.text();
    QTextLayout measured(whole, title.font());
    measured.beginLayout();
    QTextLine wholeLine = measured.createLine();
    // A line this wide never wraps, so naturalTextWidth() below is the width of the whole title on
    // one line.
    wholeLine.setLineWidth(1e6);
    measured.endLayout();
    const QString ellipsis = QStringLiteral("…");
    const qreal room = title.width() - QFontMetricsF(title.font()).horizontalAdvance(ellipsis);
    // How many characters stay visible. A title that fits keeps them all; when the ellipsis alone
    // fills the width none stay and just the ellipsis is drawn; otherwise the cut is the boundary
    // between characters that xToCursor finds at the room left beside the ellipsis.
    const int kept = wholeLine.naturalTextWidth() <= title.width() ? int(whole.size())
        : room <= 0                                                ? 0
                    : wholeLine.xToCursor(room, QTextLine::CursorBetweenCharacters);

    QList<QTextLayout::FormatRange> formats;
    int offset = 0;
    QColor cutColor = title.color();
    for (const HighlightedTitle::Run &run : runs) {
        QTextCharFormat format;
        const QColor color = run.muted ? title.mutedColor() : title.color();
        format.setForeground(color);
        // Each run's format is trimmed to its visible part. With 15 characters kept, runs of 11
        // and 18 get lengths 11 and 4; with 5 kept they get 5 and 0, as the clamp stops the second
        // from going negative.
        formats.append({offset, int(std::clamp(kept - offset, 0, int(run.text.size()))), format});
        // The ellipsis takes the colour of the run that holds the first character cut off. A cut
        // at 11, right after "example.com", therefore belongs to the second run, not the first.
        if (kept >= offset && kept < offset + run.text.size())
            cutColor = color;
        offset += int(run.text.size());
    }
    QTextCharFormat marked;
    marked.setForeground(QColor(Qt::white));
    marked.setBackground(UmbraPalette::withOpacity(UmbraPalette::crown(), 0.2));
    QList<QTextLayout::FormatRange> selections;
    for (const auto &[start, length] : HighlightedTitle::matches(runs, title.query())) {
        // A mark that starts at or after the cut is dropped and one that crosses it is shortened:
        // "review" at 8 with 10 characters kept is marked for 2. The ellipsis itself is never
        // marked.
        if (start < kept)
            selections.append({int(start), std::min(kept - int(start), int(length)), marked});
    }
    QString shown = whole.left(kept);
    if (kept < whole.size()) {
        QTextCharFormat cut;
        cut.setForeground(cutColor);
        // The ellipsis is appended right after the kept text, so its index in the shown string is
        // exactly kept.
        formats.append({kept, 1, cut});
        shown += ellipsis;
    }
    // The shortened string is shaped afresh here; the layout above served for measuring alone.
    QTextLayout layout(shown, title.font());
    layout.setFormats(formats);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();

    QImage image = blank(title.size());
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // The line is centred in the title's height, and the marks go in as selections so that their
    // colours lie over the formats of the runs.
    layout.draw(&painter, QPointF(0, (title.height() - line.height()) / 2), selections);
    return image;
}

} // namespace

// The expected meta starts with the source application when there is one, followed by a detail if
// the row has any: "Figma · frame". Without a source, the name of the type stands in, or "File
// manager" for a missing file.
void tst_HistoryRowValues::metaAndGlyph_data()
{
    QTest::addColumn<ClipItem>("item");
    QTest::addColumn<bool>("isMissing");
    QTest::addColumn<QString>("meta");
    QTest::addColumn<QString>("glyph");

    const ClipItem html = TestClips::textItem(QStringLiteral("<b>x</b>"), ClipKind::html);
    QTest::addRow("missing file without source")
        << from(fileItem(1), std::nullopt) << true << "File manager · no longer there"
        << "fileMissing";
    QTest::addRow("missing file with source")
        << from(fileItem(2), QStringLiteral("Files")) << true << "Files · no longer there"
        << "fileMissing";
    QTest::addRow("present file shows the type") << fileItem(2) << false << "Files"
                                                 << "file";
    QTest::addRow("html from Figma")
        << from(html, QStringLiteral("Figma"), QStringLiteral("com.figma.Desktop")) << false
        << "Figma · frame"
        << "frame";
    QTest::addRow("html from another application")
        << from(html, QStringLiteral("Firefox"), QStringLiteral("org.mozilla.firefox")) << false
        << "Firefox · rich copy"
        << "frame";
    QTest::addRow("html without source") << html << false << "Rich copy"
                                         << "frame";
    QTest::addRow("text with source")
        << from(TestClips::textItem(QStringLiteral("hello")), QStringLiteral("Kate")) << false
        << "Kate"
        << "text";
    // The item is given nothing but its text here, so "Link" has to come from what the text looks
    // like.
    QTest::addRow("link without source")
        << TestClips::textItem(QStringLiteral("https://a.org/b")) << false << "Link"
        << "link";
    QTest::addRow("command") << TestClips::textItem(QStringLiteral("ls"), ClipKind::command)
                             << false << "Command"
                             << "terminal";
    QTest::addRow("image") << from(TestClips::imageItem(1), std::nullopt) << false << "Image"
                           << "image";
    // Only files can be missing: the flag changes nothing for other kinds.
    QTest::addRow("text is never missing")
        << TestClips::textItem(QStringLiteral("hello")) << true << "Text"
        << "text";
}

void tst_HistoryRowValues::metaAndGlyph()
{
    QFETCH(ClipItem, item);
    QFETCH(bool, isMissing);
    QFETCH(QString, meta);
    QFETCH(QString, glyph);

    QCOMPARE(HistoryRowValues::meta(item, isMissing), meta);
    // The third argument is false in each row, so the table settles the glyphs for that value
    // alone.
    QCOMPARE(HistoryRowValues::glyph(item, isMissing, false), glyph);
}

// A leading "~" in the expected strings stands for a muted run. A lone "~" is a muted run with
// empty text, as for a link without a path or a mail address.
void tst_HistoryRowValues::titleRuns_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("runs");

    QTest::addRow("plain text") << "hello there" << QStringList {"hello there"};
    QTest::addRow("link splits") << "https://example.com/a/b"
                                 << QStringList {"example.com", "~/a/b"};
    QTest::addRow("link without path")
        << "https://example.com/" << QStringList {"example.com", "~"};
    QTest::addRow("mail link") << "mailto:someone@example.com"
                               << QStringList {"someone@example.com", "~"};
}

void tst_HistoryRowValues::titleRuns()
{
    QFETCH(QString, text);
    QFETCH(QStringList, runs);

    QStringList shown;
    // Folding the muted flag into the string lets one comparison check the number, order, text and
    // flag of the runs together.
    for (const HistoryRowValues::TitleRun &run :
        HistoryRowValues::titleRuns(TestClips::textItem(text)))
        shown << (run.muted ? QStringLiteral("~") : QString()) + run.text;
    QCOMPARE(shown, runs);
}

// A mark is a start and a length, counted in the joined text of the runs and not within a single
// run.
void tst_HistoryRowValues::marksMatchesWithinRuns_data()
{
    using Marks = QList<std::pair<qsizetype, qsizetype>>;
    QTest::addColumn<Runs>("runs");
    QTest::addColumn<QString>("query");
    QTest::addColumn<Marks>("marks");

    QTest::addRow("empty query") << Runs {{"Café", false}} << "" << Marks {};
    QTest::addRow("accents and case")
        << Runs {{"Café CAFE", false}} << "cafe" << Marks {{0, 4}, {5, 4}};
    // The search goes on after the end of a hit: in "aaaa" the pairs start at 0 and 2, and the one
    // at 1 is skipped.
    QTest::addRow("pairs without overlap")
        << Runs {{"aaaa", false}} << "aa" << Marks {{0, 2}, {2, 2}};
    QTest::addRow("three letters, one pair") << Runs {{"aaa", false}} << "aa" << Marks {{0, 2}};
    // "com/pa" occurs in the joined text, but a match has to lie within one run.
    QTest::addRow("across the seam: nothing")
        << Runs {{"example.com", false}, {"/path", true}} << "com/pa" << Marks {};
    // "example.com" takes positions 0 to 10 and the slash takes 11, so "path" starts at 12.
    QTest::addRow("inside the path")
        << Runs {{"example.com", false}, {"/path", true}} << "path" << Marks {{12, 4}};
}

void tst_HistoryRowValues::marksMatchesWithinRuns()
{
    using Marks = QList<std::pair<qsizetype, qsizetype>>;
    QFETCH(Runs, runs);
    QFETCH(QString, query);
    QFETCH(Marks, marks);

    QCOMPARE(HighlightedTitle::matches(runs, query), marks);
}

void tst_HistoryRowValues::cutsLongTitleAtTheTail()
{
    HighlightedTitle title;
    title.setRuns({QVariantMap {{"text", QString(200, u'w')}, {"muted", false}}});
    // A title exactly as wide as its implicit width must still fit, which fails if rounding ever
    // makes that width too small.
    title.setWidth(title.implicitWidth());
    QVERIFY(!title.isElided());
    title.setWidth(120);
    QVERIFY(title.isElided());
    // The cut concerns the painting; text() still returns all 200 letters.
    QCOMPARE(title.text(), QString(200, u'w'));
}

// The title keeps what it shaped across changes of width, query and colours; whatever it went
// through, it paints what one layout of its present state, shaped afresh, paints.
void tst_HistoryRowValues::paintsAsOneFormattedLayout_data()
{
    QTest::addColumn<Runs>("runs");
    QTest::addColumn<QString>("query");
    QTest::addColumn<qreal>("width");

    const Runs link {{"example.com", false}, {"/reports/quarterly", true}};
    // Fifteen characters repeated twenty times make 300, far more than the widths of the rows
    // using them can show.
    const Runs longText {{QString("release review ").repeated(20), false}};
    QTest::addRow("fits, no query") << link << "" << 400.0;
    QTest::addRow("marks in both runs") << link << "r" << 400.0;
    QTest::addRow("cut in the muted run, its colour on the ellipsis") << link << "" << 120.0;
    QTest::addRow("cut inside a mark") << longText << "review" << 150.0;
    QTest::addRow("marks past the cut are not drawn") << longText << "release" << 60.0;
    QTest::addRow("long title cut, narrower than the ellipsis") << longText << "re" << 4.0;
    QTest::addRow("marks beside kerned pairs") << Runs {{"AVAVA To Wa", false}} << "v" << 400.0;
    // In mixed directions the order on screen differs from the order in the string, so the marks
    // must follow string positions and not x coordinates.
    QTest::addRow("right to left, marked") << Runs {{"שלום עולם hello", false}} << "hello" << 400.0;
    QTest::addRow("no runs") << Runs {} << "a" << 100.0;
}

void tst_HistoryRowValues::paintsAsOneFormattedLayout()
{
    QFETCH(Runs, runs);
    QFETCH(QString, query);
    QFETCH(qreal, width);

    HighlightedTitle title;
    title.setFont(HistoryRowValues::titleFont(TestClips::textItem("x")));
    title.setRuns(runsValue(runs));
    title.setSize({width * 2, title.implicitHeight()});
    title.setQuery(query.left(1));
    // The image is thrown away. Painting at double the width with the first letter of the query
    // makes the title shape its text in another state, so that the changes below meet something
    // already kept.
    painted(title);

    title.setWidth(width);
    title.setQuery(query);
    title.setColor(QColor(250, 240, 200));
    title.setMutedColor(QColor(120, 130, 140));
    QCOMPARE(painted(title), paintedAsOneLayout(title));
}

// In a window a row takes its runs and font one after another; the title is measured once both
// are set, before the frame that shows it.
void tst_HistoryRowValues::measuresInAWindowBeforeItsFrame()
{
    QQuickWindow window;
    window.resize(400, 60);
    HighlightedTitle title;
    // This sets the visual parent without passing ownership. The title stays a local and, declared
    // after the window, is destroyed before it.
    title.setParentItem(window.contentItem());
    title.setSize({120, 24});

    title.setRuns(runsValue({{"example.com", false}, {"/reports/quarterly", true}}));
    title.setFont(HistoryRowValues::titleFont(TestClips::textItem("x")));
    // Grabbing renders a frame of a window that was never shown, and the title has to be measured
    // by the time it returns.
    window.grabWindow();
    QVERIFY(title.isElided());
    QCOMPARE(painted(title), paintedAsOneLayout(title));

    // The same title now gets a shorter text and the font of a command, so measurements left from
    // the first round would show up as a wrong cut or width.
    title.setRuns(runsValue({{"git log", false}}));
    title.setFont(HistoryRowValues::titleFont(TestClips::textItem("git log", ClipKind::command)));
    title.setQuery(QStringLiteral("log"));
    window.grabWindow();
    QVERIFY(!title.isElided());
    QCOMPARE(
        title.implicitWidth(), std::ceil(QFontMetricsF(title.font()).horizontalAdvance("git log")));
    QCOMPARE(painted(title), paintedAsOneLayout(title));
}

void tst_HistoryRowValues::swatchRingAndGlow_data()
{
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<qreal>("ringOpacity");
    QTest::addColumn<QColor>("glow");

    // An invalid QColor in the glow column means that no glow is expected.
    QTest::addRow("black: brighter ring, no glow") << QColor(Qt::black) << 0.28 << QColor();
    QColor whiteGlow(Qt::white);
    whiteGlow.setAlphaF(0.25F);
    QTest::addRow("white: fainter ring, white glow at a quarter")
        << QColor(Qt::white) << 0.18 << whiteGlow;
    // White with alpha 0 is still a valid colour: its ring is that of white, and its glow is as
    // transparent as the fill.
    QColor clear(255, 255, 255, 0);
    QTest::addRow("alpha 0: ring, glow of opacity 0") << clear << 0.18 << clear;
}

void tst_HistoryRowValues::swatchRingAndGlow()
{
    QFETCH(QColor, fill);
    QFETCH(qreal, ringOpacity);
    QFETCH(QColor, glow);

    const QColor ring = ColorSwatchStyle::ringColor(fill);
    // rgb() leaves out the alpha, so this checks for white alone and the next line checks the
    // opacity.
    QCOMPARE(ring.rgb(), QColor(Qt::white).rgb());
    // Compared in whole hundredths, since a colour stores its alpha with limited precision and
    // would not return exactly 0.28.
    QCOMPARE(qRound(ring.alphaF() * 100), qRound(ringOpacity * 100));
    const QColor drawn = ColorSwatchStyle::glowColor(fill, true);
    QCOMPARE(drawn.alpha(), glow.isValid() ? glow.alpha() : 0);
    // The colour of a glow matters just when the glow can be seen, so it is not compared at alpha
    // 0.
    if (glow.isValid() && glow.alpha() > 0)
        QCOMPARE(drawn.rgb(), glow.rgb());
    QCOMPARE(ColorSwatchStyle::glowColor(fill, false).alpha(), 0);
}

// Leading modifiers get a cap each, and from the first other character on the rest stays together.
// "⌘F⇧" gives "⌘" and "F⇧", and "Space" is one cap.
void tst_HistoryRowValues::keycapsOfDisplayString_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QStringList>("caps");

    QTest::addRow("default") << "⌃⌘V" << QStringList {"⌃", "⌘", "V"};
    QTest::addRow("no modifiers, a word") << "Space" << QStringList {"Space"};
    QTest::addRow("all four modifiers") << "⌃⌥⇧⌘K" << QStringList {"⌃", "⌥", "⇧", "⌘", "K"};
    QTest::addRow("a modifier after the key stays in it") << "⌘F⇧" << QStringList {"⌘", "F⇧"};
    QTest::addRow("modifiers only") << "⌘⇧" << QStringList {"⌘", "⇧"};
}

void tst_HistoryRowValues::keycapsOfDisplayString()
{
    QFETCH(QString, display);
    QFETCH(QStringList, caps);

    QCOMPARE(ListColumnServices::keycapsOf(display), caps);
}

// QTEST_MAIN creates the application object before the tests run; the fonts, layouts and window
// used above need it.
QTEST_MAIN(tst_HistoryRowValues)

#include "tst_historyrowvalues.moc"
