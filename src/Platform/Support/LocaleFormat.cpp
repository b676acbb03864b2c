#include "Platform/Support/LocaleFormat.h"

#include <QLocale>

#include <array>
#include <cmath>

namespace {

struct SizeUnit {
    const char *name;
    int decimals;
};

// Kilobytes are shown whole, megabytes with one decimal, larger units with two.
constexpr std::array<SizeUnit, 5> kSizeUnits {
    {{"KB", 0}, {"MB", 1}, {"GB", 2}, {"TB", 2}, {"PB", 2}}};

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

bool isFieldLetter(QChar c)
{
    return c.unicode() < 0x80 && c.isLetter();
}

// Unquoted letters of other scripts written straight after a field belong to it: "年" after
// yyyy and "日" after d in "yyyy年M月d日dddd", "ที่" after the weekday in Thai.
bool isFieldSuffixLetter(QChar c)
{
    return c.unicode() >= 0x80 && (c.isLetter() || c.isMark());
}

bool isComma(QChar c)
{
    return c == QLatin1Char(',') || c == QChar(0x060C) || c == QChar(0x3001) || c == QChar(0xFF0C);
}

// One field of a date format ("yyyy", "MMMM", "d") with the format text around it, kept as the
// format writes it (quotes included) so the pieces join back into a format: the text that joins
// it to the field before (or opens the format), and its own suffix ("年" after yyyy, the closing
// " 'г'." of "d MMMM yyyy 'г'." after the last field).
struct DateField {
    QString field;
    QString joiner;
    QString suffix;

    QChar letter() const { return field.front(); }
};

using DateFormat = QList<DateField>;

DateFormat parsedDateFormat(const QString &format)
{
    DateFormat fields;
    QString literal;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (quoted || !isFieldLetter(c)) {
            // A doubled quote toggles twice: Qt's escaped quote needs no case of its own.
            if (c == QLatin1Char('\''))
                quoted = !quoted;
            literal.append(c);
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        qsizetype suffix = 0;
        if (!fields.isEmpty()) {
            while (suffix < literal.size() && isFieldSuffixLetter(literal.at(suffix)))
                ++suffix;
            fields.last().suffix = literal.left(suffix);
        }
        fields.append({format.mid(i, run), literal.mid(suffix), {}});
        literal.clear();
        i += run;
    }
    if (!fields.isEmpty())
        fields.last().suffix = literal;
    return fields;
}

// Where the first comma outside quotes stands in format text, or -1.
qsizetype commaIndex(const QString &text)
{
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && isComma(text.at(i)))
            return i;
    }
    return -1;
}

// Removes a field with the one joiner that goes with it: the joiner after it, so that what stood
// before the field now leads to what followed it ("MMMM d, yyyy" gives "MMMM yyyy"); the last
// field takes the joiner before it, except text ahead of a comma there, which closes the field
// before ("d., dddd" gives "d.").
void dropField(DateFormat &fields, qsizetype index)
{
    if (index + 1 < fields.size()) {
        fields[index + 1].joiner = fields.at(index).joiner;
    } else if (index > 0) {
        const QString joiner = fields.at(index).joiner;
        if (const qsizetype comma = commaIndex(joiner); comma > 0)
            fields[index - 1].suffix += joiner.left(comma);
    }
    fields.removeAt(index);
}

template<typename Predicate>
void dropFields(DateFormat &fields, Predicate isDropped)
{
    for (qsizetype i = fields.size() - 1; i >= 0; --i) {
        if (isDropped(fields.at(i)))
            dropField(fields, i);
    }
}

bool isWeekday(const DateField &field)
{
    return field.letter() == QLatin1Char('d') && field.field.size() > 2;
}

bool isDay(const DateField &field)
{
    return field.letter() == QLatin1Char('d') && field.field.size() <= 2;
}

bool isYear(const DateField &field)
{
    return field.letter() == QLatin1Char('y');
}

bool isWideMonth(const DateField &field)
{
    return field.field == QLatin1String("MMMM");
}

// The locale's long date format without the weekday: the day, month and year in the locale's
// order, with its words and punctuation ("d. MMMM yyyy", "yyyy年M月d日").
DateFormat calendarDateFormat(const QLocale &locale)
{
    DateFormat fields = parsedDateFormat(locale.dateFormat(QLocale::LongFormat));
    dropFields(fields, isWeekday);
    return fields;
}

QString formatText(const DateFormat &fields)
{
    QString text;
    for (const DateField &field : fields)
        text += field.joiner + field.field + field.suffix;
    return text;
}

QString quotedLiteral(QString text)
{
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("''"))
        + QLatin1Char('\'');
}

bool inAnotherYear(QDate day, const QDateTime &now)
{
    return day.year() != LocaleFormat::localDate(now).year();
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
        if (std::abs(rounded) < 1000.0 || unit + 1 == kSizeUnits.size()) {
            const QString number = withoutTrailingZeros(
                locale.toString(rounded, 'f', decimals), locale.decimalPoint().front());
            return number + QLatin1Char(' ') + QLatin1String(kSizeUnits[unit].name);
        }
    }
    Q_UNREACHABLE();
    return {};
}

QString megabytes(quint64 bytes)
{
    const QLocale locale;
    const double rounded = std::round(static_cast<double>(bytes) / 100'000.0) / 10.0;
    return withoutTrailingZeros(locale.toString(rounded, 'f', 1), locale.decimalPoint().front())
        + QStringLiteral(" MB");
}

QString wideMonth(QDate date, bool withYear)
{
    const QLocale locale;
    const QString month = locale.standaloneMonthName(date.month(), QLocale::LongFormat);
    if (!withYear)
        return month;
    DateFormat fields = calendarDateFormat(locale);
    dropFields(fields, isDay);
    // A month name written with the day is inflected in some languages ("5 marca"); without the
    // day it takes the stand-alone form ("marzec 2024"), which Qt 6.4 formats cannot ask for.
    for (DateField &field : fields) {
        if (isWideMonth(field))
            field.field = quotedLiteral(month);
    }
    return locale.toString(date, formatText(fields));
}

QString abbreviatedMonthDay(QDate date, bool withYear)
{
    const QLocale locale;
    DateFormat fields = calendarDateFormat(locale);
    if (!withYear)
        dropFields(fields, isYear);
    for (DateField &field : fields) {
        if (isWideMonth(field))
            field.field = QStringLiteral("MMM");
    }
    return locale.toString(date, formatText(fields));
}

QString monthDay(const QDateTime &date, const QDateTime &now)
{
    const QDate day = localDate(date);
    return abbreviatedMonthDay(day, inAnotherYear(day, now));
}

QString monthTitle(const QDateTime &date, const QDateTime &now)
{
    const QDate day = localDate(date);
    return wideMonth(day, inAnotherYear(day, now));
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
    return localDate(earlier).daysTo(localDate(later));
}

} // namespace LocaleFormat
