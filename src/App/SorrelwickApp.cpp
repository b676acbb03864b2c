/*
 * Connects the desktop services to each other, opens the history database and makes the delegate
 * once the database is there. Until then, URLs given to open() wait in m_pendingUrls. finish()
 * marks the end and runs the event loop while settle() waits for the launch and then for the
 * delegate's preparations to quit. A launch that is overtaken by finish() still reports itself
 * launched, but makes no delegate.
 */
#include "App/SorrelwickApp.h"

#include "App/AppDelegate.h"
#include "Platform/Keyboard/ShortcutKeys.h"
#include "Platform/Session/DesktopSession.h"
#include "Platform/Support/Async.h"
#include "Platform/Support/Logging.h"
#include "Platform/Support/WhileAlive.h"
#include "Platform/X11/X11WindowManager.h"
#include "Services/ClipDatabase.h"
#include "Services/ShortcutNames.h"
#include "Support/Preferences.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

#include <qcoro/qcorosignal.h>

namespace {

// Runs the event loop until task has finished or bound has passed; whether it finished.
bool runEventLoopUntilDone(QCoro::Task<> task, std::chrono::milliseconds bound)
{
    // Shared with the coroutine, which outlives this call when the bound passes first.
    struct State {
        bool done = false;
        QEventLoop loop;
    };
    auto state = std::make_shared<State>();
    // Captures nothing: parameters are kept in the coroutine's frame, whereas captures would be
    // gone with the lambda when this function returns.
    auto watch = [](QCoro::Task<> task, std::shared_ptr<State> state) -> QCoro::Task<> {
        co_await std::move(task);
        state->done = true;
        state->loop.quit();
    };
    watch(std::move(task), state);
    // A task that finishes without suspending has already called quit(), which does nothing to a
    // loop not yet running; exec() would then wait out the whole bound.
    if (!state->done) {
        // The loop is the timer's context, so a timer still pending when the loop is destroyed
        // never fires into it.
        QTimer::singleShot(bound, &state->loop, &QEventLoop::quit);
        state->loop.exec();
    }
    return state->done;
}

bool servesDataControl(SessionPasteboard::Kind kind)
{
    return kind == SessionPasteboard::Kind::waylandDataControl;
}

} // namespace

// Members are built in the header's order, which matters here: the workspace takes the pasteboard
// and the KWin pointer, and the combined keystroke takes the three single ones. The KWin and
// portal pointers are null outside a Wayland session.
SorrelwickApp::SorrelwickApp(std::optional<ClipDatabase::Opening> opening, QObject *parent)
    : QObject(parent)
    , m_shortcutBindings(m_defaults)
    , m_shortcuts(m_shortcutBindings)
    , m_pasteboard(QGuiApplication::clipboard())
    , m_kwinActiveWindow(makeKWinActiveWindow())
    , m_workspace(m_pasteboard, m_kwinActiveWindow.get())
    , m_activation(m_pasteboard)
    , m_x11Keystroke(pasteTarget())
    , m_waylandKeystroke([this] { return m_pasteboard.waylandConnection(); }, pasteTarget())
    , m_portalKeystroke(makePortalKeystroke())
    , m_keystroke(DesktopSessions::current(),
          {m_x11Keystroke, &m_waylandKeystroke, m_portalKeystroke.get()}, m_activation)
    , m_opening(std::move(opening))
{
    // Left to the body because it reads the shortcuts and connects to their bindings, which must
    // exist by then.
    if (DesktopSessions::current() == DesktopSession::xwayland)
        bindShortcutAtTheDesktop();
}

void SorrelwickApp::bindShortcutAtTheDesktop()
{
    const QString name = ShortcutNames::openHistory().rawValue;
    m_shortcutPortal = std::make_unique<PortalGlobalShortcuts>(PortalGlobalShortcuts::Binding {
        name, QStringLiteral("Open the clipboard history"), QString()});
    // A shortcut the user turned off is not handed to the desktop either; a change made in
    // Settings reaches the desktop at once.
    const auto follow = [this] {
        const std::optional<Shortcut> shortcut = m_shortcuts.shortcut(ShortcutNames::openHistory());
        if (shortcut)
            m_shortcutPortal->rebind(ShortcutKeys::portalTrigger(*shortcut));
        else
            m_shortcutPortal->release();
    };
    // The signal covers every shortcut, so other names are ignored. With the portal as context,
    // the connection ends when the portal is destroyed.
    connect(&m_shortcutBindings, &GlobalShortcutBindings::shortcutChanged, m_shortcutPortal.get(),
        [follow, name](const QString &changed) {
            if (changed == name)
                follow();
        });
    // The signal tells only of later changes; this call passes on the shortcut as it stands at the
    // start.
    follow();
}

SorrelwickApp::~SorrelwickApp() = default;

// The callbacks ask the services when a paste happens, not now, so the constructor can make a
// target while later members are still unbuilt.
PasteKeystroke::Target SorrelwickApp::pasteTarget()
{
    return {.application =
                [this] {
                    const std::optional<RunningApplication> frontmost
                        = m_workspace.frontmostApplication();
                    return frontmost ? frontmost->identifier : std::nullopt;
                },
        .copyClipboardToPrimary = [this] { return m_pasteboard.copyClipboardToPrimary(); }};
}

std::unique_ptr<KWinActiveWindow> SorrelwickApp::makeKWinActiveWindow()
{
    if (DesktopSessions::current() != DesktopSession::xwayland)
        return nullptr;
    return std::make_unique<KWinActiveWindow>();
}

std::unique_ptr<PortalPasteKeystroke> SorrelwickApp::makePortalKeystroke()
{
    if (DesktopSessions::current() != DesktopSession::xwayland)
        return nullptr;
    // Both callbacks use the same preference, so a token written in one run can be read in the
    // next.
    return std::make_unique<PortalPasteKeystroke>(pasteTarget().application,
        PortalPasteKeystroke::TokenStore {
            .read = [this] { return m_defaults.string(Preferences::pastingRestoreToken); },
            .write =
                [this](const QString &token) {
                    m_defaults.setString(Preferences::pastingRestoreToken, token);
                }});
}

QCoro::Task<> SorrelwickApp::launch(QStringList urls)
{
    // An opening started ahead is used up here: the exchange leaves m_opening empty as it is moved
    // out.
    m_database = co_await Async::whileAlive(this,
        m_opening ? ClipDatabase::openShared(*std::exchange(m_opening, std::nullopt))
                  : ClipDatabase::openShared());
    // finish() may have been called during the wait above. The delegate is then skipped, but the
    // flag and the signal below still come, because settle() waits for them.
    if (!m_isFinishing) {
        m_delegate = std::make_unique<AppDelegate>(m_database,
            AppDelegate::Platform {m_defaults, m_notifications, m_shortcuts, m_pasteboard,
                m_workspace, m_keystroke, m_activation, m_floating, m_clickOutside, m_activeWindow,
                m_menuBarClickOutside, m_desktopSwitch, servesDataControl(m_pasteboard.kind()),
                m_waylandKeystroke.isTrusted(), m_shortcutPortal.get(), m_portalKeystroke.get(),
                DesktopSessions::current() == DesktopSession::xwayland
                    && X11WindowManager::handsOverEveryNativeCopy()});
        // The delegate was given the kind as it was at construction; this passes on later changes.
        connect(&m_pasteboard, &SessionPasteboard::kindChanged, m_delegate.get(),
            [delegate = m_delegate.get()](SessionPasteboard::Kind kind) {
                delegate->setDataControl(servesDataControl(kind));
            });
        connect(m_delegate.get(), &AppDelegate::relaunchRequested, this,
            &SorrelwickApp::relaunchRequested);
        followFocusedApplication();
        m_delegate->applicationDidFinishLaunching();
        // The starting URLs go first, then those that arrived during the opening: "history" at the
        // start and "settings" meanwhile are opened in that order. The exchange empties the list.
        m_delegate->open(urls + std::exchange(m_pendingUrls, {}));
    }
    // Set before the signal, so that a settle() begun later does not wait for a signal that has
    // already gone out.
    m_isLaunched = true;
    Q_EMIT launched();
}

void SorrelwickApp::followFocusedApplication()
{
    // Made in a Wayland session only; X11 names the active window itself.
    if (!m_kwinActiveWindow)
        return;
    const auto follow = [this] {
        // Until KWin has answered, it may yet report.
        const bool knows = m_pasteboard.tellsActivatedWaylandWindow()
            || m_kwinActiveWindow->reporting() != KWinActiveWindow::Reporting::refused;
        m_delegate->setKnowsFocusedApplication(knows);
        // The exchange returns the old value and runs only when the focus is unknown, so the
        // message is logged at most once.
        if (!knows && !std::exchange(m_saidFocusUnknown, true))
            qCInfo(lcMonitor,
                "Cannot tell which Wayland application has the focus: the compositor's "
                "foreign-toplevel management is not there, and %s.",
                qUtf8Printable(m_kwinActiveWindow->refusal()));
    };
    connect(m_kwinActiveWindow.get(), &KWinActiveWindow::reportingKnown, m_delegate.get(), follow);
    connect(&m_pasteboard, &SessionPasteboard::kindChanged, m_delegate.get(), follow);
    // Answers that came before the connections were made would otherwise be missed.
    follow();
}

void SorrelwickApp::open(const QStringList &urls)
{
    if (m_delegate)
        m_delegate->open(urls);
    else
        m_pendingUrls += urls;
}

bool SorrelwickApp::finish(std::chrono::milliseconds bound)
{
    // Set before the loop runs, since a launch waiting for the database may resume inside it and
    // has to see the flag.
    m_isFinishing = true;
    return runEventLoopUntilDone(settle(), bound);
}

QCoro::Task<> SorrelwickApp::settle()
{
    // Relies on launch() having been called; without it the signal never comes and finish()
    // returns false after the bound.
    if (!m_isLaunched)
        co_await qCoro(this, &SorrelwickApp::launched);
    // There is no delegate when finish() overtook the launch, and then nothing to prepare.
    if (m_delegate)
        co_await m_delegate->prepareToQuit();
}
