/*
 * Words the time of a copy against now: spans under an hour are measured in elapsed milliseconds,
 * and from an hour on the calendar decides.
 */
#include "UI/CopyTime.h"

#include "Platform/Support/LocaleFormat.h"

namespace {

constexpr qint64 kMinute = 60'000;
constexpr qint64 kHour = 60 * kMinute;

} // namespace

namespace CopyTime {

QString day(const QDateTime &date, const QDateTime &now)
{
    const QString time = LocaleFormat::shortTime(date.toLocalTime().time());
    switch (LocaleFormat::calendarDaysBetween(date, now)) {
    case 0:
        return QStringLiteral("Today at ") + time;
    case 1:
        return QStringLiteral("Yesterday at ") + time;
    default:
        return LocaleFormat::monthDay(date, now);
    }
}

QString ago(const QDateTime &date, const QDateTime &now)
{
    const qint64 elapsed = date.msecsTo(now);
    if (elapsed < kMinute)
        return QStringLiteral("Just now");
    // Integer division drops a started minute, so 119,999 ms reads "1 min ago".
    if (elapsed < kHour)
        return QStringLiteral("%1 min ago").arg(elapsed / kMinute);
    // A copy made at 11:30 PM and seen at 12:45 AM already reads "Yesterday".
    return day(date, now);
}

} // namespace CopyTime
