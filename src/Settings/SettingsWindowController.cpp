/*
 * Builds the Settings window lazily around a lazily made model and keeps both until destruction.
 * show() makes sure the window exists, brings the model up to date and then raises the window.
 * Building runs in a fixed order: model, engine, view, QML root, saved frame, signal connections,
 * disk use. After that, signals drive the work: update changes are pushed into the QML root,
 * geometry changes lead to a delayed save, and the model's recording state switches the keyboard
 * grab and the key filter.
 */
#include "Settings/SettingsWindowController.h"

#include "Platform/Freedesktop/LoginItem.h"
#include "Platform/Process/Defaults.h"
#include "Platform/X11/X11KeyPress.h"
#include "Platform/X11/X11WindowRole.h"
#include "Settings/SettingsDiskUse.h"
#include "Settings/SettingsLogging.h"
#include "Settings/SettingsModel.h"
#include "Settings/UpdateStatus.h"
#include "Support/Preferences.h"
#include "Support/SoftwareUpdates.h"
#include "UI/Umbra/UmbraPalette.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <array>

namespace {

const QUrl rootUrl(QStringLiteral("qrc:/Sorrelwick/Settings/SettingsWindowView.qml"));

// Copies the updater's state into a plain value for QML. The copy does not follow the service, so
// publishUpdateStatus() makes a new one at each change.
UpdateStatus statusOf(const SoftwareUpdates &updates)
{
    UpdateStatus status;
    status.version = updates.currentVersion();
    status.build = updates.currentBuild();
    status.lastCheck = updates.lastCheck();
    status.isChecking = updates.isChecking();
    status.canCheck = !updates.isChecking() && updates.updaterIsReady();
    status.unavailableReason = updates.unavailableReason();
    return status;
}

// Writes position and size as four numbers with single spaces, the form frameFromText() reads: a
// 1130 by 720 window at 100, 80 becomes "100 80 1130 720".
QString frameText(const QRect &frame)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height());
}

// Reads back what frameText() wrote, or gives nothing. An empty string, as when no frame is
// stored, splits into one part and fails the count. A part that is not a whole number is refused,
// and so is a width or height below 1, which makes the rectangle invalid.
std::optional<QRect> frameFromText(const QString &text)
{
    const QStringList parts = text.split(u' ');
    if (parts.size() != 4)
        return std::nullopt;
    std::array<int, 4> values {};
    for (qsizetype index = 0; index < 4; ++index) {
        bool ok = false;
        values[index] = parts[index].toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    const QRect frame(values[0], values[1], values[2], values[3]);
    return frame.isValid() ? std::optional(frame) : std::nullopt;
}

// Any overlap with a screen's available area is enough, so a partly visible frame counts. A frame
// saved on a monitor that has since been unplugged usually fails here, and the window is centred
// instead.
bool liesOnAScreen(const QRect &frame)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(),
        [&](const QScreen *screen) { return screen->availableGeometry().intersects(frame); });
}

// Centres within the area left free by panels. With 1920 by 1080 available at the origin, the
// centre is 959, 539, and a window of 1130 by 720 lands at 395, 180. Without a screen the position
// is left alone.
void centre(QWindow &window)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame(QPoint(), window.size());
    frame.moveCenter(screen->availableGeometry().center());
    window.setPosition(frame.topLeft());
}

} // namespace

const QString SettingsWindowController::frameKey = QStringLiteral("SorrelwickSettings");
const QByteArray SettingsWindowController::role = "io.quillhaven.Sorrelwick.settings";

// Stores its references and builds nothing. System is copied, but its reference members still name
// the caller's objects, which must outlive this controller.
SettingsWindowController::SettingsWindowController(HistoryStore &history, ClipboardMonitor &monitor,
    SoftwareUpdates &updates, const System &system, QObject *parent)
    : QObject(parent)
    , m_history(history)
    , m_monitor(monitor)
    , m_updates(updates)
    , m_system(system)
{
}

SettingsWindowController::~SettingsWindowController()
{
    // The view goes before the model its bindings read, and tells this controller nothing on
    // its way: a window being destroyed reports itself hidden, and a page going away ends the
    // recording.
    if (m_window) {
        m_window->removeEventFilter(this);
        m_window->disconnect(this);
        // A built window implies a model, because ensureWindow() makes the model first.
        m_model->disconnect(this);
    }
    // The other members follow in reverse order of declaration: the disk use, then the engine,
    // then the model that both the disk use and the QML were given.
    m_window.reset();
}

// Makes the model at the first call, which may come before any window exists. Later calls return
// the same object, so the stored page read here is just its starting page.
SettingsModel &SettingsWindowController::model()
{
    if (!m_model) {
        m_model = std::make_unique<SettingsModel>(m_history, m_system.thumbnails,
            live(m_history, m_monitor, m_updates, m_system,
                std::make_shared<LoginItem>(LoginItem::ofThisProcess())),
            storedPage());
    }
    return *m_model;
}

// A missing or unknown stored value falls back to the general page.
SettingsPage SettingsWindowController::storedPage() const
{
    return SettingsPages::fromRawValue(m_system.defaults.string(Preferences::settingsPage))
        .value_or(SettingsPage::general);
}

void SettingsWindowController::show()
{
    // Must come first, since it also makes m_diskUse, which is started below.
    QQuickView &window = ensureWindow();
    // Another window may have chosen the page meanwhile (the history panel's way to the
    // Permissions page stores it and then asks for this window).
    model().setPage(storedPage());
    model().refresh();
    m_diskUse->start();
    window.show();
    window.raise();
    window.requestActivate();
}

QQuickView &SettingsWindowController::ensureWindow()
{
    if (m_window)
        return *m_window;
    // Called for its side effect: buildRoot(), observe() and the disk use all dereference m_model.
    model();
    m_engine = std::make_unique<QQmlEngine>();
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    auto window = std::make_unique<QQuickView>(m_engine.get(), nullptr);
    // A dialog (_NET_WM_WINDOW_TYPE_DIALOG): a tiling window manager floats it at its own size,
    // where tiled it would be squeezed below its minimum and cut off.
    window->setFlag(Qt::Dialog);
    window->setTitle(QStringLiteral("Sorrelwick Settings"));
    window->setColor(UmbraPalette::inkGround());
    window->setResizeMode(QQuickView::SizeRootObjectToView);
    window->setMinimumSize(minimumSize);
    window->resize(initialSize);
    X11WindowRole::set(*window, role);
    // Ownership moves before the steps below because signal handlers and the event filter reach
    // the window through m_window.
    m_window = std::move(window);
    buildRoot(*m_window);
    // Comes before observe(), so placing the window does not itself start the frame-save timer.
    restoreFrame(*m_window);
    observe(*m_window);
    m_diskUse = std::make_unique<SettingsDiskUse>(*m_model, SettingsDiskUse::timerSchedule(this));
    return *m_window;
}

void SettingsWindowController::buildRoot(QQuickView &window)
{
    // setSource() creates the root object, so the initial properties have to be set before it for
    // the QML to have them from the start.
    window.setInitialProperties({{QStringLiteral("model"), QVariant::fromValue(m_model.get())},
        {QStringLiteral("updates"), QVariant::fromValue(statusOf(m_updates))}});
    window.setSource(rootUrl);
    // The window still opens and closes; what it shows is missing, which the log says.
    if (window.status() == QQuickView::Error) {
        for (const QQmlError &error : window.errors())
            qCCritical(
                lcSettings, "Cannot make the Settings view: %s", qPrintable(error.toString()));
    }
    connect(&m_updates, &SoftwareUpdates::changed, this,
        &SettingsWindowController::publishUpdateStatus);
}

// Does nothing while there is no root object, as when the QML failed to load.
void SettingsWindowController::publishUpdateStatus()
{
    if (QQuickItem *root = m_window ? m_window->rootObject() : nullptr)
        root->setProperty("updates", QVariant::fromValue(statusOf(m_updates)));
}

void SettingsWindowController::observe(QQuickView &window)
{
    connect(&window, &QWindow::visibleChanged, this, [this](bool visible) {
        if (!visible) {
            m_model->endRecordingShortcut();
            // Saves at once on hiding instead of waiting for the timer.
            saveFrame();
        }
    });
    connect(&window, &QWindow::activeChanged, this, [this] {
        if (!m_window->isActive())
            m_model->endRecordingShortcut();
    });
    // The model is the receiver, so this connection ends with the model.
    connect(
        &m_system.defaults, &Defaults::changed, m_model.get(), &SettingsModel::reloadPreferences);
    connect(m_model.get(), &SettingsModel::isRecordingShortcutChanged, this,
        &SettingsWindowController::followRecording);
    window.installEventFilter(this);

    // Each geometry change restarts the 250 ms wait. Changes at 0, 100 and 200 ms therefore give
    // one save, at about 450 ms.
    m_frameSave = new QTimer(this);
    m_frameSave->setSingleShot(true);
    m_frameSave->setInterval(250);
    connect(m_frameSave, &QTimer::timeout, this, &SettingsWindowController::saveFrame);
    for (const auto change :
        {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged, &QWindow::heightChanged})
        connect(&window, change, m_frameSave, qOverload<>(&QTimer::start));
}

void SettingsWindowController::followRecording()
{
    // With the grab, combinations the window manager binds (Ctrl+Alt+Left, Super+D) reach the
    // window instead of the manager.
    m_window->setKeyboardGrabEnabled(m_model->isRecordingShortcut());
}

// Looks at key presses of this window while the model is recording and lets everything else
// through. Returning true keeps the press from the window, so the model's answer decides whether
// it travels on.
bool SettingsWindowController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window.get() || event->type() != QEvent::KeyPress
        || !m_model->isRecordingShortcut())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // A held key repeats; only the press itself is a choice.
    if (key->isAutoRepeat())
        return true;
    return m_model->recordKeyPress(ShortcutKeyPress {
        .keyCode = X11KeyPress::carbonKeyCode(key->nativeScanCode()),
        .carbonModifiers = X11KeyPress::carbonModifiers(key->nativeModifiers()),
        .isModifierKey = X11KeyPress::isModifierKey(key->nativeScanCode()),
    });
}

// Uses the saved frame when it is readable and on a screen, and raises its size to the minimum:
// "100 80 640 480" opens at 100, 80 with 900 by 600. Otherwise the window keeps its initial size
// and is centred.
void SettingsWindowController::restoreFrame(QQuickView &window)
{
    const std::optional<QRect> saved = frameFromText(m_system.defaults.string(frameKey));
    if (saved && liesOnAScreen(*saved)) {
        window.setGeometry(saved->x(), saved->y(), std::max(saved->width(), minimumSize.width()),
            std::max(saved->height(), minimumSize.height()));
        return;
    }
    centre(window);
}

// Skips the write when the text is unchanged, so hiding a window that has not moved leaves the
// defaults alone. geometry() leaves out the window manager's decoration, as does the setGeometry()
// that restores it.
void SettingsWindowController::saveFrame()
{
    const QString text = frameText(m_window->geometry());
    if (m_system.defaults.string(frameKey) != text)
        m_system.defaults.setString(frameKey, text);
}
