#include "Panel/HistoryPanelController.h"

#include "Panel/HistoryPanel.h"
#include "Platform/Interfaces/ActiveWindowWatcher.h"
#include "Platform/Interfaces/ClickOutsideWatcher.h"
#include "Platform/Interfaces/FloatingWindow.h"
#include "Platform/Process/Defaults.h"
#include "Platform/Support/Async.h"
#include "Platform/Support/Logging.h"
#include "Platform/Support/MemoryPages.h"
#include "Services/HistoryStore.h"
#include "Support/Preferences.h"
#include "UI/Detail/NoticeWindowController.h"
#include "UI/HistoryViewModel.h"
#include "UI/ImageFileProvider.h"
#include "UI/ListColumnServices.h"
#include "UI/ThumbnailCache.h"
#include "UI/ThumbnailImageProvider.h"
#include "UI/Umbra/ShadowCache.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace {

const QUrl rootViewUrl(QStringLiteral("qrc:/Sorrelwick/UI/HistoryView.qml"));

} // namespace

std::function<std::chrono::nanoseconds()> HistoryPanelController::System::steadyClock()
{
    QElapsedTimer timer;
    timer.start();
    return [timer] { return std::chrono::nanoseconds(timer.nsecsElapsed()); };
}

HistoryPanelController::HistoryPanelController(HistoryStore &history, PasteService &paste,
    const Services &services, const System &system, QObject *parent)
    : QObject(parent)
    , m_history(history)
    , m_paste(paste)
    , m_defaults(services.defaults)
    , m_fileCheck(services.fileCheck)
    , m_notifications(services.notifications)
    , m_thumbnails(services.thumbnails)
    , m_system(system)
    , m_model(std::make_unique<HistoryViewModel>(
          history, services.fileCheck, services.defaults, services.thumbnails))
    , m_listServices(std::make_unique<ListColumnServices>(
          *m_model, services.defaults, services.notifications, services.boundShortcut))
    , m_engine(std::make_unique<QQmlEngine>())
    , m_notices(std::make_unique<NoticeWindowController>(*m_engine))
{
    m_model->setIsShown(false);
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    m_engine->addImageProvider(
        ThumbnailImageProvider::providerId, new ThumbnailImageProvider(services.thumbnails));
    ImageFileProvider::install(*m_engine);
    installCallbacks();
    connect(&m_system.clickOutside, &ClickOutsideWatcher::clickedOutside, this,
        &HistoryPanelController::hideForOtherWindow);
    connect(&m_system.activeWindow, &ActiveWindowWatcher::otherApplicationActivated, this,
        &HistoryPanelController::hideForOtherWindow);
    m_unseenDrawing.setSingleShot(true);
    m_unseenDrawing.setInterval(unseenDrawingDelay);
    connect(&m_unseenDrawing, &QTimer::timeout, this, &HistoryPanelController::drawUnseen);
    m_hiddenRelease.setSingleShot(true);
    m_hiddenRelease.setInterval(hiddenReleaseDelay);
    connect(&m_hiddenRelease, &QTimer::timeout, this, [this] {
        if (m_panel)
            m_panel->releaseHiddenPictures();
    });
    connect(&history, &HistoryStore::itemsChanged, this,
        &HistoryPanelController::drawUnseenAfterChange);
}

HistoryPanelController::~HistoryPanelController()
{
    removeMonitors();
}

void HistoryPanelController::installCallbacks()
{
    HistoryViewModel::Callbacks callbacks;
    callbacks.onPaste = startsTask(&HistoryPanelController::pasteItem);
    callbacks.onCopy = startsTask(&HistoryPanelController::copyItem);
    callbacks.onRevealInFinder = startsTask(&HistoryPanelController::showInFolder);
    callbacks.onOpenFiles = startsTask(&HistoryPanelController::openFiles);
    callbacks.onOpenLink = [controller = QPointer(this)](const ClipItem &item) {
        if (controller)
            controller->openLink(item);
    };
    callbacks.onGrantAccessibility = [controller = QPointer(this)] {
        if (controller)
            controller->grantAccessibility();
    };
    callbacks.onDismiss = [controller = QPointer(this)] {
        if (controller)
            controller->hide();
    };
    callbacks.onNoticeChange
        = [controller = QPointer(this)](const std::optional<HistoryNotice> &notice) {
              if (controller)
                  controller->relayNotice(notice);
          };
    m_model->installCallbacks(std::move(callbacks));
}

HistoryPanel &HistoryPanelController::ensurePanel()
{
    if (m_panel)
        return *m_panel;
    auto panel = std::make_unique<HistoryPanel>();
    QQmlComponent component(m_engine.get(), rootViewUrl);
    QObject *root = component.createWithInitialProperties(
        {{QStringLiteral("model"), QVariant::fromValue(m_model.get())},
            {QStringLiteral("services"), QVariant::fromValue(m_listServices.get())}});
    if (auto *item = qobject_cast<QQuickItem *>(root)) {
        item->setParent(panel->contentItem());
        item->setParentItem(panel->contentItem());
        item->setSize(HistoryPanel::panelSize);
    } else {
        // The window still opens and closes; what it shows is missing, which the log says.
        qCCritical(lcApp, "Cannot make the history view: %s", qPrintable(component.errorString()));
        delete root;
    }
    connect(
        panel.get(), &HistoryPanel::exposed, this, &HistoryPanelController::takeFocusOnceExposed);
    m_panel = std::move(panel);
    return *m_panel;
}

void HistoryPanelController::prepareFirstShowing()
{
    HistoryPanel &panel = ensurePanel();
    if (panel.isVisible())
        return;
    // Its window's state is set as a showing sets it, which also readies what a showing sets it
    // through.
    m_system.floating.prepareToShow(panel);
    drawUnseen();
}

void HistoryPanelController::drawUnseen()
{
    if (!m_panel || m_panel->isVisible() || m_model->notice())
        return;
    m_model->reset();
    m_model->setIsShown(true);
    m_panel->drawOnceUnseen();
    // Hidden again as after a showing: what the drawing shows goes as a hiding's would.
    m_model->setIsShown(false);
    releasePictures();
}

void HistoryPanelController::drawUnseenAfterChange()
{
    // A showing after a copy would otherwise make and paint the rows of the new copy and of the
    // rows it moved while the user waits: about twice what a showing with nothing new costs.
    // Copies come at the pace of a person; the drawing comes a while after the first change,
    // before a shortcut pressed a moment later, and takes in the changes made meanwhile. Later
    // changes do not put it off again, so copies that keep coming are still drawn.
    if (m_panel && !m_panel->isVisible() && !m_unseenDrawing.isActive())
        m_unseenDrawing.start();
}

void HistoryPanelController::show()
{
    HistoryPanel &panel = ensurePanel();
    // The showing draws the changes itself; a hiding keeps what it leaves until the next change.
    m_unseenDrawing.stop();
    m_hiddenRelease.stop();
    // Before anything else: keys typed right after the shortcut belong to the panel.
    m_system.floating.holdKeyboard(panel);
    rememberPreviousWindow();
    m_model->reset();
    m_model->setIsShown(true);
    const bool trusted = m_system.isTrusted();
    m_model->setWillAutoPaste(m_defaults.boolValue(Preferences::autoPaste) && trusted);
    m_model->setAutoPasteBlocked(m_defaults.boolValue(Preferences::autoPaste) && !trusted);
    panel.positionOnActiveScreen();
    m_focusPending = true;
    if (panel.isVisible()) {
        panel.raise();
        takeFocusOnceExposed();
    } else {
        m_system.floating.prepareToShow(panel);
        panel.show();
    }
    installKeyFilter();
}

void HistoryPanelController::rememberPreviousWindow()
{
    // A showing from one of our own windows (the panel itself, shown again) keeps the window the
    // user came from.
    const std::optional<WindowActivation::Handle> active = m_system.activation.activeWindow();
    if (!active || !active->isOurs)
        m_previousWindow = active;
}

void HistoryPanelController::takeFocusOnceExposed()
{
    if (!m_focusPending || !m_panel || !m_panel->isExposed())
        return;
    m_focusPending = false;
    m_system.floating.takeFocus(*m_panel);
    // After the first frame, which the watchers' connections would hold up: until the panel is
    // seen, nothing can be clicked beside it.
    QMetaObject::invokeMethod(this, &HistoryPanelController::startWatchers, Qt::QueuedConnection);
}

void HistoryPanelController::installKeyFilter()
{
    if (!m_keyFilterInstalled) {
        m_panel->installEventFilter(this);
        m_keyFilterInstalled = true;
    }
}

void HistoryPanelController::startWatchers()
{
    if (!isVisible())
        return;
    if (!m_system.clickOutside.isWatching())
        m_system.clickOutside.start();
    if (!m_system.activeWindow.isWatching())
        m_system.activeWindow.start();
}

void HistoryPanelController::removeMonitors()
{
    if (m_keyFilterInstalled) {
        m_panel->removeEventFilter(this);
        m_keyFilterInstalled = false;
    }
    m_system.clickOutside.stop();
    m_system.activeWindow.stop();
}

void HistoryPanelController::hide()
{
    const bool wasVisible = isVisible();
    takeDown();
    if (wasVisible && m_previousWindow && !m_system.activation.isActive(*m_previousWindow))
        m_system.activation.activate(*m_previousWindow);
}

void HistoryPanelController::hideForOtherWindow()
{
    takeDown();
}

void HistoryPanelController::relayNotice(const std::optional<HistoryNotice> &notice)
{
    // The notice that a copy was only copied comes after the panel hid, and stands where it was.
    if (notice && m_panel && (isVisible() || *notice == copiedOnlyNotice()))
        m_notices->show(*notice, m_panel->geometry(), m_panel->screen());
    else
        m_notices->hide();
}

void HistoryPanelController::takeDown()
{
    m_notices->hide();
    removeMonitors();
    m_previewKeyDownAt.reset();
    m_previewWasLatched = false;
    m_focusPending = false;
    if (!m_panel)
        return;
    m_system.floating.releaseKeyboard();
    m_panel->hide();
    m_model->setIsShown(false);
    releasePictures();
    m_hiddenRelease.start();
}

void HistoryPanelController::releasePictures()
{
    // Hidden, the panel shows no picture (its previews drop theirs with isShown): the shadows of
    // the pictures it showed go too, beyond the last few, and so do the thumbnails of rows it no
    // longer has, and the memory their pixels took goes back to the system.
    ShadowCache::shared().trim(hiddenShadowBytes);
    m_thumbnails->releaseUnheld();
    Async::runInBackground(Async::Priority::utility, &MemoryPages::releaseFreeMemory);
}

bool HistoryPanelController::isVisible() const
{
    return m_panel && m_panel->isVisible();
}
