// The history panel's controller offscreen with a fake desktop: what showing and hiding do and
// in which order, the auto-paste flags, where the focus goes back, and the placement table.

#include "Panel/PanelHost.h"
#include "Services/RawClip.h"
#include "Support/Preferences.h"
#include "TestSupport/ClipItems.h"
#include "UI/HistoryViewModel.h"
#include "UI/ThumbnailCache.h"
#include "UI/Umbra/ShadowCache.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using Handle = WindowActivation::Handle;
using Screens = QList<HistoryPanel::Screen>;

Q_DECLARE_METATYPE(Screens)
Q_DECLARE_METATYPE(std::optional<QPoint>)

namespace {

// Long enough for a drawing unseen after a change to have come.
const int pastUnseenDrawing = int(HistoryPanelController::unseenDrawingDelay.count()) + 150;

} // namespace

class TestHistoryPanelController : public QObject {
    Q_OBJECT

    // The item of the panel's view tree named name, while it exists.
    static QQuickItem *namedItem(PanelHost &host, QStringView name)
    {
        QList<QQuickItem *> items {host.controller->panel()->contentItem()};
        while (!items.isEmpty()) {
            QQuickItem *item = items.takeFirst();
            if (item->objectName() == name)
                return item;
            items += item->childItems();
        }
        return nullptr;
    }

    // The image preview overlay in the shown view tree, while it exists.
    static QQuickItem *overlay(PanelHost &host) { return namedItem(host, u"imagePreviewOverlay"); }

    // An image item whose picture exists, so that its row and overlay draw without warnings.
    static ClipItem imageWithPicture(PanelHost &host)
    {
        const ClipItem item = TestClips::imageItem(2);
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QDir().mkpath(host.fixture.database->imagesDirectory());
        picture.save(host.fixture.database->imagesDirectory() + u'/' + *item.imagePath);
        return item;
    }

    // A picture's shadow in the shared cache, more than a hidden panel keeps.
    static void cachePictureShadow()
    {
        const ShadowCache::Key picture {
            QSizeF(818, 460), 22.0, qRgba(0, 0, 0, 180), 45, QPointF(0, 40), 1};
        ShadowCache::shared().image(
            picture, [] { return QImage(1000, 650, QImage::Format_ARGB32_Premultiplied); });
    }

private Q_SLOTS:
    void showRunsItsStepsInOrder()
    {
        PanelHost host;
        host.fixture.seed({TestClips::storedItem(2), TestClips::storedItem(1)});
        host.system.active = Handle {7};
        host.controller->model().setSearchText(QStringLiteral("left over"));
        host.controller->model().setSelectedID(TestClips::storedItem(1).id);
        QStringList stateAtPrepare;
        host.system.onFloatingCall = [&](const QString &call) {
            if (call != QStringLiteral("prepareToShow"))
                return;
            const HistoryViewModel &model = host.controller->model();
            stateAtPrepare << model.searchText() << model.selectedID()
                           << QString::number(model.isShown());
        };

        host.controller->show();
        QVERIFY(host.controller->isVisible());
        QCOMPARE(stateAtPrepare,
            QStringList({QString(), TestClips::storedItem(2).id, QStringLiteral("1")}));
        QTRY_COMPARE(host.system.calls,
            QStringList({QStringLiteral("holdKeyboard"), QStringLiteral("activeWindow"),
                QStringLiteral("prepareToShow"), QStringLiteral("takeFocus"),
                QStringLiteral("watch")}));
        QCOMPARE(host.controller->panel()->size(), QSize(900, 604));
        QCOMPARE(host.controller->panel()->flags(),
            Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);

        // Shown again while visible: reset again and focused again, nothing installed twice,
        // and never prepared as a hidden window.
        host.system.calls.clear();
        host.controller->model().setSearchText(QStringLiteral("again"));
        host.controller->show();
        QCOMPARE(host.controller->model().searchText(), QString());
        QTRY_COMPARE(host.system.calls,
            QStringList({QStringLiteral("holdKeyboard"), QStringLiteral("activeWindow"),
                QStringLiteral("takeFocus")}));
    }

    void autoPasteFlags_data()
    {
        QTest::addColumn<bool>("autoPaste");
        QTest::addColumn<bool>("trusted");
        QTest::addColumn<bool>("willAutoPaste");
        QTest::addColumn<bool>("blocked");
        QTest::addRow("off, untrusted") << false << false << false << false;
        QTest::addRow("off, trusted") << false << true << false << false;
        QTest::addRow("on, untrusted") << true << false << false << true;
        QTest::addRow("on, trusted") << true << true << true << false;
    }

    void autoPasteFlags()
    {
        QFETCH(bool, autoPaste);
        QFETCH(bool, trusted);
        QFETCH(bool, willAutoPaste);
        QFETCH(bool, blocked);
        PanelHost host;
        host.fixture.defaults.setBool(Preferences::autoPaste, autoPaste);
        host.system.trusted = trusted;
        host.controller->show();
        QCOMPARE(host.controller->model().willAutoPaste(), willAutoPaste);
        QCOMPARE(host.controller->model().autoPasteBlocked(), blocked);
    }

    // Every hide gives the keyboard back, and the focus to the window the user came from,
    // except when the user went on in another application's window (a click there, or it became
    // active); a showing from one of our own windows keeps that window.
    void focusGoesBackOnHide_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("after");
        const QStringList back {"stopWatching", "releaseKeyboard", "activate 7"};
        const QStringList stays {"stopWatching", "releaseKeyboard"};
        QTest::addRow("hide()") << "hide" << back;
        QTest::addRow("dismissed by the list") << "dismiss" << back;
        QTest::addRow("Escape") << "escape" << back;
        QTest::addRow("click elsewhere") << "click" << stays;
        QTest::addRow("another application activated") << "activated" << stays;
    }

    void focusGoesBackOnHide()
    {
        QFETCH(QString, how);
        QFETCH(QStringList, after);
        PanelHost host;
        host.system.active = Handle {7};
        host.controller->show();
        // The panel took the focus; shown again from there it keeps the first window.
        host.system.active = Handle {99, true};
        host.controller->show();
        // Drawn and focused, it watches for the user going elsewhere.
        QTRY_VERIFY(host.system.calls.endsWith(QStringLiteral("watch")));
        host.system.calls.clear();

        if (how == u"hide")
            host.controller->hide();
        else if (how == u"dismiss")
            host.controller->model().dismiss();
        else if (how == u"escape")
            host.press(Qt::Key_Escape);
        else if (how == u"click")
            host.system.clickOutside.click();
        else
            host.system.activeWindow.activateOther();
        QVERIFY(!host.controller->isVisible());
        QVERIFY(!host.controller->model().isShown());
        QVERIFY(!host.system.activeWindow.isWatching());
        QCOMPARE(host.system.calls, after);
    }

    // The list replaces the first-launch placeholder while the panel has never been drawn.
    void firstCopiesArriveBeforeTheFirstShowing()
    {
        PanelHost host;
        host.fixture.load();
        host.controller->ensurePanel();
        QVERIFY(host.controller->model().listPlaceholder());
        host.fixture.seed({TestClips::storedItem(1)});
        host.controller->show();
        QVERIFY(QTest::qWaitForWindowExposed(host.controller->panel()));
        QTRY_VERIFY(host.system.calls.contains(QStringLiteral("takeFocus")));
    }

    // The drawing ahead of the first showing draws a frame of the panel, reset and prepared as a
    // showing would, without ever mapping it or touching the keyboard or the focus; the model is
    // hidden again after it, keeping no more shadows than a hidden panel, and a toggle then, as the
    // shortcut makes, shows the panel.
    void drawsOnceUnseenBeforeTheFirstShowing()
    {
        PanelHost host;
        cachePictureShadow();
        host.fixture.seed({TestClips::storedItem(2), TestClips::storedItem(1)});
        HistoryPanelController &controller = *host.controller;
        controller.model().setSearchText(QStringLiteral("left over"));
        HistoryPanel &panel = controller.ensurePanel();
        QSignalSpy mapped(&panel, &QWindow::visibleChanged);
        QSignalSpy drawn(&panel, &QQuickWindow::afterRendering);
        QList<bool> shownWhileSynchronizing;
        connect(&panel, &QQuickWindow::afterSynchronizing, this,
            [&] { shownWhileSynchronizing << controller.model().isShown(); });

        controller.prepareFirstShowing();
        QCOMPARE(drawn.size(), 1);
        QCOMPARE(shownWhileSynchronizing, QList<bool>({true}));
        QCOMPARE(controller.model().searchText(), QString());
        QVERIFY(!controller.model().isShown());
        QVERIFY(ShadowCache::shared().bytes() <= HistoryPanelController::hiddenShadowBytes);
        // A blinking cursor would wake the hidden application twice a second.
        QQuickItem *field = namedItem(host, u"searchField");
        QVERIFY(field);
        QVERIFY(!field->property("cursorVisible").toBool());
        QVERIFY(mapped.isEmpty());
        QVERIFY(!controller.isVisible());
        QCOMPARE(host.system.calls, QStringList({QStringLiteral("prepareToShow")}));

        controller.show();
        QVERIFY(controller.isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QTRY_VERIFY(host.system.calls.contains(QStringLiteral("takeFocus")));
        // Shown, the search field has the keyboard focus again.
        QTRY_VERIFY(field->hasActiveFocus());
        // Shown, it is not drawn unseen again.
        drawn.clear();
        controller.prepareFirstShowing();
        QVERIFY(drawn.isEmpty());
        QVERIFY(controller.model().isShown());
    }

    // After the history changes while the panel is hidden, the panel is drawn unseen once more,
    // reset for the next showing with the new copy first; not while it shows, and not while a
    // notice shows, which the reset would clear.
    void drawsUnseenAgainAfterTheHistoryChangesWhileHidden()
    {
        PanelHost host;
        host.fixture.seed({TestClips::storedItem(1)});
        HistoryPanelController &controller = *host.controller;
        HistoryViewModel &model = controller.model();
        controller.prepareFirstShowing();
        HistoryPanel &panel = *controller.panel();
        QSignalSpy mapped(&panel, &QWindow::visibleChanged);
        QSignalSpy drawn(&panel, &QQuickWindow::afterRendering);
        model.setSearchText(QStringLiteral("left over"));

        const auto copy = [&](const QString &text) {
            host.fixture.store->record(RawClip {RawClip::Text {text, std::nullopt}, {}, {}});
            QTRY_COMPARE(host.fixture.store->items().first().text, text);
        };
        copy(QStringLiteral("copied while hidden"));
        QTRY_COMPARE(drawn.size(), 1);
        QCOMPARE(model.selectedItem()->text, QStringLiteral("copied while hidden"));
        QCOMPARE(model.searchText(), QString());
        QVERIFY(!model.isShown());
        QVERIFY(mapped.isEmpty());
        QCOMPARE(host.system.calls, QStringList({QStringLiteral("prepareToShow")}));

        const HistoryNotice notice {QStringLiteral("Copied. Paste it with Ctrl+V."), std::nullopt};
        model.showNotice(notice.message, notice.detail);
        copy(QStringLiteral("copied under a notice"));
        QTest::qWait(pastUnseenDrawing);
        QCOMPARE(drawn.size(), 1);
        QCOMPARE(model.notice(), notice);

        model.setNotice(std::nullopt);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        model.setSearchText(QStringLiteral("copied"));
        copy(QStringLiteral("copied while shown"));
        QTest::qWait(pastUnseenDrawing);
        QVERIFY(model.isShown());
        QCOMPARE(model.searchText(), QStringLiteral("copied"));
    }

    // The hidden panel is drawn a while after a change, not in the same turn of the event loop
    // (where it would hold up the copy's own work), and once for the changes made meanwhile.
    void drawsUnseenOnceForChangesThatComeTogether()
    {
        PanelHost host;
        host.fixture.seed({TestClips::storedItem(2), TestClips::storedItem(1)});
        HistoryPanelController &controller = *host.controller;
        controller.prepareFirstShowing();
        QSignalSpy drawn(controller.panel(), &QQuickWindow::afterRendering);
        HistoryStore &store = *host.fixture.store;

        store.togglePin(store.items().at(1));
        QCoreApplication::processEvents();
        store.togglePin(store.items().at(0));
        QCoreApplication::processEvents();
        QCOMPARE(drawn.size(), 0);
        QTRY_COMPARE(drawn.size(), 1);
        QTest::qWait(pastUnseenDrawing);
        QCOMPARE(drawn.size(), 1);
    }

    // The panel drawn unseen shows the selected picture's thumbnail but asks for no rendition,
    // which a hidden panel would only drop; the showing asks for it.
    void drawingUnseenLoadsNoRendition()
    {
        PanelHost host;
        host.fixture.seed({imageWithPicture(host)});
        HistoryPanelController &controller = *host.controller;
        HistoryPanel &panel = controller.ensurePanel();
        QStringList renditionsWhileSynchronizing;
        connect(&panel, &QQuickWindow::afterSynchronizing, this, [&] {
            if (QQuickItem *rendition = namedItem(host, u"rendition"))
                renditionsWhileSynchronizing << rendition->property("source").toString();
        });

        controller.prepareFirstShowing();
        QCOMPARE(renditionsWhileSynchronizing, QStringList({QString()}));

        controller.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QTRY_VERIFY(!renditionsWhileSynchronizing.last().isEmpty());
    }

    void hidingANeverBuiltPanelDoesNothing()
    {
        PanelHost host;
        host.controller->hide();
        QVERIFY(!host.controller->panel());
        QCOMPARE(host.system.calls, QStringList());
    }

    // Hiding keeps the model as it is; the next showing resets it.
    void hideLeavesTheModelShowResetsIt()
    {
        PanelHost host;
        host.fixture.seed({TestClips::imageItem(2), TestClips::storedItem(1)});
        host.controller->show();
        HistoryViewModel &model = host.controller->model();
        model.preview(TestClips::imageItem(2));
        model.setSearchText(QStringLiteral("half typ"));
        host.controller->hide();
        QVERIFY(model.isPreviewing());
        QCOMPARE(model.searchText(), QStringLiteral("half typ"));
        host.controller->show();
        QVERIFY(!model.isPreviewing());
        QCOMPARE(model.searchText(), QString());
    }

    // Hidden, the panel keeps only a few row-sized shadows of the shared cache: the pictures'
    // ones, a megabyte and more each, go, and so do the cached thumbnails nothing shows.
    void hidingDropsThePicturesShadowsAndThumbnails()
    {
        PanelHost host;
        host.controller->show();
        cachePictureShadow();
        QVERIFY(ShadowCache::shared().bytes() > HistoryPanelController::hiddenShadowBytes);
        // The thumbnail of a row the panel no longer has: nothing but the cache holds it.
        const ClipItem image = imageWithPicture(host);
        host.fixture.thumbnails->image(
            host.fixture.database->imagesDirectory() + u'/' + *image.imagePath);
        QCOMPARE(host.fixture.thumbnails->count(), 1);
        host.controller->hide();
        QVERIFY(ShadowCache::shared().bytes() <= HistoryPanelController::hiddenShadowBytes);
        QCOMPARE(host.fixture.thumbnails->count(), 0);
    }

    // A closed preview fades out before its overlay goes, showing the item it showed and taking
    // no clicks; one closed while the panel is hidden never fades over the next showing.
    void previewOverlayFadesOut_data()
    {
        QTest::addColumn<bool>("hideFirst");
        QTest::addColumn<bool>("fadesOut");
        QTest::addRow("closed in the shown panel") << false << true;
        QTest::addRow("closed by the next showing") << true << false;
    }

    void previewOverlayFadesOut()
    {
        QFETCH(bool, hideFirst);
        QFETCH(bool, fadesOut);
        PanelHost host;
        const ClipItem image = imageWithPicture(host);
        host.fixture.seed({image, TestClips::storedItem(1)});
        host.controller->show();
        QVERIFY(QTest::qWaitForWindowExposed(host.controller->panel()));
        HistoryViewModel &model = host.controller->model();
        model.preview(image);
        QTRY_VERIFY(overlay(host) && overlay(host)->opacity() == 1);

        if (hideFirst) {
            host.controller->hide();
            host.controller->show();
        } else {
            model.setPreviewItem(std::nullopt);
        }
        QCOMPARE(overlay(host) != nullptr, fadesOut);
        if (fadesOut) {
            QVERIFY(!overlay(host)->isEnabled());
            QCOMPARE(overlay(host)->property("item").value<ClipItem>().id, image.id);
            QTRY_VERIFY(!overlay(host));
        }
    }

    // Opened again while it fades out, the overlay stays and shows at full opacity.
    void previewReopenedWhileFadingOut()
    {
        PanelHost host;
        const ClipItem image = imageWithPicture(host);
        host.fixture.seed({image});
        host.controller->show();
        QVERIFY(QTest::qWaitForWindowExposed(host.controller->panel()));
        HistoryViewModel &model = host.controller->model();
        model.preview(image);
        QTRY_VERIFY(overlay(host) && overlay(host)->opacity() == 1);
        const QPointer<QQuickItem> shown = overlay(host);
        model.setPreviewItem(std::nullopt);
        model.preview(image);
        QTest::qWait(300);
        QCOMPARE(overlay(host), shown.get());
        QVERIFY(overlay(host)->isEnabled());
        QCOMPARE(overlay(host)->opacity(), 1.0);
    }

    // The model's notice shows in a window of its own while the panel shows and goes when the
    // notice clears or the panel hides.
    void noticeShowsAbovePanel()
    {
        const auto noticeWindow = []() -> QWindow * {
            for (QWindow *window : QGuiApplication::topLevelWindows()) {
                if (window->title() == u"Sorrelwick notice" && window->isVisible())
                    return window;
            }
            return nullptr;
        };
        PanelHost host;
        host.fixture.seed({TestClips::storedItem(1)});
        host.controller->show();
        HistoryViewModel &model = host.controller->model();
        model.setNotice(HistoryNotice {QStringLiteral("Files are gone"), std::nullopt});
        QVERIFY(noticeWindow());
        model.setNotice(std::nullopt);
        QTRY_VERIFY(!noticeWindow());
        model.setNotice(HistoryNotice {QStringLiteral("Files are gone"), std::nullopt});
        QVERIFY(noticeWindow());
        host.controller->hide();
        QTRY_VERIFY(!noticeWindow());
    }

    void placement_data()
    {
        QTest::addColumn<Screens>("screens");
        QTest::addColumn<std::optional<qsizetype>>("primary");
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<std::optional<QPoint>>("origin");

        const HistoryPanel::Screen laptop {QRect(0, 0, 1280, 800), QRect(0, 0, 1280, 800)};
        // Right of it, with a 32-pixel panel along its top.
        const HistoryPanel::Screen monitor {
            QRect(1280, 0, 1920, 1080), QRect(1280, 32, 1920, 1048)};
        QTest::addRow("one screen") << Screens {laptop} << std::optional<qsizetype>(0)
                                    << QPoint(5, 5) << std::optional(QPoint(190, 34));
        QTest::addRow("pointer on the second screen")
            << Screens {laptop, monitor} << std::optional<qsizetype>(0) << QPoint(2000, 500)
            << std::optional(QPoint(1280 + 960 - 450, qRound(32 + 524 - 302 - 1048 * 0.08)));
        QTest::addRow("pointer on no screen: the primary")
            << Screens {laptop, monitor} << std::optional<qsizetype>(1) << QPoint(-50, 900)
            << std::optional(QPoint(1790, qRound(32 + 524 - 302 - 1048 * 0.08)));
        QTest::addRow("pointer on no screen, no primary: the first")
            << Screens {laptop, monitor} << std::optional<qsizetype>() << QPoint(-50, 900)
            << std::optional(QPoint(190, 34));
        QTest::addRow("no screen")
            << Screens {} << std::optional<qsizetype>() << QPoint(5, 5) << std::optional<QPoint>();
    }

    void placement()
    {
        QFETCH(Screens, screens);
        QFETCH(std::optional<qsizetype>, primary);
        QFETCH(QPoint, pointer);
        QFETCH(std::optional<QPoint>, origin);
        QCOMPARE(
            HistoryPanel::placement(screens, primary, pointer, HistoryPanel::panelSize), origin);
    }
};

QTEST_MAIN(TestHistoryPanelController)
#include "tst_historypanelcontroller.moc"
