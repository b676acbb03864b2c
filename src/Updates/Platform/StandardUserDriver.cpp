/*
 * Shows the steps of an update as states of one status model behind one dialog. The steps that
 * open the dialog go through present, which stores their callbacks, updates the model and shows
 * the window. Hiding the window runs the stored cancel, and the primary button runs the stored
 * primary action. Whether closing means cancelling therefore depends on clearing the callbacks
 * before the window closes.
 */
#include "Updates/Platform/StandardUserDriver.h"

#include "UI/UmbraDialogWindow.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

namespace {

const QSize dialogSize(480, 210);
const QUrl viewUrl(QStringLiteral("qrc:/Sorrelwick/Updates/UpdateStatusView.qml"));

} // namespace

StandardUserDriver::StandardUserDriver(QmlEngineSource engine, QObject *parent)
    : QObject(parent)
    , m_engine(std::move(engine))
{
    connect(&m_status, &UpdateStatusModel::primaryChosen, this, &StandardUserDriver::primaryChosen);
    // Closing is enough: a stored cancel then runs from windowVisibilityChanged.
    connect(&m_status, &UpdateStatusModel::secondaryChosen, this, &StandardUserDriver::closeWindow);
}

StandardUserDriver::~StandardUserDriver() = default;

void StandardUserDriver::showChecking(std::function<void()> cancel)
{
    present(UpdateStatusModel::checking(), std::move(cancel));
}

void StandardUserDriver::showUpdateFound(
    const UpdateRelease &release, std::function<void(UpdateAnswer)> reply)
{
    // Cleared before closing, since hiding the window would otherwise cancel the cycle that has
    // just found an update.
    m_cancel = {};
    m_primary = {};
    closeWindow();
    presentOffer(release, std::move(reply));
}

void StandardUserDriver::showUpToDate(const QString &version)
{
    present(UpdateStatusModel::upToDate(version));
}

void StandardUserDriver::showProblem(const QString &title, const QString &line)
{
    present(UpdateStatusModel::problem(title, line));
}

void StandardUserDriver::showDownloading(std::function<void()> cancel)
{
    present(UpdateStatusModel::downloading(0, -1), std::move(cancel));
}

void StandardUserDriver::showDownloadProgress(qint64 received, qint64 total)
{
    // Changes the model only, so the cancel given to showDownloading stays in force and the window
    // does not take the focus at each report.
    m_status.show(UpdateStatusModel::downloading(received, total));
}

void StandardUserDriver::showInstalling()
{
    present(UpdateStatusModel::installing());
}

void StandardUserDriver::showInstalled(const QString &version, std::function<void()> relaunch)
{
    present(UpdateStatusModel::installed(version), {}, std::move(relaunch));
}

void StandardUserDriver::showUpdateInFocus()
{
    if (!m_window || !m_window->isVisible())
        return;
    m_window->raise();
    m_window->requestActivate();
}

void StandardUserDriver::dismissUpdateInstallation()
{
    m_cancel = {};
    m_primary = {};
    closeWindow();
}

void StandardUserDriver::present(const UpdateStatusModel::State &state,
    std::function<void()> cancel, std::function<void()> primary)
{
    // Both are replaced at each step: installing passes no cancel, so closing the dialog then no
    // longer ends the cycle.
    m_cancel = std::move(cancel);
    m_primary = std::move(primary);
    m_status.show(state);
    if (!makeWindow())
        return;
    m_window->show();
    m_window->requestActivate();
}

bool StandardUserDriver::makeWindow()
{
    if (m_window)
        return true;
    m_view = std::make_unique<QQmlComponent>(&m_engine(), viewUrl);
    m_window = UmbraDialogWindow::make(QStringLiteral("Software Update"), dialogSize, *m_view,
        {{QStringLiteral("status"), QVariant::fromValue(&m_status)}});
    if (!m_window)
        return false;
    connect(m_window.get(), &QWindow::visibleChanged, this,
        &StandardUserDriver::windowVisibilityChanged);
    return true;
}

void StandardUserDriver::closeWindow()
{
    if (m_window)
        m_window->close();
}

void StandardUserDriver::primaryChosen()
{
    // Taken out first and called last, so that it runs once and may present a new step without
    // that step's window being closed here.
    const auto primary = std::exchange(m_primary, {});
    closeWindow();
    if (primary)
        primary();
}

void StandardUserDriver::windowVisibilityChanged(bool visible)
{
    // Cancel, Escape and the window's own close control all end a busy step here.
    if (visible)
        return;
    // Emptied before the call, so a cancel that closes the dialog again cannot run twice.
    if (auto cancel = std::exchange(m_cancel, {}))
        cancel();
}
