/*
 * Checks the translation of Qt keys into the virtual key codes of a Mac keyboard, the same
 * numbering that the stored shortcuts use. Each row is one key with its code, or an empty optional
 * where the translation gives none.
 */
#include "Platform/Keyboard/KeyCodes.h"

#include <QTest>

class TestKeyCodes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void qtKeysBecomeVirtualKeyCodes_data()
    {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<std::optional<int>>("expected");

        // Return and the keypad's Enter are separate keys with separate codes, 36 and 76, and must
        // not be merged.
        QTest::addRow("Return") << int(Qt::Key_Return) << std::optional(36);
        QTest::addRow("keypad Enter") << int(Qt::Key_Enter) << std::optional(76);
        QTest::addRow("Escape") << int(Qt::Key_Escape) << std::optional(53);
        QTest::addRow("Space") << int(Qt::Key_Space) << std::optional(49);
        QTest::addRow("Home") << int(Qt::Key_Home) << std::optional(115);
        QTest::addRow("End") << int(Qt::Key_End) << std::optional(119);
        QTest::addRow("Page Up") << int(Qt::Key_PageUp) << std::optional(116);
        QTest::addRow("Page Down") << int(Qt::Key_PageDown) << std::optional(121);
        QTest::addRow("Down") << int(Qt::Key_Down) << std::optional(125);
        QTest::addRow("Up") << int(Qt::Key_Up) << std::optional(126);
        QTest::addRow("Backspace is Delete") << int(Qt::Key_Backspace) << std::optional(51);
        QTest::addRow("Delete is forward delete") << int(Qt::Key_Delete) << std::optional(117);
        // No code is an empty optional and not 0, since 0 is itself the code of the letter A.
        QTest::addRow("a letter") << int(Qt::Key_A) << std::optional<int>();
        QTest::addRow("a modifier alone") << int(Qt::Key_Control) << std::optional<int>();
    }

    void qtKeysBecomeVirtualKeyCodes()
    {
        QFETCH(int, qtKey);
        QFETCH(std::optional<int>, expected);

        QCOMPARE(KeyCodes::fromQtKey(qtKey), expected);
    }
};

// The translation is a plain static call, so the test runs without an application object.
QTEST_APPLESS_MAIN(TestKeyCodes)
#include "tst_keycodes.moc"
