/*
 * Checks the short age labels at the edges between "now", minutes, hours, days and plain dates.
 * The current time is passed to CompactAge::label with the date, so no row depends on the clock.
 * Time zone and locale are fixed once in initTestCase, before the rows are built.
 */
#include "UI/CompactAge.h"

#include <QLocale>
#include <QTest>

#include <ctime>

class TestCompactAge : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // tzset() makes the C library reread TZ, so it has to follow the change.
        qputenv("TZ", "America/New_York");
        tzset();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void labels_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QString>("expected");

        const QDateTime now(QDate(2026, 3, 10), QTime(12, 0), Qt::LocalTime);
        // Works in milliseconds so that 59.9 s stays below the minute; a negative argument gives a
        // date after now.
        const auto ago = [now](double seconds) { return now.addMSecs(qint64(-seconds * 1000)); };
        QTest::addRow("in the future") << now << ago(-30) << "now";
        QTest::addRow("at once") << now << ago(0) << "now";
        QTest::addRow("59.9 s") << now << ago(59.9) << "now";
        QTest::addRow("60 s") << now << ago(60) << "1m";
        QTest::addRow("3,599 s") << now << ago(3599) << "59m";
        QTest::addRow("3,600 s") << now << ago(3600) << "1h";
        QTest::addRow("86,399 s") << now << ago(86399) << "23h";
        QTest::addRow("86,400 s") << now << ago(86400) << "1d";
        // 431,999 / 86,400 is just under 5 and is cut to 4; one second more switches to the date.
        QTest::addRow("431,999 s") << now << ago(431999) << "4d";
        QTest::addRow("432,000 s") << now << ago(432000) << "Mar 5";
        // 03:30 UTC is 22:30 on the evening before in New York, hence Mar 4.
        QTest::addRow("the local day of a date stored in UTC")
            << now << QDateTime(QDate(2026, 3, 5), QTime(3, 30), Qt::UTC) << "Mar 4";
        QTest::addRow("last year")
            << now << QDateTime(QDate(2025, 12, 31), QTime(9, 0), Qt::LocalTime) << "Dec 31, 2025";
    }

    void labels()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, date);

        QTEST(CompactAge::label(date, now), "expected");
    }
};

QTEST_APPLESS_MAIN(TestCompactAge)
#include "tst_compactage.moc"
