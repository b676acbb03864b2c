/*
 * Shows the release-notes QML view in a QQuickView and drives it from outside, through properties,
 * wheel events and mouse clicks. init() makes a fresh notes object and engine, then the test calls
 * show() to build the view; text() and shownText() look into that view, so they need show() first.
 * Results come from the root item's scroll properties, the text item's change signal and the URLs
 * gathered by a recording opener.
 */
#include "TestSupport/QmlWarnings.h"
#include "TestSupport/RecordingDesktopOpener.h"
#include "Updates/ReleaseNotes.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

// The release-notes view offscreen: it keeps its page and scroll position while the notes stay
// the same, replaces the page for new notes, and hands clicked links to the notes' link function.
class tst_ReleaseNotesView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void unchangedPageKeepsTheScrollPosition();
    void newNotesReplaceThePage();
    void scrollingStopsAtTheEnds();
    void clickedLinkReachesTheOpener();

private:
    void show(const QString &html);
    QQuickItem *text() const;
    QString shownText() const;

    RecordingDesktopOpener m_desktop;
    std::unique_ptr<ReleaseNotes> m_notes;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickView> m_view;
};

namespace {

QString longNotes()
{
    QString html = QStringLiteral("<h2>What's new</h2>");
    for (int i = 0; i < 40; ++i)
        html += QStringLiteral("<p>Change number %1 of this release.</p>").arg(i);
    return html;
}

} // namespace

void tst_ReleaseNotesView::init()
{
    // The opener outlives a single test, so URLs left from an earlier one would upset the exact
    // list comparison in clickedLinkReachesTheOpener().
    m_desktop.openedUrls.clear();
    m_notes = std::make_unique<ReleaseNotes>(m_desktop);
    m_engine = std::make_unique<QQmlEngine>();
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    QmlWarnings::failTests(m_engine.get());
}

void tst_ReleaseNotesView::cleanup()
{
    // The view was built on the engine, so it has to go first.
    m_view.reset();
    m_engine.reset();
}

void tst_ReleaseNotesView::show(const QString &html)
{
    m_view = std::make_unique<QQuickView>(m_engine.get(), nullptr);
    // Initial properties must be given before setSource(), which is what creates the root object.
    m_view->setInitialProperties({{QStringLiteral("notes"), QVariant::fromValue(m_notes.get())},
        {QStringLiteral("html"), html}});
    m_view->setResizeMode(QQuickView::SizeRootObjectToView);
    m_view->resize(576, 300);
    m_view->setSource(QUrl(QStringLiteral("qrc:/Sorrelwick/Updates/ReleaseNotesView.qml")));
    QCOMPARE(m_view->status(), QQuickView::Ready);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

// Finds the text item by class name, because QQuickTextEdit is private to Qt and not declared in
// its public headers.
QQuickItem *tst_ReleaseNotesView::text() const
{
    const auto items = m_view->rootObject()->findChildren<QQuickItem *>();
    const auto found = std::find_if(items.begin(), items.end(),
        [](const QQuickItem *item) { return item->inherits("QQuickTextEdit"); });
    return found == items.end() ? nullptr : *found;
}

QString tst_ReleaseNotesView::shownText() const
{
    QString plain;
    QMetaObject::invokeMethod(text(), "getText", Q_RETURN_ARG(QString, plain), Q_ARG(int, 0),
        Q_ARG(int, text()->property("length").toInt()));
    return plain;
}

void tst_ReleaseNotesView::unchangedPageKeepsTheScrollPosition()
{
    show(longNotes());
    QQuickItem *root = m_view->rootObject();
    QVERIFY(root->property("contentHeight").toReal() > 600);
    root->setProperty("contentY", 400);
    // text() gives a plain QQuickItem, which has no textChanged to point at, hence the string form
    // of the signal.
    QSignalSpy reloads(text(), SIGNAL(textChanged()));

    // Different notes that give the same page, as a feed that adds a script would.
    root->setProperty("html", longNotes() + QStringLiteral("<script>scrollTo(0, 0)</script>"));

    QCOMPARE(reloads.count(), 0);
    QCOMPARE(root->property("contentY").toReal(), 400.0);
}

void tst_ReleaseNotesView::newNotesReplaceThePage()
{
    show(QStringLiteral("<p>First notes</p>"));
    QSignalSpy reloads(text(), SIGNAL(textChanged()));

    m_view->rootObject()->setProperty("html", QStringLiteral("<p>Second notes</p>"));

    QCOMPARE(reloads.count(), 1);
    QVERIFY(shownText().contains(QStringLiteral("Second notes")));
    QVERIFY(!shownText().contains(QStringLiteral("First notes")));
}

void tst_ReleaseNotesView::scrollingStopsAtTheEnds()
{
    show(longNotes());
    QQuickItem *root = m_view->rootObject();
    QSignalSpy overshoots(root, SIGNAL(verticalOvershootChanged()));
    ulong time = 1000;
    // Turns the wheel over the middle of the 576 by 300 view. Timestamps rise by 50 ms, starting
    // at 1050, so that every event is later than the one before.
    const auto wheel = [this, &time](int angle) {
        const QPointF middle(288, 150);
        QWheelEvent event(middle, m_view->mapToGlobal(middle), {}, QPoint(0, angle), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        event.setTimestamp(time += 50);
        QCoreApplication::sendEvent(m_view.get(), &event);
    };

    wheel(120 * 5);
    // Leaves time for a wrong movement to show; comparing at once could pass before an animation
    // had begun.
    QTest::qWait(300);
    QCOMPARE(root->property("contentY").toReal(), 0.0);
    // The largest contentY without overshoot: a page 2000 high in the 300 high view would end at
    // 1700.
    const qreal end = root->property("contentHeight").toReal() - root->height();
    for (int i = 0; i < 10; ++i)
        wheel(-120 * 5);
    QTRY_COMPARE_WITH_TIMEOUT(root->property("contentY").toReal(), end, 10000);
    wheel(-120 * 5);
    QTest::qWait(300);

    QCOMPARE(root->property("contentY").toReal(), end);
    QCOMPARE(overshoots.count(), 0);
}

void tst_ReleaseNotesView::clickedLinkReachesTheOpener()
{
    show(QStringLiteral("<p>Read <a href=\"https://example.com/notes\">the full notes</a> or "
                        "<a href=\"file:///etc/passwd\">this file</a>.</p>"));

    const auto clickOn = [this](const QString &words) {
        QRectF place;
        // Aims two characters into the words, clear of the link's edge. The plain text is "Read
        // the full notes or this file.", so "this file" starts at 23 and position 25 is clicked.
        QMetaObject::invokeMethod(text(), "positionToRectangle", Q_RETURN_ARG(QRectF, place),
            Q_ARG(int, int(shownText().indexOf(words)) + 2));
        QTest::mouseClick(
            m_view.get(), Qt::LeftButton, {}, text()->mapToScene(place.center()).toPoint());
    };
    // The file link is clicked first and must leave no entry; the web link after it shows that
    // such clicks do land.
    clickOn(QStringLiteral("this file"));
    clickOn(QStringLiteral("the full notes"));

    QCOMPARE(m_desktop.openedUrls, QList<QUrl> {QUrl(QStringLiteral("https://example.com/notes"))});
}

QTEST_MAIN(tst_ReleaseNotesView)

#include "tst_releasenotesview.moc"
