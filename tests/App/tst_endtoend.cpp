// The built application on a private X server: it records copies into its database and image
// folder, keeps them over a restart, answers its global shortcut, and a later launch with one of
// its URLs reaches the running instance.

#include "TestSupport/AppRun.h"
#include "TestSupport/XvfbTestMain.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <memory>

namespace {

constexpr int kTimeoutMs = 20000;

struct Row {
    QString kind;
    QString text;
    QString imagePath;
    QString thumbPath;
};

} // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT

public:
    explicit TestEndToEnd(XvfbSession &session)
        : m_session(session)
    {
    }

private:
    XvfbSession &m_session;
    std::unique_ptr<QTemporaryDir> m_home;

    QString dataFolder() const { return m_home->filePath(QStringLiteral("data/Sorrelwick")); }

    QProcessEnvironment environment() const
    {
        return AppRun::environment(m_session.display(), m_home->path());
    }

    // Copies as another application does: xclip owns the clipboard with one target.
    void copy(const QString &type, const QByteArray &data)
    {
        QFile file(m_home->filePath(QStringLiteral("copied")));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(data), data.size());
        file.close();
        QProcess *owner = m_session.startClient(QStringLiteral("xclip"),
            {QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                QStringLiteral("-t"), type, QStringLiteral("-i"), file.fileName()});
        QVERIFY(owner->state() == QProcess::Running);
    }

    // The rows committed to the database file, oldest first, over a read-only connection of the
    // test's own.
    QList<Row> rows() const
    {
        SQLite::Database database(
            (dataFolder() + QStringLiteral("/sorrelwick.sqlite")).toStdString(),
            SQLite::OPEN_READONLY);
        SQLite::Statement query(database,
            "SELECT kind, IFNULL(text, ''), IFNULL(imagePath, ''), IFNULL(thumbPath, '') "
            "FROM clipItem ORDER BY createdAt");
        QList<Row> rows;
        while (query.executeStep()) {
            rows.append({QString::fromStdString(query.getColumn(0).getString()),
                QString::fromStdString(query.getColumn(1).getString()),
                QString::fromStdString(query.getColumn(2).getString()),
                QString::fromStdString(query.getColumn(3).getString())});
        }
        return rows;
    }

    static QByteArray pngPicture()
    {
        QImage image(64, 48, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(x * 4, y * 5, 128));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return png;
    }

    QByteArray imageFile(const QString &name) const
    {
        QFile file(dataFolder() + QStringLiteral("/images/") + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private Q_SLOTS:
    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir(m_home->path())
                    .mkdir(QStringLiteral("runtime"),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    void cleanup() { m_home.reset(); }

    void recordsKeepsItsHistoryAndAnswersLaterLaunches()
    {
        const QByteArray png = pngPicture();
        {
            AppRun first(QStringLiteral(SORRELWICK_BINARY), environment());
            QVERIFY2(first.waitForLog(QStringLiteral("Clipboard monitoring started.")),
                qPrintable(first.log()));

            copy(QStringLiteral("text/plain"), "copied from the end-to-end test");
            QTRY_COMPARE_WITH_TIMEOUT(rows().size(), 1, kTimeoutMs);
            copy(QStringLiteral("image/png"), png);
            QTRY_COMPARE_WITH_TIMEOUT(rows().size(), 2, kTimeoutMs);

            QVERIFY(m_session.run(QStringLiteral("xdotool"),
                {QStringLiteral("key"), QStringLiteral("ctrl+super+v")}));
            QVERIFY2(first.waitForLog(QStringLiteral(
                         "io.quillhaven.Sorrelwick.app: Global shortcut openHistory")),
                qPrintable(first.log()));

            QVERIFY2(first.terminate(), qPrintable(first.log()));
            QVERIFY(first.log().contains(QStringLiteral("Clipboard monitoring stopped.")));
        }

        const QList<Row> stored = rows();
        QCOMPARE(stored.size(), 2);
        QCOMPARE(stored.at(0).kind, QStringLiteral("text"));
        QCOMPARE(stored.at(0).text, QStringLiteral("copied from the end-to-end test"));
        QCOMPARE(stored.at(1).kind, QStringLiteral("image"));
        QCOMPARE(imageFile(stored.at(1).imagePath), png);
        QVERIFY(!stored.at(1).thumbPath.isEmpty());
        QVERIFY(!QImage::fromData(imageFile(stored.at(1).thumbPath)).isNull());

        AppRun second(QStringLiteral(SORRELWICK_BINARY), environment());
        QVERIFY2(second.waitForLog(QStringLiteral("History loaded; stored items: 2")),
            qPrintable(second.log()));

        AppRun later(QStringLiteral(SORRELWICK_BINARY), environment(),
            {QStringLiteral("sorrelwick://settings")});
        QVERIFY2(later.finishedWithSuccess(), qPrintable(later.log()));
        QVERIFY2(second.waitForLog(QStringLiteral(
                     "io.quillhaven.Sorrelwick.app: Handling URL sorrelwick://settings")),
            qPrintable(second.log()));
        QVERIFY2(second.terminate(), qPrintable(second.log()));
    }

    void startsWithoutAnXDisplay()
    {
        QProcessEnvironment environment = this->environment();
        environment.remove(QStringLiteral("DISPLAY"));
        AppRun run(QStringLiteral(SORRELWICK_BINARY), environment);
        QVERIFY2(
            run.waitForLog(QStringLiteral("Clipboard monitoring started.")), qPrintable(run.log()));
        QVERIFY(run.log().contains(QStringLiteral("No X11 display")));
        QVERIFY(run.log().contains(QStringLiteral("Clipboard access denied")));
        QVERIFY2(run.terminate(), qPrintable(run.log()));
    }
};

int main(int argc, char **argv)
{
    return runOnXvfb<TestEndToEnd>(argc, argv);
}

#include "tst_endtoend.moc"
