#include "Onboarding/SetupGuideController.h"

#include "Onboarding/SetupGuideModel.h"
#include "Platform/Process/Defaults.h"
#include "Platform/Support/Logging.h"
#include "Services/HistoryStore.h"
#include "Support/Preferences.h"
#include "UI/UmbraDialogWindow.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

namespace {

const QSize windowSize(600, 676);
const QUrl viewUrl(QStringLiteral("qrc:/Sorrelwick/Onboarding/SetupGuideView.qml"));

} // namespace

SetupGuideController::SetupGuideController(
    Defaults &defaults, SetupGuideSystem system, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_system(std::move(system))
{
}

SetupGuideController::~SetupGuideController()
{
    // The windows' views were made in the engine: they go first. Deleting the open window hides
    // it, which is no close by the user: the guide is not done, and this object is half gone.
    if (m_window) {
        m_window->disconnect(this);
        if (SetupGuideModel *guide = model())
            m_window->disconnect(guide);
    }
    delete m_window.data();
    qDeleteAll(m_closedWindows);
}

std::unique_ptr<SetupGuideController> SetupGuideController::showIfNeeded(
    const HistoryStore &history, Defaults &defaults, SetupGuideSystem system)
{
    auto controller = std::make_unique<SetupGuideController>(defaults, std::move(system));
    controller->start(history);
    return controller;
}

void SetupGuideController::start(const HistoryStore &history)
{
    if (m_defaults.boolValue(Preferences::hasCompletedOnboarding))
        return;
    // A user who already has history never sees the guide.
    if (!history.items().isEmpty()) {
        m_defaults.setBool(Preferences::hasCompletedOnboarding, true);
        qCInfo(lcApp, "Setup guide skipped: the history already holds copies");
        return;
    }
    qCInfo(lcApp, "Showing the setup guide");
    present(true);
}

QQmlEngine &SetupGuideController::engine()
{
    if (!m_engine) {
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
    }
    return *m_engine;
}

SetupGuideModel *SetupGuideController::model() const
{
    return m_window ? m_window->findChild<SetupGuideModel *>() : nullptr;
}

void SetupGuideController::present(bool firstRun)
{
    if (m_window) {
        activate();
        return;
    }
    // On the first run the launch-at-login switch starts on, as a choice applied on Continue.
    auto model = std::make_unique<SetupGuideModel>(m_system, SetupGuideModel::Step::welcome,
        firstRun ? std::optional<bool>(true) : std::nullopt);
    QQmlComponent view(&engine(), viewUrl);
    std::unique_ptr<QQuickWindow> window
        = UmbraDialogWindow::make(QStringLiteral("Set Up Sorrelwick"), windowSize, view,
            {{QStringLiteral("model"), QVariant::fromValue(model.get())}});
    if (!window) {
        qCWarning(lcApp, "The setup guide cannot be shown");
        return;
    }
    model->setParent(window.get());
    SetupGuideModel *guide = model.release();
    connect(guide, &SetupGuideModel::finishRequested, this, &SetupGuideController::finish);
    // Every way out (Skip, Done, Escape, the close control) hides the window; this connection
    // is the guide's own and outlives the controller's letting go of the window.
    connect(window.get(), &QWindow::visibleChanged, guide, [guide](bool visible) {
        if (!visible)
            guide->leave();
    });
    // The automatic-pasting switch follows the preference when it changes elsewhere.
    connect(&m_defaults, &Defaults::changed, guide, [guide](const QString &key) {
        if (key == Preferences::autoPaste)
            guide->readAutoPaste();
    });
    m_window = window.release();
    connect(m_window, &QWindow::visibleChanged, this, [this](bool visible) {
        if (!visible)
            windowWillClose();
    });
    m_window->show();
    activate();
}

void SetupGuideController::activate()
{
    // Window managers raise the window they are asked to activate (_NET_ACTIVE_WINDOW), and the
    // focus it gets lets Return reach the view.
    m_window->requestActivate();
}

void SetupGuideController::finish()
{
    m_defaults.setBool(Preferences::hasCompletedOnboarding, true);
    // dropWindow closes the window without its close notice, so this counts once.
    dropWindow();
}

void SetupGuideController::windowWillClose()
{
    m_defaults.setBool(Preferences::hasCompletedOnboarding, true);
    // Already closing: only let go of it.
    releaseWindow();
}

void SetupGuideController::dropWindow()
{
    if (QQuickWindow *window = releaseWindow())
        window->close();
}

QQuickWindow *SetupGuideController::releaseWindow()
{
    QQuickWindow *window = m_window.data();
    m_window.clear();
    if (!window)
        return nullptr;
    // No close notice comes back for a window let go of.
    window->disconnect(this);
    window->deleteLater();
    m_closedWindows.removeAll(nullptr);
    m_closedWindows.append(window);
    return window;
}
