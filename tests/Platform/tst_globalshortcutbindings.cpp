/*
 * Checks how a global shortcut is kept in Defaults: a declaration stores the default once, a
 * user's choice or a shortcut turned off survives later declarations, and an unreadable entry
 * falls back to the default. A restart is played by opening a second Defaults on the same file, or
 * by declaring through a second GlobalShortcutBindings on the same Defaults.
 */
#include "Platform/Keyboard/GlobalShortcutBindings.h"
#include "Platform/Process/Defaults.h"
#include "Services/ShortcutNames.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

class TestGlobalShortcutBindings : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_file;

private Q_SLOTS:
    void init()
    {
        // One file for each test function keeps their bindings apart. The rows of a data-driven
        // test share a file, so each row there writes its own entry before it declares.
        m_file = m_dir.filePath(QStringLiteral("%1.ini").arg(QTest::currentTestFunction()));
    }

    void firstDeclarationStoresControlCommandV()
    {
        {
            // The inner block ends the life of the first Defaults, so what is read below comes
            // from the file.
            Defaults defaults(m_file);
            GlobalShortcutBindings(defaults).declare(ShortcutNames::openHistory());
        }
        Defaults reread(m_file);
        const QString key = GlobalShortcutBindings::storageKey(QStringLiteral("openHistory"));
        const QJsonObject stored = QJsonDocument::fromJson(reread.string(key).toUtf8()).object();
        // The fallback of -1 tells a missing or non-integer member from key code 0, which is a
        // real key, the letter A.
        QCOMPARE(stored.value(QStringLiteral("carbonKeyCode")).toInt(-1), 9);
        // Control and Command as Carbon bits: 4096 + 256 = 4352.
        QCOMPARE(stored.value(QStringLiteral("carbonModifiers")).toInt(-1), 4352);
        QCOMPARE(GlobalShortcutBindings(reread).shortcut(QStringLiteral("openHistory")),
            (Shortcut {9, 4352}));
    }

    void declaringAgainKeepsTheUsersBinding()
    {
        Defaults defaults(m_file);
        GlobalShortcutBindings bindings(defaults);
        bindings.declare(ShortcutNames::openHistory());
        const Shortcut chosen {0, Shortcut::option | Shortcut::shift}; // Option-Shift-A
        bindings.setShortcut(QStringLiteral("openHistory"), chosen);

        GlobalShortcutBindings(defaults).declare(ShortcutNames::openHistory());
        // Read through the first bindings object, although the second one declared: both work on
        // the same Defaults.
        QCOMPARE(bindings.shortcut(QStringLiteral("openHistory")), chosen);
    }

    // A missing binding would get the default back at the next start.
    void turnedOffStaysOffAfterARestart()
    {
        {
            Defaults defaults(m_file);
            GlobalShortcutBindings bindings(defaults);
            bindings.declare(ShortcutNames::openHistory());
            bindings.turnOff(QStringLiteral("openHistory"));
        }
        Defaults reread(m_file);
        GlobalShortcutBindings bindings(reread);
        bindings.declare(ShortcutNames::openHistory());
        QCOMPARE(bindings.shortcut(QStringLiteral("openHistory")), std::nullopt);
        // The entry stays in place with the text off. Were it removed, the declaration above would
        // have found nothing and stored the default again.
        QCOMPARE(reread.string(GlobalShortcutBindings::storageKey(QStringLiteral("openHistory"))),
            QStringLiteral("off"));
    }

    // Only a stored "off" turns the shortcut off; anything unreadable gives the default.
    void unreadableEntriesGiveTheDefault_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addRow("not JSON") << QStringLiteral("ctrl+v");
        QTest::addRow("array") << QStringLiteral("[9, 4352]");
        // Both members are needed, and both as whole numbers: 9 without modifiers, "9" as text and
        // 9.5 are all refused, with no attempt to repair the entry.
        QTest::addRow("member missing") << QStringLiteral(R"({"carbonKeyCode": 9})");
        QTest::addRow("text member")
            << QStringLiteral(R"({"carbonKeyCode": "9", "carbonModifiers": 4352})");
        QTest::addRow("fraction") << QStringLiteral(
            R"({"carbonKeyCode": 9.5, "carbonModifiers": 4352})");
    }

    void unreadableEntriesGiveTheDefault()
    {
        QFETCH(QString, stored);
        Defaults defaults(m_file);
        defaults.setString(
            GlobalShortcutBindings::storageKey(QStringLiteral("openHistory")), stored);
        GlobalShortcutBindings bindings(defaults);
        bindings.declare(ShortcutNames::openHistory());
        QCOMPARE(bindings.shortcut(QStringLiteral("openHistory")),
            ShortcutNames::openHistory().defaultShortcut);
    }
};

QTEST_GUILESS_MAIN(TestGlobalShortcutBindings)
#include "tst_globalshortcutbindings.moc"
