#include "App/StatusItem.h"
#include "TestSupport/XvfbTestMain.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

class TestStatusItem : public QObject {
    Q_OBJECT

public:
    explicit TestStatusItem(XvfbSession &session)
        : m_session(session)
    {
    }

private:
    XvfbSession &m_session;

    void click(const QPoint &at, const QString &button, int times = 1)
    {
        QVERIFY(m_session.run(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(times),
                QStringLiteral("--delay"), QStringLiteral("60"), button}));
    }

private Q_SLOTS:
    void menuBarImageIsTheDrawnCrown()
    {
        const QIcon image = StatusItem::menuBarImage();
        QVERIFY(image.isMask());
        QVERIFY(!image.pixmap(QSize(18, 18)).isNull());
    }

    // One function, in this order: the tray starts while the item exists, as when the
    // application starts at login before the desktop's panel.
    void runsWithoutTrayAndDocksWhenOneStarts()
    {
        StatusItem item(StatusItem::menuBarImage(), QStringLiteral("Sorrelwick"));
        QSignalSpy activated(&item, &StatusItem::activated);
        QVERIFY(!item.isInTray());
        QVERIFY(item.geometry().isEmpty());

        m_session.startClient(QStringLiteral("trayer"),
            {QStringLiteral("--edge"), QStringLiteral("bottom"), QStringLiteral("--align"),
                QStringLiteral("left")});
        QTRY_VERIFY_WITH_TIMEOUT(item.isInTray(), 10000);
        // The icon is first made at the origin and then moves into trayer's bar at the bottom.
        QTRY_VERIFY_WITH_TIMEOUT(item.geometry().top() > 400, 10000);

        const QPoint centre = item.geometry().center();
        click(centre, QStringLiteral("1"));
        QTRY_COMPARE(activated.size(), 1);
        click(centre, QStringLiteral("3"));
        QTRY_COMPARE(activated.size(), 2);
        click(centre, QStringLiteral("2"));
        click(centre, QStringLiteral("1"));
        QTRY_COMPARE(activated.size(), 3);
        QTest::qWait(50);
        QCOMPARE(activated.size(), 3);
        // The tray reports the second press of a double click as a double click.
        QTest::qWait(QApplication::doubleClickInterval());
        click(centre, QStringLiteral("1"), 2);
        QTRY_COMPARE(activated.size(), 5);
    }
};

int main(int argc, char **argv)
{
    // Without a session bus Qt uses the XEmbed tray that trayer provides. An unset address
    // would make libdbus try to autolaunch a bus (and leak doing so); "disabled:" fails at once.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    return runOnXvfb<TestStatusItem, QApplication>(argc, argv);
}

#include "tst_statusitem.moc"
