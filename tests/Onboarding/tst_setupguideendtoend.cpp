// The built application's first start on a private X server with a window manager: the setup
// guide appears and takes the keyboard, Return walks it to the end (writing the autostart entry
// on the way), and any way out completes onboarding for good; a first start with history never
// shows it.

#include "Platform/Process/Defaults.h"
#include "Support/Preferences.h"
#include "TestSupport/AppRun.h"
#include "TestSupport/XvfbTestMain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <memory>

namespace {

constexpr int kTimeoutMs = 20000;

} // namespace

class TestSetupGuideEndToEnd : public QObject {
    Q_OBJECT

public:
    explicit TestSetupGuideEndToEnd(XvfbSession &session)
        : m_session(session)
    {
    }

private:
    XvfbSession &m_session;
    std::unique_ptr<QTemporaryDir> m_home;

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = AppRun::environment(m_session.display(), m_home->path());
        // The software scene graph without the ground's texture, as in the other end-to-end
        // tests (LeakSanitizer and Xvfb's GL driver).
        environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        environment.insert(QStringLiteral("SORRELWICK_REDUCE_TRANSPARENCY"), QStringLiteral("1"));
        return environment;
    }

    // The guide's window while it is mapped; empty while it is not (xdotool then ends with an
    // error, which is no failure here).
    QString guideWindow()
    {
        QProcess search;
        search.start(QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                QStringLiteral("^Set Up Sorrelwick$")});
        search.waitForFinished(kTimeoutMs);
        return QString::fromLatin1(search.readAllStandardOutput().trimmed());
    }

    QString run(const QString &program, const QStringList &arguments)
    {
        const auto output = m_session.run(program, arguments);
        return output ? QString::fromLatin1(output->trimmed()) : QString();
    }

    // The key as the application's defaults file holds it, read afresh.
    std::optional<bool> onboardingCompleted() const
    {
        return Defaults(AppRun::defaultsFile(m_home->path()))
            .optionalBool(Preferences::hasCompletedOnboarding);
    }

    int storedItems() const
    {
        const QString file = AppRun::databaseFile(m_home->path());
        if (!QFile::exists(file))
            return 0;
        SQLite::Database database(file.toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement count(database, "SELECT COUNT(*) FROM clipItem");
        return count.executeStep() ? count.getColumn(0).getInt() : 0;
    }

    QString autostartEntry() const
    {
        return m_home->filePath(QStringLiteral("config/autostart/sorrelwick.desktop"));
    }

    // Starts the application and waits for its guide, which must be active.
    QString waitForGuide(AppRun &app)
    {
        if (!app.waitForLog(QStringLiteral("Showing the setup guide")))
            return {};
        QString window;
        QDeadlineTimer deadline(kTimeoutMs);
        while (window.isEmpty() && !deadline.hasExpired()) {
            window = guideWindow();
            if (window.isEmpty())
                QTest::qWait(50);
        }
        while (!window.isEmpty()
            && run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}) != window
            && !deadline.hasExpired())
            QTest::qWait(50);
        return window;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_session.startWindowManager(), qPrintable(m_session.error())); }

    void init()
    {
        m_home = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir(m_home->path())
                    .mkdir(QStringLiteral("runtime"),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    void cleanup() { m_home.reset(); }

    void returnWalksTheGuideAndItNeverComesBack()
    {
        {
            AppRun first(QStringLiteral(SORRELWICK_BINARY), environment());
            const QString window = waitForGuide(first);
            QVERIFY2(!window.isEmpty(), qPrintable(first.log()));
            QCOMPARE(run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}), window);
            const QString role = run(QStringLiteral("xprop"),
                {QStringLiteral("-id"), window, QStringLiteral("WM_WINDOW_ROLE")});
            QVERIFY2(role.contains(QStringLiteral("\"io.quillhaven.Sorrelwick.dialog\"")),
                qPrintable(role));
            QVERIFY(!onboardingCompleted().value_or(false));

            for (int press = 0; press < 3; ++press)
                QVERIFY(m_session.run(
                    QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")}));
            QTRY_VERIFY_WITH_TIMEOUT(guideWindow().isEmpty(), kTimeoutMs);
            QTRY_COMPARE_WITH_TIMEOUT(onboardingCompleted(), std::optional<bool>(true), kTimeoutMs);
            QVERIFY2(QFile::exists(autostartEntry()), qPrintable(first.log()));
            QVERIFY2(first.terminate(), qPrintable(first.log()));
        }

        AppRun second(QStringLiteral(SORRELWICK_BINARY), environment());
        QVERIFY2(second.waitForLog(QStringLiteral("Clipboard monitoring started.")),
            qPrintable(second.log()));
        QTest::qWait(500);
        QVERIFY(guideWindow().isEmpty());
        QVERIFY(!second.log().contains(QStringLiteral("Showing the setup guide")));
        QVERIFY2(second.terminate(), qPrintable(second.log()));
    }

    void theCloseControlCountsAsDone()
    {
        AppRun app(QStringLiteral(SORRELWICK_BINARY), environment());
        const QString window = waitForGuide(app);
        QVERIFY2(!window.isEmpty(), qPrintable(app.log()));
        // The close control's centre, 26 from the window's top-left corner.
        QVERIFY(m_session.run(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QStringLiteral("--window"), window, QStringLiteral("26"),
                QStringLiteral("26"), QStringLiteral("click"), QStringLiteral("1")}));
        QTRY_VERIFY_WITH_TIMEOUT(guideWindow().isEmpty(), kTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(onboardingCompleted(), std::optional<bool>(true), kTimeoutMs);
        // Closed on the welcome step, the guide applies what its switch showed: on, on a first run.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(autostartEntry()), kTimeoutMs);
        QVERIFY2(app.terminate(), qPrintable(app.log()));
    }

    void aFirstStartWithHistoryShowsNoGuide()
    {
        // A copy recorded by an earlier version that had no guide: the key is absent.
        AppRun::completeOnboarding(m_home->path());
        {
            AppRun recording(QStringLiteral(SORRELWICK_BINARY), environment());
            QVERIFY2(recording.waitForLog(QStringLiteral("Clipboard monitoring started.")),
                qPrintable(recording.log()));
            QFile copied(m_home->filePath(QStringLiteral("copied")));
            QVERIFY(copied.open(QIODevice::WriteOnly));
            copied.write("copied before the guide existed");
            copied.close();
            QProcess *owner = m_session.startClient(QStringLiteral("xclip"),
                {QStringLiteral("-quiet"), QStringLiteral("-selection"),
                    QStringLiteral("clipboard"), QStringLiteral("-i"), copied.fileName()});
            QVERIFY(owner->state() == QProcess::Running);
            QTRY_COMPARE_WITH_TIMEOUT(storedItems(), 1, kTimeoutMs);
            QVERIFY2(recording.terminate(), qPrintable(recording.log()));
        }
        QSettings(AppRun::defaultsFile(m_home->path()), QSettings::IniFormat)
            .remove(Preferences::hasCompletedOnboarding);
        QVERIFY(!onboardingCompleted());

        AppRun app(QStringLiteral(SORRELWICK_BINARY), environment());
        QVERIFY2(app.waitForLog(QStringLiteral("History loaded; stored items: 1")),
            qPrintable(app.log()));
        QVERIFY2(app.waitForLog(QStringLiteral("Setup guide skipped")), qPrintable(app.log()));
        QVERIFY(guideWindow().isEmpty());
        QCOMPARE(onboardingCompleted(), std::optional<bool>(true));
        QVERIFY2(app.terminate(), qPrintable(app.log()));
    }
};

int main(int argc, char **argv)
{
    return runOnXvfb<TestSetupGuideEndToEnd>(argc, argv);
}

#include "tst_setupguideendtoend.moc"
