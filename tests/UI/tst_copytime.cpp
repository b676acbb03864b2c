/*
 * Checks the two wordings of a copy's time: CopyTime::ago, which counts minutes within the hour
 * and otherwise reads like a day, and CopyTime::day, which goes by calendar days in local time.
 * The current time is passed in, so results don't depend on the clock. Locale and time zone are
 * process-wide and are set before the data functions build their dates.
 */
#include "UI/CopyTime.h"

#include <QLocale>
#include <QTest>

#include <ctime>

namespace {

// Gives a time in the zone set by initTestCase, as QDateTime uses local time when no zone is
// named.
QDateTime local(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

} // namespace

class TestCopyTime : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }

    void ago_data()
    {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("expected");
        const QDateTime now = local(2026, 3, 10, 12, 0);
        QTest::addRow("59 seconds") << now.addSecs(-59) << now << "Just now";
        QTest::addRow("59.9 seconds") << now.addMSecs(-59'900) << now << "Just now";
        QTest::addRow("a date after now") << now.addSecs(3600) << now << "Just now";
        QTest::addRow("one minute") << now.addSecs(-60) << now << "1 min ago";
        // 59 * 60 + 59 is 3,599 seconds, one short of the hour, and still gives 59 minutes.
        QTest::addRow("minutes are truncated")
            << now.addSecs(-(59 * 60 + 59)) << now << "59 min ago";
        // Past the hour there is no "1 hour ago"; the text takes the form that day() gives.
        QTest::addRow("61 minutes reads as a day")
            << now.addSecs(-61 * 60) << now << "Today at 10:59 AM";
        QTest::addRow("yesterday evening")
            << local(2026, 3, 9, 18, 5) << now << "Yesterday at 6:05 PM";
    }
    void ago()
    {
        QFETCH(QDateTime, date);
        QFETCH(QDateTime, now);
        QFETCH(QString, expected);
        QCOMPARE(CopyTime::ago(date, now), expected);
    }

    void day_data()
    {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("expected");
        // One minute past midnight, so that even a two-minute gap crosses into another calendar
        // day. Counting elapsed hours instead of dates would fail the rows that use it.
        const QDateTime justAfterMidnight = local(2026, 3, 10, 0, 1);
        QTest::addRow("earlier today")
            << local(2026, 3, 10, 0, 0) << justAfterMidnight << "Today at 12:00 AM";
        QTest::addRow("two minutes ago, yesterday")
            << local(2026, 3, 9, 23, 59) << justAfterMidnight << "Yesterday at 11:59 PM";
        QTest::addRow("23 hours ago, yesterday")
            << local(2026, 3, 9, 1, 0) << justAfterMidnight << "Yesterday at 1:00 AM";
        QTest::addRow("the day before yesterday")
            << local(2026, 3, 8, 23, 59) << justAfterMidnight << "Mar 8";
        QTest::addRow("another year")
            << local(2025, 12, 31, 23, 0) << local(2026, 1, 2, 9, 0) << "Dec 31, 2025";
        // Yesterday is settled before the year is compared; otherwise this would read "Dec 31,
        // 2025".
        QTest::addRow("yesterday across the new year")
            << local(2025, 12, 31, 23, 0) << local(2026, 1, 1, 9, 0) << "Yesterday at 11:00 PM";
        QTest::addRow("a day in the future")
            << local(2026, 3, 12, 9, 0) << justAfterMidnight << "Mar 12";
        // The clocks went forward on 29 March: 23 hours make the calendar day.
        QTest::addRow("yesterday across a clock change")
            << local(2026, 3, 28, 23, 30) << local(2026, 3, 29, 22, 0) << "Yesterday at 11:30 PM";
        // Berlin is one hour ahead of UTC in early March, so 23:30 on the 9th is 00:30 on the
        // 10th. That is later than now but on the same local day, so it reads as today.
        QTest::addRow("a moment given in UTC reads in local time") << QDateTime(QDate(2026, 3, 9),
            QTime(23, 30), Qt::UTC) << justAfterMidnight << "Today at 12:30 AM";
    }
    void day()
    {
        QFETCH(QDateTime, date);
        QFETCH(QDateTime, now);
        QFETCH(QString, expected);
        QCOMPARE(CopyTime::day(date, now), expected);
    }

    void followsTheLocale()
    {
        // Only the clock time follows the locale, 18:05 in place of 6:05 PM; the words stay
        // English.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QDateTime now = local(2026, 3, 10, 12, 0);
        QCOMPARE(
            CopyTime::day(local(2026, 3, 9, 18, 5), now), QStringLiteral("Yesterday at 18:05"));
        // The default locale is shared by the whole process, so the one the other tests expect is
        // put back.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
};

QTEST_GUILESS_MAIN(TestCopyTime)
#include "tst_copytime.moc"
