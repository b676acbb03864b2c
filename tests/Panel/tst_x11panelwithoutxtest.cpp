// The running application on an X server without the XTEST extension, under a window manager,
// with automatic pasting on: the history panel says that Return only copies, and Return leaves
// the item on the clipboard and types nothing into the window the panel opened over. Keys reach
// the panel as Qt events: without XTEST no X client can type into it.

#include "App/AppDelegate.h"
#include "App/SorrelwickApp.h"
#include "Panel/HistoryPanel.h"
#include "Panel/HistoryPanelController.h"
#include "Platform/Support/Async.h"
#include "Platform/Support/Logging.h"
#include "TestSupport/QuickItems.h"
#include "TestSupport/TargetWindow.h"
#include "TestSupport/XvfbTestMain.h"
#include "UI/HistoryViewModel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;

namespace {

constexpr int kTimeoutMs = 20000;

} // namespace

class tst_X11PanelWithoutXTest : public QObject {
    Q_OBJECT

public:
    explicit tst_X11PanelWithoutXTest(XvfbSession &session)
        : m_session(session)
    {
    }

private:
    XvfbSession &m_session;
    QTemporaryDir m_copies;
    std::unique_ptr<SorrelwickApp> m_app;

    QString xdotool(const QStringList &arguments)
    {
        const auto output = m_session.run(QStringLiteral("xdotool"), arguments);
        return output ? QString::fromLatin1(output->trimmed()) : QString();
    }

    // Copies as another application does and waits until the history lists it.
    void copy(const QByteArray &text)
    {
        HistoryStore &history = m_app->delegate()->history();
        const qsizetype before = history.items().size();
        QFile file(m_copies.filePath(QString::number(before)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        m_session.startClient(QStringLiteral("xclip"),
            {QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                QStringLiteral("-t"), QStringLiteral("text/plain"), QStringLiteral("-i"),
                file.fileName()});
        QTRY_COMPARE_WITH_TIMEOUT(history.items().size(), before + 1, kTimeoutMs);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_session.startWindowManager(), qPrintable(m_session.error()));
        m_app = std::make_unique<SorrelwickApp>();
        Async::onMainThread([this] { return m_app->launch({}); }, lcApp());
        QTRY_VERIFY_WITH_TIMEOUT(
            m_app->delegate() && m_app->delegate()->monitor().isRunning(), kTimeoutMs);
    }

    void cleanupTestCase()
    {
        QVERIFY(m_app->finish(2s));
        m_app.reset();
    }

    void returnCopiesAndTypesNothing()
    {
        copy("chosen from the panel");
        copy("copied last");
        TargetWindow target(m_session, QStringLiteral("Target without XTEST"));
        const QString targetId = target.windowId();
        QVERIFY(!targetId.isEmpty());
        // The window manager activates on request, which needs no XTEST.
        QVERIFY(m_session.run(QStringLiteral("xdotool"),
            {QStringLiteral("windowactivate"), QStringLiteral("--sync"), targetId}));
        QTRY_COMPARE(xdotool({QStringLiteral("getactivewindow")}), targetId);

        m_app->open({QStringLiteral("sorrelwick://history")});
        HistoryPanelController &controller = m_app->delegate()->panelController();
        HistoryPanel *panel = controller.panel();
        QVERIFY(panel);
        QVERIFY(QTest::qWaitForWindowActive(panel, kTimeoutMs));
        QVERIFY(controller.model().autoPasteBlocked());
        QTRY_VERIFY(QuickItems::findShown(*panel, QStringLiteral("blockedStatus")));

        QTest::keyClick(panel, Qt::Key_Down);
        QTest::keyClick(panel, Qt::Key_Return);
        QTRY_VERIFY(!controller.isVisible());
        // The panel hides first and the copy is written after.
        QTRY_COMPARE_WITH_TIMEOUT(m_session.readClipboard(QStringLiteral("UTF8_STRING")),
            QByteArray("chosen from the panel"), kTimeoutMs);
        QTRY_COMPARE(xdotool({QStringLiteral("getactivewindow")}), targetId);
        QTest::qWait(500);
        QVERIFY2(!target.wasTypedInto(), target.lines().join('\n'));
    }
};

int main(int argc, char **argv)
{
    QTemporaryDir home;
    const QDir folder(home.path());
    // Before anything in Qt reads where the application keeps its files.
    qputenv("XDG_DATA_HOME", folder.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", folder.filePath(QStringLiteral("config")).toUtf8());
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    // The software scene graph, as in the other tests of the running application.
    qputenv("QT_QUICK_BACKEND", "software");
    qputenv("SORRELWICK_REDUCE_TRANSPARENCY", "1");
    if (!folder.mkpath(QStringLiteral("config/io.quillhaven")))
        return 1;
    QFile defaults(folder.filePath(QStringLiteral("config/io.quillhaven/Sorrelwick.ini")));
    if (!defaults.open(QIODevice::WriteOnly))
        return 1;
    defaults.write("[General]\nautoPaste=true\nhasCompletedOnboarding=true\n");
    defaults.close();
    QCoreApplication::setOrganizationName(QStringLiteral("io.quillhaven"));
    QCoreApplication::setApplicationName(QStringLiteral("Sorrelwick"));
    return runOnXvfb<tst_X11PanelWithoutXTest, QApplication>(
        argc, argv, {QStringLiteral("-extension"), QStringLiteral("XTEST")});
}

#include "tst_x11panelwithoutxtest.moc"
