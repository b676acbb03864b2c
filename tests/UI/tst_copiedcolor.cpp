/*
 * Checks which copied texts CopiedColor::from reads as a colour and what it makes of them: the
 * upper-case hex text, three channels, an alpha from 0 to 1 and the line shown to the user. Items
 * that don't qualify must give an empty optional.
 */
#include "UI/CopiedColor.h"

#include "TestSupport/ClipItems.h"

#include <QTest>

// Lets a ClipItem be stored as a test data column.
Q_DECLARE_METATYPE(ClipItem)

using TestClips::textItem;

class TestCopiedColor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fromItem_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QList<int>>("channels");
        QTest::addColumn<double>("alpha");
        QTest::addColumn<QString>("rgbLine");
        // The last two digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.502, shown as
        // 50%.
        QTest::addRow("eight digits with alpha") << "#ffd60a80"
                                                 << "#FFD60A80" << QList<int> {255, 214, 10}
                                                 << 128 / 255.0 << "RGB 255 214 10 · 50% opacity";
        QTest::addRow("six digits, trimmed")
            << " \n#00ff7f\t"
            << "#00FF7F" << QList<int> {0, 255, 127} << 1.0 << "RGB 0 255 127";
        // Each digit is doubled for its channel, so f, a and 3 become 0xff, 0xaa and 0x33. The hex
        // text keeps its three digits.
        QTest::addRow("three digits")
            << "#fa3"
            << "#FA3" << QList<int> {255, 170, 51} << 1.0 << "RGB 255 170 51";
        QTest::addRow("fully transparent")
            << "#00000000"
            << "#00000000" << QList<int> {0, 0, 0} << 0.0 << "RGB 0 0 0 · 0% opacity";
        // 254 / 255 is 99.6%, which rounds to 100. The opacity is still shown because the alpha is
        // below 1.
        QTest::addRow("nearly opaque rounds to 100")
            << "#000000fe"
            << "#000000FE" << QList<int> {0, 0, 0} << 254 / 255.0 << "RGB 0 0 0 · 100% opacity";
    }
    void fromItem()
    {
        QFETCH(QString, text);
        QFETCH(QString, hex);
        QFETCH(QList<int>, channels);
        QFETCH(double, alpha);
        QFETCH(QString, rgbLine);
        const std::optional<CopiedColor> color = CopiedColor::from(textItem(text));
        // Returns from the test on an empty optional, before the lines below dereference it.
        QVERIFY(color);
        QCOMPARE(color->hex, hex);
        // The outer parentheses keep the macro from splitting the list at its commas.
        QCOMPARE((QList<int> {color->red, color->green, color->blue}), channels);
        QCOMPARE(color->alpha, alpha);
        QCOMPARE(color->rgbLine(), rgbLine);
    }

    void nothingForOtherItems_data()
    {
        QTest::addColumn<ClipItem>("item");
        QTest::addRow("plain text") << textItem(QStringLiteral("ffd60a"));
        QTest::addRow("a command") << textItem(QStringLiteral("#ffd60a"), ClipKind::command);
        QTest::addRow("five digits") << textItem(QStringLiteral("#ffd60"));
    }
    void nothingForOtherItems()
    {
        QFETCH(ClipItem, item);
        QCOMPARE(CopiedColor::from(item), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestCopiedColor)
#include "tst_copiedcolor.moc"
