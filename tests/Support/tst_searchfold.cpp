/*
 * Checks the folding that search applies to both text and query, and the byte search that runs on
 * the folded results. Both sides must be folded under the same default locale, since the Turkish
 * rows expect other matches than English rules would give. The remaining tests look at the size of
 * the folded copy and at the byte search alone, for each position of a short query in texts of up
 * to 70 bytes.
 */
#include "Support/SearchFold.h"

#include <QLocale>
#include <QTest>

#include <string_view>

class TestSearchFold : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The default locale belongs to the whole process. Without this reset a Turkish row would
    // change the folding in whatever test runs after it.
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void foldedTextsMatchAsTheUserReadsThem_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<bool>("found");

        const QLocale english(QLocale::English, QLocale::UnitedStates);
        const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
        QTest::addRow("a decomposed text, a composed query")
            << QStringLiteral("Cafe\u0301 au lait") << QStringLiteral("café") << english << true;
        QTest::addRow("a composed text, a decomposed query")
            << QStringLiteral("café au lait") << QStringLiteral("CAFE\u0301") << english << true;
        QTest::addRow("capitals find lower case")
            << QStringLiteral("résumé") << QStringLiteral("RÉSUMÉ") << english << true;
        // Sharp s has to fold to "ss": "Straße" and "STRASSE" then both become "strasse".
        // Lower-casing alone would leave them different.
        QTest::addRow("capitals find sharp s")
            << QStringLiteral("Straße") << QStringLiteral("STRASSE") << english << true;
        QTest::addRow("sharp s finds double s")
            << QStringLiteral("STRASSE") << QStringLiteral("straße") << english << true;
        // The query ends in the final form of sigma, while the capital Σ lower-cases on its own to
        // the other form. Folding has to bring both to one letter.
        QTest::addRow("final sigma")
            << QStringLiteral("ΟΔΟΣ") << QStringLiteral("οδος") << english << true;
        // Accents count: composed and decomposed é are the same letter, but é and e are not, in
        // either direction.
        QTest::addRow("a plain e does not find é")
            << QStringLiteral("café") << QStringLiteral("cafe") << english << false;
        QTest::addRow("é does not find a plain e")
            << QStringLiteral("cafe") << QStringLiteral("café") << english << false;
        QTest::addRow("nor does a decomposed é")
            << QStringLiteral("cafe") << QStringLiteral("cafe\u0301") << english << false;
        QTest::addRow("Turkish capital dotted I in Turkish")
            << QStringLiteral("İstanbul") << QStringLiteral("istanbul") << turkish << true;
        QTest::addRow("Turkish capital I is a dotless i in Turkish")
            << QStringLiteral("ISPARTA") << QStringLiteral("isparta") << turkish << false;
        QTest::addRow("an empty query is found anywhere")
            << QStringLiteral("abc") << QString() << english << true;
    }

    void foldedTextsMatchAsTheUserReadsThem()
    {
        QFETCH(QString, text);
        QFETCH(QString, query);
        QFETCH(QLocale, locale);
        // Must come before the calls to folded(), which get no locale argument and can only follow
        // the default.
        QLocale::setDefault(locale);

        QTEST(SearchFold::contains(SearchFold::folded(text), SearchFold::folded(query)), "found");
    }

    // The search memo keeps a folded copy of every stored text: no more room than it fills.
    void foldedTextTakesNoMoreThanItsSize_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addRow("short text") << QStringLiteral("Meeting notes: move the review");
        // 24 characters repeated 8000 times make 192000, long enough for spare room from a growing
        // buffer to show.
        QTest::addRow("long text") << QStringLiteral("Release notes, build 7. ").repeated(8000);
    }

    void foldedTextTakesNoMoreThanItsSize()
    {
        QFETCH(QString, text);
        const QByteArray folded = SearchFold::folded(text);
        // Equality is strict: a result that was grown by appending, or reserved too large, must be
        // trimmed before it is returned.
        QCOMPARE(folded.capacity(), folded.size());
    }

    // The search looks at several places at once; a query anywhere, across any of those blocks,
    // is found, and a near miss is not.
    void containsFindsTheQueryAtEveryPlace()
    {
        // Lengths from 0 to 70 cover texts shorter than a block, texts that fill blocks exactly
        // and texts with a rest left over, for block sizes up to 64 bytes.
        for (qsizetype textLength = 0; textLength <= 70; ++textLength) {
            for (qsizetype queryLength = 1; queryLength <= 5; ++queryLength) {
                const QByteArray query = QByteArray("qwxyz").left(queryLength);
                QByteArray nearMiss = query;
                // Only the last byte is wrong: "qwx" becomes "qwa". A search that compares just
                // the beginning of the query would accept it. For a query of one byte the near
                // miss is simply "a".
                nearMiss[queryLength - 1] = 'a';
                for (qsizetype at = 0; at + queryLength <= textLength; ++at) {
                    // The filler "a" does not occur in the query, so the one match is the one
                    // placed at this position. Both replacements keep the length, so the text
                    // never grows past textLength.
                    QByteArray text(textLength, 'a');
                    text.replace(at, queryLength, query);
                    QVERIFY2(SearchFold::contains(text, query),
                        qPrintable(QStringLiteral("%1 in %2").arg(query, text)));
                    text.replace(at, queryLength, nearMiss);
                    QCOMPARE(SearchFold::contains(text, query), false);
                }
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestSearchFold)
#include "tst_searchfold.moc"
