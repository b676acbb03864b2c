/*
 * Compares ClearConfirmSummary with a table of expected results. Each row gives a total and a
 * pinned count, and one test body builds the summary and checks its texts, its buttons in order
 * and the widths that bar() returns for its two counts. The US English locale is set before any
 * row runs, since the expected texts group digits with commas.
 */
#include "UI/Detail/ClearConfirmSummary.h"

#include <QLocale>
#include <QTest>

#include <algorithm>

// What the clear confirmation shows for each pair of counts: the legend, the clear buttons and
// the proportion bar in the card's 438-point content width.
class tst_ClearConfirmSummary : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void showsWhatTheCountsAllow_data();
    void showsWhatTheCountsAllow();
};

namespace {

constexpr qreal kCardContentWidth = 438;

using Kind = UmbraButtonStyle::Kind;

// A button that also takes pinned copies; it has no key cap, so Return does not run it even when
// it is the only one.
ClearChoice clearAll(const QString &title, Kind kind)
{
    return {title, kind, QString(), false, true};
}

ClearChoice clearDefault(const QString &title)
{
    return {title, UmbraButtonStyle::Destructive, QStringLiteral("⏎"), true, false};
}

} // namespace

Q_DECLARE_METATYPE(ClearConfirmSummary::Bar)

void tst_ClearConfirmSummary::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void tst_ClearConfirmSummary::showsWhatTheCountsAllow_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("pinned");
    QTest::addColumn<QString>("goesText");
    QTest::addColumn<bool>("hasGoes");
    QTest::addColumn<QString>("staysText");
    QTest::addColumn<QList<ClearChoice>>("choices");
    QTest::addColumn<ClearConfirmSummary::Bar>("bar");

    QTest::addRow("one copy, nothing pinned")
        << 1 << 0 << "1 copy goes" << true << QString()
        << QList {clearDefault(QStringLiteral("Clear 1"))} << ClearConfirmSummary::Bar {438, 0, 0};
    QTest::addRow("thousands grouped") << 1234 << 0 << "1,234 copies go" << true << QString()
                                       << QList {clearDefault(QStringLiteral("Clear 1,234"))}
                                       << ClearConfirmSummary::Bar {438, 0, 0};
    // The 3-point gap comes off first, and the other 435 points split 3 to 2: 435 * 3 / 5 = 261
    // and 435 * 2 / 5 = 174.
    QTest::addRow("two pinned of five")
        << 5 << 2 << "3 copies go" << true << "2 pinned stay"
        << QList {clearAll(QStringLiteral("Clear all 5"), UmbraButtonStyle::Secondary),
               clearDefault(QStringLiteral("Clear 3, keep pinned"))}
        << ClearConfirmSummary::Bar {261, 3, 174};
    // With only a pinned copy left, clearing all turns destructive instead of secondary, and still
    // no button is the default. One side alone fills the bar, without a gap.
    QTest::addRow("only one pinned")
        << 1 << 1 << "Nothing unpinned to clear" << false << "1 pinned stays"
        << QList {clearAll(QStringLiteral("Clear all 1"), UmbraButtonStyle::Destructive)}
        << ClearConfirmSummary::Bar {0, 0, 438};
    // A true share would be 435 / 1000, less than half a point; the pinned side is expected at 14
    // points instead and the other side gives way: 438 - 3 - 14 = 421.
    QTest::addRow("one pinned among many keeps its floor")
        << 1000 << 1 << "999 copies go" << true << "1 pinned stays"
        << QList {clearAll(QStringLiteral("Clear all 1,000"), UmbraButtonStyle::Secondary),
               clearDefault(QStringLiteral("Clear 999, keep pinned"))}
        << ClearConfirmSummary::Bar {421, 3, 14};
    // Zero copies offer no button at all, and the bar must come out as zeros although there is no
    // total to divide by.
    QTest::addRow("everything deleted while open")
        << 0 << 0 << "Nothing unpinned to clear" << false << QString() << QList<ClearChoice>()
        << ClearConfirmSummary::Bar {0, 0, 0};
}

void tst_ClearConfirmSummary::showsWhatTheCountsAllow()
{
    QFETCH(int, total);
    QFETCH(int, pinned);
    QFETCH(QString, goesText);
    QFETCH(bool, hasGoes);
    QFETCH(QString, staysText);
    QFETCH(QList<ClearChoice>, choices);
    QFETCH(ClearConfirmSummary::Bar, bar);

    const ClearConfirmSummary summary(total, pinned);
    QCOMPARE(summary.goesText(), goesText);
    QCOMPARE(summary.hasGoes(), hasGoes);
    QCOMPARE(summary.staysText(), staysText);
    QCOMPARE(summary.choices(), choices);
    // Return has something to run exactly when a button carries its cap.
    QCOMPARE(summary.hasDefault(),
        std::any_of(choices.cbegin(), choices.cend(), [](const auto &c) { return c.isDefault; }));
    // Fed with the summary's own goes() and stays(), so a wrong count shows here too; the parts
    // are compared one by one, so a failure names the part.
    const ClearConfirmSummary::Bar drawn
        = ClearConfirmSummary::bar(summary.goes(), summary.stays(), kCardContentWidth);
    QCOMPARE(drawn.goes, bar.goes);
    QCOMPARE(drawn.gap, bar.gap);
    QCOMPARE(drawn.stays, bar.stays);
}

QTEST_GUILESS_MAIN(tst_ClearConfirmSummary)

#include "tst_clearconfirmsummary.moc"
