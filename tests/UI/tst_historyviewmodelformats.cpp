/*
 * Checks which formats line the view model gives for the selected item, and when it gives it. init
 * seeds a store with seven items and makes a model on it for each test and each data row, and the
 * tests select items by number through idOf. A plain QCOMPARE straight after a selection looks
 * once, before the event loop has run; QTRY_COMPARE then runs the loop until a background read has
 * delivered its line. alterDatabase changes the table behind the model's back, which tells a kept
 * line from one read again, or makes a read fail.
 */
#include "Services/ClipDatabase.h"
#include "TestSupport/ClipItems.h"
#include "TestSupport/HistoryFixture.h"
#include "TestSupport/LogCapture.h"
#include "UI/HistoryViewModel.h"

#include <QTest>

#include <SQLiteCpp/SQLiteCpp.h>

// The formats line of the selection over a real store: text and command items read their blobs
// once per id in the background, keep the line only when the read is still wanted and succeeded,
// and every other kind tells its line at once.
class tst_HistoryViewModelFormats : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void linesByKind_data();
    void linesByKind();
    void aReadOvertakenBySelectionKeepsNothing();
    void aKeptLineIsNotReadAgain_data();
    void aKeptLineIsNotReadAgain();
    void aFailedReadKeepsNothingAndIsTriedAgain();

private:
    // Runs sql on the database file from a connection of its own, as another program would.
    void alterDatabase(const char *sql);
    bool factsHaveFormats() const;

    // Declared before the model, so that the model, which works on this fixture's store, is
    // destroyed first even without cleanup.
    std::unique_ptr<HistoryFixture> m_history;
    std::unique_ptr<HistoryViewModel> m_model;
};

namespace {

ClipItem withRtf(ClipItem item)
{
    item.rtfData = QByteArray("{\\rtf1 \\b bold}");
    return item;
}

ClipItem withHtml(ClipItem item)
{
    item.htmlData = QByteArray("<b>bold</b>");
    return item;
}

// Most recently used first, as the store lists them.
QList<ClipItem> everyKind()
{
    // 7 and 6 are both text, but only 7 carries RTF, so their lines differ and a line kept for the
    // wrong item is noticed.
    return {
        withRtf(TestClips::storedItem(7, ClipKind::text, QStringLiteral("bold"))),
        TestClips::storedItem(6, ClipKind::text, QStringLiteral("plain")),
        withHtml(TestClips::storedItem(5, ClipKind::command, QStringLiteral("ls -la"))),
        TestClips::imageItem(4),
        TestClips::fileItem(3, {QStringLiteral("/tmp/a"), QStringLiteral("/tmp/b")}),
        withHtml(TestClips::storedItem(2, ClipKind::html, QStringLiteral("Landing page"))),
        withHtml(TestClips::storedItem(1, ClipKind::html, QStringLiteral("  "))),
    };
}

// Relies on the builders giving one id per number whatever the kind: 4 and 3 were built by
// imageItem and fileItem, yet are selected through storedItem's id.
QString idOf(int n)
{
    return TestClips::storedItem(n).id;
}

} // namespace

void tst_HistoryViewModelFormats::init()
{
    m_history = std::make_unique<HistoryFixture>();
    // Seeded before the model is made, because the tests select an item straight away without
    // waiting for a list to load.
    m_history->seed(everyKind());
    m_model = m_history->makeModel();
}

void tst_HistoryViewModelFormats::cleanup()
{
    m_model.reset();
    m_history.reset();
}

void tst_HistoryViewModelFormats::alterDatabase(const char *sql)
{
    // Opened without OPEN_CREATE, so a wrong path throws instead of making a new, empty database.
    // The connection closes when the function returns.
    SQLite::Database database(
        (m_history->database->supportDirectory() + QStringLiteral("/sorrelwick.sqlite"))
            .toStdString(),
        SQLite::OPEN_READWRITE);
    // Waits up to two seconds for a lock held by the store's own connection, instead of failing at
    // once.
    database.setBusyTimeout(2000);
    database.exec(sql);
}

bool tst_HistoryViewModelFormats::factsHaveFormats() const
{
    // Held in a local so that both iterators below belong to the same list.
    const QList<DetailFact> facts = m_model->selectedDetailFacts();
    return std::any_of(facts.cbegin(), facts.cend(),
        [](const DetailFact &fact) { return fact.label == QStringLiteral("Formats"); });
}

void tst_HistoryViewModelFormats::linesByKind_data()
{
    QTest::addColumn<int>("n");
    // True where the line has to come from a background read, false where it must be there as soon
    // as the item is selected.
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("line");
    // File facts tell sizes and places, not formats.
    QTest::addColumn<bool>("listed");
    QTest::addRow("text with RTF")
        << 7 << true << QStringLiteral("Plain text and rich text") << true;
    QTest::addRow("text without blobs") << 6 << true << QStringLiteral("Plain text") << true;
    QTest::addRow("command with HTML")
        << 5 << true << QStringLiteral("Plain text and rich text") << true;
    QTest::addRow("image") << 4 << false << QStringLiteral("PNG") << true;
    QTest::addRow("two files") << 3 << false << QStringLiteral("File references") << false;
    QTest::addRow("HTML with text") << 2 << false << QStringLiteral("HTML and plain text") << true;
    // Item 1 holds two spaces as its text, and blanks alone do not count as plain text.
    QTest::addRow("HTML without text") << 1 << false << QStringLiteral("HTML") << true;
}

void tst_HistoryViewModelFormats::linesByKind()
{
    QFETCH(int, n);
    QFETCH(bool, read);
    QFETCH(QString, line);
    QFETCH(bool, listed);

    m_model->setSelectedID(idOf(n));
    if (read) {
        // The card shows at once, without the line, until the read ends.
        QCOMPARE(m_model->selectedFormats(), QString());
        QVERIFY(!factsHaveFormats());
        QTRY_COMPARE(m_model->selectedFormats(), line);
    } else {
        // No event loop has run since the selection, so a line that waited for a read would fail
        // here.
        QCOMPARE(m_model->selectedFormats(), line);
    }
    QCOMPARE(factsHaveFormats(), listed);
}

void tst_HistoryViewModelFormats::aReadOvertakenBySelectionKeepsNothing()
{
    m_model->setSelectedID(idOf(7));
    // Follows with no event loop in between, so the answer for 7 can only arrive once 6 is
    // selected.
    m_model->setSelectedID(idOf(6));
    QTRY_COMPARE(m_model->selectedFormats(), QStringLiteral("Plain text"));

    // The database is read in order, so the first read has ended too; it kept nothing, and
    // selecting its item again reads again.
    m_model->setSelectedID(idOf(7));
    QCOMPARE(m_model->selectedFormats(), QString());
    QTRY_COMPARE(m_model->selectedFormats(), QStringLiteral("Plain text and rich text"));
}

void tst_HistoryViewModelFormats::aKeptLineIsNotReadAgain_data()
{
    // The second row resets the model between the selections; the kept lines must outlast that.
    QTest::addColumn<bool>("reopened");
    QTest::addRow("selected again") << false;
    QTest::addRow("selected again after the panel reopened") << true;
}

void tst_HistoryViewModelFormats::aKeptLineIsNotReadAgain()
{
    QFETCH(bool, reopened);

    m_model->setSelectedID(idOf(7));
    QTRY_COMPARE(m_model->selectedFormats(), QStringLiteral("Plain text and rich text"));
    m_model->setSelectedID(idOf(6));
    QTRY_COMPARE(m_model->selectedFormats(), QStringLiteral("Plain text"));
    // A read now would tell "Plain text".
    alterDatabase("UPDATE clipItem SET rtfData = NULL");
    if (reopened)
        m_model->reset();

    m_model->setSelectedID(idOf(7));
    QCOMPARE(m_model->selectedFormats(), QStringLiteral("Plain text and rich text"));
    // Item 5 has not been read yet, and its HTML is untouched by the update. It shows that reads
    // still work, and moves the selection away so that 7 must be answered from its kept line once
    // more.
    m_model->setSelectedID(idOf(5));
    QTRY_COMPARE(m_model->selectedFormats(), QStringLiteral("Plain text and rich text"));
    m_model->setSelectedID(idOf(7));
    QCOMPARE(m_model->selectedFormats(), QStringLiteral("Plain text and rich text"));
}

void tst_HistoryViewModelFormats::aFailedReadKeepsNothingAndIsTriedAgain()
{
    // Set up before the failing read so that its message is caught.
    LogCapture log("io.quillhaven.Sorrelwick.database");
    alterDatabase("ALTER TABLE clipItem RENAME TO clipItemAway");
    m_model->setSelectedID(idOf(7));
    const QString failure = QStringLiteral("Could not read the formats of clip ") + idOf(7);
    // The line is empty both before and after a failed read, so the log message is the only sign
    // that the read has ended.
    QTRY_VERIFY(!log.messages().filter(failure).isEmpty());
    QCOMPARE(m_model->selectedFormats(), QString());
    QVERIFY(!factsHaveFormats());
    alterDatabase("ALTER TABLE clipItemAway RENAME TO clipItem");

    // Goes by way of another item so that the return to 7 is a real change of selection.
    m_model->setSelectedID(idOf(6));
    QTRY_COMPARE(m_model->selectedFormats(), QStringLiteral("Plain text"));
    m_model->setSelectedID(idOf(7));
    // Empty at first, then filled: the failure was not kept as an answer, and selecting the item
    // started a new read.
    QCOMPARE(m_model->selectedFormats(), QString());
    QTRY_COMPARE(m_model->selectedFormats(), QStringLiteral("Plain text and rich text"));
}

QTEST_MAIN(tst_HistoryViewModelFormats)

#include "tst_historyviewmodelformats.moc"
