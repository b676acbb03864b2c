/*
 * Checks both directions between an AppCommand and the user info of a notification. The
 * table-driven test gives hand-built maps to fromUserInfo and compares the optional it returns, so
 * a refused map shows as an empty optional and not as some default command. The other test sends a
 * command through a real NotificationCenter, keeps what an observer receives and parses that map
 * back to the same command.
 */
#include "Platform/Freedesktop/NotificationCenter.h"
#include "Support/AppCommand.h"

#include <QTest>

Q_DECLARE_METATYPE(std::optional<AppCommand>)

class TestAppCommand : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void userInfoParsing_data()
    {
        QTest::addColumn<QVariantMap>("userInfo");
        QTest::addColumn<std::optional<AppCommand>>("expected");
        const QString key = QStringLiteral("command");

        QTest::addRow("openHistory") << QVariantMap {{key, QStringLiteral("openHistory")}}
                                     << std::optional<AppCommand>(AppCommand::openHistory);
        QTest::addRow("openSettings") << QVariantMap {{key, QStringLiteral("openSettings")}}
                                      << std::optional<AppCommand>(AppCommand::openSettings);
        QTest::addRow("checkForUpdates") << QVariantMap {{key, QStringLiteral("checkForUpdates")}}
                                         << std::optional<AppCommand>(AppCommand::checkForUpdates);
        QTest::addRow("clearHistory") << QVariantMap {{key, QStringLiteral("clearHistory")}}
                                      << std::optional<AppCommand>(AppCommand::clearHistory);
        // Names match exactly: a capital O here, or the leading space in a later row, already
        // gives no command.
        QTest::addRow("other case")
            << QVariantMap {{key, QStringLiteral("OpenHistory")}} << std::optional<AppCommand>();
        QTest::addRow("empty") << QVariantMap {{key, QString()}} << std::optional<AppCommand>();
        QTest::addRow("padded") << QVariantMap {{key, QStringLiteral(" openHistory")}}
                                << std::optional<AppCommand>();
        QTest::addRow("not a string") << QVariantMap {{key, 1}} << std::optional<AppCommand>();
        // QVariant would convert these bytes to the string "openHistory", so the row passes only
        // if the parser looks at the stored type before it reads the value.
        QTest::addRow("bytes") << QVariantMap {{key, QByteArray("openHistory")}}
                               << std::optional<AppCommand>();
        QTest::addRow("missing") << QVariantMap {} << std::optional<AppCommand>();
    }

    void userInfoParsing()
    {
        QFETCH(QVariantMap, userInfo);
        QFETCH(std::optional<AppCommand>, expected);
        QCOMPARE(AppCommand::fromUserInfo(userInfo), expected);
    }

    void sendPostsTheRawValueUnderCommand()
    {
        NotificationCenter center;
        QObject context;
        QList<QVariantMap> received;
        center.observe(QStringLiteral("io.quillhaven.Sorrelwick.command"), &context,
            [&](const QVariantMap &info) { received << info; });

        AppCommand(AppCommand::checkForUpdates).send(center);

        // No event loop runs between the send and this check, so delivery has to happen inside
        // send(). A failed QCOMPARE leaves the test, which keeps first() below from running on an
        // empty list.
        QCOMPARE(received.size(), 1);
        QCOMPARE(received.first(),
            (QVariantMap {{QStringLiteral("command"), QStringLiteral("checkForUpdates")}}));
        QCOMPARE(
            AppCommand::fromUserInfo(received.first()), AppCommand(AppCommand::checkForUpdates));
    }
};

QTEST_GUILESS_MAIN(TestAppCommand)
#include "tst_appcommand.moc"
