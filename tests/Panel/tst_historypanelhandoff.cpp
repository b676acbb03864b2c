// What the history panel does with a chosen item, offscreen with a fake desktop: the guard
// against copied files that are gone, the road of a paste (write, then maybe give the previous
// window the focus back and post the keystroke), copying, opening links and files, showing files
// in the file manager and asking for the right to paste.

#include "Panel/PanelHost.h"
#include "Support/AppCommand.h"
#include "Support/Preferences.h"
#include "TestSupport/ClipItems.h"
#include "TestSupport/LogCapture.h"
#include "UI/HistoryViewModel.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTest>
#include <QWindow>

using Handle = WindowActivation::Handle;
using OptionalHandle = std::optional<Handle>;
using OptionalText = std::optional<QString>;

// The test tables below hold these optionals as column values, so Qt's meta type system has to
// know both types. The aliases give the macro and the QFETCH lines one plain name for each.
Q_DECLARE_METATYPE(OptionalHandle)
Q_DECLARE_METATYPE(OptionalText)

namespace {

// Picks which of the view model's two file callbacks a row of fileGuard calls; the same guard is
// expected to stand before both.
enum class FileAction { showInFolder, openFiles };

// A file name longer than any file system allows: looking at it fails for another reason than
// its absence, so the check cannot decide.
const QString undecidable = QString(300, u'x');

} // namespace

// This stands outside the unnamed namespace because the macro specialises a Qt template, which has
// to happen at global scope.
Q_DECLARE_METATYPE(FileAction)

class TestHistoryPanelHandoff : public QObject {
    Q_OBJECT

private:
    // The paths of names in the fixture's folder; the names in existing are created as files.
    static QStringList filesIn(
        const HistoryFixture &fixture, const QStringList &names, const QStringList &existing)
    {
        // The result keeps the order of names and holds a path for each of them, created or not. A
        // name that stands only in existing is ignored, because the loop runs over names.
        QStringList paths;
        for (const QString &name : names) {
            const QString path = fixture.dir.filePath(name);
            if (existing.contains(name)) {
                QFile file(path);
                // Opening for writing is what creates the file, empty; the QFile closes it when it
                // goes out of scope. A failure aborts the whole run, since the row would otherwise
                // test a missing file while claiming a present one.
                if (!file.open(QIODevice::WriteOnly))
                    qFatal("Cannot make %s", qPrintable(path));
            }
            paths.append(path);
        }
        return paths;
    }

    static QList<QUrl> urlsOf(const QStringList &paths)
    {
        QList<QUrl> urls;
        for (const QString &path : paths)
            urls.append(QUrl::fromLocalFile(path));
        return urls;
    }

private Q_SLOTS:
    void fileGuard_data()
    {
        // The cells of each row follow the order of these columns, and their types must match
        // exactly. An empty handedOver marks a row in which the panel refuses; message and detail
        // are compared only in such rows.
        QTest::addColumn<FileAction>("action");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QStringList>("handedOver");
        QTest::addColumn<FileCheck::State>("recorded");

        const auto show = FileAction::showInFolder;
        const auto open = FileAction::openFiles;
        QTest::addRow("one gone") << show << QStringList {"Report 2.pdf"} << QStringList()
                                  << QStringLiteral(
                                         "\u201CReport 2.pdf\u201D has moved or been deleted")
                                  << QStringLiteral("since you copied it") << QStringList()
                                  << FileCheck::State::missing;
        // The stored path ends with a slash, yet the notice has to name the folder without it.
        // Taking whatever follows the last slash would give an empty name here.
        QTest::addRow("a gone folder")
            << open << QStringList {"Photos/"} << QStringList()
            << QStringLiteral("\u201CPhotos\u201D has moved or been deleted")
            << QStringLiteral("since you copied it") << QStringList() << FileCheck::State::missing;
        // With more than one file gone the notice names none of them and both its parts turn to
        // the plural.
        QTest::addRow("two gone") << open << QStringList {"a.txt", "b.txt"} << QStringList()
                                  << QStringLiteral("Those files have moved or been deleted")
                                  << QStringLiteral("since you copied them") << QStringList()
                                  << FileCheck::State::missing;
        // An item without a single path is treated as missing, not as present, and gets the plural
        // wording, although no file was looked at.
        QTest::addRow("none stored") << show << QStringList() << QStringList()
                                     << QStringLiteral("Those files have moved or been deleted")
                                     << QStringLiteral("since you copied them") << QStringList()
                                     << FileCheck::State::missing;
        // One file left is enough for the item to count as present. The gone one is dropped
        // without a notice, so the file manager is asked for kept.txt alone.
        QTest::addRow("one of two left, shown")
            << show << QStringList {"gone.txt", "kept.txt"} << QStringList {"kept.txt"} << QString()
            << QString() << QStringList {"kept.txt"} << FileCheck::State::present;
        // The names are deliberately not in alphabetical order: c.txt has to come before a.txt in
        // what is opened, so a guard that sorted the paths would fail here.
        QTest::addRow("two of three left, opened in order")
            << open << QStringList {"c.txt", "gone.txt", "a.txt"} << QStringList {"c.txt", "a.txt"}
            << QString() << QString() << QStringList {"c.txt", "a.txt"}
            << FileCheck::State::present;
        // One path that cannot be decided makes the whole result unknown, and then nothing is held
        // back: even gone.txt, which is plainly absent, is handed over along with the
        // 300-character name.
        QTest::addRow("check undecidable")
            << show << QStringList {"gone.txt", undecidable} << QStringList() << QString()
            << QString() << QStringList {"gone.txt", undecidable} << FileCheck::State::unknown;
    }

    void fileGuard()
    {
        QFETCH(FileAction, action);
        QFETCH(QStringList, names);
        QFETCH(QStringList, existing);
        QFETCH(QString, message);
        QFETCH(QString, detail);
        QFETCH(QStringList, handedOver);
        QFETCH(FileCheck::State, recorded);

        PanelHost host;
        const ClipItem item = TestClips::fileItem(1, filesIn(host.fixture, names, existing));
        host.fixture.seed({item});
        host.controller->show();
        HistoryViewModel &model = host.controller->model();
        // The callbacks are called straight from the model, as a choice in the panel would do, so
        // no click or key press has to be simulated.
        const HistoryViewModel::Callbacks &callbacks = model.callbacks();
        (action == FileAction::showInFolder ? callbacks.onRevealInFinder : callbacks.onOpenFiles)(
            item);

        RecordingDesktopOpener &opener = host.system.opener;
        // The two branches exclude each other: either a notice appears and the panel stays open
        // with nothing handed over, or the panel hides and there is no notice.
        if (handedOver.isEmpty()) {
            // The answer may come after the callback has returned, so the test polls while events
            // are processed instead of looking once.
            QTRY_VERIFY(model.notice().has_value());
            QCOMPARE(model.notice()->message, message);
            QCOMPARE(model.notice()->detail, OptionalText(detail));
            QVERIFY(host.controller->isVisible());
            QVERIFY(opener.openedUrls.isEmpty() && opener.shownItems.isEmpty());
        } else {
            QTRY_VERIFY(!host.controller->isVisible());
            // The empty last argument makes filesIn only build the paths again; it creates
            // nothing, so the state the guard looked at is left as it was.
            const QList<QUrl> expected = urlsOf(filesIn(host.fixture, handedOver, {}));
            // Showing must be a single request that carries all the URLs, hence the list within a
            // list, while opened URLs are recorded as one flat list.
            if (action == FileAction::showInFolder)
                QCOMPARE(opener.shownItems, QList<QList<QUrl>>({expected}));
            else
                QCOMPARE(opener.openedUrls, expected);
            QVERIFY(!model.notice());
        }
        // This holds for both branches: the outcome of the check is kept under the item's id
        // whether the action was refused or carried out.
        QCOMPARE(host.fixture.fileCheck->acted().value(item.id).state, recorded);
    }

    // Paste and copy refuse a file item whose files are gone, and act on one that has some left.
    void pasteAndCopyGuardFiles_data()
    {
        // The four rows are all the combinations of the two flags, so paste and copy are held to
        // the same rule.
        QTest::addColumn<bool>("copy");
        QTest::addColumn<bool>("fileLeft");

        QTest::addRow("paste, file gone") << false << false;
        QTest::addRow("copy, file gone") << true << false;
        QTest::addRow("paste, file left") << false << true;
        QTest::addRow("copy, file left") << true << true;
    }

    void pasteAndCopyGuardFiles()
    {
        QFETCH(bool, copy);
        QFETCH(bool, fileLeft);

        PanelHost host;
        const QStringList names {QStringLiteral("gone.txt"), QStringLiteral("kept.txt")};
        // gone.txt is never created. With fileLeft the item is therefore a mixed one, one file
        // gone and one kept, and not an item whose files are all there.
        const ClipItem item = TestClips::fileItem(
            1, filesIn(host.fixture, names, fileLeft ? QStringList {"kept.txt"} : QStringList()));
        host.fixture.seed({item});
        host.controller->show();
        const HistoryViewModel::Callbacks &callbacks = host.controller->model().callbacks();
        (copy ? callbacks.onCopy : callbacks.onPaste)(item);

        if (fileLeft) {
            QTRY_COMPARE(host.pasteboard.writes().size(), 1);
            QVERIFY(!host.controller->isVisible());
        } else {
            QTRY_VERIFY(host.controller->model().notice().has_value());
            QVERIFY(host.controller->isVisible());
            // That something does not happen cannot be polled for. The notice is already up at
            // this point, and the pause gives a write that wrongly followed it time to show.
            QTest::qWait(50);
            QVERIFY(host.pasteboard.writes().isEmpty());
        }
    }

    void pasteItem_data()
    {
        // The setting has two columns because it may change while the panel is open. The pairs
        // that differ show that the value at the moment of choosing decides, not the one at the
        // moment of showing.
        QTest::addColumn<bool>("autoPasteAtShow");
        QTest::addColumn<bool>("autoPasteAtReturn");
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<OptionalText>("text");
        QTest::addColumn<OptionalHandle>("previous");
        QTest::addColumn<OptionalHandle>("activeAfterHide");
        QTest::addColumn<bool>("previousClosed");
        QTest::addColumn<QStringList>("activations");
        QTest::addColumn<bool>("posted");

        const OptionalText text = QStringLiteral("pasted words");
        // Window 7 is the one the panel opens over. Window 8 stands for whatever has the focus
        // once the panel is gone, so a row with other needs an activation before the paste can
        // reach 7.
        const OptionalHandle seven = Handle {7};
        const OptionalHandle other = Handle {8};
        const QStringList none;
        const QStringList activatesSeven {"activate 7"};

        // Window 7 already has the focus again after the hide, so the keystroke goes out without
        // any activation.
        QTest::addRow("previous window active")
            << true << true << true << text << seven << seven << false << none << true;
        QTest::addRow("previous window no longer active")
            << true << true << true << text << seven << other << false << activatesSeven << true;
        // The activation is still tried, but the window is gone. The keystroke is posted all the
        // same, after the attempt.
        QTest::addRow("previous window closed")
            << true << true << true << text << seven << other << true << activatesSeven << true;
        // With no window remembered there is nothing to activate, and the keystroke goes to
        // whatever has the focus.
        QTest::addRow("no previous window")
            << true << true << true << text << OptionalHandle() << other << false << none << true;
        QTest::addRow("automatic pasting off")
            << false << false << true << text << seven << other << false << none << false;
        QTest::addRow("automatic pasting turned off while shown")
            << true << false << true << text << seven << other << false << none << false;
        QTest::addRow("automatic pasting turned on while shown")
            << false << true << true << text << seven << other << false << activatesSeven << true;
        // Without trust the choice comes down to a copy: the text is still written, but no window
        // is activated and no key is posted.
        QTest::addRow("not trusted")
            << true << true << false << text << seven << other << false << none << false;
        // The item has no text at all, which leaves nothing to write. Posting now would paste
        // whatever the clipboard held before, so both the activation and the keystroke must stay
        // away.
        QTest::addRow("nothing to write")
            << true << true << true << OptionalText() << seven << other << false << none << false;
    }

    void pasteItem()
    {
        QFETCH(bool, autoPasteAtShow);
        QFETCH(bool, autoPasteAtReturn);
        QFETCH(bool, trusted);
        QFETCH(OptionalText, text);
        QFETCH(OptionalHandle, previous);
        QFETCH(OptionalHandle, activeAfterHide);
        QFETCH(bool, previousClosed);
        QFETCH(QStringList, activations);
        QFETCH(bool, posted);

        PanelHost host;
        const ClipItem item = TestClips::storedItem(1, ClipKind::text, text);
        host.fixture.seed({item});
        host.fixture.defaults.setBool(Preferences::autoPaste, autoPasteAtShow);
        // The fake desktop and the fake keystroke each carry their own trust flag; both are set
        // alike so that a row describes one consistent system.
        host.system.trusted = trusted;
        host.keystroke.trusted = trusted;
        // This has to be set before the panel shows, because that is when the controller can learn
        // which window it opens over. From then on the fake reports the panel itself, handle 99,
        // as active.
        host.system.active = previous;
        host.controller->show();
        host.fixture.defaults.setBool(Preferences::autoPaste, autoPasteAtReturn);
        // The panel has the focus while it shows.
        host.system.active = Handle {99, true};

        QElapsedTimer sincePaste;
        // The clock starts before the callback, so the time measured covers the write, any
        // activation and the pause before the keystroke.
        sincePaste.start();
        OptionalHandle activeAtPost;
        qint64 millisecondsToPost = 0;
        host.keystroke.onPost = [&] {
            // The active window is noted at the very moment of the post; looked up after the wait
            // below, it could already be another one.
            activeAtPost = host.system.active;
            millisecondsToPost = sincePaste.elapsed();
        };
        host.controller->model().callbacks().onPaste(item);
        // There is no polling here: the panel must be hidden by the time the callback returns,
        // before the write is waited for.
        QVERIFY(!host.controller->isVisible());
        // The task waits for the write; meanwhile the user, or the window manager, moves on.
        host.system.calls.clear();
        host.system.active = activeAfterHide;
        // previous is dereferenced without a test, so a row may set previousClosed only together
        // with a previous window, as the one row that does so has.
        if (previousClosed)
            host.system.closed.insert(previous->window);

        if (posted) {
            QTRY_COMPARE(host.keystroke.posted, 1);
            // The keystroke must not follow at once: 90 milliseconds is the least that may lie
            // between the choice and the post. A post after 60 fails, one after 120 passes.
            QVERIFY2(millisecondsToPost >= 90, qPrintable(QString::number(millisecondsToPost)));
            // Where an activation was due it must have taken effect before the post: with 8 active
            // after the hide, 7 has to be active again by then. A closed window cannot become
            // active, so that row is left out.
            if (!activations.isEmpty() && !previousClosed)
                QCOMPARE(activeAtPost, previous);
        } else {
            // The wait is more than twice the 90 milliseconds asked of a real post, so a keystroke
            // sent by mistake would have arrived by now.
            QTest::qWait(200);
            QCOMPARE(host.keystroke.posted, 0);
        }
        // Writing depends on the text alone. The rows without trust or with automatic pasting off
        // still expect one write; only the row without text expects none.
        QCOMPARE(host.pasteboard.writes().size(), text ? 1 : 0);
        QCOMPARE(host.system.calls.filter(QStringLiteral("activate")), activations);
    }

    // A showing while a paste waits leaves that paste aimed at the window it was chosen over.
    void pasteKeepsItsWindowOverAShowing()
    {
        PanelHost host;
        const ClipItem item = TestClips::storedItem(1);
        host.fixture.seed({item});
        host.fixture.defaults.setBool(Preferences::autoPaste, true);
        host.system.trusted = host.keystroke.trusted = true;
        host.system.active = Handle {7};
        host.controller->show();

        // The paste is started and not waited for, so it is still under way when the panel shows
        // again over window 8.
        host.controller->model().callbacks().onPaste(item);
        host.system.active = Handle {8};
        host.controller->show();
        // What the two showings did is dropped here, so the comparison below sees only what the
        // waiting paste does.
        host.system.calls.clear();
        QTRY_COMPARE(host.keystroke.posted, 1);
        // The second showing found window 8 active. Had it replaced the remembered window, the
        // paste would activate 8, or nothing at all, instead of 7.
        QCOMPARE(host.system.calls.filter(QStringLiteral("activate")), QStringList {"activate 7"});
    }

    // A panel opened over a window no keystroke of ours reaches (a native Wayland window without
    // the compositor's virtual keyboard): the choice only copies, and says so, with the key the
    // window's application pastes with, above where the panel was. The window is not activated.
    void pasteForAWindowNoKeystrokeReachesOnlyCopies_data()
    {
        // An empty notice belongs to the rows in which the keystroke reaches the window; those
        // rows expect a normal paste and never compare the column.
        QTest::addColumn<bool>("reaches");
        QTest::addColumn<OptionalHandle>("previous");
        QTest::addColumn<OptionalText>("frontmost");
        QTest::addColumn<QString>("notice");

        QTest::addRow("unreached native window")
            << false << OptionalHandle(Handle {.toplevel = 3}) << OptionalText()
            << QStringLiteral("Copied. Paste it with Ctrl+V.");
        // Here the panel has no window handle to go by, only the name of the frontmost
        // application. That name is what turns the advised key from Ctrl+V into Ctrl+Shift+V.
        QTest::addRow("unreached native terminal")
            << false << OptionalHandle() << OptionalText(QStringLiteral("foot"))
            << QStringLiteral("Copied. Paste it with Ctrl+Shift+V.");
        QTest::addRow("reached native window")
            << true << OptionalHandle(Handle {.toplevel = 3}) << OptionalText() << QString();
        QTest::addRow("reached X11 window")
            << true << OptionalHandle(Handle {7}) << OptionalText() << QString();
    }

    void pasteForAWindowNoKeystrokeReachesOnlyCopies()
    {
        QFETCH(bool, reaches);
        QFETCH(OptionalHandle, previous);
        QFETCH(OptionalText, frontmost);
        QFETCH(QString, notice);
        PanelHost host;
        // Only the window the panel opened over counts.
        host.system.reaches
            = [&](const OptionalHandle &target) { return reaches && target == previous; };
        host.system.frontmost = frontmost;
        const ClipItem item = TestClips::storedItem(1);
        host.fixture.seed({item});
        host.fixture.defaults.setBool(Preferences::autoPaste, true);
        host.system.trusted = host.keystroke.trusted = true;
        host.system.active = previous;
        host.controller->show();

        // The capture starts just before the choice, so the count at the end covers the paste and
        // not the showing.
        LogCapture log("io.quillhaven.Sorrelwick.paste");
        host.controller->model().callbacks().onPaste(item);
        QVERIFY(!host.controller->isVisible());
        // The write comes in every row: whether the keystroke can reach the window changes only
        // what follows it.
        QTRY_COMPARE(host.pasteboard.writes().size(), 1);
        // The panel is hidden by now, so the notice needs a window of its own. It is looked for by
        // title among the visible top-level windows of the application.
        const auto noticeShown = [] {
            const QWindowList windows = QGuiApplication::topLevelWindows();
            return std::any_of(windows.cbegin(), windows.cend(), [](const QWindow *window) {
                return window->isVisible() && window->title() == QLatin1String("Sorrelwick notice");
            });
        };
        if (reaches) {
            QTRY_COMPARE(host.keystroke.posted, 1);
            QCOMPARE(host.controller->model().notice(), std::nullopt);
            QVERIFY(!noticeShown());
            return;
        }
        // The whole notice is compared, including that it has no detail line.
        QTRY_COMPARE(host.controller->model().notice(), (HistoryNotice {notice, std::nullopt}));
        QTRY_VERIFY(noticeShown());
        QTest::qWait(200);
        QCOMPARE(host.keystroke.posted, 0);
        QCOMPARE(host.system.calls.filter(QStringLiteral("activate")), QStringList());
        // Giving up the keystroke is logged exactly once; only the number of messages is checked,
        // not the wording.
        QCOMPARE(log.messages().size(), 1);
    }

    void copyOnlyWrites()
    {
        PanelHost host;
        const ClipItem item = TestClips::storedItem(1);
        host.fixture.seed({item});
        // Automatic pasting is on and trust is given, so nothing except the choice of copying can
        // be what holds the keystroke back.
        host.fixture.defaults.setBool(Preferences::autoPaste, true);
        host.system.trusted = host.keystroke.trusted = true;
        host.controller->show();

        host.controller->model().callbacks().onCopy(item);
        QVERIFY(!host.controller->isVisible());
        QTRY_COMPARE(host.pasteboard.writes().size(), 1);
        // The write has already happened, so a keystroke that wrongly followed it would come
        // within this wait.
        QTest::qWait(200);
        QCOMPARE(host.keystroke.posted, 0);
    }

    // Another application took the clipboard as it was written: pasting now would paste that
    // application's copy.
    void aRefusedWriteIsSaidAndNeverPasted_data()
    {
        QTest::addColumn<bool>("paste");
        QTest::addRow("paste") << true;
        QTest::addRow("copy") << false;
    }

    void aRefusedWriteIsSaidAndNeverPasted()
    {
        QFETCH(bool, paste);
        PanelHost host;
        const ClipItem item = TestClips::storedItem(1);
        host.fixture.seed({item});
        host.fixture.defaults.setBool(Preferences::autoPaste, true);
        host.system.trusted = host.keystroke.trusted = true;
        host.controller->show();
        // The copy that outran the write is still to be read.
        host.pasteboard.copy({{QString::fromLatin1(PasteboardType::string), "outran"}});
        // The count is taken after the other application's copy and before the refused write, so
        // it stands for a monitor that has not read that copy yet.
        const qint64 seen = host.monitor.lastChangeCount();
        host.pasteboard.setRefusesWrites(true);
        LogCapture log("io.quillhaven.Sorrelwick.paste");

        const HistoryViewModel::Callbacks &callbacks = host.controller->model().callbacks();
        (paste ? callbacks.onPaste : callbacks.onCopy)(item);
        QTRY_VERIFY(host.controller->model().notice().has_value());
        QCOMPARE(host.controller->model().notice()->message,
            QStringLiteral("Another application took the clipboard"));
        QCOMPARE(host.controller->model().notice()->detail, OptionalText("try again"));
        // The list must match as a whole: one message, naming the clip by its id and not by its
        // content.
        QCOMPARE(log.messages(),
            QStringList {QStringLiteral("Could not put clip %1 on the clipboard: another "
                                        "application took it at the same time.")
                             .arg(item.id)});
        // A refused write must not move the monitor's count forward. If it did, the copy that
        // outran the write would pass for one already seen and would never reach the history.
        QCOMPARE(host.monitor.lastChangeCount(), seen);
        QTest::qWait(200);
        QCOMPARE(host.keystroke.posted, 0);
    }

    void openLink_data()
    {
        // An empty URL marks the rows in which nothing may be opened.
        QTest::addColumn<OptionalText>("text");
        QTest::addColumn<QUrl>("opened");

        // The blanks, tab and line breaks around the address are cut off before it is opened, and
        // the query stays intact.
        QTest::addRow("surrounded by blanks")
            << OptionalText(QStringLiteral(" \n https://example.org/a?b=1\t\n"))
            << QUrl(QStringLiteral("https://example.org/a?b=1"));
        QTest::addRow("mail address") << OptionalText(QStringLiteral("mailto:ana@example.org"))
                                      << QUrl(QStringLiteral("mailto:ana@example.org"));
        // Without a scheme the text does not count as a link, even though it looks like a host
        // name. In the next row the blank inside the host spoils the URL, although the scheme is
        // there.
        QTest::addRow("bare host") << OptionalText(QStringLiteral("example.org")) << QUrl();
        QTest::addRow("no URL") << OptionalText(QStringLiteral("https://exa mple.org")) << QUrl();
        QTest::addRow("no text") << OptionalText() << QUrl();
    }

    void openLink()
    {
        QFETCH(OptionalText, text);
        QFETCH(QUrl, opened);

        PanelHost host;
        const ClipItem item = TestClips::storedItem(1, ClipKind::text, text);
        host.fixture.seed({item});
        host.controller->show();
        host.controller->model().callbacks().onOpenLink(item);

        // Opening is compared right after the call, without polling, so it has to happen within
        // the callback.
        QCOMPARE(host.system.opener.openedUrls,
            opened.isEmpty() ? QList<QUrl>() : QList<QUrl>({opened}));
        // The panel hides only if something was opened; text that is no link leaves it standing.
        QCOMPARE(host.controller->isVisible(), opened.isEmpty());
        QTest::qWait(50);
        QVERIFY(host.pasteboard.writes().isEmpty());
    }

    void grantAccessibilityHidesPromptsAndOpensSettings()
    {
        PanelHost host;
        host.fixture.seed({TestClips::storedItem(1)});
        QStringList commands;
        // The observer runs while the command is being sent, which lets it check the order: by
        // then the panel must be hidden and the page to show must be stored, or the settings would
        // open on another page.
        host.center.observe(QString::fromLatin1(AppCommand::notification), &host.center,
            [&](const QVariantMap &userInfo) {
                commands << AppCommand::fromUserInfo(userInfo)->rawValue();
                QVERIFY(!host.controller->isVisible());
                QCOMPARE(host.fixture.defaults.string(Preferences::settingsPage),
                    QStringLiteral("permissions"));
            });
        host.controller->show();
        // The showing finishes some of its work later, and "watch" is the last call expected of
        // it. Clearing the list any sooner would let that call slip into the comparison below.
        QTRY_VERIFY(host.system.calls.endsWith(QStringLiteral("watch")));
        host.system.calls.clear();

        host.controller->model().callbacks().onGrantAccessibility();
        QCOMPARE(commands, QStringList {"openSettings"});
        // The order counts as well: the panel stops watching and gives the keyboard back before
        // the system's prompt appears, so that the prompt can be answered.
        QCOMPARE(
            host.system.calls, QStringList({"stopWatching", "releaseKeyboard", "promptForTrust"}));
    }
};

// The macro supplies main with an application object, which the windows and the event loop of
// these tests need. The moc output is included below because the Q_OBJECT class is defined in this
// source and not in a header.
QTEST_MAIN(TestHistoryPanelHandoff)
#include "tst_historypanelhandoff.moc"
