#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// The numbers, sizes, dates and times the windows show, in the user's locale (QLocale()'s
// default, which tests pin) and local time zone. Calendar days are local dates: "yesterday" is
// the previous date on the wall calendar, whatever the hours between.
namespace LocaleFormat {

// A count with the locale's grouping ("1,204").
QString count(qint64 value);

// A byte count as file sizes are shown: decimal units, bytes below 1,000 ("1 byte", "999 bytes",
// "15 KB", "1.5 MB", "1.23 GB"), digits even for zero.
QString byteCount(qint64 bytes);

// A byte count in megabytes only, whatever its size: decimal units, at most one decimal, no
// trailing zeros, the locale's separators ("12.3 MB", "1,500 MB").
QString megabytes(quint64 bytes);

// Dates follow the locale's long date format without its weekday, so the locale decides the
// order, words and punctuation ("Mar 5, 2024", "5. März 2024", "2024年3月5日"); years are digits
// without grouping.

// The wide month name ("March"), or the month and year when withYear ("March 2024", "2024年3月").
QString wideMonth(QDate date, bool withYear);

// The abbreviated month and the day ("Mar 5", "5 Mar", "3月5日"), and the year when withYear
// ("Mar 5, 2024").
QString abbreviatedMonthDay(QDate date, bool withYear);

// The local date of a moment as abbreviated month and day, with the year only when it differs
// from the local year of now.
QString monthDay(const QDateTime &date, const QDateTime &now);

// The local month of a moment as its wide name, with the year only when it differs from the
// local year of now.
QString monthTitle(const QDateTime &date, const QDateTime &now);

// The time of day in the locale's short style ("6:05 PM", "18:05").
QString shortTime(QTime time);

// The local calendar date of a moment.
QDate localDate(const QDateTime &moment);

// Whole calendar days from the local date of earlier to the local date of later; negative when
// earlier lies on a later date.
qint64 calendarDaysBetween(const QDateTime &earlier, const QDateTime &later);

} // namespace LocaleFormat
