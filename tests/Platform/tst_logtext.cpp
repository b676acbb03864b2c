/*
 * Checks how URLs are prepared for the log: characters that could break a line or steer a terminal
 * become visible escapes, and long URLs are cut. The limit counts UTF-16 units of the URL itself,
 * before escaping.
 */
#include "Platform/Support/LogText.h"

#include <QTest>

class TestLogText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void urlIsEscapedAndCapped_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("logged");

        QTest::addRow("plain") << QStringLiteral("sorrelwick://history")
                               << QStringLiteral("sorrelwick://history");
        QTest::addRow("forged line")
            << QStringLiteral("sorrelwick://history/\r\nio.quillhaven.Sorrelwick.app: fake")
            << QStringLiteral("sorrelwick://history/\\r\\nio.quillhaven.Sorrelwick.app: fake");
        QTest::addRow("terminal escape and tab") << QStringLiteral("sorrelwick://x\x1b[31m\t")
                                                 << QStringLiteral("sorrelwick://x\\x1b[31m\\t");
        QTest::addRow("C1 control, DEL and line separator")
            << QStringLiteral("a\u0085b\u007fc\u2028d") << QStringLiteral("a\\x85b\\x7fc\\u2028d");
        // The input holds a backslash and an n; left single, it would read like an escaped
        // newline.
        QTest::addRow("backslash stays unambiguous")
            << QStringLiteral("a\\nb") << QStringLiteral("a\\\\nb");
        QTest::addRow("non-ASCII kept")
            << QStringLiteral("sorrelwick://café 😀") << QStringLiteral("sorrelwick://café 😀");
        QTest::addRow("200 characters kept whole") << QString(200, u'a') << QString(200, u'a');
        QTest::addRow("longer cut at 200") << QString(5000, u'a') << QString(200, u'a') + u'…';
        // The emoji takes units 200 and 201, so the cut moves back to 199.
        QTest::addRow("cut never splits a surrogate pair")
            << QString(199, u'a') + QStringLiteral("😀tail") << QString(199, u'a') + u'…';
        // The 200 newlines fill 400 characters of log; only the x, character 201, is dropped.
        QTest::addRow("escapes count the URL's characters, not the log's")
            << QString(200, u'\n') + u'x' << QStringLiteral("\\n").repeated(200) + u'…';
    }

    void urlIsEscapedAndCapped()
    {
        QFETCH(QString, url);
        QFETCH(QString, logged);
        QCOMPARE(LogText::url(url), logged);
    }

    void urlsAreEachEscaped()
    {
        QCOMPARE(LogText::urls({QStringLiteral("a\nb"), QStringLiteral("c")}),
            QStringLiteral("a\\nb, c"));
    }
};

QTEST_APPLESS_MAIN(TestLogText)

#include "tst_logtext.moc"
