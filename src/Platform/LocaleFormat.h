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

// The wide month name ("March"), followed by the year when withYear ("March 2024").
QString wideMonth(QDate date, bool withYear);

// The abbreviated month and the day ("Mar 5"), and the year when withYear ("Mar 5, 2024"), in the
// locale's order of day and month.
QString abbreviatedMonthDay(QDate date, bool withYear);

// The time of day in the locale's short style ("6:05 PM", "18:05").
QString shortTime(QTime time);

// The local calendar date of a moment.
QDate localDate(const QDateTime &moment);

// Whole calendar days from the local date of earlier to the local date of later; negative when
// earlier lies on a later date.
qint64 calendarDaysBetween(const QDateTime &earlier, const QDateTime &later);

} // namespace LocaleFormat
