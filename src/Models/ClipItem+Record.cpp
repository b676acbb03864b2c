/*
 * Turns a clip item into the values of one table row and back. Writing goes through
 * encodedValues(), whose list pairs by position with columnNames(); reading goes through decode(),
 * which asks the row for each column by name and so doesn't depend on that order. The optional
 * readers turn an invalid QVariant into an absent value and refuse types they can't convert, and
 * required() then rejects absence where the item can't do without the value. Each of these
 * failures ends in fail(), which throws, so a caller gets a complete item or an exception. Dates
 * travel as UTC text through encodeDate() and decodeDate().
 */
#include "Models/ClipItem.h"

#include "Storage/DatabaseRow.h"

namespace {

// decodeWrittenDate() has this layout built in as fixed positions, so the two must change
// together; otherwise newly written dates miss the quick path.
constexpr auto kDateFormat = "yyyy-MM-dd HH:mm:ss.zzz";

// Being noreturn lets the readers end a switch branch here without returning a value. The message
// names the column, as in "clipItem.kind: unknown kind".
[[noreturn]] void fail(QStringView column, const char *problem)
{
    throw RecordDecodingError(
        QStringLiteral("clipItem.%1: %2").arg(column, QString::fromLatin1(problem)).toStdString());
}

// Bytes are accepted as well as text and read as UTF-8. An empty string counts as present; only an
// invalid QVariant gives nothing.
std::optional<QString> optionalString(const DatabaseRow &row, QStringView column)
{
    const QVariant value = row.value(column);
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return std::nullopt;
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        fail(column, "not text");
    }
}

// The mirror of optionalString(): a value that arrives as text becomes its UTF-8 bytes.
std::optional<QByteArray> optionalBytes(const DatabaseRow &row, QStringView column)
{
    const QVariant value = row.value(column);
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return std::nullopt;
    case QMetaType::QByteArray:
        return value.toByteArray();
    case QMetaType::QString:
        return value.toString().toUtf8();
    default:
        fail(column, "not a blob");
    }
}

std::optional<qint64> optionalInteger(const DatabaseRow &row, QStringView column)
{
    const QVariant value = row.value(column);
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return std::nullopt;
    case QMetaType::LongLong:
    case QMetaType::Int:
        return value.toLongLong();
    // A floating-point value passes only if the round trip through qint64 leaves it unchanged:
    // 42.0 is read as 42, while 42.5 throws rather than being cut to 42.
    case QMetaType::Double: {
        const double number = value.toDouble();
        if (number == static_cast<double>(static_cast<qint64>(number)))
            return static_cast<qint64>(number);
        fail(column, "not a whole number");
    }
    default:
        fail(column, "not an integer");
    }
}

template<typename T>
T required(std::optional<T> value, QStringView column)
{
    if (!value)
        fail(column, "missing required value");
    return *std::move(value);
}

QDateTime requiredDate(const DatabaseRow &row, QStringView column)
{
    const QVariant value = row.value(column);
    // Checked before decoding because decodeDate() also returns nothing for a null value, and the
    // error would then say "not a date" instead of "missing required value".
    if (value.isNull())
        fail(column, "missing required value");
    const std::optional<QDateTime> date = ClipItem::decodeDate(value);
    if (!date)
        fail(column, "not a date");
    return *date;
}

// The digits of text from position at, count of them, as a number; -1 when one is not a digit.
int digits(QStringView text, qsizetype at, qsizetype count)
{
    // Builds the number from the left: "045" goes 0, 4, 45. Only ASCII digits count, so digits of
    // other scripts give -1. The caller must make sure that at + count lies within the text.
    int number = 0;
    for (const QChar character : text.sliced(at, count)) {
        if (character < u'0' || character > u'9')
            return -1;
        number = number * 10 + (character.unicode() - u'0');
    }
    return number;
}

// The form every date is written in, "yyyy-MM-dd HH:mm:ss.zzz", read without the general
// parsers, which a list read of thousands of rows would call twice per row; nothing for any other
// form.
std::optional<QDateTime> decodeWrittenDate(QStringView text)
{
    // The length test comes first, as it makes the indexing here and the slices below safe to
    // take: the last one, three digits from position 20, ends exactly at 23.
    if (text.size() != 23 || text[4] != u'-' || text[7] != u'-' || text[10] != u' '
        || text[13] != u':' || text[16] != u':' || text[19] != u'.')
        return std::nullopt;
    const QDate date(digits(text, 0, 4), digits(text, 5, 2), digits(text, 8, 2));
    const QTime time(
        digits(text, 11, 2), digits(text, 14, 2), digits(text, 17, 2), digits(text, 20, 3));
    // Digits in the right places can still name no real day or time, such as 30 February or hour
    // 24.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, Qt::UTC);
}

// An absent value becomes an invalid QVariant, the form optionalString() reads back as absent.
// Boxed fields arrive here through their conversion to std::optional.
QVariant encoded(const std::optional<QString> &value)
{
    return value ? QVariant(*value) : QVariant();
}

QVariant encoded(const std::optional<QByteArray> &value)
{
    return value ? QVariant(*value) : QVariant();
}

QVariant encoded(const std::optional<qint64> &value)
{
    return value ? QVariant(*value) : QVariant();
}

} // namespace

// The order must match encodedValues() entry for entry; a new column has to go at the same place
// in both, and into decode().
const QStringList &ClipItem::columnNames()
{
    static const QStringList names {
        QStringLiteral("id"),
        QStringLiteral("kind"),
        QStringLiteral("text"),
        QStringLiteral("rtfData"),
        QStringLiteral("htmlData"),
        QStringLiteral("imagePath"),
        QStringLiteral("thumbPath"),
        QStringLiteral("fileURLsJSON"),
        QStringLiteral("pixelWidth"),
        QStringLiteral("pixelHeight"),
        QStringLiteral("sourceAppBundleID"),
        QStringLiteral("sourceAppName"),
        QStringLiteral("contentHash"),
        QStringLiteral("byteSize"),
        QStringLiteral("isPinned"),
        QStringLiteral("createdAt"),
        QStringLiteral("lastUsedAt"),
    };
    return names;
}

QVariantList ClipItem::encodedValues() const
{
    return {
        id,
        rawValue(kind),
        encoded(text),
        encoded(rtfData),
        encoded(htmlData),
        encoded(imagePath),
        encoded(thumbPath),
        encoded(fileURLsJSON),
        encoded(pixelWidth),
        encoded(pixelHeight),
        encoded(sourceAppBundleID),
        encoded(sourceAppName),
        contentHash,
        byteSize,
        qint64(isPinned ? 1 : 0),
        encodeDate(createdAt),
        encodeDate(lastUsedAt),
    };
}

ClipItem ClipItem::decode(const DatabaseRow &row)
{
    ClipItem item;
    item.id = required(optionalString(row, u"id"), u"id");
    const QString kindText = required(optionalString(row, u"kind"), u"kind");
    const std::optional<ClipKind> kind = clipKindFromRawValue(kindText);
    if (!kind)
        fail(u"kind", "unknown kind");
    item.kind = *kind;
    item.text = optionalString(row, u"text");
    item.rtfData = optionalBytes(row, u"rtfData");
    item.htmlData = optionalBytes(row, u"htmlData");
    item.imagePath = optionalString(row, u"imagePath");
    item.thumbPath = optionalString(row, u"thumbPath");
    item.fileURLsJSON = optionalString(row, u"fileURLsJSON");
    item.pixelWidth = optionalInteger(row, u"pixelWidth");
    item.pixelHeight = optionalInteger(row, u"pixelHeight");
    item.sourceAppBundleID = optionalString(row, u"sourceAppBundleID");
    item.sourceAppName = optionalString(row, u"sourceAppName");
    item.contentHash = required(optionalString(row, u"contentHash"), u"contentHash");
    item.byteSize = required(optionalInteger(row, u"byteSize"), u"byteSize");
    item.isPinned = required(optionalInteger(row, u"isPinned"), u"isPinned") != 0;
    item.createdAt = requiredDate(row, u"createdAt");
    item.lastUsedAt = requiredDate(row, u"lastUsedAt");
    return item;
}

// The text carries no zone, so the conversion to UTC must come first: 14:30 at UTC+2 is written as
// 12:30:00.000, and decodeDate() reads it back as UTC.
QString ClipItem::encodeDate(const QDateTime &date)
{
    return date.toUTC().toString(QString::fromLatin1(kDateFormat));
}

std::optional<QDateTime> ClipItem::decodeDate(const QVariant &value)
{
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    // "yyyy-MM-dd HH:mm:ss.SSS" in UTC; the date and time are read apart so that no local time
    // zone, with its gaps at daylight-saving changes, takes part.
    const QString text = value.toString();
    if (const std::optional<QDateTime> written = decodeWrittenDate(text))
        return written;
    // Other spellings need at least ten characters of date, a space or "T", and eight of time, 19
    // in all: "2024-05-06T07:08:09" is accepted, a date alone is not.
    if (text.size() < 19 || (text[10] != u' ' && text[10] != u'T'))
        return std::nullopt;
    const QDate date = QDate::fromString(text.first(10), Qt::ISODate);
    const QTime time = QTime::fromString(text.sliced(11), Qt::ISODateWithMs);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, Qt::UTC);
}
