/*
 * Pins how a stored shortcut, a key code with a mask of modifier bits, is turned into display
 * text, a portal trigger, key caps, X11 modifier bits and keysyms. Each test slot runs once for
 * each row of the slot with the same name plus "_data", and fetches its values by column name. The
 * tests call ShortcutKeys directly and share no state, so rows can be added or moved freely. The
 * rows also pin what happens to a key without a name and to modifier bits nobody knows.
 */
#include "Platform/Keyboard/ShortcutKeys.h"

#include <QTest>

class TestShortcutKeys : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void displayString_data()
    {
        QTest::addColumn<Shortcut>("shortcut");
        QTest::addColumn<QString>("expected");
        QTest::addRow("control-command-V")
            << Shortcut {9, Shortcut::control | Shortcut::command} << QStringLiteral("⌃⌘V");
        // The mask lists Command first, yet the text puts it last: the order of the symbols is
        // fixed and does not come from the caller. Key code 0 is the letter A, so 0 cannot be used
        // to mean "no key".
        QTest::addRow("all modifiers in order") << Shortcut {0,
            Shortcut::command | Shortcut::shift | Shortcut::option | Shortcut::control}
                                                << QStringLiteral("⌃⌥⇧⌘A");
        QTest::addRow("digit") << Shortcut {0x1D, Shortcut::option} << QStringLiteral("⌥0");
        QTest::addRow("function key") << Shortcut {0x7A, 0} << QStringLiteral("F1");
        QTest::addRow("space") << Shortcut {0x31, Shortcut::command} << QStringLiteral("⌘Space");
        QTest::addRow("return") << Shortcut {0x24, Shortcut::shift} << QStringLiteral("⇧⏎");
        QTest::addRow("escape") << Shortcut {0x35, 0} << QStringLiteral("⎋");
        QTest::addRow("arrow") << Shortcut {0x7E, Shortcut::control} << QStringLiteral("⌃↑");
        QTest::addRow("punctuation") << Shortcut {0x2C, Shortcut::command} << QStringLiteral("⌘/");
        // Without a name for the key the whole text is empty; a lone "⌘" would look like a
        // complete shortcut.
        QTest::addRow("unknown key") << Shortcut {0x47, Shortcut::command} << QString();
    }

    void displayString()
    {
        QFETCH(Shortcut, shortcut);
        QFETCH(QString, expected);
        QCOMPARE(ShortcutKeys::displayString(shortcut), expected);
    }

    // The words the desktop's shortcuts portal takes: Command is CTRL and Control is LOGO, the
    // key by its keysym name.
    void portalTrigger_data()
    {
        QTest::addColumn<Shortcut>("shortcut");
        QTest::addColumn<QString>("expected");
        QTest::addRow("the default")
            << Shortcut {9, Shortcut::control | Shortcut::command} << QStringLiteral("CTRL+LOGO+v");
        // The portal's order differs from the displayed one: Command, shown last as ⌘, comes first
        // as CTRL, and Control, shown first as ⌃, comes last as LOGO.
        QTest::addRow("all modifiers in order") << Shortcut {0,
            Shortcut::command | Shortcut::shift | Shortcut::option | Shortcut::control}
                                                << QStringLiteral("CTRL+ALT+SHIFT+LOGO+a");
        QTest::addRow("digit") << Shortcut {0x1D, Shortcut::option} << QStringLiteral("ALT+0");
        QTest::addRow("function key") << Shortcut {0x6F, 0} << QStringLiteral("F12");
        QTest::addRow("named key")
            << Shortcut {0x31, Shortcut::command} << QStringLiteral("CTRL+space");
        QTest::addRow("unknown key") << Shortcut {0x7F, Shortcut::command} << QString();
    }

    void portalTrigger()
    {
        QFETCH(Shortcut, shortcut);
        // QTEST fetches the "expected" column itself, so that name has to match the one given to
        // addColumn.
        QTEST(ShortcutKeys::portalTrigger(shortcut), "expected");
    }

    void keycaps_data()
    {
        QTest::addColumn<Shortcut>("shortcut");
        QTest::addColumn<QStringList>("caps");
        // The two lists differ only when the key has no name.
        QTest::addColumn<QStringList>("keepingModifiers");
        const QStringList controlCommandV {"⌃", "⌘", "V"};
        QTest::addRow("control-command-V") << Shortcut {9, Shortcut::control | Shortcut::command}
                                           << controlCommandV << controlCommandV;
        const QStringList allModifiersC {"⌃", "⌥", "⇧", "⌘", "C"};
        QTest::addRow("modifiers in the order ⌃ ⌥ ⇧ ⌘") << Shortcut {8,
            Shortcut::command | Shortcut::shift | Shortcut::option | Shortcut::control}
                                                        << allModifiersC << allModifiersC;
        QTest::addRow("key alone")
            << Shortcut {0x31, 0} << QStringList {"Space"} << QStringList {"Space"};
        // keycaps() gives nothing at all here, while keycapsKeepingModifiers() still gives the two
        // modifiers, in the fixed order ⌥ ⌘ although the mask names Command first.
        QTest::addRow("key without a name") << Shortcut {0x47, Shortcut::command | Shortcut::option}
                                            << QStringList() << QStringList {"⌥", "⌘"};
    }

    void keycaps()
    {
        QFETCH(Shortcut, shortcut);
        QFETCH(QStringList, caps);
        QFETCH(QStringList, keepingModifiers);
        QCOMPARE(ShortcutKeys::keycaps(shortcut), caps);
        QCOMPARE(ShortcutKeys::keycapsKeepingModifiers(shortcut), keepingModifiers);
    }

    void x11Modifiers_data()
    {
        QTest::addColumn<int>("carbon");
        QTest::addColumn<int>("x11");
        // The X11 masks ShiftMask, ControlMask, Mod1Mask and Mod4Mask; Alt and Super are on Mod1
        // and Mod4 by convention.
        constexpr int shift = 1, ctrl = 4, alt = 8, super = 64;
        // The casts give each value exactly the column's type, which Qt Test checks when a row is
        // filled.
        QTest::addRow("command is ctrl") << int(Shortcut::command) << ctrl;
        QTest::addRow("control is super") << int(Shortcut::control) << super;
        QTest::addRow("option is alt") << int(Shortcut::option) << alt;
        QTest::addRow("shift is shift") << int(Shortcut::shift) << shift;
        // A plain number pins the stored values themselves: 4352 is 4096 + 256, and the result is
        // 64 + 4 = 68.
        QTest::addRow("control-command") << 4352 << (ctrl | super);
        // Bit 1 would be Shift in X11, so a mask passed through instead of translated bit by bit
        // would fail here: only 8 may come out.
        QTest::addRow("unknown bits dropped") << (Shortcut::option | 1 | 128) << alt;
    }

    void x11Modifiers()
    {
        QFETCH(int, carbon);
        QFETCH(int, x11);
        QCOMPARE(int(ShortcutKeys::x11Modifiers(carbon)), x11);
    }

    void keysOfTheStoredCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<uint>("keysym");
        // For letters and digits of Latin-1 the keysym is the character's own code, here the
        // lower-case v, 0x76.
        QTest::addRow("V") << 9 << uint('v');
        QTest::addRow("1") << 0x12 << uint('1');
        QTest::addRow("F12") << 0x6F << 0xffc9u;
        QTest::addRow("forward delete") << 0x75 << 0xffffu;
        QTest::addRow("backspace") << 0x33 << 0xff08u;
    }

    void keysOfTheStoredCodes()
    {
        QFETCH(int, code);
        QFETCH(uint, keysym);
        const std::optional<ShortcutKeys::Key> key = ShortcutKeys::key(code);
        // A failed QVERIFY leaves the function, so the empty optional is not dereferenced below.
        QVERIFY(key);
        QCOMPARE(uint(key->keysym), keysym);
    }
};

QTEST_GUILESS_MAIN(TestShortcutKeys)
#include "tst_shortcutkeys.moc"
