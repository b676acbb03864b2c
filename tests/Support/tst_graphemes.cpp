#include "Support/Graphemes.h"

#include <QTest>
#include <QTextBoundaryFinder>

// Character boundaries of the whole text, as the finder gives them.
QList<qsizetype> boundariesOf(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    QList<qsizetype> boundaries;
    for (qsizetype next = finder.toNextBoundary(); next >= 0; next = finder.toNextBoundary())
        boundaries.append(next);
    return boundaries;
}

class TestGraphemes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Counting and cutting look at a window of the text, or skip the analysis for plain text;
    // both must give the whole text's answer wherever a window ends, including inside a
    // surrogate pair, a carriage return and line feed, a flag or an emoji sequence.
    void answersAreThoseOfTheWholeText_data()
    {
        QTest::addColumn<QString>("piece");

        QTest::addRow("plain text") << QStringLiteral("Release notes, v2.\t");
        QTest::addRow("carriage returns and line feeds") << QStringLiteral("ab\r\ncd\r\r\n\n");
        QTest::addRow("combining accents") << QStringLiteral("cafe\u0301 e\u0301\u0302x");
        QTest::addRow("surrogate pairs") << QStringLiteral("a\U0001D11Eb\U0001F600");
        QTest::addRow("flags") << QStringLiteral("\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7a");
        QTest::addRow("emoji sequences")
            << QStringLiteral("\U0001F469\u200D\U0001F4BB \u00A9\u200D\u00AE");
        QTest::addRow("Hangul and Devanagari")
            << QStringLiteral("\u1100\u1161\u11A8 \u0915\u094D\u0937\u093F");
        // Characters many code units long, so that an answer lies past the first window.
        QTest::addRow("long characters")
            << QStringLiteral("e\u0301\u0302\u0303\u0304\u0305\u0306\u0307\u0308\u0309\u030A"
                              "\U0001F469\u200D\U0001F469\u200D\U0001F467");
        QTest::addRow("long characters between line breaks")
            << QStringLiteral("\r\n\U0001F469\u200D\U0001F469\u200D\U0001F467\U0001F1E9\U0001F1EA"
                              "a\u0308\u0308\u0308\u0308\u0308\u0308");
    }

    void answersAreThoseOfTheWholeText()
    {
        QFETCH(QString, piece);

        // Odd offsets put every window edge on every kind of unit in turn.
        for (const int padding : {0, 1, 2, 3}) {
            const QString text = QString(padding, u'x') + piece.repeated(600 / piece.size() + 2);
            const QList<qsizetype> boundaries = boundariesOf(text);
            QCOMPARE(Graphemes::count(text), boundaries.size());
            for (qsizetype limit = 0; limit <= boundaries.size() + 1; ++limit) {
                const qsizetype expected = limit == 0 ? 0
                    : limit > boundaries.size()       ? text.size()
                                                      : boundaries.at(limit - 1);
                QCOMPARE(Graphemes::offsetAfter(text, limit), expected);
            }
        }
    }

    void emptyText()
    {
        QCOMPARE(Graphemes::count(QString()), 0);
        QCOMPARE(Graphemes::offsetAfter(QString(), 5), 0);
        QCOMPARE(Graphemes::prefix(QStringLiteral("e\u0301x"), 1), QStringLiteral("e\u0301"));
    }
};

QTEST_APPLESS_MAIN(TestGraphemes)
#include "tst_graphemes.moc"
