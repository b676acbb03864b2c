/*
 * Tests the cache that decodes picture files into thumbnails, directly and through the QML image
 * provider on top of it. The tests tell a cached picture from a newly decoded one by
 * QImage::cacheKey(), which copies of one image share and a fresh decode does not. Around that
 * they check the limits on size, count and bytes, what is released or evicted, and that failures
 * are not kept. Every test row writes its own files into a new temporary folder.
 */
#include "TestSupport/TestPictures.h"
#include "UI/ThumbnailCache.h"
#include "UI/ThumbnailImageProvider.h"

#include <QFile>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent/QtConcurrentMap>

#include <memory>

class TestThumbnailCache : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    QString pathOf(const QString &name) const { return m_dir->filePath(name); }

    QString writeImage(const QString &name, QSize size, const char *format = "PNG")
    {
        const QString path = pathOf(name);
        TestPictures::writeFilled(path, size, Qt::darkMagenta, format);
        return path;
    }

private Q_SLOTS:
    // Runs before every test row. Replacing the old folder object deletes that folder with its
    // files, so no row finds pictures of another.
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    void handsOutTheSameImageUntilEmptied()
    {
        ThumbnailCache cache;
        const QString path = writeImage(QStringLiteral("picture.png"), QSize(40, 30));

        const QImage first = cache.image(path);
        QVERIFY(!first.isNull());
        QCOMPARE(cache.image(path).cacheKey(), first.cacheKey());

        cache.removeAll();
        QCOMPARE(cache.count(), 0);
        QCOMPARE(cache.bytes(), 0);
        // The first image is still alive here, yet the emptied cache must decode the file anew
        // instead of finding it again.
        const QImage again = cache.image(path);
        QVERIFY(!again.isNull());
        QVERIFY(again.cacheKey() != first.cacheKey());
    }

    // A hidden panel keeps the pictures of the rows it keeps, and no others.
    void releasesOnlyThePicturesNothingElseHolds()
    {
        ThumbnailCache cache;
        const QString shown = writeImage(QStringLiteral("shown.png"), QSize(40, 30));
        const QString gone = writeImage(QStringLiteral("gone.png"), QSize(50, 20));
        // This copy shares its pixels with the cache's entry and so counts as a holder. Of the
        // other picture just the key is kept; its temporary image is gone by the end of the
        // statement.
        const QImage held = cache.image(shown);
        const qint64 goneKey = cache.image(gone).cacheKey();

        cache.releaseUnheld();

        QCOMPARE(cache.count(), 1);
        QCOMPARE(cache.bytes(), held.sizeInBytes());
        QCOMPARE(cache.image(shown).cacheKey(), held.cacheKey());
        // Comes last because asking for the picture puts it back into the cache, which would upset
        // the count and the bytes checked above.
        QVERIFY(cache.image(gone).cacheKey() != goneKey);
    }

    void keepsNoFailure_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all

        QTest::addRow("missing file") << QByteArray();
        QTest::addRow("not an image") << QByteArray("just some text\n");
        // The length is given because the data contains zero bytes, at which a plain C string
        // would end. The 16 bytes stop right after the name of the first chunk, before its
        // content.
        QTest::addRow("truncated PNG") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    }

    void keepsNoFailure()
    {
        QFETCH(QByteArray, content);
        ThumbnailCache cache;
        const QString path = pathOf(QStringLiteral("later.png"));
        // The inner block closes the file, so its content is on disk before the cache reads it.
        if (!content.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }

        QVERIFY(cache.image(path).isNull());
        QCOMPARE(cache.count(), 0);

        // Puts a good picture under the same path. Had the cache remembered the failure, the path
        // would go on giving a null image. In the "missing file" row there is nothing to remove,
        // so the result is not checked.
        QFile::remove(path);
        writeImage(QStringLiteral("later.png"), QSize(10, 10));
        QCOMPARE(cache.image(path).size(), QSize(10, 10));
        QCOMPARE(cache.count(), 1);
    }

    void decodesAtMost600PixelsOnTheLongerSide_data()
    {
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("decoded");

        // The longer side comes down to 600 and the other follows: 650 * 600 / 1300 = 300.
        QTest::addRow("wide PNG") << QSize(1300, 650) << QByteArray("PNG") << QSize(600, 300);
        QTest::addRow("tall PNG") << QSize(650, 1300) << QByteArray("PNG") << QSize(300, 600);
        QTest::addRow("PNG at the limit")
            << QSize(600, 600) << QByteArray("PNG") << QSize(600, 600);
        QTest::addRow("small PNG is not enlarged")
            << QSize(400, 300) << QByteArray("PNG") << QSize(400, 300);
        QTest::addRow("large JPEG") << QSize(2400, 1200) << QByteArray("JPG") << QSize(600, 300);
    }

    void decodesAtMost600PixelsOnTheLongerSide()
    {
        QFETCH(QSize, stored);
        QFETCH(QByteArray, format);
        QFETCH(QSize, decoded);
        ThumbnailCache cache;
        const QString path
            = writeImage(QStringLiteral("image.") + format.toLower(), stored, format.constData());

        const QImage image = cache.image(path);

        QCOMPARE(image.size(), decoded);
        // The cache counts the bytes of the decoded, scaled image, not those of the file.
        QCOMPARE(cache.bytes(), image.sizeInBytes());
    }

    void evictsTheLeastRecentlyUsedBeyondALimit_data()
    {
        QTest::addColumn<qsizetype>("maxEntries");
        QTest::addColumn<qsizetype>("maxBytes");

        // Each picture is 10 by 10 pixels of 4 bytes.
        QTest::addRow("count limit") << qsizetype(3) << qsizetype(1 << 20);
        // One limit is tight in each row while the other is out of reach. Here three pictures take
        // 1200 of 1300 bytes and a fourth would make 1600; in the row above, the count of 3 is
        // what stops the fourth.
        QTest::addRow("byte limit") << qsizetype(300) << qsizetype(3 * 400 + 100);
    }

    void evictsTheLeastRecentlyUsedBeyondALimit()
    {
        QFETCH(qsizetype, maxEntries);
        QFETCH(qsizetype, maxBytes);
        ThumbnailCache cache({600, maxEntries, maxBytes});
        QStringList paths;
        for (const QString &name : {"a.png", "b.png", "c.png", "d.png"})
            paths.append(writeImage(name, QSize(10, 10)));
        QList<qint64> keys;
        for (const QString &path : std::as_const(paths).first(3))
            keys.append(cache.image(path).cacheKey());

        // Using a again leaves b as the one unused for longest, so loading d must push out b and
        // not a, although a was loaded first.
        QCOMPARE(cache.image(paths.at(0)).cacheKey(), keys.at(0));
        cache.image(paths.at(3));

        QCOMPARE(cache.count(), 3);
        QVERIFY(cache.bytes() <= maxBytes);
        QCOMPARE(cache.image(paths.at(0)).cacheKey(), keys.at(0));
        QCOMPARE(cache.image(paths.at(2)).cacheKey(), keys.at(2));
        // Checked last, since loading b again evicts another picture.
        QVERIFY(cache.image(paths.at(1)).cacheKey() != keys.at(1));
    }

    void concurrentRequestsShareOneImage()
    {
        ThumbnailCache cache;
        const QString path = writeImage(QStringLiteral("shared.png"), QSize(500, 400));
        const QList<QString> requests(8, path);

        // Waits for all eight requests, so the lambda may refer to the local cache. Equal keys
        // show that requests running side by side got one image and not a decode each.
        const QList<qint64> keys = QtConcurrent::blockingMapped(requests,
            [&cache](const QString &requested) { return cache.image(requested).cacheKey(); });

        QCOMPARE(keys.count(keys.first()), keys.size());
        QCOMPARE(cache.count(), 1);
    }

    void qmlLoadsPicturesThroughTheProvider_data()
    {
        QTest::addColumn<QString>("name");

        QTest::addRow("plain name") << QStringLiteral("plain.png");
        QTest::addRow("blanks") << QStringLiteral("with blanks.png");
        // Unless the path is encoded, a URL ends it at # or ?, and turns %25 into a plain percent
        // sign.
        QTest::addRow("URL delimiters") << QStringLiteral("hash#percent%25question?.png");
        QTest::addRow("non-ASCII") << QStringLiteral("ünïcødé 写真.png");
    }

    void qmlLoadsPicturesThroughTheProvider()
    {
        QFETCH(QString, name);
        const QString path = writeImage(name, QSize(40, 30));
        auto cache = std::make_shared<ThumbnailCache>();
        QQmlEngine engine;
        // The engine takes ownership of the provider, while the cache is shared so that the test
        // can look into it afterwards.
        engine.addImageProvider(
            ThumbnailImageProvider::providerId, new ThumbnailImageProvider(cache));
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nImage {}", QUrl());
        std::unique_ptr<QObject> image(component.create());
        QVERIFY2(image, qPrintable(component.errorString()));

        image->setProperty("source", ThumbnailImageProvider::url(path));

        // The value of Image.Ready, written as a number because the C++ class behind Image is not
        // public.
        constexpr int ready = 1;
        QTRY_COMPARE(image->property("status").toInt(), ready);
        QCOMPARE(image->property("implicitWidth").toReal(), 40.0);
        QCOMPARE(cache->count(), 1);
        // Asking with the plain path must find the entry that the provider made. A second entry
        // would mean that the path did not survive its way through the URL.
        QCOMPARE(cache->image(path).size(), QSize(40, 30));
        QCOMPARE(cache->count(), 1);
    }
};

QTEST_MAIN(TestThumbnailCache)
#include "tst_thumbnailcache.moc"
