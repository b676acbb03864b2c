/*
 * Checks from outside which requests share a picture, which pictures go when the byte bound is
 * reached, and what trimming does. The tests pass the cache a renderer that counts its calls, so a
 * request that raises the count was a miss and one that leaves it alone was a hit. The keys are
 * the one sample key or copies of it with one value changed, and each test builds a cache of its
 * own, so its count starts at 0.
 */
#include "UI/Umbra/ShadowCache.h"

#include <QTest>

namespace {

using Key = ShadowCache::Key;

const Key kRow {QSizeF(400, 48), 12.0, qRgba(0, 0, 0, 80), 8, QPointF(0, 2), 1};

// The row's shadow with another blur: a shadow of its own.
Key blurredBy(qreal radius)
{
    Key key = kRow;
    key.radius = radius;
    return key;
}

// A cache that counts its renders; every image is a 10 × 10 ARGB32 picture (400 bytes).
struct CountingCache {
    explicit CountingCache(qsizetype maxBytes)
        : cache(maxBytes)
    {
    }

    QImage image(const Key &key)
    {
        return cache.image(key, [this] {
            ++renders;
            QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
            // The pixel value is the render count, so pictures from two renders differ in content
            // and comparing the images tells them apart.
            image.fill(renders);
            return image;
        });
    }

    ShadowCache cache;
    int renders = 0;
};

} // namespace

class tst_ShadowCache : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyParameterTellsShadowsApart_data();
    void everyParameterTellsShadowsApart();
    void leastRecentlyUsedGoesFirst();
    void imageLargerThanTheBoundIsStillGiven();
    void trimKeepsTheMostRecentlyUsedAndTheBound();
};

void tst_ShadowCache::everyParameterTellsShadowsApart_data()
{
    QTest::addColumn<Key>("other");
    QTest::addColumn<int>("renders");
    const auto with = [](auto change) {
        Key key = kRow;
        change(key);
        return key;
    };
    QTest::addRow("same parameters") << kRow << 1;
    QTest::addRow("width") << with([](Key &k) { k.size.setWidth(401); }) << 2;
    // 47.5 rounds to the row's 48, so a key that compared whole units would take the two for one.
    QTest::addRow("height") << with([](Key &k) { k.size.setHeight(47.5); }) << 2;
    QTest::addRow("corner radius") << with([](Key &k) { k.cornerRadius = 11.0; }) << 2;
    QTest::addRow("capsule") << with([](Key &k) { k.cornerRadius.reset(); }) << 2;
    QTest::addRow("colour") << with([](Key &k) { k.color = qRgba(0, 0, 0, 81); }) << 2;
    QTest::addRow("blur") << with([](Key &k) { k.radius = 9; }) << 2;
    QTest::addRow("offset x") << with([](Key &k) { k.offset.setX(1); }) << 2;
    QTest::addRow("offset y") << with([](Key &k) { k.offset.setY(3); }) << 2;
    QTest::addRow("device pixel ratio") << with([](Key &k) { k.scale = 2; }) << 2;
}

void tst_ShadowCache::everyParameterTellsShadowsApart()
{
    QFETCH(Key, other);
    QFETCH(int, renders);
    CountingCache counting(1 << 20);
    const QImage first = counting.image(kRow);
    const QImage second = counting.image(other);
    QCOMPARE(counting.renders, renders);
    QCOMPARE(first == second, renders == 1);
}

void tst_ShadowCache::leastRecentlyUsedGoesFirst()
{
    // Room for two pictures: c needs a third place, and b goes for it because a was asked for
    // again after b. So a is still a hit (3 renders) and b a miss (4).
    CountingCache counting(2 * 400);
    const Key a = kRow;
    const Key b = blurredBy(2);
    const Key c = blurredBy(3);
    counting.image(a);
    counting.image(b);
    counting.image(a);
    counting.image(c);
    QCOMPARE(counting.renders, 3);
    counting.image(a);
    QCOMPARE(counting.renders, 3);
    counting.image(b);
    QCOMPARE(counting.renders, 4);
}

void tst_ShadowCache::imageLargerThanTheBoundIsStillGiven()
{
    // One picture takes 400 bytes against a bound of 100: the caller gets it all the same, but it
    // is not kept, so the second request renders again.
    CountingCache counting(100);
    QCOMPARE(counting.image(kRow).size(), QSize(10, 10));
    QCOMPARE(counting.image(kRow).size(), QSize(10, 10));
    QCOMPARE(counting.renders, 2);
}

void tst_ShadowCache::trimKeepsTheMostRecentlyUsedAndTheBound()
{
    CountingCache counting(3 * 400);
    const Key a = kRow;
    const Key b = blurredBy(2);
    const Key c = blurredBy(3);
    counting.image(a);
    counting.image(b);
    counting.image(c);
    counting.image(a);
    // From most to least recently used the order is a, c, b, so trimming 1200 bytes to 800 drops
    // b; a and c are hits afterwards.
    counting.cache.trim(2 * 400);
    QCOMPARE(counting.cache.bytes(), 2 * 400);
    counting.image(a);
    counting.image(c);
    QCOMPARE(counting.renders, 3);
    // b went; taken in again, it fits beside the other two, as the bound has not changed.
    counting.image(b);
    QCOMPARE(counting.renders, 4);
    QCOMPARE(counting.cache.bytes(), 3 * 400);
}

QTEST_APPLESS_MAIN(tst_ShadowCache)

#include "tst_shadowcache.moc"
