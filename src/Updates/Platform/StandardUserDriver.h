#pragma once

#include "Updates/Platform/QmlEngineSource.h"
#include "Updates/Platform/UpdateStatusModel.h"
#include "Updates/Platform/UserDriver.h"

#include <QObject>

#include <memory>

class QQmlComponent;
class QQmlEngine;
class QQuickWindow;

// The user driver's standard steps in one status dialog ("Software Update"): checking, up to
// date, not available, the errors, downloading with its progress, installing and installed.
// Cancel ends the cycle, changing nothing; so does closing the dialog while it is busy. The offer
// and its release notes are the application's own window, supplied by a subclass. Main thread only.
class StandardUserDriver : public QObject, public UserDriver {
    Q_OBJECT

public:
    // The dialog's view is made in the engine, asked for when the dialog first shows; it must
    // outlive the driver.
    explicit StandardUserDriver(QmlEngineSource engine, QObject *parent = nullptr);
    ~StandardUserDriver() override;

    void showChecking(std::function<void()> cancel) override;
    // Closes the status dialog, then presents the offer.
    void showUpdateFound(
        const UpdateRelease &release, std::function<void(UpdateAnswer)> reply) final;
    void showUpToDate(const QString &version) override;
    void showProblem(const QString &title, const QString &line) override;
    void showDownloading(std::function<void()> cancel) override;
    void showDownloadProgress(qint64 received, qint64 total) override;
    void showInstalling() override;
    void showInstalled(const QString &version, std::function<void()> relaunch) override;
    void showUpdateInFocus() override;
    void dismissUpdateInstallation() override;

    UpdateStatusModel &status() { return m_status; }
    // The dialog once it has been shown.
    QQuickWindow *statusWindow() const { return m_window.get(); }

protected:
    // Shows an offer; reply takes the user's answer once.
    virtual void presentOffer(const UpdateRelease &release, std::function<void(UpdateAnswer)> reply)
        = 0;

private:
    void present(const UpdateStatusModel::State &state, std::function<void()> cancel = {},
        std::function<void()> primary = {});
    bool makeWindow();
    void closeWindow();
    void primaryChosen();
    void windowVisibilityChanged(bool visible);

    QmlEngineSource m_engine;
    UpdateStatusModel m_status;
    std::unique_ptr<QQmlComponent> m_view;
    std::unique_ptr<QQuickWindow> m_window;
    // Ends the busy step's cycle; empty in the other steps.
    std::function<void()> m_cancel;
    // What the primary button does besides closing the dialog.
    std::function<void()> m_primary;
};
