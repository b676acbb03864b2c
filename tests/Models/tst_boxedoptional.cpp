/*
 * Checks that BoxedOptional<QString> behaves like the std::optional it is made from. The first
 * test runs pairs of absent, empty and filled texts through conversion, reading and comparison,
 * with the plain std::optional giving the expected answer. The second copies a box, changes and
 * clears the copy, and looks at the original after each.
 */
#include "Models/BoxedOptional.h"

#include <QString>
#include <QTest>

#include <optional>

Q_DECLARE_METATYPE(std::optional<QString>)

class TestBoxedOptional : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Read and compared as the std::optional it stands for: an empty text is a value, apart from
    // no value.
    void readsAsTheOptionalItHolds_data()
    {
        QTest::addColumn<std::optional<QString>>("first");
        QTest::addColumn<std::optional<QString>>("second");

        QTest::addRow("both absent") << std::optional<QString>() << std::optional<QString>();
        // An empty QString is still a value, so this pair has to compare unequal; a box that took
        // an empty text for "no value" would fail here.
        QTest::addRow("absent and empty") << std::optional<QString>() << std::optional(QString());
        QTest::addRow("absent and a text")
            << std::optional<QString>() << std::optional(QStringLiteral("a.png"));
        QTest::addRow("empty and a text")
            << std::optional(QString()) << std::optional(QStringLiteral("a.png"));
        QTest::addRow("the same text")
            << std::optional(QStringLiteral("a.png")) << std::optional(QStringLiteral("a.png"));
        QTest::addRow("two texts")
            << std::optional(QStringLiteral("a.png")) << std::optional(QStringLiteral("b.png"));
    }

    void readsAsTheOptionalItHolds()
    {
        QFETCH(std::optional<QString>, first);
        QFETCH(std::optional<QString>, second);
        // Written as an initialisation with =, so it compiles only while std::optional converts to
        // the box implicitly.
        const BoxedOptional<QString> boxedFirst = first;
        const BoxedOptional<QString> boxedSecond = second;

        QCOMPARE(std::optional<QString>(boxedFirst), first);
        QCOMPARE(boxedFirst.has_value(), first.has_value());
        // For an empty text the answer is the empty text, not "none"; the fallback is for an
        // absent value alone.
        QCOMPARE(
            boxedFirst.value_or(QStringLiteral("none")), first.value_or(QStringLiteral("none")));
        QCOMPARE(boxedFirst == boxedSecond, first == second);
        // The box also has to compare directly with a plain optional and, below, with
        // std::nullopt.
        QCOMPARE(boxedFirst == second, first == second);
        QCOMPARE(boxedFirst == std::nullopt, !first);
    }

    // A copy holds a value of its own: changing or clearing one leaves the other as it was.
    void aCopyChangesApartFromItsOriginal_data()
    {
        QTest::addColumn<bool>("byAssignment");
        QTest::addRow("copy-constructed") << false;
        QTest::addRow("copy-assigned") << true;
    }

    void aCopyChangesApartFromItsOriginal()
    {
        QFETCH(bool, byAssignment);
        const BoxedOptional<QString> original = QStringLiteral("a.png");
        BoxedOptional<QString> copy;
        // The second branch copy-constructs a temporary from the original and assigns that to
        // copy, so the copy constructor makes the new value.
        if (byAssignment)
            copy = original;
        else
            copy = BoxedOptional<QString>(original);

        // Changes the text in place through the arrow operator. If the two boxes shared storage,
        // the original would now read "a.png.bak".
        copy->append(QStringLiteral(".bak"));
        QCOMPARE(*original, QStringLiteral("a.png"));
        QCOMPARE(*copy, QStringLiteral("a.png.bak"));
        copy.reset();
        QVERIFY(original == QStringLiteral("a.png"));
        QVERIFY(!copy);
    }
};

QTEST_GUILESS_MAIN(TestBoxedOptional)
#include "tst_boxedoptional.moc"
