/*
 * Runs the life of the tray panel, from a click on the icon to the action picked in it. toggle
 * leads to show, which refreshes the model, builds the window on first use, remembers the active
 * window, places the panel and then starts the watchers. Closing goes through closeFor, which
 * stops the watchers and reports whether the remembered window was asked to take the focus. An
 * action from the model reaches run, which closes the panel, waits for the focus if need be, and
 * then carries the action out.
 */
#include "MenuBar/MenuBarPanelController.h"

#include "MenuBar/MenuBarPanelWindow.h"
#include "Platform/Freedesktop/NotificationCenter.h"
#include "Platform/Interfaces/ClickOutsideWatcher.h"
#include "Platform/Interfaces/DesktopSwitchWatcher.h"
#include "Platform/Interfaces/FloatingWindow.h"
#include "Platform/Keyboard/ShortcutKeys.h"
#include "Platform/Support/Async.h"
#include "Platform/Support/Logging.h"
#include "Services/PasteService.h"
#include "Support/AppCommand.h"
#include "Support/Recording.h"
#include "Support/SoftwareUpdates.h"
#include "UI/ThumbnailImageProvider.h"
#include "UI/Umbra/AccessibilitySettings.h"
#include "UI/Umbra/Compositing.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScreen>
#include <QTimer>
#include <QtMath>

using namespace std::chrono_literals;

namespace {

const QUrl kRootUrl(QStringLiteral("qrc:/Sorrelwick/MenuBar/MenuBarPanelRoot.qml"));

// A tray activation this soon after a click elsewhere or a focus loss closed the panel comes from
// that same click on the tray icon.
constexpr auto kReopenGuard = 300ms;
// How often, and how many times, an action looks whether the user's window has the focus back.
constexpr auto kFocusPoll = 10ms;

// The item is taken by value so that it lives in the coroutine's own frame while the copy is
// awaited. The service is held by reference and must outlive the copy.
QCoro::Task<> copyItem(PasteService &paste, ClipItem item)
{
    co_await paste.copyToPasteboard(std::move(item));
}

} // namespace

MenuBarPanelController::MenuBarPanelController(HistoryStore &history, PasteService &paste,
    SoftwareUpdates &updates, const Services &services, const System &system, QObject *parent)
    : QObject(parent)
    , m_paste(paste)
    , m_updates(updates)
    , m_services(services)
    , m_system(system)
    , m_model(std::make_unique<MenuBarPanelModel>(history, services.fileCheck))
    , m_engine(std::make_unique<QQmlEngine>())
{
    m_model->setVersion(updates.currentVersion());
    m_model->setBuild(updates.currentBuild());
    m_model->installCallbacks({
        .onAction =
            [controller = QPointer(this)](const MenuBarPanelModel::Action &action) {
                // The callback may outlive the controller, in which case the action is dropped.
                if (controller)
                    controller->run(action);
            },
        .onSetRecording = [&defaults = m_services.defaults, &center = m_services.notifications](
                              bool on) { Recording::setEnabled(on, defaults, center); },
    });
    // Ends with the controller, as its context.
    m_services.notifications.observe(
        QString::fromLatin1(Recording::changed), this, [this](const QVariantMap &) {
            // Uses the model's setter and not perform, which would flip the setting and write it
            // back.
            m_model->setIsRecording(Recording::isEnabled(m_services.defaults));
        });
    connect(&updates, &SoftwareUpdates::changed, this, &MenuBarPanelController::updateCanCheck);
    // Connected once for the controller's life, though the watchers run just while the panel
    // shows. A late signal does no harm, since closeFor returns at once for a hidden panel.
    connect(&m_system.clickOutside, &ClickOutsideWatcher::clickedOutside, this,
        [this] { closeFor(Closing::byTheUser); });
    connect(&m_system.desktopSwitch, &DesktopSwitchWatcher::switched, this,
        &MenuBarPanelController::close);

    m_engine->addImportPath(QStringLiteral("qrc:/"));
    // The engine takes ownership of the provider, so nothing here deletes it.
    m_engine->addImageProvider(
        ThumbnailImageProvider::providerId, new ThumbnailImageProvider(services.thumbnails));
}

MenuBarPanelController::~MenuBarPanelController()
{
    // The watchers belong to others and must be stopped here. The members then go in reverse order
    // of declaration: the window with its QML content before the engine and the model they use.
    removeMonitors();
}

QStringList MenuBarPanelController::keycaps(const std::optional<Shortcut> &shortcut)
{
    return shortcut ? ShortcutKeys::keycaps(*shortcut) : QStringList();
}

bool MenuBarPanelController::isVisible() const
{
    return m_panel && m_panel->isVisible();
}

void MenuBarPanelController::updateCanCheck()
{
    // When this is false the update row also drops out of the model's targets, so the arrow keys
    // skip it.
    m_model->setCanCheckForUpdates(!m_updates.isChecking() && m_updates.updaterIsReady());
}

void MenuBarPanelController::refreshModel()
{
    m_model->setShortcutKeys(keycaps(m_services.boundShortcut()));
    m_model->setIsRecording(Recording::isEnabled(m_services.defaults));
    updateCanCheck();
    // With no highlight, Return pressed right after opening performs nothing.
    m_model->setHighlighted(std::nullopt);
    m_model->refreshAges();
}

MenuBarPanelWindow &MenuBarPanelController::ensurePanel()
{
    // The window is kept in a local until it is fully set up, so isVisible stays false during the
    // build.
    if (m_panel)
        return *m_panel;
    auto panel = std::make_unique<MenuBarPanelWindow>();
    QQmlComponent component(m_engine.get(), kRootUrl);
    QObject *root = component.createWithInitialProperties(
        {{QStringLiteral("model"), QVariant::fromValue(m_model.get())}});
    if (auto *item = qobject_cast<QQuickItem *>(root)) {
        // The QObject parent owns the item and the parent item displays it; both are needed.
        // m_content is a QPointer and becomes null when the window takes the item with it.
        item->setParent(panel->contentItem());
        item->setParentItem(panel->contentItem());
        m_content = item;
        connect(item, &QQuickItem::implicitHeightChanged, this,
            &MenuBarPanelController::followContentHeight);
    } else {
        // The window still opens and closes; what it shows is missing, which the log says.
        qCCritical(lcApp, "Cannot make the tray panel: %s", qPrintable(component.errorString()));
        // Null when creation failed, otherwise an object that is no visual item; delete accepts
        // both.
        delete root;
    }
    connect(panel.get(), &MenuBarPanelWindow::exposed, this,
        &MenuBarPanelController::takeFocusOnceExposed);
    connect(panel.get(), &QWindow::activeChanged, this, [this] {
        // Resigning the keyboard: the window goes from active to inactive while it shows.
        if (m_panel->isActive())
            m_wasActive = true;
        else if (m_wasActive && m_monitorsInstalled)
            closeFor(Closing::byTheUser);
    });
    m_compositing
        = std::make_unique<Compositing>(AccessibilitySettings::desktopFor(m_engine.get()));
    panel->setTranslucent(m_compositing->isActive());
    // The raw pointers are valid whenever this runs: the connection ends with either the sender or
    // the window, which is its context.
    connect(m_compositing.get(), &Compositing::activeChanged, panel.get(),
        [panel = panel.get(), compositing = m_compositing.get()] {
            panel->setTranslucent(compositing->isActive());
        });
    m_panel = std::move(panel);
    // The content got its first height before the signal was connected, so it is read by hand
    // here. No placement is applied yet; place uses the height next.
    followContentHeight();
    return *m_panel;
}

void MenuBarPanelController::followContentHeight()
{
    if (!m_content)
        return;
    m_contentHeight = m_content->implicitHeight();
    // Rounded up so that a fraction of a pixel is not cut off: 212.3 gives a window of 213.
    const int height = qCeil(m_contentHeight);
    m_content->setSize(QSizeF(MenuBarPanelPlacement::width, height));
    if (!isVisible() || m_contentHeight <= 1 || !m_placement
        || m_placement->frame.height() == height)
        return;
    // Reached just for a visible panel whose height really changed. The stored placement is
    // replaced too, so that later changes start from the current frame.
    m_placement = m_placement->withHeight(height);
    m_panel->setGeometry(m_placement->frame);
}

void MenuBarPanelController::toggle(const QRect &iconGeometry)
{
    if (isVisible()) {
        close();
        return;
    }
    // A panel closed by the user at 1000 ms ignores an activation at 1120 ms. The time is cleared
    // either way, so the guard swallows one activation at most and the next one opens the panel.
    const bool sameClick = m_closedByUserAt && m_system.clock() - *m_closedByUserAt < kReopenGuard;
    m_closedByUserAt.reset();
    if (!sameClick)
        show(iconGeometry);
}

void MenuBarPanelController::show(const QRect &iconGeometry)
{
    // Comes before the window is built, so the QML content is created with current values.
    refreshModel();
    MenuBarPanelWindow &panel = ensurePanel();
    // Our own windows are no place to hand the focus back to: the history panel, hidden as this
    // one opens, can still be the active one.
    const std::optional<WindowActivation::Handle> active = m_system.activation.activeWindow();
    // Read before the panel takes the focus; afterwards the active window would be the panel
    // itself.
    m_previousWindow = active && !active->isOurs ? active : std::nullopt;
    place(iconGeometry);
    m_focusPending = true;
    m_wasActive = false;
    // Mapped anew at each showing, above the other windows that stay on top, the history panel
    // too.
    if (!panel.isVisible()) {
        m_system.floating.prepareToShow(panel);
        panel.show();
    }
    // An already exposed panel may send no new signal, so the focus is tried directly; otherwise
    // the pending flag leaves it to the exposed signal.
    takeFocusOnceExposed();
    if (m_content)
        QMetaObject::invokeMethod(m_content, "reveal");
    installMonitors();
}

void MenuBarPanelController::place(const QRect &iconGeometry)
{
    const QRectF anchor = MenuBarPanelPlacement::anchor(iconGeometry, m_system.pointer());
    const QList<QScreen *> screens = QGuiApplication::screens();
    // Kept in the order of screens, so the index that screenFor returns fits both lists.
    QList<QRect> geometries;
    for (const QScreen *screen : screens)
        geometries.append(screen->geometry());
    const qsizetype primary = screens.indexOf(QGuiApplication::primaryScreen());
    const std::optional<qsizetype> screen = MenuBarPanelPlacement::screenFor(
        anchor, geometries, primary >= 0 ? std::optional(primary) : std::nullopt);
    // Without any screen the anchor itself stands for the visible area: too narrow to clamp in.
    const QRectF available = screen ? QRectF(screens.at(*screen)->availableGeometry()) : anchor;
    // At least one pixel, for when the content is missing or has no height yet.
    const int height = std::max(1, qCeil(m_contentHeight));
    m_placement = MenuBarPanelPlacement::place(anchor, available, height);
    m_panel->setGeometry(m_placement->frame);
    if (m_content)
        m_content->setProperty("trayAbove", m_placement->hangsBelow);
}

void MenuBarPanelController::takeFocusOnceExposed()
{
    // X11 refuses the input focus to a window that is not yet viewable, hence the wait for
    // exposure. Clearing the flag keeps later exposures from taking the focus again.
    if (!m_focusPending || !m_panel || !m_panel->isExposed())
        return;
    m_focusPending = false;
    m_system.floating.takeFocus(*m_panel);
}

void MenuBarPanelController::installMonitors()
{
    // show may be called on a visible panel; without this check the filter and connections would
    // be added twice.
    if (m_monitorsInstalled)
        return;
    m_monitorsInstalled = true;
    m_panel->installEventFilter(this);
    m_system.clickOutside.start();
    m_system.desktopSwitch.start();
    const auto *application = qGuiApp;
    m_observers << connect(
        application, &QGuiApplication::screenAdded, this, &MenuBarPanelController::close);
    m_observers << connect(
        application, &QGuiApplication::screenRemoved, this, &MenuBarPanelController::close);
    for (QScreen *screen : QGuiApplication::screens())
        watchScreen(screen);
}

void MenuBarPanelController::watchScreen(QScreen *screen)
{
    // A changed screen makes the computed placement stale, so the panel closes instead of moving.
    // The connections are collected for removeMonitors to cut.
    m_observers << connect(screen, &QScreen::geometryChanged, this, &MenuBarPanelController::close);
    m_observers << connect(
        screen, &QScreen::availableGeometryChanged, this, &MenuBarPanelController::close);
}

void MenuBarPanelController::removeMonitors()
{
    if (!m_monitorsInstalled)
        return;
    // The flag is set after show has made the panel, so m_panel is not null past the check above.
    m_monitorsInstalled = false;
    m_panel->removeEventFilter(this);
    m_system.clickOutside.stop();
    m_system.desktopSwitch.stop();
    for (const QMetaObject::Connection &observer : std::as_const(m_observers))
        disconnect(observer);
    m_observers.clear();
}

void MenuBarPanelController::close()
{
    closeFor(Closing::plain);
}

bool MenuBarPanelController::closeFor(Closing closing)
{
    if (!isVisible())
        return false;
    // Must precede hide: the window then loses its active state, and with the flag still set that
    // would count as a focus loss by the user.
    removeMonitors();
    m_focusPending = false;
    m_panel->hide();
    m_model->setHighlighted(std::nullopt);
    if (closing == Closing::byTheUser)
        m_closedByUserAt = m_system.clock();
    // True is returned just when there is a focus change to wait for. m_previousWindow is kept,
    // since afterFocusReturns polls it after closing.
    if (closing != Closing::givingFocusBack || !m_previousWindow
        || m_system.activation.isActive(*m_previousWindow))
        return false;
    return m_system.activation.activate(*m_previousWindow);
}

void MenuBarPanelController::run(const MenuBarPanelModel::Action &action)
{
    if (closeFor(Closing::givingFocusBack))
        afterFocusReturns([this, action] { carryOut(action); });
    else
        carryOut(action);
}

void MenuBarPanelController::afterFocusReturns(std::function<void()> then, int triesLeft)
{
    // With 30 tries 10 ms apart the wait is about 300 ms; after that the action runs even if the
    // window did not get the focus.
    if (triesLeft <= 0 || !m_previousWindow || m_system.activation.isActive(*m_previousWindow)) {
        then();
        return;
    }
    // The controller is the timer's context, so its destruction cancels the wait and the action.
    QTimer::singleShot(kFocusPoll, this, [this, then = std::move(then), triesLeft]() mutable {
        afterFocusReturns(std::move(then), triesLeft - 1);
    });
}

void MenuBarPanelController::carryOut(const MenuBarPanelModel::Action &action)
{
    using Kind = MenuBarPanelModel::Action::Kind;
    switch (action.kind) {
    case Kind::copy:
        // Dereferencing the item relies on the model filling it for a copy. The lambda is no
        // coroutine itself: it hands its captures to copyItem as parameters.
        Async::onMainThread(
            [&paste = m_paste, item = *action.item] { return copyItem(paste, item); }, lcPaste());
        return;
    case Kind::openHistory:
        return AppCommand(AppCommand::openHistory).send(m_services.notifications);
    case Kind::clearHistory:
        return AppCommand(AppCommand::clearHistory).send(m_services.notifications);
    case Kind::settings:
        return AppCommand(AppCommand::openSettings).send(m_services.notifications);
    case Kind::checkForUpdates:
        return AppCommand(AppCommand::checkForUpdates).send(m_services.notifications);
    case Kind::quit:
        return m_services.quit();
    }
}
