#pragma once

#include "Updates/Platform/UserDriver.h"

#include <QStringList>

#include <optional>

// A user driver that writes down every step it is shown ("checking", "offer 57", "problem
// <title>: <line>", …) and answers an offer at once with a preset answer, or keeps its reply
// for the test to give. It keeps the cancel callback of the latest busy step.
class RecordingUserDriver final : public UserDriver {
public:
    QStringList steps;
    std::optional<UpdateAnswer> answer;
    std::function<void(UpdateAnswer)> pendingReply;
    std::function<void()> cancel;
    std::function<void()> relaunch;
    QString notes;

    void showChecking(std::function<void()> cancelCycle) override
    {
        steps.append(QStringLiteral("checking"));
        cancel = std::move(cancelCycle);
    }
    void showUpdateFound(
        const UpdateRelease &release, std::function<void(UpdateAnswer)> reply) override
    {
        steps.append(QStringLiteral("offer %1").arg(release.build));
        if (answer)
            reply(*answer);
        else
            pendingReply = std::move(reply);
    }
    void showReleaseNotes(const QByteArray &html) override
    {
        steps.append(QStringLiteral("notes"));
        notes = QString::fromUtf8(html);
    }
    void showReleaseNotesFailed(const QString &) override
    {
        steps.append(QStringLiteral("notes failed"));
    }
    void showUpToDate(const QString &version) override
    {
        steps.append(QStringLiteral("up to date ") + version);
    }
    void showProblem(const QString &title, const QString &line) override
    {
        steps.append(QStringLiteral("problem %1: %2").arg(title, line));
    }
    void showDownloading(std::function<void()> cancelCycle) override
    {
        steps.append(QStringLiteral("downloading"));
        cancel = std::move(cancelCycle);
    }
    void showDownloadProgress(qint64, qint64) override { }
    void showInstalling() override { steps.append(QStringLiteral("installing")); }
    void showInstalled(const QString &version, std::function<void()> relaunchNow) override
    {
        steps.append(QStringLiteral("installed ") + version);
        relaunch = std::move(relaunchNow);
    }
    void showUpdateInFocus() override { steps.append(QStringLiteral("in focus")); }
    void dismissUpdateInstallation() override { steps.append(QStringLiteral("dismissed")); }
};
