/*
 * Checks what RowDiff::between() makes of an old and a new list of ids. For modest changes it must
 * return removals, moves and insertions that lead from one to the other, which replayed() proves
 * by applying them to a copy of the old list. For a first fill, large changes and some lists with
 * repeated ids it must return no value. Both tests try every case with text ids and again with
 * numbers, so the result cannot hang on the type of the id.
 */
#include "UI/RowDiff.h"

#include <QTest>

namespace {

// One id per letter: "abc" is the list a, b, c.
QList<QString> ids(const QString &letters)
{
    QList<QString> list;
    for (const QChar letter : letters)
        list.append(letter);
    return list;
}

// The same ids as numbers.
QList<qint64> keys(const QString &letters)
{
    // Equal letters give equal numbers, so repeats and order are the same as in ids().
    QList<qint64> list;
    for (const QChar letter : letters)
        list.append(letter.unicode());
    return list;
}

// What a view holds after it has followed the steps one by one.
QList<QString> replayed(QList<QString> rows, const RowDiff &diff, const QList<QString> &after)
{
    // The row numbers of a step count the list as the steps before it left it, so the order of
    // removals, moves and insertions matters. A removal includes its last row: 1 to 2 takes out
    // two rows.
    for (const RowDiff::Removal &removal : diff.removals)
        rows.remove(removal.first, removal.last - removal.first + 1);
    // The target is the row's index once it has moved, as QList::move() counts it: bringing f to
    // the top of "abcdefgh" is from 5 to 0.
    for (const RowDiff::Move &move : diff.moves)
        rows.move(move.from, move.to);
    for (const RowDiff::Insertion &insertion : diff.insertions) {
        // Insertions use row numbers of the finished list, so they are filled in from the top
        // down. A row placed before those above it would end up at the wrong index.
        for (qsizetype row = insertion.first; row <= insertion.last; ++row)
            rows.insert(row, after.at(row));
    }
    return rows;
}

} // namespace

class TestRowDiff : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stepsLeadToTheNewList_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // These three columns count runs, not rows: two new rows next to each other are one
        // insertion.
        QTest::addColumn<int>("removals");
        QTest::addColumn<int>("moves");
        QTest::addColumn<int>("insertions");

        QTest::addRow("nothing changed") << "abcdef"
                                         << "abcdef" << 0 << 0 << 0;
        QTest::addRow("one new at the top") << "abcdef"
                                            << "xabcdef" << 0 << 0 << 1;
        QTest::addRow("a header and a row at the top") << "abcdef"
                                                       << "xyabcdef" << 0 << 0 << 1;
        QTest::addRow("one gone from the middle") << "abcdef"
                                                  << "abdef" << 1 << 0 << 0;
        QTest::addRow("several gone in two runs") << "abcdefgh"
                                                  << "adeh" << 2 << 0 << 0;
        QTest::addRow("all but one gone") << "abcdefgh"
                                          << "e" << 2 << 0 << 0;
        // Emptying a list is still a single removal, whereas filling an empty one gives no steps,
        // as "a first fill" below expects.
        QTest::addRow("all gone") << "abcdef"
                                  << "" << 1 << 0 << 0;
        QTest::addRow("a used row to the top") << "abcdefgh"
                                               << "fabcdegh" << 0 << 1 << 0;
        QTest::addRow("the top row to the bottom") << "abcdefgh"
                                                   << "bcdefgha" << 0 << 1 << 0;
        QTest::addRow("two swapped") << "abcdefgh"
                                     << "abcedfgh" << 0 << 1 << 0;
        // Removing e leaves h at row 6, one move takes it to row 0, and x is then inserted above
        // it.
        QTest::addRow("removed, moved and inserted at once") << "abcdefghij"
                                                             << "xhabcdfgij" << 1 << 1 << 1;
    }

    void stepsLeadToTheNewList()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);

        const std::optional<RowDiff> diff = RowDiff::between(ids(before), ids(after));

        // Ends the test when there is no value, before the steps are read.
        QVERIFY(diff);
        QCOMPARE(replayed(ids(before), *diff, ids(after)), ids(after));
        QTEST(int(diff->removals.size()), "removals");
        QTEST(int(diff->moves.size()), "moves");
        QTEST(int(diff->insertions.size()), "insertions");
        // The numbers must yield the very same steps, not just ones that reach the same list.
        const std::optional<RowDiff> byNumbers = RowDiff::between(keys(before), keys(after));
        QVERIFY(byNumbers);
        QCOMPARE(byNumbers->removals, diff->removals);
        QCOMPARE(byNumbers->moves, diff->moves);
        QCOMPARE(byNumbers->insertions, diff->insertions);
    }

    void largeOrAmbiguousChangesReplaceTheList_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");

        QTest::addRow("a first fill") << ""
                                      << "abc";
        QTest::addRow("mostly new rows") << "abcd"
                                         << "abwxyz";
        // No two rows keep their order, so one can stay and the other five would have to move.
        QTest::addRow("reversed") << "abcdef"
                                  << "fedcba";
        QString many;
        QString everyOther;
        // 140 different letters, of which the even ones stay. The 70 odd ones each stand alone
        // between kept rows, which makes 70 separate removals.
        for (char16_t letter = u'\u0100'; letter < u'\u0100' + 140; ++letter) {
            many.append(QChar(letter));
            if (letter % 2 == 0)
                everyOther.append(QChar(letter));
        }
        QTest::addRow("too many runs removed") << many << everyOther;
        // With a in the list twice, an id no longer tells which of the rows has moved.
        QTest::addRow("an id twice in the new list, with a row moved") << "abcd"
                                                                       << "bacda";
        QTest::addRow("an id twice in the old list, with a row moved") << "abca"
                                                                       << "bac";
    }

    void largeOrAmbiguousChangesReplaceTheList()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);

        QVERIFY(!RowDiff::between(ids(before), ids(after)));
        QVERIFY(!RowDiff::between(keys(before), keys(after)));
    }
};

QTEST_GUILESS_MAIN(TestRowDiff)
#include "tst_rowdiff.moc"
