/*
 * Turns a table of scenes into PNG files, one for each data row. A row carries a function that
 * makes its item rather than the item itself, since the files an item points to must be written
 * into the folder of a host that exists only while the row runs. rendersColumn creates that host,
 * calls the function, stores and selects the result, shows the column, and saves the grabbed
 * window under the row's tag.
 */
#include "TestSupport/ClipItems.h"
#include "TestSupport/DetailColumnHost.h"
#include "TestSupport/QmlWarnings.h"
#include "UI/Umbra/UmbraTexture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <functional>

// Renders the history detail column for every kind of copy, with and without a search match, with
// the facts shown and hidden, with missing files and with nothing selected, with the software
// scene graph into PNG files under the build folder's "gallery" folder, to be looked at. Any QML
// warning fails the test.
class tst_DetailGallery : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void rendersColumn_data();
    void rendersColumn();
};

namespace {

// One scene: what to select and the state of the column around it.
struct Shot {
    // Makes the item to show, none for nothing selected; the host's folder is there to write
    // files into.
    std::function<ClipItem(DetailColumnHost &)> item;
    QString search;
    // Passed to setAutoPasteBlocked; the row with the facts hidden is the one that sets it.
    bool blocked = false;
    int width = 508;
};

// Lets rows name only what differs from the defaults. Passing nullptr as the item gives an empty
// function, which rendersColumn takes as nothing selected.
Shot shotOf(std::function<ClipItem(DetailColumnHost &)> item, const QString &search = QString(),
    bool blocked = false, int width = 508)
{
    return Shot {std::move(item), search, blocked, width};
}

// The item as copied from app (from no application when app is empty).
ClipItem from(ClipItem item, const QString &app)
{
    if (!app.isEmpty())
        item.sourceAppName = app;
    // Fixed dates, so the item's own times are the same in every run.
    item.lastUsedAt = QDateTime(QDate(2026, 3, 1), QTime(11, 40));
    item.createdAt = QDateTime(QDate(2026, 2, 27), QTime(9, 5));
    return item;
}

std::function<ClipItem(DetailColumnHost &)> text(
    ClipKind kind, const QString &text, const QString &app)
{
    // Captures by value because the function is called long after these arguments are gone. The
    // host is ignored, as text needs no files.
    return [=](DetailColumnHost &) { return from(TestClips::storedItem(1, kind, text), app); };
}

// Creates a file of the given size in the host's folder and returns its full path. The name may
// contain subfolders, which are made first. It returns a value, so it can't use QVERIFY, which
// returns nothing; a failure ends the whole run through qFatal.
QString writeFile(DetailColumnHost &host, const QString &name, qint64 bytes)
{
    const QString path = host.fixture.dir.filePath(name);
    if (!QDir().mkpath(QFileInfo(path).path()))
        qFatal("cannot make the folder of %s", qPrintable(path));
    QFile file(path);
    // Growing the empty file with resize() gives the wanted size without writing any content.
    if (!file.open(QIODevice::WriteOnly) || !file.resize(bytes))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Holds "café", the term the text row searches for, and one \r\n among the plain line breaks, so
// both kinds are rendered.
const QString kLetter = QStringLiteral(
    "Dear Ada,\n\nThanks for the notes on the harbour walk. The café by the station opens at "
    "eight, so we can meet there before the ferry.\n\nI have booked two seats on the 9:40 and "
    "asked for a table by the window on the way back.\r\nSee you Saturday!\n\nBest,\nGrace");

QString longText()
{
    QString text;
    for (int n = 1; n <= 12; ++n)
        text += QStringLiteral("Paragraph %1 of a long copy that runs past the card, so its "
                               "last lines fade into the glass.\n\n")
                    .arg(n);
    return text;
}

// Three lines form one command continued by backslashes, and 20 short commands follow.
QString longCommand()
{
    QString text = QStringLiteral("docker run --rm \\\n  --name web \\\n  -p 8080:80 nginx\n");
    for (int n = 1; n <= 20; ++n)
        text += QStringLiteral("echo step %1\n").arg(n);
    return text;
}

} // namespace

Q_DECLARE_METATYPE(Shot)

void tst_DetailGallery::initTestCase()
{
    // Comes first so that warnings from everything loaded afterwards count as failures.
    QmlWarnings::failTests();
    // Stops the run early when the blurred texture can't be made, before any picture is rendered.
    QVERIFY(!UmbraTexture::blurred().isNull());
    QVERIFY(QDir().mkpath(QStringLiteral(GALLERY_OUTPUT_DIR)));
}

void tst_DetailGallery::rendersColumn_data()
{
    QTest::addColumn<Shot>("shot");

    const auto image = [](DetailColumnHost &host) {
        ClipItem item = from(TestClips::imageItem(1), QStringLiteral("Screenshot"));
        item.pixelWidth = 1280;
        item.pixelHeight = 800;
        item.byteSize = 412000;
        QImage picture(160, 100, QImage::Format_ARGB32);
        picture.fill(QColor(70, 130, 180));
        // Saved at the place where the store looks for this item's image, before the item itself
        // is stored.
        picture.save(*host.fixture.store->imageFilePath(*item.imagePath));
        return item;
    };
    const auto file = [](DetailColumnHost &host) {
        return from(TestClips::fileItem(
                        1, {writeFile(host, QStringLiteral("Quarterly report.pdf"), 245000)}),
            QStringLiteral("Files"));
    };
    const auto files = [](DetailColumnHost &host) {
        return from(TestClips::fileItem(1,
                        {writeFile(host, QStringLiteral("Quarterly report.pdf"), 245000),
                            writeFile(host, QStringLiteral("Budget.ods"), 18000)}),
            QStringLiteral("Files"));
    };
    // A folder holding two files, 3,006 bytes in all.
    const auto folder = [](DetailColumnHost &host) {
        writeFile(host, QStringLiteral("Tax papers/Receipts.pdf"), 3000);
        // Sits one folder deeper, so a total that skips subfolders would come out 6 bytes short.
        writeFile(host, QStringLiteral("Tax papers/notes/todo"), 6);
        return host.fixture.dir.filePath(QStringLiteral("Tax papers"));
    };
    // Captures the helper by value, as this function is kept in the row after the data function
    // has returned.
    const auto folderAlone = [folder](DetailColumnHost &host) {
        return from(TestClips::fileItem(1, {folder(host)}), QStringLiteral("Files"));
    };
    const auto filesAndFolder = [folder](DetailColumnHost &host) {
        // The sizes add up to 1,000 + 1,024 + 3,006 = 5,030 bytes.
        return from(TestClips::fileItem(1,
                        {writeFile(host, QStringLiteral("Quarterly report.pdf"), 1000),
                            writeFile(host, QStringLiteral("Budget.ods"), 1024), folder(host)}),
            QStringLiteral("Files"));
    };
    const auto goneFile = [](DetailColumnHost &host) {
        // Nothing creates this path, so the file check finds it missing.
        return from(TestClips::fileItem(
                        1, {host.fixture.dir.filePath(QStringLiteral("gone/Invoice 2025-11.pdf"))}),
            QStringLiteral("Files"));
    };
    const auto goneFiles = [](DetailColumnHost &host) {
        return from(TestClips::fileItem(1,
                        {host.fixture.dir.filePath(QStringLiteral("gone/a.pdf")),
                            host.fixture.dir.filePath(QStringLiteral("gone/b.pdf"))}),
            QStringLiteral("Files"));
    };

    // Each entry has a search term that occurs in its content, file name or application name, so
    // the loop below can make a version with a match.
    const struct {
        const char *name;
        Shot shot;
    } kinds[] = {
        {"text",
            shotOf(text(ClipKind::text, kLetter, QStringLiteral("Thunderbird")),
                QStringLiteral("café"))},
        {"link",
            shotOf(
                text(ClipKind::text,
                    QStringLiteral("https://quillhaven.io/sorrelwick/releases/1.4?ref=panel#notes"),
                    QStringLiteral("Firefox")),
                QStringLiteral("quill"))},
        {"image", shotOf(image, QStringLiteral("screen"))},
        {"file", shotOf(file, QStringLiteral("report"))},
        {"files", shotOf(files, QStringLiteral("budget"))},
        {"command",
            shotOf(
                text(ClipKind::command,
                    QStringLiteral("git log --oneline \\\n  --graph --decorate --all\ngit status"),
                    QStringLiteral("Konsole")),
                QStringLiteral("graph"))},
        {"color",
            shotOf(text(ClipKind::text, QStringLiteral("#ffd60a"), QStringLiteral("Inkscape")),
                QStringLiteral("ffd"))},
        {"rich",
            shotOf(text(ClipKind::html, QStringLiteral("Landing page hero: Copy that keeps up"),
                       QStringLiteral("Figma")),
                QStringLiteral("hero"))},
    };
    // Gives two rows for each kind, one with the search cleared and one with it: "text" becomes
    // detail-text and detail-text-search. The tags also name the PNG files, so they must stay
    // unique.
    for (const auto &kind : kinds) {
        Shot plain = kind.shot;
        const QString search = plain.search;
        plain.search.clear();
        QTest::addRow("detail-%s", kind.name) << plain;
        Shot searching = kind.shot;
        searching.search = search;
        QTest::addRow("detail-%s-search", kind.name) << searching;
    }
    QTest::addRow("detail-text-facts-hidden")
        << shotOf(text(ClipKind::text, kLetter, QStringLiteral("Thunderbird")), QString(), true);
    QTest::addRow("detail-file-missing") << shotOf(goneFile);
    QTest::addRow("detail-files-missing") << shotOf(goneFiles);
    QTest::addRow("detail-folder") << shotOf(folderAlone);
    QTest::addRow("detail-files-and-folder") << shotOf(filesAndFolder);
    QTest::addRow("detail-nothing-selected") << shotOf(nullptr);
    QTest::addRow("detail-text-long")
        << shotOf(text(ClipKind::text, longText(), QStringLiteral("Kate")));
    QTest::addRow("detail-command-long")
        << shotOf(text(ClipKind::command, longCommand(), QStringLiteral("Konsole")));
    // Rich text that holds only a space, to show the column without anything to use as a title.
    QTest::addRow("detail-rich-untitled")
        << shotOf(text(ClipKind::html, QStringLiteral(" "), QString()));
    // The alpha comes last, so this is red 255, green 136, blue 0 at zero opacity. Read with the
    // alpha first it would be an opaque dark red.
    QTest::addRow("detail-color-transparent")
        << shotOf(text(ClipKind::text, QStringLiteral("#FF880000"), QStringLiteral("Inkscape")));
    QTest::addRow("detail-image-narrow") << shotOf(image, QString(), false, 330);
}

void tst_DetailGallery::rendersColumn()
{
    QFETCH(Shot, shot);

    // A new host for each row, so no item, search or selection carries over from the row before.
    DetailColumnHost host;
    host.model->setWillAutoPaste(true);
    if (shot.item) {
        // Called once and kept, because the item that is stored and the id that is selected must
        // belong together.
        const ClipItem item = shot.item(host);
        host.fixture.seed({item});
        host.model->setSearchText(shot.search);
        host.model->setSelectedID(item.id);
    }
    host.model->setAutoPasteBlocked(shot.blocked);
    // The window has to be on screen before it can be grabbed.
    QVERIFY(host.show(shot.width));
    // File checks and the formats read run in the background.
    QTest::qWait(300);
    const QImage image = host.view->grabWindow();
    QVERIFY(!image.isNull());
    // GALLERY_OUTPUT_DIR is a string literal set by the build and is joined with the pattern at
    // compile time. A later run overwrites the picture of the same row.
    const QString file = QStringLiteral(GALLERY_OUTPUT_DIR "/%1.png").arg(QTest::currentDataTag());
    QVERIFY2(image.save(file), qPrintable(file));
}

QTEST_MAIN(tst_DetailGallery)

#include "tst_detailgallery.moc"
