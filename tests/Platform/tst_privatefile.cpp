/*
 * Checks that PrivateFile::write stores the bytes readable and writable by the owner alone, and
 * that a failed write returns the system's error text and keeps an earlier file's content. Each
 * data row runs in a fresh temporary folder, where writeLoose can plant an earlier file before the
 * write; contentOf and files then inspect the result.
 */
#include "Platform/Files/PrivateFile.h"
#include "TestSupport/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

namespace {

constexpr auto kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeLoose(const QString &path, const QByteArray &data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
    file.close();
    // Set explicitly because the umask decides the mode of a newly created file.
    QVERIFY(file.setPermissions(kOwnerOnly | QFile::ReadGroup | QFile::ReadOther));
}

} // namespace

class TestPrivateFile : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    QString path(const char *name) const { return m_dir->filePath(QString::fromLatin1(name)); }
    QStringList files() const { return QDir(m_dir->path()).entryList(QDir::Files, QDir::Name); }

private Q_SLOTS:
    // Runs before every data row; the assignment deletes the previous folder, so no image.png
    // carries over.
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    void writesAndReplacesOwnerOnly_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::addRow("new file") << false;
        QTest::addRow("replaces a file others could read") << true;
    }

    void writesAndReplacesOwnerOnly()
    {
        QFETCH(bool, existing);
        if (existing)
            writeLoose(path("image.png"), "older and longer content");
        const QByteArray data(100'000, 'p');

        QCOMPARE(PrivateFile::write(path("image.png"), data), std::nullopt);

        QCOMPARE(contentOf(path("image.png")), data);
        // Qt also reports the current user's own access as the User bits, so they are masked out;
        // a leftover group or other bit would still fail.
        QCOMPARE(QFile::permissions(path("image.png")) & ~(QFile::ReadUser | QFile::WriteUser),
            kOwnerOnly);
        QCOMPARE(files(), QStringList {QStringLiteral("image.png")});
    }

    void aRefusedWriteLeavesNothingAndSaysWhy_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::addRow("new file") << false;
        QTest::addRow("earlier file stays whole") << true;
    }

    void aRefusedWriteLeavesNothingAndSaysWhy()
    {
        QFETCH(bool, existing);
        if (existing)
            writeLoose(path("image.png"), "earlier");
        std::optional<QString> error;
        {
            // The 100,000 bytes exceed this 4096 limit. The error is declared outside the block so
            // that it outlives the guard.
            const FileSizeLimit full(4096);
            error = PrivateFile::write(path("image.png"), QByteArray(100'000, 'p'));
        }
        QCOMPARE(error, qt_error_string(EFBIG));
        QCOMPARE(files(), existing ? QStringList {QStringLiteral("image.png")} : QStringList());
        if (existing)
            QCOMPARE(contentOf(path("image.png")), QByteArray("earlier"));
    }

    void aMissingFolderIsReported()
    {
        // Nothing creates "gone", so the write must report the missing folder.
        QCOMPARE(PrivateFile::write(path("gone/image.png"), "x"), qt_error_string(ENOENT));
    }
};

QTEST_GUILESS_MAIN(TestPrivateFile)

#include "tst_privatefile.moc"
