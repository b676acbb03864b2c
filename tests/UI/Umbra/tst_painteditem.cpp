// The kit's painted items on the software scene graph, as the panel draws: an item shows what it
// painted, and holds one picture of its size for it, not two.

#include "UI/Umbra/PaintedItem.h"

#include <QGuiApplication>
#include <QPainter>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <malloc.h>

namespace {

// Fills itself with one colour.
class FilledItem final : public PaintedItem {
public:
    void paint(QPainter *painter) override
    {
        painter->fillRect(boundingRect(), QColor(200, 40, 90));
    }
};

// The bytes this process has taken from the allocator and not yet given back.
qsizetype heapBytesInUse()
{
    const struct mallinfo2 heap = mallinfo2();
    return qsizetype(heap.uordblks + heap.hblkhd);
}

} // namespace

class tst_PaintedItem : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

    void showsOnePictureOfItsSize()
    {
        const QSize size(1000, 800);
        QQuickWindow window;
        window.resize(size);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy swapped(&window, &QQuickWindow::frameSwapped);
        QTRY_VERIFY(swapped.count() > 0);

        const qsizetype before = heapBytesInUse();
        swapped.clear();
        FilledItem item;
        item.setSize(size);
        item.setParentItem(window.contentItem());
        QTRY_VERIFY(swapped.count() > 0);
        const qsizetype held = heapBytesInUse() - before;

        const qsizetype picture = qsizetype(size.width()) * size.height() * 4;
        QVERIFY2(held < picture * 3 / 2,
            qPrintable(QStringLiteral("%1 bytes for a picture of %2").arg(held).arg(picture)));
        QCOMPARE(window.grabWindow().pixelColor(500, 400), QColor(200, 40, 90));
    }
};

QTEST_MAIN(tst_PaintedItem)

#include "tst_painteditem.moc"
