// The kit's painted items on the software scene graph, as the panel draws: an item shows what it
// painted, and holds one picture of its size for it, not two; a hidden item paints nothing until
// it shows again, and then shows its latest state, giving back its out-of-date picture at once.

#include "UI/Umbra/PaintedItem.h"

#include <QGuiApplication>
#include <QPainter>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <malloc.h>
#if defined(__SANITIZE_ADDRESS__) || __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#endif

namespace {

// Fills itself with one colour, and counts its paintings.
class FilledItem final : public PaintedItem {
public:
    void paint(QPainter *painter) override
    {
        ++paintings;
        painter->fillRect(boundingRect(), colour);
    }
    void setColour(const QColor &newColour)
    {
        colour = newColour;
        update();
    }

    QColor colour {200, 40, 90};
    int paintings = 0;
};

// A shown software-rendered window of size, with its first frame drawn.
void showWindow(QQuickWindow &window, QSize size)
{
    window.resize(size);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy swapped(&window, &QQuickWindow::frameSwapped);
    QTRY_VERIFY(swapped.count() > 0);
}

// Lets the window draw the frames that its pending changes ask for.
void drawPending(QQuickWindow &window)
{
    QSignalSpy swapped(&window, &QQuickWindow::frameSwapped);
    window.update();
    QTRY_VERIFY(swapped.count() > 0);
}

// The bytes this process has taken from the allocator and not yet given back.
qsizetype heapBytesInUse()
{
#if defined(__SANITIZE_ADDRESS__) || __has_feature(address_sanitizer)
    // AddressSanitizer's allocator keeps its own count; malloc's figures know nothing of it.
    return qsizetype(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 heap = mallinfo2();
    return qsizetype(heap.uordblks + heap.hblkhd);
#endif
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
        showWindow(window, size);
        QSignalSpy swapped(&window, &QQuickWindow::frameSwapped);

        const qsizetype before = heapBytesInUse();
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

    void paintsWhatChangedWhileHiddenOnlyOnceShown_data()
    {
        QTest::addColumn<bool>("hidingTheParent");
        QTest::newRow("item hidden") << false;
        QTest::newRow("parent hidden") << true;
    }

    void paintsWhatChangedWhileHiddenOnlyOnceShown()
    {
        QFETCH(bool, hidingTheParent);
        QQuickWindow window;
        showWindow(window, QSize(200, 100));
        QQuickItem parent(window.contentItem());
        FilledItem item;
        item.setSize(QSizeF(200, 100));
        item.setParentItem(&parent);
        drawPending(window);
        QCOMPARE(item.paintings, 1);

        QQuickItem &hidden = hidingTheParent ? parent : static_cast<QQuickItem &>(item);
        hidden.setVisible(false);
        item.setColour(QColor(20, 160, 60));
        drawPending(window);
        item.setColour(QColor(30, 60, 220));
        drawPending(window);
        QCOMPARE(item.paintings, 1);

        hidden.setVisible(true);
        drawPending(window);
        QCOMPARE(item.paintings, 2);
        QCOMPARE(window.grabWindow().pixelColor(100, 50), QColor(30, 60, 220));
        // Shown again without a change in between, it keeps its picture.
        hidden.setVisible(false);
        drawPending(window);
        hidden.setVisible(true);
        drawPending(window);
        QCOMPARE(item.paintings, 2);
    }

    // Rows and paragraphs kept hidden for reuse take new values while hidden: the picture of
    // the old ones goes then, not when the item shows again.
    void givesBackItsPictureOnAChangeWhileHidden_data()
    {
        QTest::addColumn<bool>("hidingTheParent");
        QTest::newRow("item hidden") << false;
        QTest::newRow("parent hidden") << true;
    }

    void givesBackItsPictureOnAChangeWhileHidden()
    {
        QFETCH(bool, hidingTheParent);
        const QSize size(1000, 800);
        QQuickWindow window;
        showWindow(window, size);
        QQuickItem parent(window.contentItem());
        FilledItem item;
        item.setSize(size);
        item.setParentItem(&parent);
        drawPending(window);
        QQuickItem &hidden = hidingTheParent ? parent : static_cast<QQuickItem &>(item);
        hidden.setVisible(false);
        drawPending(window);

        const qsizetype before = heapBytesInUse();
        item.setColour(QColor(20, 160, 60));
        drawPending(window);
        const qsizetype given = before - heapBytesInUse();

        const qsizetype picture = qsizetype(size.width()) * size.height() * 4;
        QVERIFY2(given > picture * 9 / 10,
            qPrintable(QStringLiteral("%1 bytes given back of %2").arg(given).arg(picture)));
        hidden.setVisible(true);
        drawPending(window);
        QCOMPARE(window.grabWindow().pixelColor(500, 400), QColor(20, 160, 60));
    }

    // A hidden panel gives back what its hidden items hold (a closed preview keeps its values):
    // asked to, a hidden item lets its picture go at the next drawing and paints again once
    // shown; a shown item keeps its picture.
    void releasesItsPictureOnlyWhileHidden_data()
    {
        QTest::addColumn<bool>("hidden");
        QTest::newRow("hidden") << true;
        QTest::newRow("shown") << false;
    }

    void releasesItsPictureOnlyWhileHidden()
    {
        QFETCH(bool, hidden);
        const QSize size(1000, 800);
        QQuickWindow window;
        showWindow(window, size);
        FilledItem item;
        item.setSize(size);
        item.setParentItem(window.contentItem());
        drawPending(window);
        item.setVisible(!hidden);
        drawPending(window);

        const qsizetype before = heapBytesInUse();
        item.releasePictureIfHidden();
        drawPending(window);
        const qsizetype given = before - heapBytesInUse();

        const qsizetype picture = qsizetype(size.width()) * size.height() * 4;
        QCOMPARE(given > picture * 9 / 10, hidden);
        item.setVisible(true);
        drawPending(window);
        QCOMPARE(item.paintings, hidden ? 2 : 1);
        QCOMPARE(window.grabWindow().pixelColor(500, 400), QColor(200, 40, 90));
    }
};

QTEST_MAIN(tst_PaintedItem)

#include "tst_painteditem.moc"
