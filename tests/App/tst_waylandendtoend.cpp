// The built application in a Wayland session (sway headless with XWayland): native copies are
// recorded as they happen, with no X11 window involved; XWayland's mirror of a copy and the
// focus changes of X11 windows record nothing again; an X11 application's copy is one row; a
// native owner that never delivers costs that copy alone.

#include "TestSupport/AddressSanitizer.h"
#include "TestSupport/AppRun.h"
#include "TestSupport/SwayTestMain.h"
#include "TestSupport/TestFolder.h"
#include "TestSupport/TestPictures.h"

#include <QElapsedTimer>
#include <QSettings>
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
constexpr auto recordedWithin = kUnderAddressSanitizer ? 5s : 1s;
constexpr auto answerWithin = kUnderAddressSanitizer ? 1000ms : 250ms;

struct Row {
    QString kind;
    QString text;
    QString lastUsedAt;

    bool operator==(const Row &) const = default;
};

} // namespace

class TestWaylandEndToEnd : public QObject {
    Q_OBJECT

public:
    explicit TestWaylandEndToEnd(SwaySession &session)
        : m_session(session)
    {
    }

private:
    SwaySession &m_session;
    std::unique_ptr<QTemporaryDir> m_home;

    QProcessEnvironment appEnvironment() const
    {
        QProcessEnvironment environment
            = AppRun::panelEnvironment(m_session.x11Display(), m_home->path());
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), m_session.waylandDisplay());
        return environment;
    }

    std::unique_ptr<AppRun> startApp()
    {
        auto app = std::make_unique<AppRun>(QStringLiteral(SORRELWICK_BINARY), appEnvironment());
        // Once the panel is built the main thread has nothing left of the start to do.
        if (!app->waitForLog(QStringLiteral("History panel ready.")))
            qWarning().noquote() << app->log();
        return app;
    }

    QList<Row> rows() const
    {
        SQLite::Database database(
            AppRun::databaseFile(m_home->path()).toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement query(database,
            "SELECT kind, IFNULL(text, IFNULL(fileURLsJSON, '')), lastUsedAt FROM clipItem "
            "ORDER BY createdAt");
        QList<Row> rows;
        while (query.executeStep())
            rows.append({QString::fromStdString(query.getColumn(0).getString()),
                QString::fromStdString(query.getColumn(1).getString()),
                QString::fromStdString(query.getColumn(2).getString())});
        return rows;
    }

    void copyNatively(const QString &type, const QByteArray &bytes)
    {
        m_session.startClient(QStringLiteral("wl-copy"),
            {QStringLiteral("--foreground"), QStringLiteral("--type"), type}, bytes);
    }

    // How long until the history held one more row, or nothing when it never did.
    std::optional<std::chrono::milliseconds> untilRecorded(qsizetype before)
    {
        QElapsedTimer elapsed;
        elapsed.start();
        if (!QTest::qWaitFor([&] { return rows().size() > before; }, kTimeoutMs))
            return std::nullopt;
        return std::chrono::milliseconds(elapsed.elapsed());
    }

private Q_SLOTS:
    void init()
    {
        m_home = AppRun::makeHome();
        QVERIFY(m_home);
    }

    void cleanup() { m_home.reset(); }

    // The desktop's key binding runs the history's command over a native window (a terminal):
    // the panel comes up with the keyboard in its search field, letters typed through a virtual
    // keyboard find an older copy, and Return pastes it into the terminal with its key
    // (Ctrl+Shift+V), through the compositor's virtual keyboard. It runs first: under sway 1.7,
    // once an earlier instance in the same session had shown its panel and quit, a later
    // instance's panel window was never mapped.
    void commandOpensThePanelOverANativeWindowAndPastesThere()
    {
        QSettings(AppRun::defaultsFile(m_home->path()), QSettings::IniFormat)
            .setValue(QStringLiteral("autoPaste"), true);
        const std::unique_ptr<AppRun> app = startApp();
        copyNatively(QStringLiteral("text/plain"), "found by its letters");
        QVERIFY(untilRecorded(0));
        copyNatively(QStringLiteral("text/plain"), "copied last");
        QVERIFY(untilRecorded(1));
        const TestFolder folder;
        QVERIFY(m_session.startRecordingNativeWindow(
            QStringLiteral("foot"), folder.path(QStringLiteral("received"))));

        // What the binding runs: the command, started beside the running instance.
        QProcess command;
        command.setProcessEnvironment(appEnvironment());
        command.start(QStringLiteral(SORRELWICK_BINARY), {QStringLiteral("sorrelwick://history")});
        QVERIFY(command.waitForFinished(kTimeoutMs));
        QString panel;
        QVERIFY2(
            QTest::qWaitFor(
                [&] {
                    return !(panel = AppRun::visibleWindow(QStringLiteral("Sorrelwick"))).isEmpty();
                },
                kTimeoutMs),
            qPrintable(app->log()));
        // A person types once the panel has the keyboard: mapped on X11, it may not have it yet
        // while sway still gives the keys to the terminal.
        QVERIFY2(QTest::qWaitFor([&] { return m_session.focusedX11Window() == panel; }, kTimeoutMs),
            qPrintable(app->log()));
        // At a person's pace: typed with no pause, the letters of a new virtual keyboard did not
        // reach the panel under sway 1.7 (its keymap reaches XWayland with the first key).
        QVERIFY(m_session.run(QStringLiteral("wtype"),
            {QStringLiteral("-d"), QStringLiteral("100"), QStringLiteral("letters")}));
        QVERIFY(m_session.run(
            QStringLiteral("wtype"), {QStringLiteral("-k"), QStringLiteral("Return")}));

        QVERIFY2(
            QTest::qWaitFor(
                [&] { return folder.read(QStringLiteral("received")) == "found by its letters"; },
                kTimeoutMs),
            qPrintable(folder.read(QStringLiteral("received")) + '\n' + app->log()));
        QVERIFY2(app->terminate(), qPrintable(app->log()));
    }

    // Whether the focused native application can be told is said once at the start, with the
    // reason, only where it cannot: sway names it through its toplevels; without a compositor's
    // clipboard nothing does (the test's application has no session bus, so no KWin either).
    void saysWhereTheFocusedApplicationCannotBeTold_data()
    {
        QTest::addColumn<bool>("reachesTheCompositor");
        QTest::addColumn<int>("lines");
        QTest::addRow("sway's toplevels") << true << 0;
        QTest::addRow("no compositor's clipboard") << false << 1;
    }

    void saysWhereTheFocusedApplicationCannotBeTold()
    {
        QFETCH(bool, reachesTheCompositor);
        QFETCH(int, lines);
        QProcessEnvironment environment = appEnvironment();
        if (!reachesTheCompositor)
            environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("no-compositor"));
        AppRun app(QStringLiteral(SORRELWICK_BINARY), environment);
        QVERIFY2(app.waitForLog(QStringLiteral("History panel ready.")), qPrintable(app.log()));
        const QString line = QStringLiteral("Cannot tell which Wayland application has the focus: "
                                            "the compositor's foreign-toplevel management is not "
                                            "there, and there is no session bus.");
        QVERIFY2(app.log().count(line) == lines, qPrintable(app.log()));
        QVERIFY2(app.terminate(), qPrintable(app.log()));
    }

    void recordsNativeCopiesAsTheyHappen()
    {
        const std::unique_ptr<AppRun> app = startApp();
        QVERIFY2(app->log().contains(u"data-control protocol"), qPrintable(app->log()));
        for (const QString &text :
            {QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")}) {
            const qsizetype before = rows().size();
            copyNatively(QStringLiteral("text/plain"), text.toUtf8());
            const std::optional<std::chrono::milliseconds> took = untilRecorded(before);
            QVERIFY2(took, qPrintable(app->log()));
            QVERIFY2(*took < recordedWithin, qPrintable(QString::number(took->count())));
            QCOMPARE(rows().constLast().text, text);
        }

        qsizetype before = rows().size();
        copyNatively(
            QStringLiteral("image/png"), TestPictures::filledPng(QSize(40, 30), Qt::darkMagenta));
        QVERIFY(untilRecorded(before));
        QCOMPARE(rows().constLast().kind, QStringLiteral("image"));

        before = rows().size();
        copyNatively(QStringLiteral("text/uri-list"), "file:///etc/hostname\r\n");
        QVERIFY(untilRecorded(before));
        QCOMPARE(rows().constLast().kind, QStringLiteral("file"));
        QVERIFY2(rows().constLast().text.contains(u"/etc/hostname"),
            qPrintable(rows().constLast().text));
        QVERIFY2(app->terminate(), qPrintable(app->log()));
    }

    void recordsEachCopyOnceWhateverTakesTheFocus()
    {
        const std::unique_ptr<AppRun> app = startApp();
        copyNatively(QStringLiteral("text/plain"), "native, once");
        QVERIFY(untilRecorded(0));
        // The compositor takes an X11 application's copy while an X11 window has the focus, as
        // the copying application has.
        QVERIFY(m_session.startFocusedXterm(QStringLiteral("copying")));
        m_session.startClient(QStringLiteral("xclip"),
            {QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                QStringLiteral("-t"), QStringLiteral("text/plain")},
            "from X11, once");
        QVERIFY(untilRecorded(1));
        const QList<Row> recorded = rows();
        QCOMPARE(recorded.size(), 2);

        // X11 windows taking the focus make XWayland take the X11 clipboard for the compositor
        // again and again: nothing is recorded again, nor moved up.
        for (const QString &title : {QStringLiteral("first"), QStringLiteral("second")}) {
            QVERIFY(m_session.startFocusedXterm(title));
            QTest::qWait(500);
        }
        QCOMPARE(rows(), recorded);
        QVERIFY2(app->terminate(), qPrintable(app->log()));
    }

    // Choosing an item in the panel (with automatic pasting off) puts it on the Wayland
    // clipboard, where a native application pastes it in each type offered.
    void chosenItemIsWhatNativeApplicationsPaste()
    {
        const std::unique_ptr<AppRun> app = startApp();
        const QByteArray chosen = "chosen from the panel";
        copyNatively(QStringLiteral("text/plain"), chosen);
        QVERIFY(untilRecorded(0));
        copyNatively(QStringLiteral("text/plain"), "copied last");
        QVERIFY(untilRecorded(1));

        QVERIFY(AppRun::handOver(m_home->path(), "sorrelwick://history"));
        QString panel;
        QVERIFY(QTest::qWaitFor(
            [&] {
                return !(panel = AppRun::visibleWindow(QStringLiteral("Sorrelwick"))).isEmpty();
            },
            kTimeoutMs));
        QVERIFY(m_session.run(QStringLiteral("xdotool"),
            {QStringLiteral("windowactivate"), QStringLiteral("--sync"), panel}));
        QVERIFY(m_session.run(QStringLiteral("xdotool"),
            {QStringLiteral("key"), QStringLiteral("--window"), panel, QStringLiteral("Down"),
                QStringLiteral("Return")}));
        QVERIFY(QTest::qWaitFor(
            [&] { return AppRun::visibleWindow(QStringLiteral("Sorrelwick")).isEmpty(); },
            kTimeoutMs));
        for (const QString &type : {QStringLiteral("text/plain"),
                 QStringLiteral("text/plain;charset=utf-8"), QStringLiteral("UTF8_STRING")}) {
            QVERIFY(QTest::qWaitFor(
                [&] {
                    return m_session.run(QStringLiteral("wl-paste"),
                               {QStringLiteral("--no-newline"), QStringLiteral("--type"), type})
                        == chosen;
                },
                kTimeoutMs));
        }
        QVERIFY2(app->terminate(), qPrintable(app->log()));
    }

    void neverDeliveringOwnerCostsOneCopy()
    {
        const std::unique_ptr<AppRun> app = startApp();
        QProcess *owner = m_session.startClient(
            QStringLiteral(STALLING_WAYLAND_OWNER), {QStringLiteral("text/plain")});
        QVERIFY(QTest::qWaitFor([&] { return owner->canReadLine(); }, kTimeoutMs));
        // Asked again and again while the read waits for the owner.
        const std::chrono::milliseconds longest = AppRun::longestAnswer(m_home->path(), 2500ms);
        QVERIFY2(longest < answerWithin, qPrintable(QString::number(longest.count())));
        QVERIFY2(app->waitForLog(QStringLiteral("Skipped a copy")), qPrintable(app->log()));

        copyNatively(QStringLiteral("text/plain"), "after the stall");
        QVERIFY(untilRecorded(0));
        QCOMPARE(rows().constLast().text, QStringLiteral("after the stall"));
        QVERIFY2(app->terminate(), qPrintable(app->log()));
    }
};

int main(int argc, char **argv)
{
    return runOnSway<TestWaylandEndToEnd>(argc, argv);
}

#include "tst_waylandendtoend.moc"
