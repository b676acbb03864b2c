/*
 * Checks how a URL string maps to a key, and how URLs are picked out of a command line. The table
 * in key_data feeds key() one row at a time, with an empty optional as the expected result for a
 * URL that must be refused.
 */
#include "App/AppUrl.h"

#include <QTest>

Q_DECLARE_METATYPE(std::optional<AppUrl::Key>)

class TestAppUrl : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void key_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<std::optional<AppUrl::Key>>("expected");
        // QTest checks a streamed value's type against its column, so the rows pass ready-made
        // optionals; a bare Key or std::nullopt would not match.
        const std::optional<AppUrl::Key> history = AppUrl::Key::history;
        const std::optional<AppUrl::Key> settings = AppUrl::Key::settings;
        const std::optional<AppUrl::Key> none;

        QTest::addRow("host history") << QStringLiteral("sorrelwick://history") << history;
        QTest::addRow("host settings") << QStringLiteral("sorrelwick://settings") << settings;
        QTest::addRow("host in capitals") << QStringLiteral("sorrelwick://HISTORY") << history;
        // A host decides alone: the path after it is ignored, while without a host the path itself
        // must name the key.
        QTest::addRow("host with a path") << QStringLiteral("sorrelwick://settings/x") << settings;
        QTest::addRow("path without slashes") << QStringLiteral("sorrelwick:settings") << settings;
        QTest::addRow("path with slashes") << QStringLiteral("sorrelwick:/settings/") << settings;
        // Here the path is /history//, and it matches once the slashes at both ends are
        // disregarded.
        QTest::addRow("empty host, path") << QStringLiteral("sorrelwick:///history//") << history;
        // Case matters in a path, unlike in the host, where HISTORY is accepted above.
        QTest::addRow("path keeps its case") << QStringLiteral("sorrelwick:///History") << none;
        QTest::addRow("scheme in capitals") << QStringLiteral("Sorrelwick://history") << none;
        QTest::addRow("other scheme") << QStringLiteral("https://history") << none;
        QTest::addRow("no scheme") << QStringLiteral("history") << none;
        QTest::addRow("scheme only") << QStringLiteral("sorrelwick:") << none;
        QTest::addRow("other key") << QStringLiteral("sorrelwick://paste") << none;
        QTest::addRow("inner slash kept") << QStringLiteral("sorrelwick:/history/x") << none;
        QTest::addRow("longer scheme") << QStringLiteral("sorrelwickx://history") << none;
        QTest::addRow("empty") << QString() << none;
    }

    void key()
    {
        QFETCH(QString, url);
        QFETCH(std::optional<AppUrl::Key>, expected);
        QCOMPARE(AppUrl::key(url), expected);
    }

    void fromArgumentsKeepsEveryOperandInOrder()
    {
        // The program path and the --verbose option must both drop out, leaving the two URLs in
        // their given order.
        const QStringList arguments {QStringLiteral("/usr/bin/sorrelwick"),
            QStringLiteral("sorrelwick://history"), QStringLiteral("--verbose"),
            QStringLiteral("sorrelwick://settings")};
        QCOMPARE(AppUrl::fromArguments(arguments),
            (QStringList {
                QStringLiteral("sorrelwick://history"), QStringLiteral("sorrelwick://settings")}));
        QVERIFY(AppUrl::fromArguments({QStringLiteral("sorrelwick")}).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestAppUrl)
#include "tst_appurl.moc"
