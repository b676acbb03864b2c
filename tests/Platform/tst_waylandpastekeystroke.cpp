// Pasting into native Wayland windows under a real compositor (sway headless): the window the
// focus came from is named by the compositor and activated again through it, and the paste chord
// typed by our virtual keyboard reaches the focused native window as the key its application
// pastes with. foot stands in for both kinds of application: under another app_id it is no
// terminal we know, so it gets Ctrl+V, which its shell, set raw, writes down as the byte ^V;
// as "foot" it gets Ctrl+Shift+V and pastes the clipboard.

#include "Platform/Session/SessionPasteboard.h"
#include "Platform/Session/SessionWindowActivation.h"
#include "Platform/Wayland/WaylandPasteKeystroke.h"
#include "TestSupport/SwayTestMain.h"
#include "TestSupport/TestFolder.h"

#include <QClipboard>

#include <memory>

namespace {

constexpr int kTimeoutMs = 10000;

} // namespace

class TestWaylandPasteKeystroke : public QObject {
    Q_OBJECT

public:
    explicit TestWaylandPasteKeystroke(SwaySession &session)
        : m_session(session)
    {
    }

private:
    SwaySession &m_session;
    TestFolder m_folder;
    std::unique_ptr<SessionPasteboard> m_pasteboard;

    // A focused foot window with this app_id that writes down what it receives, once the
    // compositor names it activated.
    bool startRecordingWindow(const QString &appId, const QString &file)
    {
        return m_session.startRecordingNativeWindow(appId, file)
            && QTest::qWaitFor(
                [&] { return m_pasteboard->activatedWaylandAppId() == appId; }, kTimeoutMs);
    }

private Q_SLOTS:
    void init()
    {
        m_pasteboard = std::make_unique<SessionPasteboard>(QGuiApplication::clipboard());
        QCOMPARE(m_pasteboard->kind(), SessionPasteboard::Kind::waylandDataControl);
    }

    void cleanup()
    {
        m_session.swayCommand(QStringLiteral("[app_id=\".*\"] kill"));
        m_pasteboard.reset();
    }

    // The window the user came from is activated again after another took the focus; once it
    // has closed, activating it fails at once.
    void activatesTheNativeWindowTheFocusCameFrom()
    {
        // sway offers foreign-toplevel management, which names the activated window.
        QVERIFY(m_pasteboard->tellsActivatedWaylandWindow());
        SessionWindowActivation activation(*m_pasteboard);
        QVERIFY(
            startRecordingWindow(QStringLiteral("first"), m_folder.path(QStringLiteral("first"))));
        const std::optional<WindowActivation::Handle> first = activation.activeWindow();
        QVERIFY(first && first->isNative());

        QVERIFY(startRecordingWindow(
            QStringLiteral("second"), m_folder.path(QStringLiteral("second"))));
        QVERIFY(!activation.isActive(*first));
        QVERIFY(activation.activate(*first));
        QTRY_VERIFY_WITH_TIMEOUT(activation.isActive(*first), kTimeoutMs);
        QCOMPARE(m_pasteboard->activatedWaylandAppId(), QStringLiteral("first"));

        QVERIFY(m_session.swayCommand(QStringLiteral("[app_id=\"first\"] kill")));
        QTRY_VERIFY_WITH_TIMEOUT(!activation.activate(*first), kTimeoutMs);
    }

    void typesTheKeyTheWindowPastesWith_data()
    {
        QTest::addColumn<QString>("appId");
        QTest::addColumn<QByteArray>("received");
        QTest::addRow("an application: Ctrl+V") << QStringLiteral("notes") << QByteArray("\x16");
        QTest::addRow("a terminal: Ctrl+Shift+V")
            << QStringLiteral("foot") << QByteArray("pasted natively into foot");
    }

    void typesTheKeyTheWindowPastesWith()
    {
        QFETCH(QString, appId);
        QFETCH(QByteArray, received);
        // A text of each row's own: the wait below then sees this row's copy, not the one the
        // row before left on the clipboard, whose owner this copy ends.
        const QByteArray copied = "pasted natively into " + appId.toUtf8();
        m_session.startClient(QStringLiteral("wl-copy"),
            {QStringLiteral("--foreground"), QStringLiteral("--type"),
                QStringLiteral("text/plain")},
            copied);
        QVERIFY(QTest::qWaitFor(
            [&] {
                return m_session.run(QStringLiteral("wl-paste"), {QStringLiteral("--no-newline")})
                    == copied;
            },
            kTimeoutMs));
        QVERIFY(startRecordingWindow(appId, m_folder.path(appId)));
        WaylandPasteKeystroke keystroke([this] { return m_pasteboard->waylandConnection(); },
            {.application = [this] { return m_pasteboard->activatedWaylandAppId(); },
                .copyClipboardToPrimary = [] { return false; }});
        QVERIFY(keystroke.isTrusted());

        QVERIFY(keystroke.send());
        QTRY_COMPARE_WITH_TIMEOUT(m_folder.read(appId), received, kTimeoutMs);
    }
};

int main(int argc, char **argv)
{
    return runOnSway<TestWaylandPasteKeystroke>(argc, argv);
}

#include "tst_waylandpastekeystroke.moc"
