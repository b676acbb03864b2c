/*
 * Drives the column the way the application's state would and reads back what its items show. Each
 * test builds its own DetailColumnHost, fills the store, sets the selection on the model and then
 * shows the view; showOnly does this for a single item. Checks find items by objectName and read
 * their properties, so those names and properties are a contract with the column's QML. Because
 * previews are kept hidden for reuse, most checks separate items that exist from items that show.
 * Later changes go through the model, a click or a resize, and tests that depend on events or
 * deferred deletions process them before looking again.
 */
#include "TestSupport/ClipItems.h"
#include "TestSupport/DetailColumnHost.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTest>

// The history detail column drawn offscreen over a real store: what shows for each kind and
// state, what its buttons call, how its key hints give way, and what the previews make of their
// copies.
class tst_HistoryDetailColumn : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
    // row.
    void nothingSelectedKeepsTheFrame_data();
    void nothingSelectedKeepsTheFrame();
    void buttonsFollowTheKind_data();
    void buttonsFollowTheKind();
    void missingFilesDisableTheirButtons();
    void buttonsCallTheModel_data();
    void buttonsCallTheModel();
    void hintsGiveWayWhileNarrowing_data();
    void hintsGiveWayWhileNarrowing();
    void blockedAutoPasteHidesTheFacts();
    void linkLines_data();
    void linkLines();
    void crlfTextIsOneParagraph();
    void promptsFollowContinuations();
    void transparentColourShowsOnlyItsRim();
    void movingTheSelectionShowsTheNewItem_data();
    void movingTheSelectionShowsTheNewItem();
    void previewsOfAKindAreMadeOnce();
    void longTextLaysOutOnlyWhatShows();
    void manyParagraphsMakeOnlyThoseThatShow();
};

// Lets a ClipItem be a column of test data, which is stored and fetched by meta type. The macro
// belongs outside any namespace.
Q_DECLARE_METATYPE(ClipItem)

namespace {

// Reads one property, as text, from every shown item of that name, in the order findAll gives.
// Hidden items add nothing, so a preview kept for another kind does not disturb the result.
QStringList shown(const DetailColumnHost &host, const QString &objectName, const char *property)
{
    QStringList values;
    for (QQuickItem *item : host.findAll(objectName)) {
        if (DetailColumnHost::isShown(item))
            values << item->property(property).toString();
    }
    return values;
}

// The paragraphs of the text preview that show; the preview keeps others, hidden, for later texts.
QList<QQuickItem *> shownParagraphs(const DetailColumnHost &host)
{
    QList<QQuickItem *> paragraphs = host.findAll(QStringLiteral("paragraph"));
    paragraphs.removeIf([](const QQuickItem *item) { return !DetailColumnHost::isShown(item); });
    return paragraphs;
}

QStringList shownHints(const DetailColumnHost &host)
{
    return shown(host, QStringLiteral("hint"), "label");
}

// shownButtons reports names in this order whatever the layout, so expected lists must be written
// in it too.
const QStringList headerButtons {QStringLiteral("openLinkButton"), QStringLiteral("previewButton"),
    QStringLiteral("revealButton"), QStringLiteral("pinButton"), QStringLiteral("deleteButton")};

QStringList shownButtons(const DetailColumnHost &host)
{
    QStringList names;
    for (const QString &name : headerButtons) {
        if (host.findShown(name))
            names << name;
    }
    return names;
}

ClipItem textOf(int n, const QString &text, ClipKind kind = ClipKind::text)
{
    return TestClips::storedItem(n, kind, text);
}

// The file item with files of the same names in the host's folder, so that they exist.
ClipItem withFilesThere(DetailColumnHost &host, const ClipItem &item)
{
    if (item.kind != ClipKind::file)
        return item;
    // Only the file name is kept, so /tmp/a.pdf becomes a.pdf in the host's folder. Opening for
    // writing creates the file empty, and the QFile closes it at the end of each turn.
    QStringList paths;
    for (const QString &path : item.fileURLs()) {
        paths << host.fixture.dir.filePath(QFileInfo(path).fileName());
        QFile file(paths.last());
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(paths.last()));
    }
    // Only the paths change; the id stays, so callers can go on comparing with the id of the item
    // they passed in.
    ClipItem there = item;
    there.fileURLsJSON = TestClips::fileItem(item.id, paths).fileURLsJSON;
    return there;
}

// Shows the column with item alone in the store, selected; a file item's files exist.
void showOnly(DetailColumnHost &host, const ClipItem &copied, int width = 508)
{
    // The item has to be in the store before its id is selected, and both are done before the
    // first show so that the column comes up with its content.
    const ClipItem item = withFilesThere(host, copied);
    host.fixture.seed({item});
    host.model->setSelectedID(item.id);
    QVERIFY(host.show(width));
}

} // namespace

void tst_HistoryDetailColumn::nothingSelectedKeepsTheFrame_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("hint");
    // The same key is offered with or without a selection: it closes while the search is empty and
    // clears the search otherwise.
    QTest::addRow("no search") << QString() << QStringLiteral("Close");
    QTest::addRow("search without a match")
        << QStringLiteral("zebra") << QStringLiteral("Clear search");
}

void tst_HistoryDetailColumn::nothingSelectedKeepsTheFrame()
{
    QFETCH(QString, search);
    QFETCH(QString, hint);

    DetailColumnHost host;
    host.fixture.seed({textOf(1, QStringLiteral("apple"))});
    host.model->setSearchText(search);
    // Without a search the apple is still there to be selected, so the empty selection is set
    // outright and not left to the search.
    host.model->setSelectedID(QString());
    QVERIFY(host.show());

    QCOMPARE(host.find(QStringLiteral("kindTitle"))->property("text").toString(), u" ");
    QCOMPARE(host.find(QStringLiteral("meta"))->property("text").toString(), u" ");
    QCOMPARE(shownButtons(host), QStringList());
    QVERIFY(host.findShown(QStringLiteral("emptyPreviewCard")));
    QVERIFY(!host.findShown(QStringLiteral("previewCard")));
    QCOMPARE(shownHints(host), QStringList {hint});
    QVERIFY(!host.findShown(QStringLiteral("secondaryButton")));
    QQuickItem *primary = host.find(QStringLiteral("primaryButton"));
    QVERIFY(!primary->isEnabled());
    QCOMPARE(primary->property("text").toString(), u"Copy");
    // The header is 50 high with 8 below it; the action row 46 high, 10 below the card.
    QQuickItem *card = host.find(QStringLiteral("emptyPreviewCard"));
    // In scene coordinates, with a column 582 high, the card has to span from 58 to 526. An empty
    // column thus holds the same places as a filled one.
    const QRectF cardRect = card->mapRectToScene(card->boundingRect());
    QCOMPARE(cardRect.top(), 58.0);
    QCOMPARE(cardRect.bottom(), 582.0 - 46 - 10);
}

void tst_HistoryDetailColumn::buttonsFollowTheKind_data()
{
    QTest::addColumn<ClipItem>("item");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("secondary");

    // The two buttons every kind has. Rows put the kind's own button in front, which matches the
    // order of headerButtons.
    const QStringList pinDelete {QStringLiteral("pinButton"), QStringLiteral("deleteButton")};
    QTest::addRow("text") << textOf(1, QStringLiteral("apple")) << QStringLiteral("Text")
                          << pinDelete << QStringLiteral("Copy");
    QTest::addRow("link") << textOf(1, QStringLiteral("https://example.com/a"))
                          << QStringLiteral("Link")
                          << QStringList {QStringLiteral("openLinkButton")} + pinDelete
                          << QStringLiteral("Copy");
    QTest::addRow("image") << TestClips::imageItem(1) << QStringLiteral("Image")
                           << QStringList {QStringLiteral("previewButton")} + pinDelete
                           << QStringLiteral("Copy");
    QTest::addRow("command") << textOf(1, QStringLiteral("ls"), ClipKind::command)
                             << QStringLiteral("Command") << pinDelete << QStringLiteral("Copy");
    QTest::addRow("colour") << textOf(1, QStringLiteral("#ff8800")) << QStringLiteral("Color")
                            << pinDelete << QStringLiteral("Copy");
    QTest::addRow("rich") << textOf(1, QStringLiteral("Hero"), ClipKind::html)
                          << QStringLiteral("Rich copy") << pinDelete << QStringLiteral("Copy");
    QTest::addRow("file") << TestClips::fileItem(1, {QStringLiteral("/tmp/a.pdf")})
                          << QStringLiteral("File")
                          << QStringList {QStringLiteral("revealButton")} + pinDelete
                          << QStringLiteral("Open");
    QTest::addRow("files") << TestClips::fileItem(
        1, {QStringLiteral("/tmp/a.pdf"), QStringLiteral("/tmp/b.pdf")})
                           << QStringLiteral("Files")
                           << QStringList {QStringLiteral("revealButton")} + pinDelete
                           << QStringLiteral("Open");
}

void tst_HistoryDetailColumn::buttonsFollowTheKind()
{
    // The title column tells one file from several, while both share the reveal button and the
    // Open label.
    QFETCH(ClipItem, item);
    QFETCH(QString, title);
    QFETCH(QStringList, buttons);
    QFETCH(QString, secondary);

    DetailColumnHost host;
    host.model->setWillAutoPaste(true);
    showOnly(host, item);

    QCOMPARE(host.find(QStringLiteral("kindTitle"))->property("text").toString(), title);
    QCOMPARE(shownButtons(host), buttons);
    // With automatic pasting on, the primary button pastes, which leaves copying to the secondary
    // one; file items use that place for Open instead.
    QCOMPARE(
        host.findShown(QStringLiteral("secondaryButton"))->property("text").toString(), secondary);
    QCOMPARE(host.find(QStringLiteral("primaryButton"))->property("text").toString(), u"Paste");
    QVERIFY(host.find(QStringLiteral("primaryButton"))->isEnabled());
    QVERIFY(host.findShown(QStringLiteral("previewCard")));

    // Without automatic pasting only file items keep a secondary button.
    host.model->setWillAutoPaste(false);
    // The label is read straight after the setter, so it has to follow the model's change without
    // a turn of the event loop.
    QCOMPARE(host.find(QStringLiteral("primaryButton"))->property("text").toString(), u"Copy");
    // The cast turns the found pointer into a yes or no. Open is expected only in the file rows,
    // so for the others the button must be gone.
    QCOMPARE(bool(host.findShown(QStringLiteral("secondaryButton"))), secondary == u"Open");
}

void tst_HistoryDetailColumn::missingFilesDisableTheirButtons()
{
    DetailColumnHost host;
    // The folder "gone" is never made. showOnly is avoided here because it would create the file.
    const QString gone = host.fixture.dir.filePath(QStringLiteral("gone/report.pdf"));
    const ClipItem item = TestClips::fileItem(1, {gone});
    host.fixture.seed({item});
    host.model->setSelectedID(item.id);
    QVERIFY(host.show());

    // QTRY_VERIFY keeps the event loop running until the button is off, as the result of the file
    // check may arrive after the first show. The plain checks below depend on this wait having
    // ended.
    QTRY_VERIFY(!host.find(QStringLiteral("revealButton"))->isEnabled());
    QCOMPARE(host.model->selectedFileState(), FileCheck::State::missing);
    QCOMPARE(shownHints(host), QStringList {QStringLiteral("Delete")});
    QVERIFY(!host.find(QStringLiteral("secondaryButton"))->isEnabled());
    QVERIFY(!host.find(QStringLiteral("primaryButton"))->isEnabled());
    QVERIFY(host.find(QStringLiteral("pinButton"))->isEnabled());
    // The first fact is the full path, which still shows although nothing is there.
    QCOMPARE(shown(host, QStringLiteral("factValue"), "text").first(), gone);
}

void tst_HistoryDetailColumn::buttonsCallTheModel_data()
{
    QTest::addColumn<ClipItem>("item");
    QTest::addColumn<QString>("button");
    // The name that record writes for the expected callback, not a method of the model.
    QTest::addColumn<QString>("call");

    const ClipItem file = TestClips::fileItem(1, {QStringLiteral("/tmp/a.pdf")});
    QTest::addRow("open link") << textOf(1, QStringLiteral("https://example.com"))
                               << QStringLiteral("openLinkButton") << QStringLiteral("link");
    QTest::addRow("show in folder")
        << file << QStringLiteral("revealButton") << QStringLiteral("reveal");
    QTest::addRow("open files") << file << QStringLiteral("secondaryButton")
                                << QStringLiteral("open");
    QTest::addRow("copy") << textOf(1, QStringLiteral("apple")) << QStringLiteral("secondaryButton")
                          << QStringLiteral("copy");
    QTest::addRow("paste") << textOf(1, QStringLiteral("apple")) << QStringLiteral("primaryButton")
                           << QStringLiteral("paste");
}

void tst_HistoryDetailColumn::buttonsCallTheModel()
{
    QFETCH(ClipItem, item);
    QFETCH(QString, button);
    QFETCH(QString, call);

    // Declared before the host because the callbacks hold a reference to it; it is then destroyed
    // after the host.
    QStringList calls;
    // Makes a callback that logs its own name and the item's id. For the paste row with an item
    // whose id is X, the log must read "paste X" and nothing else. Keeping the bare name pointer
    // works because string literals are passed.
    const auto record = [&calls](const char *name) {
        return [&calls, name](
                   const ClipItem &item) { calls << QString::fromLatin1(name) + u' ' + item.id; };
    };
    // Designated initialisers have to follow the order in which the members are declared.
    DetailColumnHost host({
        .onPaste = record("paste"),
        .onRevealInFinder = record("reveal"),
        .onOpenFiles = record("open"),
        .onCopy = record("copy"),
        .onOpenLink = record("link"),
    });
    host.model->setWillAutoPaste(true);
    showOnly(host, item);

    host.click(host.findShown(button));
    // Comparing the whole list also shows that no other callback ran and that the click counted
    // once.
    QCOMPARE(calls, QStringList {call + u' ' + item.id});
    // Pin and Delete act on the store.
    host.click(host.findShown(QStringLiteral("pinButton")));
    // Pinning is checked before deleting, since the item has to be there for it. Deleting the only
    // item then leaves nothing selected, which brings up the empty card.
    QVERIFY(host.fixture.store->items().first().isPinned);
    QCOMPARE(host.find(QStringLiteral("pinButton"))->property("label").toString(), u"Unpin");
    host.click(host.findShown(QStringLiteral("deleteButton")));
    QVERIFY(host.fixture.store->items().isEmpty());
    QVERIFY(host.findShown(QStringLiteral("emptyPreviewCard")));
}

void tst_HistoryDetailColumn::hintsGiveWayWhileNarrowing_data()
{
    QTest::addColumn<ClipItem>("item");
    QTest::addColumn<QString>("search");
    // The different hint lists in the order they appear as the column narrows, without repeats.
    QTest::addColumn<QList<QStringList>>("steps");

    // Close goes first here, then Pin, then Preview. In the searching row Pin goes before Clear
    // search, so the way out of a search outlasts it. Move stays to the end in both.
    QTest::addRow("image, no search")
        << TestClips::imageItem(1) << QString()
        << QList<QStringList> {{"Move", "Preview", "Pin", "Close"}, {"Move", "Preview", "Pin"},
               {"Move", "Preview"}, {"Move"}};
    QTest::addRow("text, searching")
        << textOf(1, QStringLiteral("apple")) << QStringLiteral("app")
        << QList<QStringList> {{"Move", "Pin", "Clear search"}, {"Move", "Clear search"}, {"Move"}};
}

void tst_HistoryDetailColumn::hintsGiveWayWhileNarrowing()
{
    QFETCH(ClipItem, item);
    QFETCH(QString, search);
    QFETCH(QList<QStringList>, steps);

    DetailColumnHost host;
    host.fixture.seed({item});
    host.model->setSearchText(search);
    host.model->setSelectedID(item.id);
    QVERIFY(host.show());

    QList<QStringList> seen;
    // Widths run from 508 down to 208 in steps of 12. A list is noted only when it differs from
    // the last, so a hint that came back would add an entry and fail the comparison. Two hints
    // lost within one step would leave an entry out.
    for (int width = 508; width >= 200; width -= 12) {
        host.view->resize(width, 582);
        // Lets the resize reach the items before the hints are read.
        QCoreApplication::processEvents();
        const QStringList hints = shownHints(host);
        if (seen.isEmpty() || seen.last() != hints)
            seen << hints;
    }
    QCOMPARE(seen, steps);
}

void tst_HistoryDetailColumn::blockedAutoPasteHidesTheFacts()
{
    DetailColumnHost host;
    showOnly(host, textOf(1, QStringLiteral("apple")));
    QVERIFY(host.findShown(QStringLiteral("fact")));
    QVERIFY(!host.findShown(QStringLiteral("blockedCardPlace")));

    // Set after the column is up, so the swap from facts to the blocked card is checked as a live
    // change.
    host.model->setAutoPasteBlocked(true);
    QVERIFY(!host.findShown(QStringLiteral("fact")));
    QVERIFY(host.findShown(QStringLiteral("blockedCardPlace")));
}

void tst_HistoryDetailColumn::linkLines_data()
{
    QTest::addColumn<QString>("text");
    // The shown lines in the order host, path, full; a line that is hidden is simply absent from
    // the list.
    QTest::addColumn<QStringList>("lines");

    QTest::addRow("with a path") << QStringLiteral("https://example.com/docs?q=1#top")
                                 << QStringList {"example.com", "/docs?q=1#top",
                                        "https://example.com/docs?q=1#top"};
    // A path of just "/" says nothing more than the host, so only two lines are expected.
    QTest::addRow("rest only a slash") << QStringLiteral("https://example.com/")
                                       << QStringList {"example.com", "https://example.com/"};
    // A mailto link has no host, so the address takes that line.
    QTest::addRow("mailto") << QStringLiteral("mailto:ada@example.com")
                            << QStringList {"ada@example.com", "mailto:ada@example.com"};
}

void tst_HistoryDetailColumn::linkLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);

    DetailColumnHost host;
    showOnly(host, textOf(1, text));

    QStringList seen;
    // This order, not the layout, decides the order of the result and must match the rows.
    for (const char *name : {"host", "path", "full"})
        seen << shown(host, QString::fromLatin1(name), "text");
    QCOMPARE(seen, lines);
}

void tst_HistoryDetailColumn::crlfTextIsOneParagraph()
{
    DetailColumnHost host;
    showOnly(host, textOf(1, QStringLiteral("first\r\n\r\nthird\r\nfourth")));

    // The text has four lines, the second of them blank. With plain line feeds a blank line parts
    // two paragraphs, as in "one\n\ntwo" further down; with CRLF everything stays in one, 4 lines
    // of 23 or 92 high.
    const QList<QQuickItem *> paragraphs = shownParagraphs(host);
    QCOMPARE(paragraphs.size(), 1);
    QCOMPARE(paragraphs.first()->property("lineCount").toInt(), 4);
    QCOMPARE(paragraphs.first()->height(), 4 * 23.0);
}

void tst_HistoryDetailColumn::promptsFollowContinuations()
{
    DetailColumnHost host;
    showOnly(host,
        textOf(1, QStringLiteral("docker run \\\n  --rm image\nls\n    indented\n"),
            ClipKind::command));

    // One entry per command line. The second line continues the first, which ends in a backslash,
    // and the fourth is indented under ls, so neither has a prompt. Four entries also show that
    // the final line feed adds no empty line.
    QList<bool> prompts;
    for (QQuickItem *line : host.findAll(QStringLiteral("commandLine")))
        prompts << DetailColumnHost::isShown(
            line->findChild<QQuickItem *>(QStringLiteral("prompt")));
    QCOMPARE(prompts, (QList<bool> {true, false, true, false}));
}

void tst_HistoryDetailColumn::transparentColourShowsOnlyItsRim()
{
    DetailColumnHost host;
    showOnly(host, textOf(1, QStringLiteral("#FF880000")));

    // The last two digits are the opacity: FF, 88, 00 give 255, 136, 0 and the final 00 gives 0%.
    // QColor's own reading of eight digits puts alpha first and would make this an opaque dark
    // red.
    QCOMPARE(shown(host, QStringLiteral("hex"), "text"), QStringList {"#FF880000"});
    QCOMPARE(
        shown(host, QStringLiteral("rgbLine"), "text"), QStringList {"RGB 255 136 0 · 0% opacity"});
    QVERIFY(!host.findShown(QStringLiteral("glow")));
    QCOMPARE(host.find(QStringLiteral("swatch"))->property("color").value<QColor>().alpha(), 0);
}

// Items need a GUI application, which this main sets up. The tests defined below still run,
// because the slots are declared in the class above.
QTEST_MAIN(tst_HistoryDetailColumn)

#include "tst_historydetailcolumn.moc"

void tst_HistoryDetailColumn::movingTheSelectionShowsTheNewItem_data()
{
    QTest::addColumn<ClipItem>("first");
    QTest::addColumn<ClipItem>("second");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QStringList>("texts");
    // Whether nothing is selected on the way, as while a search finds nothing.
    QTest::addColumn<bool>("throughNothing");

    // Names the parts of a row so that each move can be written once and added twice, with and
    // without a pause on nothing.
    struct Move {
        const char *name;
        ClipItem first;
        ClipItem second;
        QString objectName;
        QStringList texts;
    };
    const ClipItem apple = textOf(1, QStringLiteral("apple pie"));
    // The command row expects a single empty text because the test counts command lines and does
    // not read them: "ls -l" and "pwd" make two, "make" makes one. The last row goes from 300
    // paragraphs to two, so leftovers of the longer text would show up.
    const QList<Move> moves {
        {"text to text", apple, textOf(2, QStringLiteral("kiwi")), QStringLiteral("paragraph"),
            {"kiwi"}},
        {"one paragraph to two", apple, textOf(2, QStringLiteral("one\n\ntwo")),
            QStringLiteral("paragraph"), {"one", "two"}},
        {"text to link", apple, textOf(2, QStringLiteral("https://example.org/a")),
            QStringLiteral("host"), {"example.org"}},
        {"link to link", textOf(1, QStringLiteral("https://example.com/b")),
            textOf(2, QStringLiteral("https://example.org/a")), QStringLiteral("host"),
            {"example.org"}},
        {"command to command", textOf(1, QStringLiteral("ls -l\npwd"), ClipKind::command),
            textOf(2, QStringLiteral("make"), ClipKind::command), QStringLiteral("commandLine"),
            {QString()}},
        {"image to text", TestClips::imageItem(1), textOf(2, QStringLiteral("kiwi")),
            QStringLiteral("paragraph"), {"kiwi"}},
        {"many paragraphs to two", textOf(1, QStringLiteral("p\n\n").repeated(300)),
            textOf(2, QStringLiteral("one\n\ntwo")), QStringLiteral("paragraph"), {"one", "two"}},
    };
    for (const Move &move : moves) {
        // Seven moves, each direct and through an empty selection, make 14 rows.
        for (const bool throughNothing : {false, true}) {
            QTest::addRow("%s%s", move.name, throughNothing ? ", nothing selected between" : "")
                << move.first << move.second << move.objectName << move.texts << throughNothing;
        }
    }
}

// The card and the preview of a kind stay while the selection moves; what they show must still
// be the new item's, down to its facts and hints.
void tst_HistoryDetailColumn::movingTheSelectionShowsTheNewItem()
{
    QFETCH(ClipItem, first);
    QFETCH(ClipItem, second);
    QFETCH(QString, objectName);
    QFETCH(QStringList, texts);
    QFETCH(bool, throughNothing);

    DetailColumnHost host;
    host.fixture.seed({second, first});
    host.model->setSelectedID(first.id);
    QVERIFY(host.show());
    // A QPointer turns null when its item is destroyed, so the comparison after the move fails if
    // the card was made anew.
    const QPointer<QQuickItem> card = host.findShown(QStringLiteral("previewCard"));
    QVERIFY(card);

    if (throughNothing) {
        // Hides the card without destroying it; the second selection has to bring the same one
        // back.
        host.model->setSelectedID(QString());
        QCoreApplication::processEvents();
        QVERIFY(host.findShown(QStringLiteral("emptyPreviewCard")));
        QVERIFY(!host.findShown(QStringLiteral("previewCard")));
    }
    host.model->setSelectedID(second.id);
    QCoreApplication::processEvents();
    // Rows a repeater dropped go with the deferred deletions.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(host.findShown(QStringLiteral("previewCard")), card.data());
    // Command lines add an empty string each, so for them only the count is compared.
    const bool commandLines = objectName == QStringLiteral("commandLine");
    QStringList seen;
    for (QQuickItem *item : host.findAll(objectName)) {
        if (DetailColumnHost::isShown(item))
            seen << (commandLines ? QString() : item->property("text").toString());
    }
    QCOMPARE(seen, texts);
    // The model's own facts are the reference, so this checks that the column shows them all, in
    // order, and not what they ought to say.
    QStringList facts;
    for (const DetailFact &fact : host.model->selectedDetailFacts())
        facts << fact.value;
    QCOMPARE(shown(host, QStringLiteral("factValue"), "text"), facts);
    // Only an image's hints offer its preview.
    QVERIFY(!shownHints(host).contains(QStringLiteral("Preview")));
}

// A kind's preview is made the first time the kind shows: a selection of another kind hides it,
// resting on its item, and the next item of its kind shows in it.
void tst_HistoryDetailColumn::previewsOfAKindAreMadeOnce()
{
    const ClipItem apple = textOf(1, QStringLiteral("apple pie"));
    const ClipItem image = TestClips::imageItem(2);
    const ClipItem kiwi = textOf(3, QStringLiteral("kiwi tart"));
    DetailColumnHost host;
    host.fixture.seed({kiwi, image, apple});
    host.model->setSelectedID(apple.id);
    QVERIFY(host.show());
    const QList<QQuickItem *> first = shownParagraphs(host);
    QCOMPARE(first.size(), 1);
    // Watched through a QPointer to tell a hidden paragraph from a destroyed one.
    const QPointer<QQuickItem> paragraph = first.first();

    host.model->setSelectedID(image.id);
    QCoreApplication::processEvents();
    // processEvents alone leaves deferred deletions pending here. Without sending them, a
    // paragraph already due for deletion would still pass as kept.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(host.findShown(QStringLiteral("imageCardPreview")));
    QVERIFY(paragraph);
    QVERIFY(shownParagraphs(host).isEmpty());
    const QPointer<QQuickItem> imagePreview = host.findShown(QStringLiteral("imageCardPreview"));
    // Looks the picture up anew on each call, so that the later call sees the current source. It
    // needs the preview to exist, which is why the QVERIFY on imagePreview comes before the last
    // use.
    const auto renditionOf = [&imagePreview] {
        return imagePreview->findChild<QQuickItem *>(QStringLiteral("rendition"))
            ->property("source")
            .toUrl();
    };
    const QUrl rendition = renditionOf();
    QVERIFY(!rendition.isEmpty());

    host.model->setSelectedID(kiwi.id);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Exactly the first paragraph item must show again, now carrying the kiwi's text. A new item
    // with the right text would fail.
    QCOMPARE(shownParagraphs(host), QList<QQuickItem *> {paragraph.data()});
    QCOMPARE(paragraph->property("text").toString(), QStringLiteral("kiwi tart"));
    QVERIFY(imagePreview);
    QVERIFY(!DetailColumnHost::isShown(imagePreview));
    // Hidden, it keeps its picture for the image's next selection.
    QCOMPARE(renditionOf(), rendition);
}

// A text far longer than the card (about 60 lines) lays out little more than the lines that
// show, and still fades.
void tst_HistoryDetailColumn::longTextLaysOutOnlyWhatShows()
{
    DetailColumnHost host;
    showOnly(host, textOf(1, QStringLiteral("word ").repeated(700)));

    const QList<QQuickItem *> paragraphs = shownParagraphs(host);
    QCOMPARE(paragraphs.size(), 1);
    const QQuickItem *preview = host.findShown(QStringLiteral("preview"));
    QVERIFY(preview);
    // Counts whole lines of 23. For a height of 400 that is 17, and the test then accepts 18 to 33
    // laid out lines: more than fit, so that there is something to fade, but less than twice as
    // many.
    const int fitting = int(preview->height() / 23);
    // A collapsed preview would make the bounds below meaningless, so a plausible height is
    // required first.
    QVERIFY2(fitting > 5, qPrintable(QString::number(fitting)));
    const int lines = paragraphs.first()->property("lineCount").toInt();
    QVERIFY2(lines > fitting && lines < 2 * fitting,
        qPrintable(QStringLiteral("%1 lines, %2 fit in %3, shown %4")
                       .arg(lines)
                       .arg(fitting)
                       .arg(preview->height())
                       .arg(paragraphs.first()->property("shownHeight").toReal())));
    QVERIFY(host.findShown(QStringLiteral("fade")));
}

// A copy of hundreds of short paragraphs makes only the paragraphs that reach into the card, in
// order from the first, and still fades.
void tst_HistoryDetailColumn::manyParagraphsMakeOnlyThoseThatShow()
{
    QStringList texts;
    // Numbered texts make both a gap and a wrong order visible in the final comparison.
    for (int n = 0; n < 500; ++n)
        texts << QStringLiteral("p%1").arg(n);
    DetailColumnHost host;
    showOnly(host, textOf(1, texts.join(QStringLiteral("\n\n"))));

    const QQuickItem *preview = host.findShown(QStringLiteral("preview"));
    QVERIFY(preview);
    // A paragraph of one line is a 23-point line box and 14 points of spacing.
    const int fitting = int(preview->height() / 37) + 1;
    // Hidden paragraphs are included on purpose, since the limit is on how many are made. For a
    // height of 400, 10 whole steps of 37 plus the one that starts at 370 give 11 fitting, so at
    // most 13 may exist and at least 11 must show.
    const QList<QQuickItem *> paragraphs = host.findAll(QStringLiteral("paragraph"));
    QVERIFY2(paragraphs.size() <= fitting + 2,
        qPrintable(QStringLiteral("%1 made, %2 fit").arg(paragraphs.size()).arg(fitting)));
    QStringList shownTexts;
    for (const QQuickItem *paragraph : paragraphs) {
        if (DetailColumnHost::isShown(paragraph))
            shownTexts << paragraph->property("text").toString();
    }
    QVERIFY2(shownTexts.size() >= fitting, qPrintable(shownTexts.join(u' ')));
    // However many show, they must be an unbroken run from p0.
    QCOMPARE(shownTexts, texts.first(shownTexts.size()));
    QVERIFY(host.findShown(QStringLiteral("fade")));
}
