/*
 * Builds the dialog window around a small QML root view and checks its geometry, its closing and
 * reshowing, its dragging and its refusal of bad roots. Before each test a new engine and root
 * component are set up, and the tests get their window through one helper that hands that
 * component to UmbraDialogWindow::make(). Items are then looked up by object name, and presses are
 * sent at fixed window coordinates, so the expected numbers depend on the dialog size and on the
 * layout of the root view.
 */
#include "TestSupport/QmlWarnings.h"
#include "UI/Umbra/Ink.h"
#include "UI/UmbraDialogWindow.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

// The dark dialog window, offscreen: how it is built, what its root sees, closing and showing
// again, and which presses move it.
class tst_UmbraDialogWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void builtCentredFixedAndHidden();
    void rootReachesTheTopEdgeAndReadsTheMidline();
    void closeControlHidesAndTheWindowShowsAgain();
    void draggingMovesOnlyFromTheBackground_data();
    void draggingMovesOnlyFromTheBackground();
    void brokenRootGivesNoWindow();

private:
    std::unique_ptr<QQuickWindow> make(const QVariantMap &rootProperties = {});
    static QQuickItem *find(QQuickWindow &window, const QString &name);

    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQmlComponent> m_root;
};

namespace {

const QSize dialogSize(600, 676);

// A root view with a control of its own and the midline it reads from its environment.
const QByteArray rootView = R"(
import Sorrelwick.Umbra
import QtQuick

Item {
    id: root
    objectName: "root"
    anchors.fill: parent
    property string greeting
    readonly property real midline: UmbraEnvironment.dialogLightsMidline(root)

    MouseArea {
        objectName: "control"
        x: 200
        y: 300
        width: 160
        height: 60
    }
}
)";

} // namespace

// Qt Test runs this before every test function and every data row, so no engine state carries
// over; a failed check here skips the test itself.
void tst_UmbraDialogWindow::init()
{
    m_engine = std::make_unique<QQmlEngine>();
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    QmlWarnings::failTests(m_engine.get());
    m_root = std::make_unique<QQmlComponent>(m_engine.get());
    // No file is read: the URL names the source in messages, which the broken-root test matches
    // against, and is the base for relative paths.
    m_root->setData(rootView, QUrl(QStringLiteral("file:///dialog/RootView.qml")));
    QVERIFY2(m_root->isReady(), qPrintable(m_root->errorString()));
}

// Null when the root cannot be made, so callers check the result before using it. The caller owns
// the window.
std::unique_ptr<QQuickWindow> tst_UmbraDialogWindow::make(const QVariantMap &rootProperties)
{
    return UmbraDialogWindow::make(
        QStringLiteral("Set Up Sorrelwick"), dialogSize, *m_root, rootProperties);
}

QQuickItem *tst_UmbraDialogWindow::find(QQuickWindow &window, const QString &name)
{
    // The search follows QObject parents through all levels and gives null when no item has the
    // name.
    return window.contentItem()->findChild<QQuickItem *>(name);
}

void tst_UmbraDialogWindow::builtCentredFixedAndHidden()
{
    const auto window = make();
    QVERIFY(window);
    QVERIFY(!window->isVisible());
    QCOMPARE(window->title(), QStringLiteral("Set Up Sorrelwick"));
    QCOMPARE(window->size(), dialogSize);
    QCOMPARE(window->minimumSize(), dialogSize);
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(window->maximumSize(), dialogSize);
    QVERIFY(window->flags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(!window->flags().testFlag(Qt::WindowMinimizeButtonHint));
    QCOMPARE(window->color(), InkNS::ink900());
    // QRect::center() rounds down for even sizes: 600 wide from x = 0 gives (0 + 599) / 2 = 299.
    QCOMPARE(window->geometry().center(), window->screen()->availableGeometry().center());
}

void tst_UmbraDialogWindow::rootReachesTheTopEdgeAndReadsTheMidline()
{
    const auto window = make({{QStringLiteral("greeting"), QStringLiteral("hello")}});
    QVERIFY(window);
    QQuickItem *root = find(*window, QStringLiteral("root"));
    QVERIFY(root);
    QCOMPARE(root->property("greeting").toString(), QStringLiteral("hello"));
    QCOMPARE(root->mapToScene(QPointF(0, 0)), QPointF(0, 0));
    QCOMPARE(root->size(), QSizeF(dialogSize));
    QCOMPARE(root->property("midline").toReal(), 26.0);
    // The midline is the close control's centre line.
    const QQuickItem *close = find(*window, QStringLiteral("closeControl"));
    // Top 19 plus half of 14 gives the 26 compared above, and (26, 26) is where the other tests
    // press this control.
    QCOMPARE(close->mapRectToScene(close->boundingRect()), QRectF(19, 19, 14, 14));
}

void tst_UmbraDialogWindow::closeControlHidesAndTheWindowShowsAgain()
{
    const auto window = make();
    QVERIFY(window);
    // A QPointer turns null when its item is deleted, so the later checks show that closing only
    // hid the window and kept the same root.
    const QPointer<QQuickItem> root = find(*window, QStringLiteral("root"));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(26, 26));
    QTRY_VERIFY(!window->isVisible());
    QVERIFY(root);

    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(find(*window, QStringLiteral("root")), root.data());
    QCOMPARE(window->size(), dialogSize);
}

void tst_UmbraDialogWindow::draggingMovesOnlyFromTheBackground_data()
{
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<bool>("moves");
    QTest::addRow("empty background") << QPoint(100, 600) << true;
    QTest::addRow("background at the top edge") << QPoint(300, 4) << true;
    // The control covers x 200 to 360 and y 300 to 360, so this point is its centre.
    QTest::addRow("the root's own control") << QPoint(280, 330) << false;
    QTest::addRow("the close control") << QPoint(26, 26) << false;
}

void tst_UmbraDialogWindow::draggingMovesOnlyFromTheBackground()
{
    QFETCH(QPoint, start);
    QFETCH(bool, moves);
    const auto window = make();
    QVERIFY(window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Relies on the frame being the content item's first child.
    QObject *frame = window->contentItem()->childItems().constFirst();
    QSignalSpy moveRequested(frame, SIGNAL(moveRequested()));

    QTest::mousePress(window.get(), Qt::LeftButton, {}, start);
    for (int step = 1; step <= 8; ++step)
        QTest::mouseMove(window.get(), start + QPoint(6 * step, 5 * step));
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, start + QPoint(48, 40));

    // One request per drag, however many moves follow the press.
    QCOMPARE(moveRequested.count(), moves ? 1 : 0);
    // Even the drag begun on the close control ends at (74, 66), outside its square, so it does
    // not count as a click.
    QVERIFY(window->isVisible());
}

void tst_UmbraDialogWindow::brokenRootGivesNoWindow()
{
    QQmlComponent broken(m_engine.get());
    broken.setData(
        "import QtQuick\nQtObject {}\n", QUrl(QStringLiteral("file:///dialog/Broken.qml")));
    // Must come before the call that warns; an expected message that never arrives fails the test
    // too.
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression("Cannot make a dialog view from .*Broken.qml: not an Item"));
    QVERIFY(!UmbraDialogWindow::make(QStringLiteral("Broken"), dialogSize, broken));

    // This one compiles to an Item, but creating it fails because no value is given for the
    // required property.
    QQmlComponent unset(m_engine.get());
    unset.setData("import QtQuick\nItem { required property string greeting }\n",
        QUrl(QStringLiteral("file:///dialog/Unset.qml")));
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression("Cannot make a dialog view from .*Unset.qml: .*greeting"));
    QVERIFY(!UmbraDialogWindow::make(QStringLiteral("Unset"), dialogSize, unset));
}

QTEST_MAIN(tst_UmbraDialogWindow)

#include "tst_umbradialogwindow.moc"
