/*
 * Checks the numbers, sizes, months and day distances that LocaleFormat writes for people. The
 * functions take neither a locale nor a time zone, so the tests steer them through two
 * process-wide settings: QLocale's default and the TZ variable. The zone is fixed once before the
 * first test, while the locale goes back to US English around each one. A function ending in _data
 * fills the table for the test it is named after, which then runs once per row. Month names and
 * their order come from Qt's locale data, so the expected strings depend on that data too.
 */
#include "Platform/Support/LocaleFormat.h"

#include <QLocale>
#include <QTest>
#include <QTimeZone>

#include <cstdlib>
#include <ctime>

class TestLocaleFormat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before the first test and its table.
    void initTestCase()
    {
        // The tables build their moments in Europe/Berlin by name, so the process's local calendar
        // has to be the same one. On a machine set to UTC, the rows near midnight would fall on
        // another day. tzset() makes the C library take up the changed variable.
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }
    // Qt Test calls init() before and cleanup() after each row, so a locale set by one row can't
    // reach the next and the machine's own locale has no say.
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void init() { cleanup(); }

    void countsAreGrouped()
    {
        // These two calls rely on the US English set by init().
        QCOMPARE(LocaleFormat::count(0), QStringLiteral("0"));
        QCOMPARE(LocaleFormat::count(1204), QStringLiteral("1,204"));
        // The default locale has to be read on each call: the same 1204 changes its separator
        // within one test.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(LocaleFormat::count(1204), QStringLiteral("1.204"));
    }

    void byteCounts_data()
    {
        QTest::addColumn<QString>("locale");
        // Qt Test checks each cell against its column's type at run time, so the rows spell out
        // qint64; a bare 0 would be an int and stop the test.
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::addRow("zero in digits") << "en_US" << qint64(0) << "0 bytes";
        QTest::addRow("one byte") << "en_US" << qint64(1) << "1 byte";
        QTest::addRow("largest byte count") << "en_US" << qint64(999) << "999 bytes";
        // Units step by 1000, not 1024.
        QTest::addRow("one kilobyte") << "en_US" << qint64(1000) << "1 KB";
        // 1500 / 1000 is 1.5, which becomes 2 because kilobytes carry no decimals.
        QTest::addRow("kilobytes are whole") << "en_US" << qint64(1500) << "2 KB";
        // 999,500 bytes are 999.5 KB, which would round to "1000 KB"; the unit has to be chosen
        // with the rounding in mind, giving 1 MB.
        QTest::addRow("rounds up into megabytes") << "en_US" << qint64(999'500) << "1 MB";
        QTest::addRow("megabytes with a decimal") << "en_US" << qint64(1'500'000) << "1.5 MB";
        QTest::addRow("no trailing zero") << "en_US" << qint64(2'000'000) << "2 MB";
        // 1.23456789 is cut to two decimals, one more than megabytes get.
        QTest::addRow("gigabytes with two decimals")
            << "en_US" << qint64(1'234'567'890) << "1.23 GB";
        QTest::addRow("locale decimal comma") << "de_DE" << qint64(1'500'000) << "1,5 MB";
    }
    void byteCounts()
    {
        QFETCH(QString, locale);
        QFETCH(qint64, bytes);
        QFETCH(QString, expected);
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(LocaleFormat::byteCount(bytes), expected);
    }

    void megabytesOnly_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<quint64>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::addRow("one decimal") << "en_US" << quint64(12'345'678) << "12.3 MB";
        // Unlike byteCount(), the unit stays at megabytes however large the number, so 1500 needs
        // the group separator.
        QTest::addRow("never gigabytes, grouped")
            << "en_US" << quint64(1'500'000'000) << "1,500 MB";
        QTest::addRow("no trailing zero") << "en_US" << quint64(2'000'000) << "2 MB";
        // 1234.56789 rounds to 1234.6; German groups with a dot and marks the decimal with a
        // comma.
        QTest::addRow("locale separators")
            << "de_DE" << quint64(1'234'567'890) << QStringLiteral("1.234,6 MB");
    }
    void megabytesOnly()
    {
        QFETCH(QString, locale);
        QFETCH(quint64, bytes);
        QFETCH(QString, expected);
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(LocaleFormat::megabytes(bytes), expected);
    }

    void monthsAndDays_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("withYear");
        QTest::addColumn<QString>("wideMonth");
        QTest::addColumn<QString>("monthDay");
        QTest::addRow("English, this year") << "en_US" << false << "March"
                                            << "Mar 5";
        QTest::addRow("English, another year") << "en_US" << true << "March 2024"
                                               << "Mar 5, 2024";
        QTest::addRow("British day first") << "en_GB" << false << "March"
                                           << "5 Mar";
        QTest::addRow("German, another year")
            << "de_DE" << true << QStringLiteral("März 2024") << QStringLiteral("5. März 2024");
        // Each row below is the locale's long date format without its weekday, the year dropped
        // for this year and the day for the month.
        QTest::addRow("British, another year") << "en_GB" << true << "March 2024"
                                               << "5 Mar 2024";
        // Only the year may go: the dot belongs to the day number, and losing it would give "5
        // März".
        QTest::addRow("German ordinal dot stays with the day")
            << "de_DE" << false << QStringLiteral("März") << QStringLiteral("5. März");
        QTest::addRow("French") << "fr_FR" << true << "mars 2024"
                                << "5 mars 2024";
        // The first "de" joins day and month, the second month and year, so the month title keeps
        // just the second.
        QTest::addRow("Spanish quoted words") << "es_ES" << true << "marzo de 2024"
                                              << "5 de mar de 2024";
        QTest::addRow("Brazilian quoted words")
            << "pt_BR" << true << QStringLiteral("março de 2024") << "5 de mar. de 2024";
        QTest::addRow("Italian") << "it_IT" << true << "marzo 2024"
                                 << "5 mar 2024";
        QTest::addRow("Dutch") << "nl_NL" << true << "maart 2024"
                               << "5 mrt. 2024";
        // Polish inflects the month after a day number ("marca"), so the title needs the separate
        // stand-alone form "marzec".
        QTest::addRow("Polish month without the day is stand-alone")
            << "pl_PL" << true << "marzec 2024"
            << "5 mar 2024";
        // Without the year, the "г." after it must go as well, or it would trail behind the month.
        QTest::addRow("Russian year word goes with the year")
            << "ru_RU" << false << QStringLiteral("март") << QStringLiteral("5 мар.");
        QTest::addRow("Russian, another year") << "ru_RU" << true << QStringLiteral("март 2024 г.")
                                               << QStringLiteral("5 мар. 2024 г.");
        QTest::addRow("Hungarian year first") << "hu_HU" << true << QStringLiteral("2024. március")
                                              << QStringLiteral("2024. márc. 5.");
        QTest::addRow("Hungarian day keeps its dot before the weekday")
            << "hu_HU" << false << QStringLiteral("március") << QStringLiteral("márc. 5.");
        QTest::addRow("Japanese year first")
            << "ja_JP" << true << QStringLiteral("2024年3月") << QStringLiteral("2024年3月5日");
        // The sign 年 is a suffix of the year, so it may not stay behind when the year is dropped.
        QTest::addRow("Japanese year suffix goes with the year")
            << "ja_JP" << false << QStringLiteral("3月") << QStringLiteral("3月5日");
        QTest::addRow("Chinese year first")
            << "zh_CN" << true << QStringLiteral("2024年3月") << QStringLiteral("2024年3月5日");
        // Alone, the month is written as a name, 三月; beside a year or a day it is the numeral form
        // 3月.
        QTest::addRow("Chinese stand-alone month name")
            << "zh_CN" << false << QStringLiteral("三月") << QStringLiteral("3月5日");
        QTest::addRow("Korean spaced suffixes")
            << "ko_KR" << true << QStringLiteral("2024년 3월") << QStringLiteral("2024년 3월 5일");
        QTest::addRow("Korean, this year")
            << "ko_KR" << false << QStringLiteral("3월") << QStringLiteral("3월 5일");
    }
    void monthsAndDays()
    {
        QFETCH(QString, locale);
        QFETCH(bool, withYear);
        QLocale::setDefault(QLocale(locale));
        const QDate date(2024, 3, 5);
        // QTEST compares with the named column of the current row, so the two expected strings
        // need no QFETCH.
        QTEST(LocaleFormat::wideMonth(date, withYear), "wideMonth");
        QTEST(LocaleFormat::abbreviatedMonthDay(date, withYear), "monthDay");
    }

    void yearShownWhenNotTheLocalYearOfNow_data()
    {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("monthDay");
        QTest::addColumn<QString>("monthTitle");
        const QTimeZone berlin("Europe/Berlin");
        QTest::addRow("same local year")
            << QDateTime(QDate(2024, 3, 5), QTime(9, 0), berlin)
            << QDateTime(QDate(2024, 12, 31), QTime(9, 0), berlin) << "Mar 5"
            << "March";
        // 23:30 UTC on 31 December is 00:30 on 1 January 2025 in Berlin. That is the year of
        // "now", so no year is shown, and the day is the local one.
        QTest::addRow("date on local new year's day, still the old year in UTC")
            << QDateTime(QDate(2024, 12, 31), QTime(23, 30), QTimeZone::utc())
            << QDateTime(QDate(2025, 3, 1), QTime(9, 0), berlin) << "Jan 1"
            << "January";
        // Here "now" is the moment that is already 2025 in Berlin. The date lies in 2024, so its
        // year is shown, though in UTC both fall in 2024.
        QTest::addRow("now on local new year's day, still the old year in UTC")
            << QDateTime(QDate(2024, 12, 30), QTime(9, 0), berlin)
            << QDateTime(QDate(2024, 12, 31), QTime(23, 30), QTimeZone::utc()) << "Dec 30, 2024"
            << "December 2024";
    }
    void yearShownWhenNotTheLocalYearOfNow()
    {
        QFETCH(QDateTime, date);
        QFETCH(QDateTime, now);
        QTEST(LocaleFormat::monthDay(date, now), "monthDay");
        QTEST(LocaleFormat::monthTitle(date, now), "monthTitle");
    }

    void calendarDaysFollowTheLocalCalendar_data()
    {
        QTest::addColumn<QDateTime>("earlier");
        QTest::addColumn<QDateTime>("later");
        QTest::addColumn<qint64>("days");
        const QTimeZone berlin("Europe/Berlin");
        // Dates are counted, not spans of 24 hours: two minutes make a day when midnight lies
        // between them.
        QTest::addRow("two minutes across midnight")
            << QDateTime(QDate(2026, 12, 15), QTime(23, 59), berlin)
            << QDateTime(QDate(2026, 12, 16), QTime(0, 1), berlin) << qint64(1);
        QTest::addRow("same day, hours apart")
            << QDateTime(QDate(2026, 12, 16), QTime(0, 1), berlin)
            << QDateTime(QDate(2026, 12, 16), QTime(23, 59), berlin) << qint64(0);
        // Berlin's clocks go forward on 29 March 2026, so these moments are only 23 hours apart;
        // whole days taken from elapsed time would give 0.
        QTest::addRow("across the spring change of clocks")
            << QDateTime(QDate(2026, 3, 28), QTime(23, 30), berlin)
            << QDateTime(QDate(2026, 3, 29), QTime(23, 30), berlin) << qint64(1);
        QTest::addRow("UTC moment read as local date")
            << QDateTime(QDate(2026, 12, 15), QTime(23, 30), QTimeZone::utc())
            << QDateTime(QDate(2026, 12, 16), QTime(12, 0), berlin) << qint64(0);
        // The result is signed: when the first moment is the later one, the count goes below zero
        // instead of stopping there.
        QTest::addRow("a future date")
            << QDateTime(QDate(2026, 12, 18), QTime(9, 0), berlin)
            << QDateTime(QDate(2026, 12, 16), QTime(9, 0), berlin) << qint64(-2);
    }
    void calendarDaysFollowTheLocalCalendar()
    {
        QFETCH(QDateTime, earlier);
        QFETCH(QDateTime, later);
        QTEST(LocaleFormat::calendarDaysBetween(earlier, later), "days");
    }
};

QTEST_GUILESS_MAIN(TestLocaleFormat)
#include "tst_localeformat.moc"
