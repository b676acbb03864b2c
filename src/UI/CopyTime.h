#pragma once

#include <QDateTime>
#include <QString>

// When something was copied, in words, in the user's locale and time zone. Calendar days decide
// Today and Yesterday, not spans of 24 hours.
namespace CopyTime {

// "Today at 6:05 PM", "Yesterday at 6:05 PM", else the day: "Mar 5" within the year of now,
// "Mar 5, 2024" before it.
QString day(const QDateTime &date, const QDateTime &now);

// "Just now" under a minute (and for dates after now), "12 min ago" under an hour, else day().
QString ago(const QDateTime &date, const QDateTime &now);

} // namespace CopyTime
