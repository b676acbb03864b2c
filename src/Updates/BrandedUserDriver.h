#pragma once

#include "Updates/Platform/StandardUserDriver.h"
#include "Updates/UpdateAvailableController.h"

// The application's user driver: the offer, its release notes, bringing the offer to the front
// and dismissing it go to the update-available window; every other step is the standard status
// dialog's. Main thread only.
class BrandedUserDriver final : public StandardUserDriver {
    Q_OBJECT

public:
    struct Setup {
        QmlEngineSource engine;
        Defaults &defaults;
        DesktopOpener &opener;
        // The running version the offer compares with.
        QString currentVersion;
    };

    explicit BrandedUserDriver(const Setup &setup, QObject *parent = nullptr);

    // Notes that are empty or not UTF-8 are ignored.
    void showReleaseNotes(const QByteArray &html) override;
    void showReleaseNotesFailed(const QString &reason) override;
    void showUpdateInFocus() override;
    void dismissUpdateInstallation() override;

    UpdateAvailableController &panel() { return m_panel; }

protected:
    void presentOffer(
        const UpdateRelease &release, std::function<void(UpdateAnswer)> reply) override;

private:
    UpdateAvailableController m_panel;
    QString m_currentVersion;
};
