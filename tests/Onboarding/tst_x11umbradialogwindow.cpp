#include "TestSupport/FakeDesktopAppearance.h"
#include "TestSupport/XvfbTestMain.h"
#include "UI/UmbraDialogWindow.h"

#include <QQmlComponent>
#include <QQmlEngine>

// The dark dialog window on an X server with a window manager: the role the window manager
// sees, also after closing and showing again, and moving the window by its background.
class tst_X11UmbraDialogWindow : public QObject {
    Q_OBJECT

public:
    explicit tst_X11UmbraDialogWindow(XvfbSession &session)
        : m_session(session)
    {
    }

private Q_SLOTS:
    void initTestCase();
    void roleSurvivesClosing();
    void draggingTheBackgroundMovesTheWindow();

private:
    std::unique_ptr<QQuickWindow> showDialog();
    QByteArray role(const QWindow &window);
    bool pointer(const QStringList &arguments);

    XvfbSession &m_session;
    QQmlEngine m_engine;
    QQmlComponent m_root {&m_engine};
};

void tst_X11UmbraDialogWindow::initTestCase()
{
    QVERIFY2(m_session.startWindowManager(), qPrintable(m_session.error()));
    m_engine.addImportPath(QStringLiteral("qrc:/"));
    // The ground without its texture: Qt's scene graph keeps the texture of the last window's
    // images until the process ends, which LeakSanitizer reports; nothing here looks at it.
    auto *desktop = new FakeDesktopAppearance(&m_engine);
    desktop->setReduceTransparency(true);
    m_root.setData("import QtQuick\nItem { anchors.fill: parent }\n",
        QUrl(QStringLiteral("file:///dialog/Root.qml")));
    QVERIFY2(m_root.isReady(), qPrintable(m_root.errorString()));
}

std::unique_ptr<QQuickWindow> tst_X11UmbraDialogWindow::showDialog()
{
    auto window
        = UmbraDialogWindow::make(QStringLiteral("Software Update"), QSize(620, 690), m_root);
    if (window) {
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return nullptr;
    }
    return window;
}

QByteArray tst_X11UmbraDialogWindow::role(const QWindow &window)
{
    const auto output = m_session.run(QStringLiteral("xprop"),
        {QStringLiteral("-id"), QString::number(window.winId()), QStringLiteral("WM_WINDOW_ROLE")});
    return output.value_or(QByteArray()).trimmed();
}

bool tst_X11UmbraDialogWindow::pointer(const QStringList &arguments)
{
    const bool done = m_session.run(QStringLiteral("xdotool"), arguments).has_value();
    // The application takes in each step before the next, as it would from a real hand.
    QTest::qWait(50);
    return done;
}

void tst_X11UmbraDialogWindow::roleSurvivesClosing()
{
    const auto window = showDialog();
    QVERIFY(window);
    const QByteArray expected
        = QByteArray("WM_WINDOW_ROLE(STRING) = \"") + UmbraDialogWindow::role + '"';
    QCOMPARE(role(*window), expected);

    window->close();
    QTRY_VERIFY(!window->isVisible());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(role(*window), expected);
}

void tst_X11UmbraDialogWindow::draggingTheBackgroundMovesTheWindow()
{
    const auto window = showDialog();
    QVERIFY(window);
    const QPoint before = window->position();
    const QPoint start = window->mapToGlobal(QPoint(310, 600));

    QVERIFY(pointer(
        {QStringLiteral("mousemove"), QString::number(start.x()), QString::number(start.y())}));
    QVERIFY(pointer({QStringLiteral("mousedown"), QStringLiteral("1")}));
    for (int step = 1; step <= 6; ++step) {
        QVERIFY(pointer({QStringLiteral("mousemove"), QString::number(start.x() - 10 * step),
            QString::number(start.y() - 8 * step)}));
    }
    QVERIFY(pointer({QStringLiteral("mouseup"), QStringLiteral("1")}));

    QTRY_VERIFY2(window->position() != before,
        qPrintable(QStringLiteral("still at %1, %2").arg(before.x()).arg(before.y())));
    QVERIFY(window->isVisible());
}

int main(int argc, char **argv)
{
    // The xcb platform's accessibility bridge looks for the session bus; an unset address would
    // make libdbus try to autolaunch one (and leak doing so), "disabled:" fails at once.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    return runOnXvfb<tst_X11UmbraDialogWindow>(argc, argv);
}

#include "tst_x11umbradialogwindow.moc"
