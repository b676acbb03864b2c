/*
 * Checks which stretches HighlightedText::matching finds and how richText marks them. The search
 * tests compare the returned ranges with expected stretches, cut out of the text by matchedTexts.
 * The rich text tests load the HTML into a QTextDocument and read it back through runsOf, so they
 * rest on what Qt's text engine makes of the markup and not on its exact spelling.
 */
#include "UI/HighlightedText.h"
#include "UI/Umbra/UmbraPalette.h"

#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <limits>

namespace {

// The matched stretches of the text, in order.
QStringList matchedTexts(const HighlightedText &highlighted)
{
    QStringList texts;
    // sliced does not clamp, so each range must lie inside the text.
    for (const TextRange &match : highlighted.matches)
        texts.append(highlighted.text.sliced(match.start, match.length));
    return texts;
}

struct Run {
    QString text;
    bool marked = false;
};

// The document's text in runs, each marked when it has the match colours.
QList<Run> runsOf(const QTextDocument &document)
{
    // A run counts as marked only with both the crown tint at 0.2 and white letters, so a change
    // to either colour in the rich text has to be made here too.
    const QColor background = UmbraPalette::withOpacity(UmbraPalette::crown(), 0.2);
    QList<Run> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A fragment ends where the character format changes or the block ends, so a match comes
        // out as a run of its own.
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            const bool marked = format.background().color() == background
                && format.foreground().color() == QColor(Qt::white);
            runs.append({fragment.fragment().text(), marked});
        }
    }
    return runs;
}

} // namespace

class TestHighlightedText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void matches_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        QTest::addRow("case and diacritics ignored") << "Café au lait, CAFE"
                                                     << "cafe" << QStringList {"Café", "CAFE"};
        QTest::addRow("the query's diacritics ignored too") << "cafe"
                                                            << "CAFÉ" << QStringList {"cafe"};
        QTest::addRow("a decomposed letter keeps its mark") << "Cafe\u0301 noir"
                                                            << "cafe" << QStringList {"Cafe\u0301"};
        // The accent on the first word takes a position of its own, so a range counted without the
        // marks would start one unit too early here.
        QTest::addRow("after a decomposed letter") << "e\u0301cole, e\u0301te\u0301"
                                                   << "ete" << QStringList {"e\u0301te\u0301"};
        QTest::addRow("sharp s matches two") << "Straße, STRASSE"
                                             << "strasse" << QStringList {"Straße", "STRASSE"};
        // With ß taken as ss, the first hit ends halfway through it and is passed over; the next
        // one covers the ß whole.
        QTest::addRow("a match within a passed-over one")
            << QStringLiteral("sß") << "ss" << QStringList {QStringLiteral("ß")};
        QTest::addRow("half a sharp s is no match") << "Maß"
                                                    << "mas" << QStringList {};
        QTest::addRow("matches do not overlap") << "aaaa"
                                                << "aa" << QStringList {"aa", "aa"};
        // The hit at 0 uses up three letters, so the overlapping one at 2 is not reported.
        QTest::addRow("the search goes on after a match") << "ababab"
                                                          << "aba" << QStringList {"aba"};
        QTest::addRow("outside the basic plane") << "😀 Ünïcode 😀"
                                                 << "unicode" << QStringList {"Ünïcode"};
        QTest::addRow("the query is used as passed, blanks included")
            << "a cafe"
            << " cafe" << QStringList {" cafe"};
        QTest::addRow("an empty query finds nothing") << "cafe"
                                                      << "" << QStringList {};
        QTest::addRow("a query of marks alone finds nothing") << "cafe\u0301"
                                                              << "\u0301" << QStringList {};
        QTest::addRow("not found") << "latte"
                                   << "cafe" << QStringList {};
        // 5000 different characters come before the match. The query ends in the first of them,
        // which also follows "Café " near the end of the text.
        QString manyCharacters;
        for (char16_t character = u'\u4e00'; character < u'\u4e00' + 5000; ++character)
            manyCharacters.append(QChar(character));
        QTest::addRow("after thousands of different characters")
            << manyCharacters + QStringLiteral(" Café ") + manyCharacters.left(3) << "cafe \u4e00"
            << QStringList {QStringLiteral("Café \u4e00")};
    }
    void matches()
    {
        QFETCH(QString, text);
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        const HighlightedText highlighted = HighlightedText::matching(text, query);
        QCOMPARE(highlighted.text, text);
        QCOMPARE(matchedTexts(highlighted), expected);
    }

    void rangesAreInUtf16Units()
    {
        const HighlightedText highlighted
            = HighlightedText::matching(QStringLiteral("😀e\u0301 x"), QStringLiteral("e"));
        // The emoji takes two units, so the e starts at 2, and its combining accent makes the
        // match two units long.
        QCOMPARE(highlighted.matches, (QList<TextRange> {{2, 2}}));
    }

    void richTextEscapesAndMarks()
    {
        const QString text = QStringLiteral("<b>&</b> Café\n  two  \tcafe\n");
        QTextDocument document;
        document.setHtml(HighlightedText::matching(text, QStringLiteral("cafe")).richText());

        // Plain HTML would collapse the double spaces, the tab and the line breaks, so equality
        // shows that they are kept as well as the escaped characters.
        QCOMPARE(document.toPlainText(), text);
        const QList<Run> runs = runsOf(document);
        QStringList marked;
        QString unmarked;
        for (const Run &run : runs) {
            if (run.marked)
                marked.append(run.text);
            else
                unmarked += run.text;
        }
        QCOMPARE(marked, (QStringList {"Café", "cafe"}));
        QVERIFY(unmarked.contains(QStringLiteral("<b>&</b>")));
    }

    void richTextPassesOverRangesOutsideTheText()
    {
        // QML can write the ranges; one whose end overflows must not reach past the text.
        HighlightedText highlighted {QStringLiteral("latte"), {}};
        // Twice this value is one more than the largest qsizetype, so start plus length overflows.
        const qsizetype huge = std::numeric_limits<qsizetype>::max() / 2 + 1;
        // The valid range stands last, so the two before it must be skipped without ending the
        // work. Clamping the second would mark "atte" and leave "l" as the first run instead of
        // "la".
        highlighted.matches = {TextRange {huge, huge}, TextRange {1, 99}, TextRange {0, 2}};
        QTextDocument document;
        document.setHtml(highlighted.richText());
        QCOMPARE(document.toPlainText(), QStringLiteral("latte"));
        QCOMPARE(runsOf(document).first().text, QStringLiteral("la"));
        QVERIFY(runsOf(document).first().marked);
    }

    void richTextOfNoMatchIsThePlainText()
    {
        const QString text = QStringLiteral("a \"quote\" & <tag>");
        QTextDocument document;
        document.setHtml(HighlightedText::matching(text, QString()).richText());
        QCOMPARE(document.toPlainText(), text);
        QVERIFY(!runsOf(document).first().marked);
    }
};

QTEST_GUILESS_MAIN(TestHighlightedText)
#include "tst_highlightedtext.moc"
