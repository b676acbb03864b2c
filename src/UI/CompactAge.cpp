/*
 * Turns the time between two moments into a short label by testing ever larger limits in seconds,
 * so the order of the tests matters: each relies on the smaller ones having failed.
 */
#include "UI/CompactAge.h"

#include "Platform/Support/LocaleFormat.h"

namespace CompactAge {

namespace {

constexpr double kMinute = 60;
constexpr double kHour = 3'600;
constexpr double kDay = 86'400;
constexpr double kFiveDays = 5 * kDay;

QString wholeUnits(double seconds, double unit, char suffix)
{
    // The cast drops the fraction, so a unit counts only once it is complete: 7,199 seconds give
    // "1h".
    return QString::number(static_cast<qint64>(seconds / unit)) + QLatin1Char(suffix);
}

} // namespace

QString label(const QDateTime &date, const QDateTime &now)
{
    const double seconds = double(date.msecsTo(now)) / 1000.0;
    if (seconds < kMinute)
        return QStringLiteral("now");
    if (seconds < kHour)
        return wholeUnits(seconds, kMinute, 'm');
    if (seconds < kDay)
        return wholeUnits(seconds, kHour, 'h');
    if (seconds < kFiveDays)
        return wholeUnits(seconds, kDay, 'd');
    return LocaleFormat::monthDay(date, now);
}

} // namespace CompactAge
