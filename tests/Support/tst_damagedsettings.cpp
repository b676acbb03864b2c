// A settings file edited by hand or damaged: each key the application reads at start, with the
// kinds of damage a file can hold, gives the value the application falls back to and says so in
// the log once, never an "off" the user did not choose.

#include "Platform/Keyboard/GlobalShortcutBindings.h"
#include "Platform/Process/Defaults.h"
#include "Services/ShortcutNames.h"
#include "Support/Preferences.h"
#include "Support/Recording.h"
#include "TestSupport/LogCapture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// Kept as JSON because used() reports a shortcut in that form, so the two compare as plain
// strings.
const QString kDefaultShortcut = Shortcut {9, Shortcut::command | Shortcut::control}.toJson();

// A stored combination as a settings file quotes it.
QByteArray quoted(const Shortcut &shortcut)
{
    // Escapes the double quotes inside the JSON and wraps the whole in a pair of its own: {"a":1}
    // is written as "{\"a\":1}". Backslashes are not escaped, so the JSON passed in must hold
    // none.
    return '"' + shortcut.toJson().toUtf8().replace('"', "\\\"") + '"';
}

// What the application makes of a key: the text of the value it goes on with.
QString used(const QString &key, Defaults &defaults, const GlobalShortcutBindings &bindings)
{
    // Spells a bool the way the "expected" column does, so that one text column can serve
    // switches, numbers and shortcuts alike.
    const auto text
        = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    // Keys that have a reader of their own go through it, so its fallback is part of what is
    // tested. The plain boolValue at the end serves the two keys left in the table, autoPaste and
    // hasCompletedOnboarding.
    if (key == Preferences::recordingEnabled)
        return text(Recording::isEnabled(defaults));
    if (key == Preferences::historyCap)
        return QString::number(Preferences::historyCapLimit(defaults));
    if (key == Preferences::automaticUpdateChecks)
        return text(Preferences::automaticUpdateChecksOn(defaults));
    if (key == ShortcutNames::openHistory().rawValue) {
        const std::optional<Shortcut> shortcut = bindings.shortcut(key);
        // An empty optional becomes "off", the text the table uses for a shortcut the user
        // switched off. Damage that silently disabled the shortcut would therefore differ from
        // kDefaultShortcut and fail its row.
        return shortcut ? shortcut->toJson() : QStringLiteral("off");
    }
    return text(defaults.boolValue(key));
}

} // namespace

class TestDamagedSettings : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void fallsBackToTheDefaultAndSaysSo_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // Whether one log line says so, and the stored text it names.
        QTest::addColumn<bool>("logs");
        QTest::addColumn<QString>("named");

        // Takes the raw bytes of one line, so a row can put a control byte into the file exactly
        // as damage would leave it.
        const auto general
            = [](const char *line) { return "[General]\n" + QByteArray(line) + '\n'; };
        const auto shortcut = [](const QByteArray &value) {
            return "[globalShortcuts]\nopenHistory=" + value + '\n';
        };
        const QString recording = Preferences::recordingEnabled;
        const QString autoPaste = Preferences::autoPaste;
        const QString onboarded = Preferences::hasCompletedOnboarding;
        const QString checks = Preferences::automaticUpdateChecks;
        const QString openHistory = QStringLiteral("openHistory");
        const QString cap = Preferences::historyCap;

        QTest::addRow("recording: a word")
            << general("recordingEnabled=maybe") << recording << "true" << true << "maybe";
        // The default is true as well, so the value alone could not tell whether 2 was refused or
        // taken as nonzero. The expected log line makes the difference.
        QTest::addRow("recording: a number")
            << general("recordingEnabled=2") << recording << "true" << true << "2";
        QTest::addRow("recording: empty")
            << general("recordingEnabled=") << recording << "true" << true << "";
        QTest::addRow("recording: off, as stored")
            << general("recordingEnabled=false") << recording << "false" << false << "";
        // A capitalised FALSE is still the user's choice: it reads as false and nothing is logged.
        QTest::addRow("recording: upper case reads")
            << general("recordingEnabled=FALSE") << recording << "false" << false << "";
        // The hex escape ends at the "o", which is no hex digit, so the file holds byte 1 followed
        // by "on". The log has to name it as the visible text \x01on.
        QTest::addRow("recording: a control byte")
            << general("recordingEnabled=\x01on") << recording << "true" << true << "\\x01on";
        QTest::addRow("history limit: negative")
            << general("historyCap=-5") << cap << "500" << true << "-5";
        QTest::addRow("history limit: zero")
            << general("historyCap=0") << cap << "500" << true << "0";
        QTest::addRow("history limit: a word")
            << general("historyCap=many") << cap << "500" << true << "many";
        // 3000000000 is above 2147483647, the largest signed 32-bit number, and cut to 32 bits it
        // would turn into -1294967296. The row wants the default of 500 and the text as stored in
        // the log.
        QTest::addRow("history limit: past the largest")
            << general("historyCap=3000000000") << cap << "500" << true << "3000000000";
        QTest::addRow("history limit: 250, as stored")
            << general("historyCap=250") << cap << "250" << false << "";
        // The default here is false, which is also what a failed conversion would give, so this
        // row too depends on the log line to show that the word was noticed.
        QTest::addRow("auto paste: a word")
            << general("autoPaste=yes") << autoPaste << "false" << true << "yes";
        QTest::addRow("onboarding: a word")
            << general("hasCompletedOnboarding=maybe") << onboarded << "false" << true << "maybe";
        QTest::addRow("update checks: a word")
            << general("automaticUpdateChecks=maybe") << checks << "true" << true << "maybe";
        // This and the next three rows store well-formed JSON: what is refused is the combination,
        // not the syntax. The log must then name the JSON that was stored, not the default that
        // replaced it.
        QTest::addRow("shortcut: a plain letter")
            << shortcut(quoted(Shortcut {9, 0})) << openHistory << kDefaultShortcut << true
            << Shortcut {9, 0}.toJson();
        QTest::addRow("shortcut: Shift and a letter")
            << shortcut(quoted(Shortcut {9, 512})) << openHistory << kDefaultShortcut << true
            << Shortcut {9, 512}.toJson();
        QTest::addRow("shortcut: Ctrl alone")
            << shortcut(quoted(Shortcut {9, 256})) << openHistory << kDefaultShortcut << true
            << Shortcut {9, 256}.toJson();
        // The key code is the part at issue here, and 999 must be refused although the combination
        // has modifiers.
        QTest::addRow("shortcut: a key no keyboard has")
            << shortcut(quoted(Shortcut {999, 4352})) << openHistory << kDefaultShortcut << true
            << Shortcut {999, 4352}.toJson();
        QTest::addRow("shortcut: broken JSON") << shortcut("{broken json") << openHistory
                                               << kDefaultShortcut << true << "{broken json";
        QTest::addRow("shortcut: a control byte")
            << shortcut("\x01") << openHistory << kDefaultShortcut << true << "\\x01";
        QTest::addRow("shortcut: empty")
            << shortcut("") << openHistory << kDefaultShortcut << true << "";
        // The word "off" is a valid stored value, so it is kept and nothing is logged. Only damage
        // leads back to the default.
        QTest::addRow("shortcut: off, as stored")
            << shortcut("off") << openHistory << "off" << false << "";
        // 2560 is 2048 + 512, two modifiers together. Shift's 512 alone was refused above, but
        // with the second modifier the combination is kept as stored.
        QTest::addRow("shortcut: Alt+Shift+B, as stored")
            << shortcut(quoted(Shortcut {11, 2560})) << openHistory << Shortcut {11, 2560}.toJson()
            << false << "";
    }

    void fallsBackToTheDefaultAndSaysSo()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QFETCH(bool, logs);
        QFETCH(QString, named);
        // Each row gets a file named after its tag, so no row reads what another left in the
        // shared folder. A tag must not contain a slash, which would point into a folder that does
        // not exist.
        const QString path = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + ".ini");
        QFile ini(path);
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(file);
        // Closed before Defaults opens the path, so that the buffered bytes are on disk when they
        // are read.
        ini.close();

        const bool isShortcut = key == ShortcutNames::openHistory().rawValue;
        // Capturing starts before the settings are opened, so a message logged at any later step
        // is counted. Shortcut rows listen to another logging category than the rest, and a row
        // whose key went to the wrong category would find no message.
        LogCapture log(
            isShortcut ? "io.quillhaven.Sorrelwick.shortcuts" : "io.quillhaven.Sorrelwick.app");
        Defaults defaults(path);
        Preferences::registerDefaults(defaults);
        GlobalShortcutBindings bindings(defaults);
        bindings.declare(ShortcutNames::openHistory());
        // Read twice, as the grab and Settings both read: the log says it once.
        QCOMPARE(used(key, defaults, bindings), expected);
        // The second read must give the same value as the first, so the fallback cannot hold for
        // one call only.
        QCOMPARE(used(key, defaults, bindings), expected);

        if (!logs) {
            QCOMPARE(log.messages(), QStringList());
            return;
        }
        // After two reads a single message shows that the second one stayed silent. The check also
        // has to come before first(), which needs a list that is not empty.
        QCOMPARE(log.messages().size(), 1);
        const QString line = log.messages().first();
        QVERIFY2(line.contains(key) && line.contains(named), qPrintable(line));
        // A stored value never writes a control character into the log.
        QVERIFY2(std::none_of(line.cbegin(), line.cend(),
                     [](QChar c) { return c.category() == QChar::Other_Control; }),
            qPrintable(line));
    }
};

QTEST_GUILESS_MAIN(TestDamagedSettings)
#include "tst_damagedsettings.moc"
