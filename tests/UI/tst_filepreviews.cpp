/*
 * Tests the file previews at three levels. The wording and labels are checked by calling
 * HistoryViewModel and CopiedFile directly; the QML previews are loaded into a PreviewHost with
 * their properties set and then searched by object name; the page and fold outlines are checked as
 * painter paths. The QML tests rely on the object names and on the order of a row's children, so
 * changes to either in the QML must be matched here.
 */
#include "TestSupport/ClipItems.h"
#include "TestSupport/PreviewHost.h"
#include "UI/CopiedFile.h"
#include "UI/Detail/PageFoldShape.h"
#include "UI/Detail/PageShape.h"
#include "UI/HistoryViewModel.h"
#include "UI/Umbra/UmbraPalette.h"

#include <QTest>

// The previews of file items: the status line for each file-check state, the single file's page
// and name, the list's rows, and the page's outline and fold on their grid.
class tst_FilePreviews : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void statusLine_data();
    void statusLine();
    void fileLabels_data();
    void fileLabels();
    void singleFile_data();
    void singleFile();
    void listRows_data();
    void listRows();
    void aFolderIsDrawnAsOne();
    void pageShapes_data();
    void pageShapes();
};

namespace {

using State = FileCheck::State;

// The smallest document that makes the preview its root item, so that the properties given to
// show() land on it directly.
const QByteArray singleSource = R"(
import Sorrelwick
import QtQuick
FilePreview {}
)";

const QByteArray listSource = R"(
import Sorrelwick
import QtQuick
FileListPreview {}
)";

// QML properties are set through QVariant, so the file is wrapped as a CopiedFile value, not
// passed as a path.
QVariant file(const QString &path)
{
    return QVariant::fromValue(CopiedFile {path});
}

// The files the model hands the list for an item of count files.
QVariantList files(int count)
{
    QStringList paths;
    // Numbered from 1, so the name in a row tells its position: row 80 must read "page 80.pdf".
    for (int n = 1; n <= count; ++n)
        paths.append(QStringLiteral("/home/user/Scans/page %1.pdf").arg(n));
    QVariantList list;
    // Goes through the model's own function, so the row counts in listRows cover the path a real
    // item takes.
    for (const CopiedFile &copied : HistoryViewModel::itemFiles(TestClips::fileItem(1, paths)))
        list.append(QVariant::fromValue(copied));
    return list;
}

QString textOf(const PreviewHost &host, const QString &objectName)
{
    QQuickItem *item = host.find(objectName);
    // A missing item gives an empty string, which fails the comparison instead of crashing the
    // test.
    return item ? item->property("text").toString() : QString();
}

// Climbs through the parents, so one hidden ancestor is enough for an item to count as not shown.
bool isShown(const QQuickItem *item)
{
    for (; item; item = item->parentItem()) {
        if (!item->isVisible())
            return false;
    }
    return true;
}

} // namespace

void tst_FilePreviews::statusLine_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<State>("state");
    // Tells whether the line may say that the file is still there. The rows for several files pass
    // false.
    QTest::addColumn<bool>("claimsPresence");
    QTest::addColumn<FileStatusLine>("line");

    const QString downloads = QStringLiteral("Downloads");
    // Until the check has an answer, the line says only where the file was copied from.
    QTest::addRow("one file, unknown")
        << downloads << State::unknown << true
        << FileStatusLine {QStringLiteral("Copied from Downloads"), false, false};
    QTest::addRow("one file, present")
        << downloads << State::present << true
        << FileStatusLine {QStringLiteral("Still in Downloads"), true, false};
    // With no folder to name, the line falls back to a wording that does without one.
    QTest::addRow("one file, missing, no folder")
        << QString() << State::missing << true
        << FileStatusLine {QStringLiteral("No longer where you copied it"), true, true};
    // The file is present, but the claim isn't allowed, so the line is the same as for an unknown
    // state.
    QTest::addRow("several files, present")
        << downloads << State::present << false
        << FileStatusLine {QStringLiteral("Copied from Downloads"), false, false};
    QTest::addRow("several files, present, no folder")
        << QString() << State::present << false
        << FileStatusLine {QStringLiteral("Copied as a file"), false, false};
    // A missing file is reported even when presence may not be claimed: the flag holds back only
    // "Still in".
    QTest::addRow("several files, missing")
        << downloads << State::missing << false
        << FileStatusLine {QStringLiteral("No longer in Downloads"), true, true};
}

void tst_FilePreviews::statusLine()
{
    QFETCH(QString, folder);
    QFETCH(State, state);
    QFETCH(bool, claimsPresence);
    QFETCH(FileStatusLine, line);

    QCOMPARE(HistoryViewModel::fileStatusLine(folder, state, claimsPresence), line);
}

void tst_FilePreviews::fileLabels_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("isFolder");

    // The label keeps the first four letters of the extension, so "markdown" becomes MARK. The
    // description still uses the whole extension.
    QTest::addRow("long extension")
        << QStringLiteral("/home/user/report.markdown") << QStringLiteral("report.markdown")
        << QStringLiteral("MARK") << QStringLiteral("Markdown document") << false;
    QTest::addRow("short extension")
        << QStringLiteral("/tmp/Scan 1.pdf") << QStringLiteral("Scan 1.pdf")
        << QStringLiteral("PDF") << QStringLiteral("PDF document") << false;
    // Both texts are empty, not a placeholder, when the name has no extension.
    QTest::addRow("no extension") << QStringLiteral("/home/user/Makefile")
                                  << QStringLiteral("Makefile") << QString() << QString() << false;
    // The folder flag goes before the name: without it, ".pdf" would give the label PDF and the
    // kind "PDF document".
    QTest::addRow("a folder whose name reads like a file's")
        << QStringLiteral("/home/user/site.pdf") << QStringLiteral("site.pdf") << QString()
        << QStringLiteral("Folder") << true;
}

void tst_FilePreviews::fileLabels()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(QString, label);
    QFETCH(QString, kind);
    QFETCH(bool, isFolder);

    const CopiedFile copied {path, isFolder};
    QCOMPARE(copied.name(), name);
    QCOMPARE(copied.extensionLabel(), label);
    QCOMPARE(copied.kindDescriptionText(), kind);
}

void tst_FilePreviews::singleFile_data()
{
    QTest::addColumn<State>("state");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("missing");

    QTest::addRow("unknown") << State::unknown << QStringLiteral("Downloads")
                             << QStringLiteral("Copied from Downloads") << false;
    QTest::addRow("present") << State::present << QStringLiteral("Downloads")
                             << QStringLiteral("Still in Downloads") << false;
    QTest::addRow("missing") << State::missing << QString()
                             << QStringLiteral("No longer where you copied it") << true;
}

void tst_FilePreviews::singleFile()
{
    QFETCH(State, state);
    QFETCH(QString, folder);
    QFETCH(QString, status);
    QFETCH(bool, missing);

    PreviewHost host;
    // The state is handed over as an int, the form in which the QML property receives the enum.
    QVERIFY(host.show(singleSource, QSize(454, 400),
        {{QStringLiteral("file"), file(QStringLiteral("/home/user/Downloads/report.markdown"))},
            {QStringLiteral("folder"), folder}, {QStringLiteral("fileState"), int(state)}}));

    QCOMPARE(textOf(host, QStringLiteral("statusText")), status);
    QCOMPARE(textOf(host, QStringLiteral("pageLabel")), QStringLiteral("MARK"));
    // The label is greyed when the file is missing, along with the page's own missing look checked
    // below.
    QCOMPARE(host.find(QStringLiteral("pageLabel"))->property("color").value<QColor>(),
        missing ? UmbraPalette::muted() : UmbraPalette::body());
    QCOMPARE(host.findAll(QStringLiteral("page")).first()->property("isMissing").toBool(), missing);
    // The strike and the explanation must appear for a missing file and stay hidden in the other
    // two states, unknown included.
    QCOMPARE(isShown(host.find(QStringLiteral("strikeThrough"))), missing);
    QCOMPARE(isShown(host.find(QStringLiteral("explanation"))), missing);
}

void tst_FilePreviews::listRows_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<State>("state");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("status");

    // The list doesn't claim presence, so a present state reads "Copied from Scans", where the
    // single preview would say "Still in Scans".
    QTest::addRow("present") << 3 << State::present << 3 << QStringLiteral("Copied from Scans");
    QTest::addRow("missing") << 3 << State::missing << 3 << QStringLiteral("No longer in Scans");
    // One file past the limit of 80, which catches a limit that is off by one.
    QTest::addRow("81 files list 80")
        << 81 << State::unknown << 80 << QStringLiteral("Copied from Scans");
    // Shows that the number of rows stays at 80 however long the copy is.
    QTest::addRow("10,000 files list 80")
        << 10'000 << State::unknown << 80 << QStringLiteral("Copied from Scans");
}

void tst_FilePreviews::listRows()
{
    QFETCH(int, count);
    QFETCH(State, state);
    QFETCH(int, rows);
    QFETCH(QString, status);

    PreviewHost host;
    QVERIFY(host.show(listSource, QSize(454, 400),
        {{QStringLiteral("files"), files(count)},
            {QStringLiteral("folder"), QStringLiteral("Scans")},
            {QStringLiteral("fileState"), int(state)}}));

    QCOMPARE(textOf(host, QStringLiteral("statusText")), status);
    const QList<QQuickItem *> shownRows = host.findAll(QStringLiteral("fileRow"));
    QCOMPARE(shownRows.size(), rows);
    // Child 1 of a row is its name. The last row reading "page 80.pdf" proves that the first 80
    // files are listed in order, not some other 80.
    QCOMPARE(shownRows.last()->childItems().at(1)->property("text").toString(),
        QStringLiteral("page %1.pdf").arg(rows));
    const QList<QQuickItem *> strikes = host.findAll(QStringLiteral("strikeThrough"));
    // Counts only the strikes on show: one for each listed row when the files are missing,
    // otherwise none.
    QCOMPARE(std::count_if(strikes.cbegin(), strikes.cend(), &isShown),
        state == State::missing ? rows : 0);
}

// A folder takes the folder symbol in place of the page, and in its list row in place of the
// document symbol.
void tst_FilePreviews::aFolderIsDrawnAsOne()
{
    // The name ends in .pdf on purpose, so only the folder flag can lead to the folder symbol.
    const CopiedFile folder {QStringLiteral("/home/user/Scans/site.pdf"), true};
    PreviewHost single;
    QVERIFY(single.show(singleSource, QSize(454, 400),
        {{QStringLiteral("file"), QVariant::fromValue(folder)},
            {QStringLiteral("folder"), QStringLiteral("Scans")},
            {QStringLiteral("fileState"), int(State::present)}}));
    QVERIFY(isShown(single.find(QStringLiteral("folderGlyph"))));
    QVERIFY(!isShown(single.findAll(QStringLiteral("page")).first()));

    QVariantList listed = files(2);
    // Placed between two files, so a symbol that leaks into a neighbouring row would show up.
    listed.insert(1, QVariant::fromValue(folder));
    PreviewHost list;
    QVERIFY(list.show(listSource, QSize(454, 400),
        {{QStringLiteral("files"), listed}, {QStringLiteral("folder"), QStringLiteral("Scans")},
            {QStringLiteral("fileState"), int(State::present)}}));
    QStringList symbols;
    QStringList kinds;
    for (const QQuickItem *row : list.findAll(QStringLiteral("fileRow"))) {
        // Child 0 of a row is its symbol and child 2 its kind, on either side of the name.
        symbols << row->childItems().at(0)->property("symbol").toString();
        kinds << row->childItems().at(2)->property("text").toString();
    }
    QCOMPARE(symbols, (QStringList {"doc", "folder", "doc"}));
    QCOMPARE(kinds, (QStringList {"PDF document", "Folder", "PDF document"}));
}

void tst_FilePreviews::pageShapes_data()
{
    QTest::addColumn<QRectF>("rect");

    QTest::addRow("on its grid") << QRectF(0, 0, 104, 128);
    // Half the width, twice the height and an offset, so a path that ignores any one of these
    // fails. The grid point (102, 126) lands on x 10 + 51 = 61 and y 20 + 252 = 272.
    QTest::addRow("stretched and moved") << QRectF(10, 20, 52, 256);
}

// The outline spans x 0 to 102 and y 2 to 126 of the grid with a diagonal top-right cut; its
// corners are quarter circles of 14 grid units of width. The fold runs from the cut's top end
// down and across to its lower end.
void tst_FilePreviews::pageShapes()
{
    QFETCH(QRectF, rect);

    // Maps a point of the 104 by 128 grid into the rectangle, each axis with its own scale. In the
    // first row it changes nothing.
    const auto at = [&rect](qreal x, qreal y) {
        return QPointF(rect.left() + x * rect.width() / 104, rect.top() + y * rect.height() / 128);
    };
    // Scaled by the width alone, so corners stay circular when the page is stretched: 14 in the
    // first row, 7 in the second.
    const qreal radius = 14 * rect.width() / 104;
    const QPainterPath page = PageShape::path(rect);
    const QPainterPath fold = PageFoldShape {false}.path(rect);
    const QPainterPath flap = PageFoldShape {true}.path(rect);

    QCOMPARE(page.boundingRect(), QRectF(at(0, 2), at(102, 126)));
    QVERIFY(page.contains(at(60, 60)));
    // The cut runs from (66, 2) to (102, 38), where x - y is 64. Here it is 96, well outside; at
    // (84, 21) below it is 63, just inside.
    QVERIFY(!page.contains(at(100, 4))); // cut away
    QVERIFY(page.contains(at(84, 21))); // just below the cut
    // A quarter circle: the rounded corner's midpoint lies one radius from its centre.
    const QPointF corner = at(0, 126) + QPointF(radius, -radius);
    // The offset along each axis of a point one radius away at 45 degrees: about 9.9 for a radius
    // of 14.
    const qreal diagonal = radius / std::sqrt(2.0);
    // Tested 2% to either side of the arc. A straight cut would miss the inner point, and a square
    // corner would contain the outer one.
    QVERIFY(page.contains(corner + QPointF(-diagonal, diagonal) * 0.98));
    QVERIFY(!page.contains(corner + QPointF(-diagonal, diagonal) * 1.02));

    // The first and last elements fix the direction of the fold, which the bounding rectangle
    // alone can't show.
    QCOMPARE(fold.elementAt(0), at(66, 2));
    QCOMPARE(QPointF(fold.elementAt(fold.elementCount() - 1)), at(102, 38));
    QCOMPARE(fold.boundingRect(), QRectF(at(66, 2), at(102, 38)));
    QVERIFY(flap.contains(at(75, 30)));
    // Here x - y is 65, just beyond the cut, so the flap must not reach past the page's edge.
    QVERIFY(!flap.contains(at(70, 5)));
}

QTEST_MAIN(tst_FilePreviews)

#include "tst_filepreviews.moc"
