// The built application, its history panel built, while another client holds the clipboard and
// takes it again 20 times a second, answering, refusing or never answering what it is asked: the
// application keeps answering, a later launch's link shows the panel, a paste into the search
// field waits for nobody, and once the owner has gone the next copy is recorded.

#include "TestSupport/AddressSanitizer.h"
#include "TestSupport/AppRun.h"
#include "TestSupport/XvfbTestMain.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <chrono>
#include <memory>
#include <optional>

using namespace std::chrono_literals;

namespace {

constexpr int kTimeoutMs = 20000;
// How long the instance may take to answer a later launch. The application's own figure is
// 50 ms (bench_hostileowner); measured from another process on two cores shared with Xvfb, the
// owner, the application's own recording of 20 copies a second and a second test, the scheduler
// adds to it (251 to 281 ms seen, 1,085 ms under AddressSanitizer), so the bound stays well above
// that and far below the 5 s Qt waits for an owner on the main thread, the fault it catches.
constexpr auto answerWithin = kUnderAddressSanitizer ? 2000ms : 500ms;
// How long a later launch's link may take to show the built panel.
constexpr auto showWithin = kUnderAddressSanitizer ? 5s : 1s;
// How long the bad owner keeps at it while the instance is asked, again and again.
constexpr auto probedFor = 3s;

} // namespace

class TestBadOwnerEndToEnd : public QObject {
    Q_OBJECT

public:
    explicit TestBadOwnerEndToEnd(XvfbSession &session)
        : m_session(session)
    {
    }

private:
    XvfbSession &m_session;
    std::unique_ptr<QTemporaryDir> m_home;

    QString file(const QByteArray &contents)
    {
        QFile file(m_home->filePath(QStringLiteral("copied")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        file.write(contents);
        return file.fileName();
    }

    QStringList storedTexts() const
    {
        SQLite::Database database(
            AppRun::databaseFile(m_home->path()).toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement query(database, "SELECT IFNULL(text, '') FROM clipItem");
        QStringList texts;
        while (query.executeStep())
            texts.append(QString::fromStdString(query.getColumn(0).getString()));
        return texts;
    }

private Q_SLOTS:
    void init()
    {
        m_home = AppRun::makeHome();
        QVERIFY(m_home);
    }

    void cleanup() { m_home.reset(); }

    void staysAnswerableWhileAnOwnerMisbehaves_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::addRow("answering") << QString();
        QTest::addRow("never answering") << QStringLiteral("--stall");
        QTest::addRow("refusing every target") << QStringLiteral("--refuse");
    }

    void staysAnswerableWhileAnOwnerMisbehaves()
    {
        QFETCH(QString, behaviour);
        AppRun app(QStringLiteral(SORRELWICK_BINARY),
            AppRun::panelEnvironment(m_session.display(), m_home->path()));
        QVERIFY2(app.waitForLog(QStringLiteral("History panel ready.")), qPrintable(app.log()));

        QStringList arguments {QStringLiteral("--retake=50"),
            QStringLiteral("text/plain=") + file("from the bad owner")};
        if (!behaviour.isEmpty())
            arguments.prepend(behaviour);
        QProcess *owner = m_session.startClient(QStringLiteral(CLIPBOARD_OWNER), arguments);
        // Also when a check below fails: left running on the shared display, the owner would
        // keep taking the clipboard from the next rows' copies.
        const auto stopOwner = qScopeGuard([owner] {
            owner->kill();
            owner->waitForFinished();
        });
        QVERIFY(owner->waitForStarted());

        std::chrono::milliseconds longest = AppRun::longestAnswer(m_home->path(), probedFor);
        QVERIFY2(longest < answerWithin, qPrintable(QString::number(longest.count())));

        // A later launch's link shows the panel.
        QElapsedTimer sinceLink;
        sinceLink.start();
        const std::optional<std::chrono::milliseconds> linked
            = AppRun::handOver(m_home->path(), "sorrelwick://history");
        QVERIFY(linked);
        QVERIFY2(*linked < answerWithin, qPrintable(QString::number(linked->count())));
        QTRY_VERIFY_WITH_TIMEOUT(
            !AppRun::visibleWindow(QStringLiteral("Sorrelwick")).isEmpty(), kTimeoutMs);
        QVERIFY2(sinceLink.elapsed() < std::chrono::milliseconds(showWithin).count(),
            qPrintable(QString::number(sinceLink.elapsed())));

        // A paste into the search field is read as the recorder reads a copy.
        QVERIFY(m_session.run(
            QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+v")}));
        longest = AppRun::longestAnswer(m_home->path(), probedFor);
        QVERIFY2(longest < answerWithin, qPrintable(QString::number(longest.count())));

        owner->kill();
        QVERIFY(owner->waitForFinished());
        QVERIFY(m_session.startClient(QStringLiteral("xclip"),
            {QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                QStringLiteral("-t"), QStringLiteral("text/plain"), QStringLiteral("-i"),
                file("after the bad owner")}));
        QTRY_VERIFY_WITH_TIMEOUT(
            storedTexts().contains(QStringLiteral("after the bad owner")), kTimeoutMs);
        QVERIFY2(app.terminate(), qPrintable(app.log()));
    }
};

int main(int argc, char **argv)
{
    return runOnXvfb<TestBadOwnerEndToEnd>(argc, argv);
}

#include "tst_badownerendtoend.moc"
