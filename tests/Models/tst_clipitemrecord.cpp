/*
 * Tests the conversion of a ClipItem to the values of a database row and back. Sample items are
 * encoded, paired with the column names to form a row, and decoded again; other rows have one
 * column changed or removed first, to show what decoding tolerates and what makes it throw. Dates
 * are also decoded on their own. The whole program runs in a time zone with a daylight-saving gap,
 * so a stored UTC time that passed through local time would come out wrong.
 */
#include "Models/ClipItem.h"
#include "Storage/DatabaseRow.h"

#include <QTest>

namespace {

// Fills the fields with values that a careless conversion would damage, such as numbers beyond 32
// bits, binary data and a time on the edge of a year.
ClipItem fullItem()
{
    ClipItem item;
    item.id = QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E");
    item.kind = ClipKind::html;
    item.text = QStringLiteral("Summary");
    item.rtfData = QByteArray("{\\rtf1}");
    // The length is given because the data contains a zero byte, where a plain C string would end:
    // 8 bytes of markup, the zero and the y make 10.
    item.htmlData = QByteArray("<b>x</b>\0y", 10);
    item.imagePath = QStringLiteral("a.png");
    item.thumbPath = QStringLiteral("a-thumb.png");
    item.fileURLsJSON = QStringLiteral(R"(["/a"])");
    item.pixelWidth = 1920;
    // 2^40 is 1099511627776, which does not fit in 32 bits; nor does the byteSize below.
    item.pixelHeight = Q_INT64_C(1) << 40;
    item.sourceAppBundleID = QStringLiteral("org.gnome.TextEditor");
    item.sourceAppName = QString();
    item.contentHash = QStringLiteral("ab").repeated(32);
    item.byteSize = 123456789012;
    item.isPinned = true;
    // The last millisecond of 2025 in UTC: losing the milliseconds or shifting the zone changes
    // the stored text, and an hour's shift to the east even changes the year.
    item.createdAt = QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59, 999), Qt::UTC);
    item.lastUsedAt = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 678), Qt::UTC);
    return item;
}

// Leaves the optional fields unset, so encoding has to produce NULL for an absent text and
// decoding has to accept such a row.
ClipItem minimalItem()
{
    ClipItem item;
    item.id = QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF");
    item.kind = ClipKind::text;
    item.contentHash = QStringLiteral("cd").repeated(32);
    item.createdAt = QDateTime(QDate(2026, 3, 29), QTime(2, 30), Qt::UTC);
    item.lastUsedAt = item.createdAt;
    return item;
}

// Names and values are matched by position, so columnNames() and encodedValues() must keep the
// same order and length.
DatabaseRow rowOf(const ClipItem &item)
{
    return DatabaseRow(
        std::make_shared<QStringList>(ClipItem::columnNames()), item.encodedValues());
}

// A row of the table as it is stored, with one column replaced or left out.
DatabaseRow changedRow(const QString &column, const std::optional<QVariant> &value)
{
    QStringList columns = ClipItem::columnNames();
    QVariantList values = fullItem().encodedValues();
    // The name must be one that columnNames() returns. An unknown name gives -1, which is no valid
    // index for either list.
    const qsizetype index = columns.indexOf(column);
    // Two kinds of absence are kept apart here. An optional holding a null QVariant puts NULL into
    // a column that is present, while an empty optional removes the column from the row.
    if (value) {
        values[index] = *value;
    } else {
        // Name and value go together; removing just one would shift the later columns onto the
        // wrong values.
        columns.removeAt(index);
        values.removeAt(index);
    }
    return DatabaseRow(std::make_shared<QStringList>(columns), values);
}

} // namespace

// Allows the replacement value to be a table column, with "no value" and "a null value" as
// different entries.
Q_DECLARE_METATYPE(std::optional<QVariant>)

class TestClipItemRecord : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void encodesInFieldOrderWithTheStoredForms()
    {
        const QVariantList values = fullItem().encodedValues();
        // The count and the positions below pin the column order. A new field changes the count,
        // and one inserted before the end also moves the indexes checked here.
        QCOMPARE(ClipItem::columnNames().size(), 17);
        QCOMPARE(values.size(), 17);
        QCOMPARE(values.at(1), QVariant(QStringLiteral("html")));
        // The flag is stored as the integer 1, not as a boolean.
        QCOMPARE(values.at(14), QVariant(qint64(1)));
        QCOMPARE(values.at(15), QVariant(QStringLiteral("2025-12-31 23:59:59.999")));
        QCOMPARE(values.at(16), QVariant(QStringLiteral("2026-01-02 03:04:05.678")));
        // Position 2 is the text, which the minimal item leaves unset.
        QVERIFY(minimalItem().encodedValues().at(2).isNull());

        ClipItem local = minimalItem();
        // Noon at two hours ahead of UTC is 10:00 UTC. The encoder has to convert the instant, not
        // just print its clock time.
        local.createdAt = QDateTime(QDate(2026, 7, 1), QTime(12, 0), Qt::OffsetFromUTC, 2 * 3600);
        QCOMPARE(local.encodedValues().at(15), QVariant(QStringLiteral("2026-07-01 10:00:00.000")));
    }

    void roundTripKeepsEveryField_data()
    {
        QTest::addColumn<bool>("full");
        QTest::addRow("every field") << true;
        QTest::addRow("only required fields") << false;
    }

    void roundTripKeepsEveryField()
    {
        QFETCH(bool, full);
        const ClipItem item = full ? fullItem() : minimalItem();
        // Compares whole items, so a field lost on either side of the conversion shows up as long
        // as the item's equality covers it.
        QCOMPARE(ClipItem::decode(rowOf(item)), item);
    }

    void decodingReadsAbsentOptionalsAndTolerantForms_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<std::optional<QVariant>>("value");

        QTest::addRow("NULL text") << QStringLiteral("text") << std::optional(QVariant());
        QTest::addRow("missing htmlData column")
            << QStringLiteral("htmlData") << std::optional<QVariant>();
        QTest::addRow("date without milliseconds") << QStringLiteral(
            "createdAt") << std::optional(QVariant(QStringLiteral("2025-12-31 23:59:59")));
        // A double without a fraction is accepted for an integer column: 12.0 reads as 12.
        QTest::addRow("whole double byteSize")
            << QStringLiteral("byteSize") << std::optional(QVariant(12.0));
    }

    void decodingReadsAbsentOptionalsAndTolerantForms()
    {
        QFETCH(QString, column);
        QFETCH(std::optional<QVariant>, value);
        const ClipItem item = ClipItem::decode(changedRow(column, value));
        // Each row of the table reaches just the check for its own column. A row for another
        // column would only prove that decoding does not throw, unless a branch is added for it.
        if (column == u"text")
            QVERIFY(!item.text.has_value());
        if (column == u"htmlData")
            QVERIFY(!item.htmlData.has_value());
        if (column == u"createdAt")
            QCOMPARE(item.createdAt, QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59), Qt::UTC));
        if (column == u"byteSize")
            QCOMPARE(item.byteSize, 12);
    }

    void rowsThatCannotBeARecordFail_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<std::optional<QVariant>>("value");

        QTest::addRow("unknown kind")
            << QStringLiteral("kind") << std::optional(QVariant(QStringLiteral("video")));
        // Kinds are matched with their case, so "Text" is not the stored form of the text kind.
        QTest::addRow("kind in other case")
            << QStringLiteral("kind") << std::optional(QVariant(QStringLiteral("Text")));
        QTest::addRow("NULL id") << QStringLiteral("id") << std::optional(QVariant());
        QTest::addRow("missing contentHash")
            << QStringLiteral("contentHash") << std::optional<QVariant>();
        QTest::addRow("NULL byteSize") << QStringLiteral("byteSize") << std::optional(QVariant());
        QTest::addRow("text byteSize")
            << QStringLiteral("byteSize") << std::optional(QVariant(QStringLiteral("big")));
        QTest::addRow("missing isPinned")
            << QStringLiteral("isPinned") << std::optional<QVariant>();
        QTest::addRow("NULL lastUsedAt")
            << QStringLiteral("lastUsedAt") << std::optional(QVariant());
        QTest::addRow("unreadable date")
            << QStringLiteral("createdAt") << std::optional(QVariant(QStringLiteral("yesterday")));
        // The layout is right but February has no 30th day; the date must be refused, not rolled
        // over into March.
        QTest::addRow("impossible date") << QStringLiteral(
            "createdAt") << std::optional(QVariant(QStringLiteral("2026-02-30 10:00:00.000")));
        // A value of the wrong type is an error and is not read as zero or as absent.
        QTest::addRow("text pixelWidth")
            << QStringLiteral("pixelWidth") << std::optional(QVariant(QStringLiteral("wide")));
    }

    void rowsThatCannotBeARecordFail()
    {
        QFETCH(QString, column);
        QFETCH(std::optional<QVariant>, value);
        // Passes only if this exception type is thrown; a normal return or a different exception
        // fails the row.
        QVERIFY_THROWS_EXCEPTION(RecordDecodingError, ClipItem::decode(changedRow(column, value)));
    }

    void datesDecodeInEveryAcceptedForm_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<QDateTime>>("expected");
        const QDateTime instant(QDate(2026, 3, 29), QTime(14, 5, 9, 42), Qt::UTC);
        QTest::addRow("written form")
            << QStringLiteral("2026-03-29 14:05:09.042") << std::optional(instant);
        QTest::addRow("T separator")
            << QStringLiteral("2026-03-29T14:05:09.042") << std::optional(instant);
        // The instant ends in 42 milliseconds, so taking them off gives exactly 14:05:09.000.
        QTest::addRow("no milliseconds")
            << QStringLiteral("2026-03-29 14:05:09") << std::optional(instant.addMSecs(-42));
        // The three refused rows keep the length and separators of the written form, so a matching
        // layout is not enough to accept a date.
        QTest::addRow("impossible day")
            << QStringLiteral("2026-02-30 14:05:09.042") << std::optional<QDateTime>();
        QTest::addRow("minute 60")
            << QStringLiteral("2026-03-29 14:60:09.042") << std::optional<QDateTime>();
        QTest::addRow("letter in the month")
            << QStringLiteral("2026-0a-29 14:05:09.042") << std::optional<QDateTime>();
    }

    // The written form has a fast reader of its own; it must agree with the general one.
    void datesDecodeInEveryAcceptedForm()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<QDateTime>, expected);
        // A bad date yields an empty optional here, whereas decoding a whole row with one throws.
        QCOMPARE(ClipItem::decodeDate(text), expected);
    }

    void datesIgnoreTheLocalTimeZone()
    {
        // 02:30 on 29 March 2026 does not exist in Berlin's local time (clocks jump from 02:00 to
        // 03:00); as UTC it is an ordinary instant and must decode.
        const auto date = ClipItem::decodeDate(QStringLiteral("2026-03-29 02:30:00.000"));
        QVERIFY(date.has_value());
        QCOMPARE(*date, QDateTime(QDate(2026, 3, 29), QTime(2, 30), Qt::UTC));
    }
};

// Written out instead of using a QTest macro, because the zone has to be set before the
// application exists and before anything works with local time.
int main(int argc, char *argv[])
{
    // A zone with a daylight-saving gap, so that a decoder going through local time would fail.
    qputenv("TZ", "Europe/Berlin");
    QCoreApplication application(argc, argv);
    TestClipItemRecord test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_clipitemrecord.moc"
