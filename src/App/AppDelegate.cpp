#include "App/AppDelegate.h"

#include "App/AppUrl.h"
#include "App/StatusItem.h"
#include "MenuBar/MenuBarPanelController.h"
#include "Onboarding/SetupGuideController.h"
#include "Panel/HistoryPanel.h"
#include "Panel/HistoryPanelController.h"
#include "Platform/Freedesktop/LoginItem.h"
#include "Platform/Freedesktop/NotificationCenter.h"
#include "Platform/Interfaces/GlobalShortcuts.h"
#include "Platform/Interfaces/PasteKeystroke.h"
#include "Platform/Interfaces/Workspace.h"
#include "Platform/Portal/PortalGlobalShortcuts.h"
#include "Platform/Portal/PortalPasteKeystroke.h"
#include "Platform/Process/Defaults.h"
#include "Platform/Session/DesktopSession.h"
#include "Platform/Support/Async.h"
#include "Platform/Support/LogText.h"
#include "Platform/Support/Logging.h"
#include "Platform/Support/WhileAlive.h"
#include "Services/ClipDatabase.h"
#include "Services/ClipProcessor.h"
#include "Services/PasteService.h"
#include "Services/ShortcutNames.h"
#include "Settings/SettingsModel.h"
#include "Settings/SettingsWindowController.h"
#include "Support/Preferences.h"
#include "Support/Recording.h"
#include "UI/HistoryViewModel.h"
#include "UI/ThumbnailCache.h"
#include "UI/Umbra/UmbraTexture.h"

#include <QCursor>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

AppDelegate::AppDelegate(
    std::shared_ptr<ClipDatabase> database, const Platform &platform, QObject *parent)
    : QObject(parent)
    , m_database(std::move(database))
    , m_defaults(platform.defaults)
    , m_notifications(platform.notifications)
    , m_shortcuts(platform.shortcuts)
    , m_workspace(platform.workspace)
    , m_keystroke(platform.keystroke)
    , m_activation(platform.activation)
    , m_floating(platform.floating)
    , m_clickOutside(platform.clickOutside)
    , m_activeWindow(platform.activeWindow)
    , m_menuBarClickOutside(platform.menuBarClickOutside)
    , m_desktopSwitch(platform.desktopSwitch)
    , m_session {.desktop = DesktopSessions::current(),
          .dataControl = platform.dataControl,
          .virtualKeyboard = platform.virtualKeyboard,
          .nativeCopiesAtOnce = platform.nativeCopiesAtOnce}
    , m_shortcutPortal(platform.shortcutPortal)
    , m_pastePortal(platform.pastePortal)
    , m_history(m_database, m_defaults)
    , m_monitor(platform.pasteboard, platform.workspace, &ClipProcessor::readableText)
    , m_thumbnails(std::make_shared<ThumbnailCache>())
    , m_updates(m_defaults, m_opener)
    , m_startedAt(QDateTime::currentDateTimeUtc())
{
    // The paste service, the history panel's controller, the tray panel and the Settings
    // window's controller are made on first use.
    connect(&m_updates.service(), &SoftwareUpdates::relaunchRequested, this,
        &AppDelegate::relaunchRequested);
}

AppDelegate::~AppDelegate() = default;

PasteService &AppDelegate::paste()
{
    if (!m_paste)
        m_paste = std::make_unique<PasteService>(m_monitor, m_history, m_keystroke);
    return *m_paste;
}

HistoryPanelController &AppDelegate::panelController()
{
    if (!m_panelController) {
        m_panelController = std::make_unique<HistoryPanelController>(m_history, paste(),
            HistoryPanelController::Services {m_fileCheck, m_defaults, m_notifications,
                m_thumbnails,
                [this] { return m_shortcuts.shortcut(ShortcutNames::openHistory()); }},
            HistoryPanelController::System {m_activation, m_floating, m_clickOutside,
                m_activeWindow, [this] { return m_keystroke.isTrusted(); },
                [this] { return m_keystroke.isTrustedWithPrompt(); }, m_opener,
                [this](const std::optional<WindowActivation::Handle> &target) {
                    return m_keystroke.reaches(target);
                },
                [this]() -> std::optional<QString> {
                    const std::optional<RunningApplication> frontmost
                        = m_workspace.frontmostApplication();
                    return frontmost ? frontmost->identifier : std::nullopt;
                }});
    }
    return *m_panelController;
}

SettingsWindowController &AppDelegate::settingsWindow()
{
    if (!m_settingsWindow) {
        m_settingsWindow
            = std::make_unique<SettingsWindowController>(m_history, m_monitor, m_updates.service(),
                SettingsWindowController::System {m_defaults, m_notifications, m_shortcuts,
                    m_keystroke, m_opener, m_thumbnails, m_database->supportDirectory(),
                    [this] { return m_session; },
                    [this] {
                        if (m_shortcutPortal)
                            m_shortcutPortal->configure();
                    }});
    }
    return *m_settingsWindow;
}

MenuBarPanelController &AppDelegate::menuBarPanel()
{
    if (!m_menuBarPanel) {
        m_menuBarPanel = std::make_unique<MenuBarPanelController>(m_history, paste(),
            m_updates.service(),
            MenuBarPanelController::Services {m_defaults, m_notifications, m_fileCheck,
                m_thumbnails, [this] { return m_shortcuts.shortcut(ShortcutNames::openHistory()); },
                [] {
                    qCInfo(lcApp, "Quitting from the tray panel.");
                    QCoreApplication::quit();
                }},
            MenuBarPanelController::System {m_activation, m_floating, m_menuBarClickOutside,
                m_desktopSwitch, [] { return QCursor::pos(); },
                HistoryPanelController::System::steadyClock()});
    }
    return *m_menuBarPanel;
}

void AppDelegate::applicationDidFinishLaunching()
{
    Preferences::registerDefaults(m_defaults);

    m_statusItem
        = std::make_unique<StatusItem>(StatusItem::menuBarImage(), QStringLiteral("Sorrelwick"));
    connect(m_statusItem.get(), &StatusItem::activated, this, &AppDelegate::toggleMenuBarPanel);

    m_shortcuts.onKeyDown(ShortcutNames::openHistory(), [delegate = QPointer(this)] {
        if (delegate)
            delegate->toggleHistoryPanel();
    });

    observeShortcutPortal();
    observePastePortal();

    m_updates.service().setIsPanelOpen([this] { return isHistoryPanelOpen(); });
    m_updates.service().start();

    observeNotifications();

    Async::onMainThread([this] { return runStartUpJob(); }, lcApp());
}

void AppDelegate::observeNotifications()
{
    // Both end with the delegate, as its context, and run on the main thread.
    m_notifications.observe(
        QString::fromLatin1(AppCommand::notification), this, [this](const QVariantMap &userInfo) {
            if (const std::optional<AppCommand> command = AppCommand::fromUserInfo(userInfo))
                perform(*command);
        });
    m_notifications.observe(QString::fromLatin1(Recording::changed), this,
        [this](const QVariantMap &) { startMonitoringIfEnabled(); });
}

void AppDelegate::observeShortcutPortal()
{
    if (!m_shortcutPortal)
        return;
    // The desktop's key reaches us whatever window has the keyboard: the same toggle as the X11
    // grab's. The panel is an X11 window, which takes the keyboard through XWayland's window
    // manager; a Wayland activation token has no X11 window to go to, so it is only noted.
    connect(m_shortcutPortal, &PortalGlobalShortcuts::activated, this,
        [this](const QString &activationToken) {
            qCInfo(lcShortcuts, "The desktop's shortcut went down%s.",
                activationToken.isEmpty() ? "" : " (with an activation token)");
            toggleHistoryPanel();
        });
    const auto follow = [this] {
        m_session.shortcutPortal = m_shortcutPortal->state() == PortalGlobalShortcuts::State::bound;
        m_session.shortcutTrigger = m_shortcutPortal->trigger();
        m_session.canConfigureShortcut = m_shortcutPortal->canConfigure();
        if (m_settingsWindow)
            m_settingsWindow->model().refresh();
    };
    connect(m_shortcutPortal, &PortalGlobalShortcuts::changed, this, follow);
    follow();
}

void AppDelegate::observePastePortal()
{
    if (!m_pastePortal)
        return;
    // The views ask for trust again every second; the texts about pasting follow the grant.
    const auto follow = [this] {
        m_session.portalKeyboard = m_pastePortal->isTrusted();
        m_session.portalKeyboardAwaitsGrant = m_pastePortal->awaitsGrant();
        if (m_settingsWindow)
            m_settingsWindow->model().refresh();
    };
    connect(m_pastePortal, &PortalPasteKeystroke::changed, this, follow);
    follow();
}

void AppDelegate::setDataControl(bool dataControl)
{
    // The compositor's virtual keyboard goes with the connection of its clipboard.
    const bool virtualKeyboard = m_session.virtualKeyboard && dataControl;
    if (m_session.dataControl == dataControl && m_session.virtualKeyboard == virtualKeyboard)
        return;
    m_session.dataControl = dataControl;
    m_session.virtualKeyboard = virtualKeyboard;
    if (m_settingsWindow)
        m_settingsWindow->model().refresh();
}

void AppDelegate::setKnowsFocusedApplication(bool knows)
{
    if (m_session.knowsFocusedApplication == knows)
        return;
    m_session.knowsFocusedApplication = knows;
    if (m_settingsWindow)
        m_settingsWindow->model().refresh();
}

QCoro::Task<> AppDelegate::runStartUpJob()
{
    // The design kit's blurred window texture is computed on a worker thread while the history
    // loads on the database's, so that the first window does not pay for it.
    const QFuture<QImage> texture = QtConcurrent::run(
        Async::threadPool(Async::Priority::utility), [] { return UmbraTexture::blurred(); });
    co_await Async::whileAlive(this, m_history.load());
    qCInfo(lcApp, "History loaded; stored items: %lld", qlonglong(m_history.items().size()));
    // Recording starts as soon as the history is in the list (a capture before that would be
    // replaced by the loaded list). The texture and the panel only speed up the first showing,
    // so they come after it: a copy made meanwhile waits in the event queue, and a showing
    // asked for before the panel is built builds it then.
    m_monitor.logAccessState();
    startMonitoringIfEnabled();
    // Off the main thread and not awaited: nothing else needs it.
    Async::onMainThread([this] { return m_history.removeStrayImageFiles(m_startedAt); }, lcApp());
    // Resumes from the event loop, so events that came in meanwhile are handled first. Quitting
    // waits for the launch, not for this job: the delegate may be gone by then, or finishing,
    // when building a window would only hold up the end.
    co_await Async::whileAlive(this, texture);
    if (m_isQuitting)
        co_return;
    // Ahead of its first use: a window's first showing costs several times a later one's.
    panelController().prepareFirstShowing();
    qCInfo(lcApp, "History panel ready.");
    // Last step: on a first start with an empty history, the setup guide opens.
    m_setupGuide = SetupGuideController::showIfNeeded(m_history, m_defaults,
        SetupGuideSystem::live(m_monitor, m_keystroke, m_defaults, m_shortcuts,
            LoginItem::ofThisProcess(), m_session));
    Q_EMIT startUpFinished();
}

void AppDelegate::startMonitoringIfEnabled()
{
    // Once quitting, the clipboard stays unread: the database is finishing its last writes.
    if (m_isQuitting)
        return;
    if (!Recording::isEnabled(m_defaults)) {
        m_monitor.stop();
        return;
    }
    m_monitor.start([delegate = QPointer(this)](const RawClip &clip) {
        if (delegate)
            delegate->m_history.record(clip);
    });
}

void AppDelegate::open(const QStringList &urls)
{
    for (const QString &url : urls) {
        const std::optional<AppUrl::Key> key = AppUrl::key(url);
        if (!key)
            continue;
        qCInfo(lcApp, "Handling URL %s", qUtf8Printable(LogText::url(url)));
        switch (*key) {
        case AppUrl::Key::history:
            perform(AppCommand::openHistory);
            break;
        case AppUrl::Key::settings:
            perform(AppCommand::openSettings);
            break;
        }
    }
}

void AppDelegate::perform(AppCommand command)
{
    // A command builds the window it needs the first time it reaches one.
    switch (command.value()) {
    case AppCommand::openHistory:
        panelController().show();
        break;
    case AppCommand::openSettings:
        settingsWindow().show();
        break;
    case AppCommand::checkForUpdates:
        m_updates.service().checkForUpdates();
        break;
    case AppCommand::clearHistory:
        if (!isHistoryPanelOpen())
            panelController().show();
        panelController().model().requestClear();
        break;
    }
}

void AppDelegate::toggleHistoryPanel()
{
    if (isHistoryPanelOpen())
        panelController().hide();
    else
        panelController().show();
}

bool AppDelegate::isHistoryPanelOpen() const
{
    return m_panelController && m_panelController->isVisible();
}

void AppDelegate::toggleMenuBarPanel()
{
    MenuBarPanelController &menuBar = menuBarPanel();
    // The two panels are never open together.
    if (!menuBar.isVisible() && m_panelController)
        m_panelController->hide();
    menuBar.toggle(m_statusItem ? m_statusItem->geometry() : QRect());
}

QCoro::Task<> AppDelegate::prepareToQuit()
{
    m_isQuitting = true;
    m_monitor.stop();
    try {
        // The queue runs operations in the order they joined it: a read joining now returns
        // once every write before it has committed.
        co_await m_database->blobs(QString());
    } catch (const std::exception &error) {
        qCWarning(lcApp, "The history database failed while finishing: %s",
            qUtf8Printable(ClipDatabase::loggedReason(QString::fromUtf8(error.what()))));
    }
}
