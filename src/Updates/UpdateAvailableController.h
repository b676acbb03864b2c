#pragma once

#include "Updates/AutomaticUpdateChecks.h"
#include "Updates/Platform/QmlEngineSource.h"
#include "Updates/ReleaseNotes.h"
#include "Updates/UpdateChoice.h"
#include "Updates/UpdateOffer.h"
#include "Updates/UpdateOfferModel.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class Defaults;
class DesktopOpener;
class QQmlComponent;
class QQmlEngine;
class QQuickWindow;

// The update-available window ("Software Update"): one offer at a time, its pending reply, and
// the model the window shows. Each way out (the three answers, the window's close control,
// dismiss(), a newer offer) delivers the pending reply exactly once; later clicks reach nothing.
// Main thread only.
class UpdateAvailableController final : public QObject {
    Q_OBJECT

public:
    // The window's view is made in the engine, asked for when the first offer shows; it must
    // outlive the controller.
    UpdateAvailableController(QmlEngineSource engine, Defaults &defaults, DesktopOpener &opener,
        QObject *parent = nullptr);
    ~UpdateAvailableController() override;

    // Ends any offer on screen as remindLater, then shows this one in a new window, raised and
    // asking for focus; reply takes the user's answer.
    void show(const UpdateOffer &offer, std::function<void(UpdateChoice)> reply);
    // Replaces the notes of the offer on screen; nothing, empty notes or no offer are ignored.
    void setReleaseNotes(const std::optional<QString> &html);
    // Ends the offer on screen as remindLater.
    void dismiss();
    // Asks for the window to be activated (raised and focused); false when no window is open.
    bool bringToFront();

    // The window and model of the offer on screen, if any.
    QQuickWindow *window() const { return m_window; }
    UpdateOfferModel *model() const { return m_model; }

private:
    void finish(UpdateChoice choice);
    void closeWindow();
    void windowVisibilityChanged(bool visible);

    QmlEngineSource m_engine;
    ReleaseNotes m_notes;
    AutomaticUpdateChecks m_automaticChecks;
    std::unique_ptr<QQmlComponent> m_view;
    // Owned here; deleted later, as it may be closing from inside its own signal.
    QQuickWindow *m_window = nullptr;
    // Closed windows not deleted yet; they go with the controller at the latest, while the
    // objects their views read still exist.
    QList<QPointer<QQuickWindow>> m_closedWindows;
    std::function<void(UpdateChoice)> m_reply;
    // Owned by the window, whose view reads it until the window goes.
    QPointer<UpdateOfferModel> m_model;
};
