/*
 * Checks the settings store against INI files in a temporary folder: registered fallbacks, stored
 * values and their types, file permissions, the changed signal and writes that fail. Where a value
 * must survive, one Defaults is destroyed in an inner block before a second one opens the same
 * path, so that the answer comes from the file. The temporary folder lives as long as the test
 * object, so what one data row leaves behind is still there for the next.
 */
#include "Platform/Process/Defaults.h"
#include "TestSupport/LogCapture.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

class TestDefaults : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Set by init before each run and named after the test function, so the data rows of one
    // function share a path.
    QString m_file;

private Q_SLOTS:
    void init()
    {
        m_file = m_dir.filePath(QStringLiteral("%1.ini").arg(QTest::currentTestFunction()));
    }

    void registeredValuesApplyUntilTheUserStoresOne()
    {
        Defaults defaults(m_file);
        defaults.registerDefaults({{QStringLiteral("cap"), 500}, {QStringLiteral("on"), true}});
        QCOMPARE(defaults.integer(QStringLiteral("cap")), 500);
        QCOMPARE(defaults.boolValue(QStringLiteral("on")), true);
        QVERIFY(!defaults.hasStoredValue(QStringLiteral("cap")));

        // Equal to the registered value on purpose: a store that skipped writing values matching
        // the fallback would fail the next check.
        defaults.setInteger(QStringLiteral("cap"), 500);
        QVERIFY2(defaults.hasStoredValue(QStringLiteral("cap")),
            "a stored registered value stays stored");
        defaults.setBool(QStringLiteral("on"), false);
        QCOMPARE(defaults.boolValue(QStringLiteral("on")), false);

        // With the stored false gone, the registered true shows through again.
        defaults.remove(QStringLiteral("on"));
        QCOMPARE(defaults.boolValue(QStringLiteral("on")), true);
    }

    void theSettingsFileIsTheOwnersOnly_data()
    {
        QTest::addColumn<bool>("existsLoose");
        // Has to stay the first row: both use the same path, and only now is no file there yet.
        QTest::addRow("a new file") << false;
        QTest::addRow("a file others could read") << true;
    }

    void theSettingsFileIsTheOwnersOnly()
    {
        QFETCH(bool, existsLoose);
        if (existsLoose) {
            QFile file(m_file);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[General]\nkept=yes\n");
            file.close();
            // Sets mode 0644 explicitly, whatever the umask gave the new file.
            QVERIFY(file.setPermissions(
                QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        }
        {
            Defaults defaults(m_file);
            defaults.setString(QStringLiteral("written"), QStringLiteral("x"));
        }
        // Qt reports the current user's rights in the User bits as well, so these are masked out.
        // What remains must be mode 0600.
        QCOMPARE(QFile::permissions(m_file) & ~(QFile::ReadUser | QFile::WriteUser),
            QFile::ReadOwner | QFile::WriteOwner);
        Defaults reread(m_file);
        QCOMPARE(reread.string(QStringLiteral("written")), QStringLiteral("x"));
        // Only the loose file held this key, and restricting its permissions must not lose what
        // was in it.
        QCOMPARE(reread.hasStoredValue(QStringLiteral("kept")), existsLoose);
    }

    void registeredValuesAreNeverWritten()
    {
        {
            Defaults defaults(m_file);
            defaults.registerDefaults({{QStringLiteral("cap"), 500}});
            // Storing another key forces the file to be written, which is when a registered value
            // could slip in.
            defaults.setString(QStringLiteral("other"), QStringLiteral("x"));
        }
        Defaults reread(m_file);
        // The second object registers nothing, so a value found here could come only from the
        // file.
        QVERIFY(!reread.object(QStringLiteral("cap")).has_value());
    }

    void valuesKeepTheirTypeInANewProcess_data()
    {
        // The rows share one file, so each has a key of its own and cannot read what an earlier
        // row left.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("written");

        QTest::addRow("true") << QStringLiteral("b1") << QVariant(true);
        QTest::addRow("false") << QStringLiteral("b0") << QVariant(false);
        QTest::addRow("integer") << QStringLiteral("i") << QVariant(qint64(-42));
        QTest::addRow("large integer") << QStringLiteral("big") << QVariant(qint64(1) << 40);
        QTest::addRow("string") << QStringLiteral("s") << QVariant(QStringLiteral("a=b; c,d"));
        QTest::addRow("numeric string") << QStringLiteral("ns") << QVariant(QStringLiteral("500"));
        // The first byte is zero, so without the length the array would be empty.
        QTest::addRow("bytes") << QStringLiteral("d") << QVariant(QByteArray("\x00\xff\x01", 3));
        // The 123 milliseconds would expose a format that keeps whole seconds only.
        QTest::addRow("date") << QStringLiteral(
            "t") << QVariant(QDateTime(QDate(2026, 3, 29), QTime(1, 30, 0, 123), Qt::UTC));
    }

    void valuesKeepTheirTypeInANewProcess()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, written);
        {
            Defaults writer(m_file);
            // The rows wrap their integers in qint64 to match the LongLong case; a plain int would
            // end in the default branch and fail.
            switch (written.typeId()) {
            case QMetaType::Bool:
                writer.setBool(key, written.toBool());
                break;
            case QMetaType::LongLong:
                writer.setInteger(key, written.toLongLong());
                break;
            case QMetaType::QString:
                writer.setString(key, written.toString());
                break;
            case QMetaType::QByteArray:
                writer.setData(key, written.toByteArray());
                break;
            case QMetaType::QDateTime:
                writer.setDate(key, written.toDateTime());
                break;
            default:
                QFAIL("unexpected type");
            }
        }
        // A fresh QSettings reads the file as a new process would.
        Defaults reader(m_file);
        QVERIFY(reader.hasStoredValue(key));
        switch (written.typeId()) {
        case QMetaType::Bool:
            QCOMPARE(reader.boolValue(key), written.toBool());
            break;
        case QMetaType::LongLong:
            QCOMPARE(reader.integer(key), written.toLongLong());
            break;
        case QMetaType::QString:
            QCOMPARE(reader.string(key), written.toString());
            break;
        case QMetaType::QByteArray:
            QCOMPARE(reader.data(key), written.toByteArray());
            break;
        case QMetaType::QDateTime:
            QCOMPARE(reader.date(key), written.toDateTime());
            break;
        }
    }

    void unreadableValuesReadAsEmpty()
    {
        Defaults defaults(m_file);
        defaults.setString(QStringLiteral("k"), QStringLiteral("not a number"));
        // Text that does not convert gives the type's empty value, so a caller cannot tell it from
        // a stored 0 or false. A date comes back as no value at all.
        QCOMPARE(defaults.integer(QStringLiteral("k")), 0);
        QCOMPARE(defaults.boolValue(QStringLiteral("k")), false);
        QVERIFY(!defaults.date(QStringLiteral("k")).has_value());
        QCOMPARE(defaults.boolValue(QStringLiteral("absent")), false);
        QCOMPARE(defaults.string(QStringLiteral("absent")), QString());
    }

    void aWriteThatCannotReachTheDiskSaysWhy_data()
    {
        QTest::addColumn<bool>("fileInTheWay");
        QTest::addColumn<QString>("reason");
        QTest::addRow("a file where the folder must be")
            << true << QStringLiteral("Not a directory");
        QTest::addRow("a folder without write permission")
            << false << QStringLiteral("Permission denied");
    }

    void aWriteThatCannotReachTheDiskSaysWhy()
    {
        QFETCH(bool, fileInTheWay);
        QFETCH(QString, reason);
        // Named after the data row, so that the blocking file of one row and the folder of the
        // other do not meet.
        const QString folder
            = m_dir.filePath(QStringLiteral("%1-folder").arg(QTest::currentDataTag()));
        if (fileInTheWay) {
            QFile blocker(folder);
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        } else {
            if (::geteuid() == 0)
                QSKIP("Permissions do not stop root; the file in the way does.");
            QVERIFY(QDir().mkpath(folder));
            // Read and execute still let the folder be entered, so it is only creating a file in
            // it that is refused.
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        }
        const QString path = folder + QStringLiteral("/settings.ini");
        // Starts before the Defaults exists, so the single message expected after two failed
        // writes covers everything logged since its construction.
        LogCapture log("io.quillhaven.Sorrelwick.app");
        Defaults defaults(path);
        QSignalSpy changed(&defaults, &Defaults::changed);
        defaults.setBool(QStringLiteral("a"), true);
        // The signal comes even though the disk refused the write, because the value does change
        // for this run.
        QCOMPARE(changed.count(), 1);
        QVERIFY2(defaults.writeFailure() && defaults.writeFailure()->contains(reason),
            qPrintable(defaults.writeFailure().value_or(QStringLiteral("no failure"))));
        // Kept for this run; the log says it once.
        QCOMPARE(defaults.boolValue(QStringLiteral("a")), true);
        defaults.setBool(QStringLiteral("b"), true);
        QVERIFY(defaults.writeFailure().has_value());
        QCOMPARE(defaults.boolValue(QStringLiteral("a")), true);
        QCOMPARE(log.messages().size(), 1);
        // Nothing reached the disk, where the next start reads (another Defaults in this process
        // would share this one's view of the file).
        QVERIFY(!QFile::exists(path));

        // Once the folder can be written, the next write stores everything and the failure goes.
        if (fileInTheWay)
            QVERIFY(QFile::remove(folder));
        else
            QVERIFY(QFile::setPermissions(
                folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        defaults.setBool(QStringLiteral("c"), true);
        // One successful write clears the failure kept from the earlier ones.
        QCOMPARE(defaults.writeFailure(), std::nullopt);
        QFile stored(path);
        QVERIFY(stored.open(QIODevice::ReadOnly));
        const QByteArray text = stored.readAll();
        for (const QByteArray line : {"a=true", "b=true", "c=true"})
            QVERIFY2(text.contains(line), text.constData());
    }

    void everyWriteEmitsChanged()
    {
        Defaults defaults(m_file);
        QSignalSpy spy(&defaults, &Defaults::changed);
        defaults.setBool(QStringLiteral("a"), true);
        // Repeats the stored value and still emits, so a listener cannot take the signal as proof
        // of a different value. Two writes and one removal make three.
        defaults.setBool(QStringLiteral("a"), true);
        defaults.remove(QStringLiteral("a"));
        QCOMPARE(spy.count(), 3);
        // The signal's first argument is the key, for a removal as well.
        QCOMPARE(spy.at(2).at(0).toString(), QStringLiteral("a"));
    }
};

QTEST_GUILESS_MAIN(TestDefaults)
#include "tst_defaults.moc"
