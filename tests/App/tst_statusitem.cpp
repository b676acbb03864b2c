#include "App/StatusItem.h"
#include "TestSupport/XvfbTestMain.h"
#include "UI/Umbra/Ink.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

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

    // How many pixels of the screen's rect are close to colour.
    static qsizetype pixelsNear(const QImage &shot, QColor colour)
    {
        qsizetype count = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const QColor pixel = shot.pixelColor(x, y);
                count += std::abs(pixel.red() - colour.red())
                        + std::abs(pixel.green() - colour.green())
                        + std::abs(pixel.blue() - colour.blue())
                    <= 24;
            }
        }
        return count;
    }

    // A screenshot of the tray with the icon in it, kept in the gallery: the crown's yellow and its
    // dark edge are both on the screen, over trayer's own background.
    void verifyIconShowsInTray(const QRect &iconGeometry)
    {
        QScreen *screen = QGuiApplication::primaryScreen();
        QImage shot;
        QTRY_VERIFY_WITH_TIMEOUT(
            (shot = screen
                        ->grabWindow(0, iconGeometry.x(), iconGeometry.y(), iconGeometry.width(),
                            iconGeometry.height())
                        .toImage(),
                pixelsNear(shot, Ink::crown()) > 10 && pixelsNear(shot, Ink::ink900()) > 10),
            5000);
        const QRect around = iconGeometry.adjusted(-40, -8, 120, 8).intersected(screen->geometry());
        const QImage tray
            = screen->grabWindow(0, around.x(), around.y(), around.width(), around.height())
                  .toImage();
        QVERIFY(QDir().mkpath(QStringLiteral(GALLERY_OUTPUT_DIR)));
        QVERIFY(tray.scaled(tray.size() * 4)
                    .save(QStringLiteral(GALLERY_OUTPUT_DIR "/StatusItemInTrayer.png")));
    }

private Q_SLOTS:
    void menuBarImageIsTheDrawnCrown()
    {
        const QIcon image = StatusItem::menuBarImage();
        // Not a mask: trays show it as drawn, in its own colours.
        QVERIFY(!image.isMask());
        QVERIFY(!image.pixmap(QSize(22, 22)).isNull());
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
        verifyIconShowsInTray(item.geometry());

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
