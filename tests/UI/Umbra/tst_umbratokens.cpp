/*
 * Checks how Brand and TextStyle choose fonts: which family a step gets, its pixel size and
 * weight, and its letter spacing. The presence of Inter is passed in as a flag, so both outcomes
 * are tested whatever fonts the machine has. Expected system families are read from QFontDatabase
 * while the test runs, which keeps the tests independent of the platform's defaults.
 */
#include "UI/Umbra/Brand.h"
#include "UI/Umbra/TextStyle.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QTest>

#include <cmath>

class tst_UmbraTokens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void onlyTheExactFamilyCounts_data();
    void onlyTheExactFamilyCounts();
    void interRule_data();
    void interRule();
    void monospacedStepsIgnoreInter_data();
    void monospacedStepsIgnoreInter();
    void textStyleAppliesTracking_data();
    void textStyleAppliesTracking();

private:
    static QString systemFamily()
    {
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }
};

void tst_UmbraTokens::onlyTheExactFamilyCounts_data()
{
    QTest::addColumn<QStringList>("families");
    QTest::addColumn<bool>("hasInter");
    QTest::addRow("Inter") << QStringList {"DejaVu Sans", "Inter"} << true;
    QTest::addRow("other letter case") << QStringList {"inter", "INTER"} << false;
    // A prefix match would wrongly accept this family; the whole name has to be equal, letter case
    // included.
    QTest::addRow("a family that begins with the name") << QStringList {"Inter Display"} << false;
    QTest::addRow("none") << QStringList {} << false;
}

void tst_UmbraTokens::onlyTheExactFamilyCounts()
{
    QFETCH(QStringList, families);
    QFETCH(bool, hasInter);
    QCOMPARE(Brand::includesInter(families), hasInter);
}

void tst_UmbraTokens::interRule_data()
{
    QTest::addColumn<bool>("hasInter");
    QTest::addColumn<TextStyle::Step>("step");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("weight");
    // Both halves expect the same sizes and weights, so only the family may depend on the flag.
    // This makes eight rows, tagged from "Inter display" to "system font micro".
    for (const bool inter : {true, false}) {
        const char *name = inter ? "Inter" : "system font";
        QTest::addRow("%s display", name)
            << inter << TextStyle::Display << 30 << int(QFont::DemiBold);
        QTest::addRow("%s labelStrong", name)
            << inter << TextStyle::LabelStrong << 14 << int(QFont::Medium);
        QTest::addRow("%s numeric", name)
            << inter << TextStyle::Numeric << 12 << int(QFont::Normal);
        QTest::addRow("%s micro", name) << inter << TextStyle::Micro << 11 << int(QFont::Normal);
    }
}

void tst_UmbraTokens::interRule()
{
    QFETCH(bool, hasInter);
    QFETCH(TextStyle::Step, step);
    QFETCH(int, pixelSize);
    QFETCH(int, weight);
    const QFont font = TextStyle::fontFor(hasInter, step);
    // QFont::family() returns the family asked for, not the one the platform resolves it to, so
    // this holds without Inter installed.
    QCOMPARE(font.family(), hasInter ? QStringLiteral("Inter") : systemFamily());
    QCOMPARE(font.pixelSize(), pixelSize);
    QCOMPARE(int(font.weight()), weight);
    // Sizes outside the scale follow the same rule.
    const QFont direct = Brand::interRule(hasInter, 12.5, QFont::Medium);
    QCOMPARE(direct.family(), font.family());
    // QFont takes whole pixels, and the half rounds up: 12.5 becomes 13.
    QCOMPARE(direct.pixelSize(), 13);
}

void tst_UmbraTokens::monospacedStepsIgnoreInter_data()
{
    QTest::addColumn<TextStyle::Step>("step");
    QTest::addColumn<int>("pixelSize");
    QTest::addRow("monoSmall") << TextStyle::MonoSmall << 12;
    QTest::addRow("mono") << TextStyle::Mono << 13;
}

void tst_UmbraTokens::monospacedStepsIgnoreInter()
{
    QFETCH(TextStyle::Step, step);
    QFETCH(int, pixelSize);
    // Family and weight must come from the platform's fixed font; only the pixel size is set by
    // the step.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (const bool hasInter : {true, false}) {
        const QFont font = TextStyle::fontFor(hasInter, step);
        QCOMPARE(font.family(), fixed.family());
        QCOMPARE(font.pixelSize(), pixelSize);
        QCOMPARE(font.weight(), fixed.weight());
    }
}

void tst_UmbraTokens::textStyleAppliesTracking_data()
{
    QTest::addColumn<TextStyle::Step>("step");
    QTest::addColumn<qreal>("tracking");
    QTest::addRow("display") << TextStyle::Display << -1.56;
    QTest::addRow("title") << TextStyle::Title << -1.456;
    QTest::addRow("headline") << TextStyle::Headline << -0.57;
    QTest::addRow("bodyStrong") << TextStyle::BodyStrong << 0.0;
}

void tst_UmbraTokens::textStyleAppliesTracking()
{
    QFETCH(TextStyle::Step, step);
    QFETCH(qreal, tracking);
    const TextStyle styles;
    // qFuzzyCompare is unreliable when one side is 0, as in the bodyStrong row, so both sides are
    // shifted by 1.
    QVERIFY(qFuzzyCompare(1 + styles.tracking(step), 1 + tracking));
    // font() leaves the spacing at 0; only textStyle() adds the tracking.
    QCOMPARE(styles.font(step).letterSpacing(), 0.0);
    const QFont styled = styles.textStyle(step);
    QCOMPARE(styled.letterSpacingType(), QFont::AbsoluteSpacing);
    // QFont keeps spacing in 1/64 pixel.
    QVERIFY(std::abs(styled.letterSpacing() - tracking) <= 1.0 / 64);
}

QTEST_MAIN(tst_UmbraTokens)

#include "tst_umbratokens.moc"
