/*
 * Shows one update offer in a window and passes the user's choice to the caller's callback. show()
 * builds the window and its model, and the model's chosen signal, a closed window, dismiss() and a
 * newer offer all end in finish(). That takes the callback, closes the window and then calls it. A
 * closed window lives on until the event loop or the destructor deletes it.
 */
#include "Updates/UpdateAvailableController.h"

#include "UI/UmbraDialogWindow.h"
#include "Updates/UpdateOfferModel.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

namespace {

const QSize windowSize(620, 690);
const QUrl viewUrl(QStringLiteral("qrc:/Sorrelwick/Updates/UpdateAvailableView.qml"));

} // namespace

UpdateAvailableController::UpdateAvailableController(
    QmlEngineSource engine, Defaults &defaults, DesktopOpener &opener, QObject *parent)
    : QObject(parent)
    , m_engine(std::move(engine))
    , m_notes(opener)
    , m_automaticChecks(defaults)
{
}

UpdateAvailableController::~UpdateAvailableController()
{
    // A pending reply is not called here. closeWindow() adds the open window to m_closedWindows,
    // so it must come before the deletion.
    closeWindow();
    qDeleteAll(m_closedWindows);
}

void UpdateAvailableController::show(
    const UpdateOffer &offer, std::function<void(UpdateChoice)> reply)
{
    // Has to come before m_reply is replaced, or the earlier offer would never get its answer.
    finish(UpdateChoice::remindLater);
    m_reply = std::move(reply);
    if (!m_view)
        m_view = std::make_unique<QQmlComponent>(&m_engine(), viewUrl);
    auto model = std::make_unique<UpdateOfferModel>(offer);
    std::unique_ptr<QQuickWindow> window
        = UmbraDialogWindow::make(QStringLiteral("Software Update"), windowSize, *m_view,
            {{QStringLiteral("model"), QVariant::fromValue(model.get())},
                {QStringLiteral("notes"), QVariant::fromValue(&m_notes)},
                {QStringLiteral("automaticChecks"), QVariant::fromValue(&m_automaticChecks)}});
    if (!window) {
        // The errors are logged; the offer ends as if put off, so the cycle does not hang.
        finish(UpdateChoice::remindLater);
        return;
    }
    m_window = window.release();
    // From here the window deletes the model; until now the unique_ptr did, which covers the
    // failed case above.
    model->setParent(m_window);
    m_model = model.release();
    connect(m_model, &UpdateOfferModel::chosen, this, &UpdateAvailableController::finish);
    connect(m_window, &QWindow::visibleChanged, this,
        &UpdateAvailableController::windowVisibilityChanged);
    m_window->show();
    bringToFront();
}

void UpdateAvailableController::setReleaseNotes(const std::optional<QString> &html)
{
    // Notes may arrive after the offer has ended, when there is no model to take them.
    if (!m_model || !html || html->isEmpty())
        return;
    UpdateOffer offer = m_model->offer();
    offer.releaseNotesHtml = html;
    m_model->setOffer(offer);
}

void UpdateAvailableController::dismiss()
{
    finish(UpdateChoice::remindLater);
}

bool UpdateAvailableController::bringToFront()
{
    if (!m_window)
        return false;
    // Window managers raise the window they are asked to activate (_NET_ACTIVE_WINDOW).
    m_window->requestActivate();
    return true;
}

void UpdateAvailableController::finish(UpdateChoice choice)
{
    // Emptying m_reply first means a second call finds nothing to deliver. The window closes
    // before the reply runs, so an offer shown from inside the reply is not closed by this call.
    const auto reply = std::exchange(m_reply, {});
    closeWindow();
    if (reply)
        reply(choice);
}

void UpdateAvailableController::closeWindow()
{
    // The model outlives this call along with its window, so its signal is cut off here to keep
    // later clicks out.
    if (m_model)
        m_model->disconnect(this);
    m_model = nullptr;
    QQuickWindow *window = std::exchange(m_window, nullptr);
    if (!window)
        return;
    // No close notice comes back for a window the controller closes itself.
    window->disconnect(this);
    window->close();
    window->deleteLater();
    // Drops entries for windows already deleted, so the list does not grow with each offer.
    m_closedWindows.removeAll(nullptr);
    m_closedWindows.append(window);
}

void UpdateAvailableController::windowVisibilityChanged(bool visible)
{
    // The window's close control, or the window manager's close.
    if (!visible)
        finish(UpdateChoice::remindLater);
}
