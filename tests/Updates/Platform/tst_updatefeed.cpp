/*
 * Checks how a feed's XML turns into an offer. UpdateFeed::parse reads the document for one
 * architecture, and UpdateFeed::offer picks from the result, given the running build and an
 * optional skipped one. Small functions assemble the feeds as text, with valid values as defaults,
 * so that a row can spoil one attribute at a time. One test goes through the choice row by row;
 * the other reads the fields of a single release.
 */
#include "Updates/Platform/UpdateFeed.h"

#include <QTest>

// Which release a feed offers to a running build 50 on x86_64.
class tst_UpdateFeed : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void offersTheRightRelease_data();
    void offersTheRightRelease();
    void readsTheOfferedRelease();
};

namespace {

constexpr qint64 runningBuild = 50;
// Filler of the accepted size, 64 bytes. Reading a feed judges the text and size of a signature;
// there is no archive here to verify it against.
const QString signature = QString(QByteArray(64, 's').toBase64());

// The arguments are positional, so a row that changes the signature has to repeat the URL and the
// length. Values are inserted without XML escaping.
QByteArray archive(const QString &arch, const QString &url = QStringLiteral("https://x.test/a"),
    const QString &length = QStringLiteral("1000"), const QString &sig = signature)
{
    return QStringLiteral(R"(<archive arch="%1" url="%2" length="%3" signature="%4"/>)")
        .arg(arch, url, length, sig)
        .toUtf8();
}

// The version follows from the build: 57 gives version "1.57".
QByteArray release(int build, const QByteArray &children)
{
    return "<release version=\"1." + QByteArray::number(build) + "\" build=\""
        + QByteArray::number(build) + "\">" + children + "</release>";
}

QByteArray feed(const QByteArray &releases)
{
    return "<?xml version=\"1.0\"?><updates>" + releases + "</updates>";
}

} // namespace

void tst_UpdateFeed::offersTheRightRelease_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<qint64>("skippedBuild"); // 0: not passed over (a check the user asked for)
    QTest::addColumn<qint64>("offeredBuild"); // 0: nothing offered; -1: not a feed

    const QByteArray x86 = archive(QStringLiteral("x86_64"));
    const QByteArray arm = archive(QStringLiteral("arm64"));
    QTest::addRow("not XML") << QByteArray("<updates><release") << 0ll << -1ll;
    QTest::addRow("another document") << QByteArray("<html><body/></html>") << 0ll << -1ll;
    // A release must be above the running build: 50 itself is not newer than 50.
    QTest::addRow("nothing newer") << feed(release(50, x86) + release(49, x86)) << 0ll << 0ll;
    // 58 is the highest but has no x86_64 archive. Of 55, 57 and 56 the highest wins, although it
    // is neither first nor last in the feed.
    QTest::addRow("several builds and architectures")
        << feed(release(55, x86) + release(58, arm) + release(57, x86 + arm) + release(56, x86))
        << 0ll << 57ll;
    QTest::addRow("a downgrade") << feed(release(40, x86)) << 0ll << 0ll;
    // No archive is needed here, so the architecture plays no part.
    QTest::addRow("information-only")
        << feed(release(60, "<infoLink>https://x.test/news</infoLink>")) << 0ll << 60ll;
    QTest::addRow("information link that is not a web link")
        << feed(release(60, "<infoLink>file:///etc/passwd</infoLink>")) << 0ll << 0ll;
    QTest::addRow("only another architecture") << feed(release(58, arm)) << 0ll << 0ll;
    QTest::addRow("skipped build, asked by the user") << feed(release(57, x86)) << 0ll << 57ll;
    QTest::addRow("skipped build, scheduled") << feed(release(57, x86)) << 57ll << 0ll;
    // Skipping 57 does not silence the feed: 59 is above it and is offered.
    QTest::addRow("a build newer than the skipped one")
        << feed(release(57, x86) + release(59, x86)) << 57ll << 59ll;
    // The faulty release is dropped on its own and the rest of the feed still counts, so the offer
    // falls back from 57 to 55.
    QTest::addRow("bad length") << feed(
        release(57, archive("x86_64", "https://x.test/a", "-3")) + release(55, x86))
                                << 0ll << 55ll;
    // 256 MiB is 256 * 1024 * 1024 = 268435456 bytes; this is one more.
    QTest::addRow("length over 256 MiB")
        << feed(release(57, archive("x86_64", "https://x.test/a", "268435457"))) << 0ll << 0ll;
    QTest::addRow("HTTP archive URL")
        << feed(release(57, archive("x86_64", "http://x.test/a"))) << 0ll << 0ll;
    QTest::addRow("bad signature text")
        << feed(release(57, archive("x86_64", "https://x.test/a", "1000", "not*base64"))) << 0ll
        << 0ll;
    QTest::addRow("signature of the wrong size")
        << feed(release(57, archive("x86_64", "https://x.test/a", "1000", "c2hvcnQ="))) << 0ll
        << 0ll;
    // The link does not rescue the release: with an unusable archive it is dropped, not turned
    // into an information-only one.
    QTest::addRow("bad archive with an information link") << feed(
        release(57, archive("x86_64", "http://x.test/a") + "<infoLink>https://x.test/i</infoLink>"))
                                                          << 0ll << 0ll;
}

void tst_UpdateFeed::offersTheRightRelease()
{
    QFETCH(QByteArray, document);
    QFETCH(qint64, skippedBuild);
    QFETCH(qint64, offeredBuild);

    const auto releases = UpdateFeed::parse(document, QStringLiteral("x86_64"));
    // A document that is not a feed gives no value at all, while a feed with nothing usable gives
    // an empty list. The expected -1 marks the first case, 0 and above the second.
    QCOMPARE(releases.has_value(), offeredBuild >= 0);
    if (!releases)
        return;
    const auto offer = UpdateFeed::offer(
        *releases, runningBuild, skippedBuild ? std::optional(skippedBuild) : std::nullopt);
    QCOMPARE(offer ? offer->build : 0, offeredBuild);
}

void tst_UpdateFeed::readsTheOfferedRelease()
{
    // The notes are HTML escaped once for XML, and reading the feed removes that one level:
    // "&lt;p&gt;" becomes "<p>" and "&amp;" becomes "&".
    const QByteArray document = feed(release(57,
        "<notes>&lt;p&gt;Faster &amp; safer&lt;/p&gt;</notes>"
        "<notesLink>https://x.test/notes.html</notesLink>"
            + archive(QStringLiteral("x86_64"), QStringLiteral("https://x.test/57.tar.xz"),
                QStringLiteral("4096"))));
    const auto releases = UpdateFeed::parse(document, QStringLiteral("x86_64"));
    QVERIFY(releases);
    QCOMPARE(releases->size(), 1);
    const UpdateRelease &offered = releases->first();
    QCOMPARE(offered.version, QStringLiteral("1.57"));
    QCOMPARE(offered.notesHtml, QStringLiteral("<p>Faster & safer</p>"));
    QCOMPARE(offered.notesLink, QUrl(QStringLiteral("https://x.test/notes.html")));
    QVERIFY(!offered.isInformationOnly());
    QCOMPARE(offered.archive->url, QUrl(QStringLiteral("https://x.test/57.tar.xz")));
    QCOMPARE(offered.archive->length, 4096);
    QCOMPARE(offered.archive->signature, QByteArray(64, 's'));
}

QTEST_GUILESS_MAIN(tst_UpdateFeed)

#include "tst_updatefeed.moc"
