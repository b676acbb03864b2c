#include "Platform/Session/KWinActiveWindow.h"
#include "TestSupport/PrivateSessionBus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

constexpr int kTimeoutMs = 10000;
const auto kKWinService = QStringLiteral("org.kde.KWin");

// KWin's scripting interface as far as the client uses it, on the test's bus: loadScript answers
// with the id given (-1: KWin could not load it), and run() at KWin 6's path either fails or runs
// the script, which reports Konsole active as KWin would. KWin 5's path is not served.
class FakeKWinScripting final : public QDBusVirtualObject {
public:
    explicit FakeKWinScripting(QDBusConnection bus)
        : m_bus(std::move(bus))
    {
    }

    int loadAnswer = 1;
    bool runs = true;

    QString introspect(const QString &) const override { return {}; }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &) override
    {
        if (message.member() == u"loadScript")
            return m_bus.send(message.createReply(loadAnswer));
        if (message.member() == u"unloadScript")
            return m_bus.send(message.createReply(true));
        if (message.member() != u"run"
            || message.path() != QStringLiteral("/Scripting/Script%1").arg(loadAnswer))
            return false;
        if (!runs)
            return m_bus.send(message.createErrorReply(
                QStringLiteral("org.kde.kwin.Error"), QStringLiteral("not run")));
        m_bus.send(message.createReply());
        return m_bus.send(
            QDBusMessage::createMethodCall(QDBusConnection::sessionBus().baseService(),
                QStringLiteral("/io/quillhaven/Sorrelwick/KWinActiveWindow"),
                QStringLiteral("io.quillhaven.Sorrelwick.KWinActiveWindow"),
                QStringLiteral("activated"))
            << QStringLiteral("org.kde.konsole") << QStringLiteral("konsole"));
    }

private:
    QDBusConnection m_bus;
};

} // namespace

Q_DECLARE_METATYPE(KWinActiveWindow::Reporting)

// Whether KWin will name the focused application, as KWin answers on a private bus: the answer is
// what tells the application whether a native copy's source and a native terminal's paste key can
// be known, so every way of not getting one has to end in a refusal, once, and never hang.
class tst_KWinActiveWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void settlesOnKWinsAnswer_data();
    void settlesOnKWinsAnswer();

private:
    PrivateSessionBus m_bus;
    std::unique_ptr<FakeKWinScripting> m_kwin;
};

void tst_KWinActiveWindow::initTestCase()
{
    QVERIFY(m_bus.start(QStringLiteral("kwin")));
}

void tst_KWinActiveWindow::cleanup()
{
    m_bus.connection().unregisterObject(QStringLiteral("/Scripting"));
    m_bus.connection().unregisterService(kKWinService);
    m_kwin.reset();
}

void tst_KWinActiveWindow::settlesOnKWinsAnswer_data()
{
    QTest::addColumn<bool>("onTheBus");
    QTest::addColumn<int>("loadAnswer");
    QTest::addColumn<bool>("runs");
    QTest::addColumn<KWinActiveWindow::Reporting>("reporting");
    QTest::addColumn<QString>("refusal");
    using Reporting = KWinActiveWindow::Reporting;
    QTest::addRow("KWin runs the script") << true << 1 << true << Reporting::reports << QString();
    // Another desktop than KWin's.
    QTest::addRow("no KWin on the bus")
        << false << 1 << true << Reporting::refused << "KWin is not on the session bus";
    QTest::addRow("KWin cannot load the script")
        << true << -1 << true << Reporting::refused << "KWin did not load its script";
    QTest::addRow("KWin runs it at no path")
        << true << 3 << false << Reporting::refused << "KWin did not run its script";
}

void tst_KWinActiveWindow::settlesOnKWinsAnswer()
{
    QFETCH(bool, onTheBus);
    QFETCH(int, loadAnswer);
    QFETCH(bool, runs);
    QFETCH(KWinActiveWindow::Reporting, reporting);
    QFETCH(QString, refusal);
    m_kwin = std::make_unique<FakeKWinScripting>(m_bus.connection());
    m_kwin->loadAnswer = loadAnswer;
    m_kwin->runs = runs;
    QVERIFY(m_bus.connection().registerVirtualObject(
        QStringLiteral("/Scripting"), m_kwin.get(), QDBusConnection::SubPath));
    if (onTheBus)
        QVERIFY(m_bus.connection().registerService(kKWinService));

    const KWinActiveWindow kwin;
    QSignalSpy known(&kwin, &KWinActiveWindow::reportingKnown);
    QVERIFY(known.wait(kTimeoutMs));
    QCOMPARE(kwin.reporting(), reporting);
    QCOMPARE(kwin.refusal(), refusal);
    const std::optional<KWinActiveWindow::Window> konsole {
        {QStringLiteral("org.kde.konsole"), QStringLiteral("konsole")}};
    QCOMPARE(kwin.activeWindow(),
        reporting == KWinActiveWindow::Reporting::reports ? konsole : std::nullopt);
    QCOMPARE(known.count(), 1);
}

QTEST_GUILESS_MAIN(tst_KWinActiveWindow)
#include "tst_kwinactivewindow.moc"
