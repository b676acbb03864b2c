#pragma once

#include "Updates/Platform/UpdateRelease.h"

#include <functional>

// How an update cycle reaches the user: every step the updater shows. Called on the main thread.
// A cycle the user did not ask for shows only its offer, and the steps after an install answer.
class UserDriver {
public:
    virtual ~UserDriver() = default;

    // A check the user asked for has begun; cancel ends the cycle.
    virtual void showChecking(std::function<void()> cancel) = 0;
    // A newer release. reply takes the user's answer, once; later calls do nothing.
    virtual void showUpdateFound(
        const UpdateRelease &release, std::function<void(UpdateAnswer)> reply)
        = 0;
    // The offer's release notes arrived (HTML, the bytes as served), or could not be fetched.
    virtual void showReleaseNotes(const QByteArray &html) = 0;
    virtual void showReleaseNotesFailed(const QString &reason) = 0;
    // Nothing newer than the running version.
    virtual void showUpToDate(const QString &version) = 0;
    // An outcome the user has to read: no updates for this copy, a failed check or update.
    virtual void showProblem(const QString &title, const QString &line) = 0;
    // The archive is downloading; cancel ends the cycle. Progress follows, total -1 if unknown.
    virtual void showDownloading(std::function<void()> cancel) = 0;
    virtual void showDownloadProgress(qint64 received, qint64 total) = 0;
    // The verified archive is being installed, which cannot be cancelled.
    virtual void showInstalling() = 0;
    // The release is installed; relaunch ends this process and starts the new version.
    virtual void showInstalled(const QString &version, std::function<void()> relaunch) = 0;
    // The user asked again while a cycle runs: bring what it shows to the front.
    virtual void showUpdateInFocus() = 0;
    // The cycle's work is over: close whatever it still shows.
    virtual void dismissUpdateInstallation() = 0;
};
