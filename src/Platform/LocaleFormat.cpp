/*
 * Formats numbers, sizes, dates and times with a QLocale made anew in each call, so a changed
 * default locale takes effect at the next one. Sizes are scaled step by step through kSizeUnits.
 * Abbreviated dates are put together by hand, in the order that dayAndMonth() reads out of the
 * locale's long date pattern.
 */
#include "Platform/LocaleFormat.h"

#include <QLocale>

#include <array>
#include <cmath>
#include <optional>

namespace {

struct SizeUnit {
    const char *name;
    int decimals;
};

// Kilobytes are shown whole, megabytes with one decimal, larger units with two.
constexpr std::array<SizeUnit, 5> kSizeUnits {
    {{"KB", 0}, {"MB", 1}, {"GB", 2}, {"TB", 2}, {"PB", 2}}};

// "1.50" becomes "1.5" and "2.00" becomes "2". A number without a decimal point must be left
// alone, or "100" would shrink to "1".
QString withoutTrailingZeros(QString number, QChar decimalPoint)
{
    if (!number.contains(decimalPoint))
        return number;
    while (number.endsWith(QLatin1Char('0')))
        number.chop(1);
    if (number.endsWith(decimalPoint))
        number.chop(1);
    return number;
}

// How the locale joins the day of the month and the month name, read from its long date format
// (weekday names and other fields do not count): whether the day comes first, and the text
// between the two ("5. März", "5 Mar").
struct DayAndMonth {
    bool dayFirst = false;
    QString separator = QStringLiteral(" ");
};

// Walks the pattern in runs of one repeated character and gathers the literal text between day and
// month. In "dddd, d. MMMM yyyy" the run dddd is a weekday, d starts the gathering, ". " is kept,
// and MMMM ends the walk with the day first. Another field in between discards what was gathered.
DayAndMonth dayAndMonth(const QLocale &locale)
{
    const QString format = locale.dateFormat(QLocale::LongFormat);
    bool quoted = false;
    std::optional<QString> afterDay;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        // Quoted letters are literal text: "d 'de' MMMM" gives the separator " de ".
        const bool field = !quoted && c.isLetter() && c.unicode() < 0x80;
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (field && c == QLatin1Char('d') && run <= 2)
            afterDay = QString();
        else if (field && c == QLatin1Char('M'))
            return afterDay
                ? DayAndMonth {true, afterDay->isEmpty() ? QStringLiteral(" ") : *afterDay}
                : DayAndMonth {};
        else if (field)
            afterDay.reset();
        else if (afterDay)
            afterDay->append(format.mid(i, run));
        i += run;
    }
    return {};
}

} // namespace

namespace LocaleFormat {

QString count(qint64 value)
{
    return QLocale().toString(value);
}

QString byteCount(qint64 bytes)
{
    if (bytes < 1000 && bytes > -1000)
        return bytes == 1 ? QStringLiteral("1 byte") : QStringLiteral("%1 bytes").arg(bytes);
    const QLocale locale;
    double value = static_cast<double>(bytes);
    for (std::size_t unit = 0; unit < kSizeUnits.size(); ++unit) {
        value /= 1000.0;
        const int decimals = kSizeUnits[unit].decimals;
        const double scale = std::pow(10.0, decimals);
        const double rounded = std::round(value * scale) / scale;
        // The rounded value is tested, so that 999,600 bytes read "1 MB" and not "1000 KB". The
        // last unit takes whatever is left, however large.
        if (std::abs(rounded) < 1000.0 || unit + 1 == kSizeUnits.size()) {
            const QString number = withoutTrailingZeros(
                locale.toString(rounded, 'f', decimals), locale.decimalPoint().front());
            return number + QLatin1Char(' ') + QLatin1String(kSizeUnits[unit].name);
        }
    }
    Q_UNREACHABLE();
    return {};
}

QString wideMonth(QDate date, bool withYear)
{
    // The standalone form is the one for a month named without a day, which some languages inflect
    // differently.
    const QString month = QLocale().standaloneMonthName(date.month(), QLocale::LongFormat);
    return withYear ? month + QLatin1Char(' ') + QString::number(date.year()) : month;
}

QString abbreviatedMonthDay(QDate date, bool withYear)
{
    const QLocale locale;
    const QString month = locale.monthName(date.month(), QLocale::ShortFormat);
    const QString day = QString::number(date.day());
    const QString year = QString::number(date.year());
    if (const DayAndMonth order = dayAndMonth(locale); order.dayFirst) {
        const QString dayMonth = day + order.separator + month;
        return withYear ? dayMonth + QLatin1Char(' ') + year : dayMonth;
    }
    return withYear ? QStringLiteral("%1 %2, %3").arg(month, day, year)
                    : QStringLiteral("%1 %2").arg(month, day);
}

QString shortTime(QTime time)
{
    return QLocale().toString(time, QLocale::ShortFormat);
}

QDate localDate(const QDateTime &moment)
{
    return moment.toLocalTime().date();
}

qint64 calendarDaysBetween(const QDateTime &earlier, const QDateTime &later)
{
    // Two minutes across midnight count as 1, and 23 hours within one date as 0.
    return localDate(earlier).daysTo(localDate(later));
}

} // namespace LocaleFormat
