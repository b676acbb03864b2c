#pragma once

#include <QDateTime>
#include <QString>

// The short age beside a history row: "now", whole minutes, hours or days ("5m", "3h", "4d"),
// and from five days on the date ("Mar 5", with the year when it is not the current one).
namespace CompactAge {

// The age of date at now; a date after now counts as "now". Dates are shown in the user's locale
// and local time zone.
QString label(const QDateTime &date, const QDateTime &now);

} // namespace CompactAge
