#pragma once

#include "Onboarding/SetupGuideSystem.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>

class Defaults;
class HistoryStore;
class QQmlEngine;
class QQuickWindow;
class SetupGuideModel;

// Decides at start-up whether the first-run setup guide opens, shows its window and records
// that onboarding is complete: finishing, skipping and closing the window all count, each once.
// Main thread only.
class SetupGuideController final : public QObject {
    Q_OBJECT

public:
    SetupGuideController(Defaults &defaults, SetupGuideSystem system, QObject *parent = nullptr);
    ~SetupGuideController() override;

    // The start-up job's last step, once the history has loaded: opens the guide when onboarding
    // is not complete and the history is empty; a history that holds copies completes onboarding
    // without it. The caller keeps the controller for the life of the process.
    static std::unique_ptr<SetupGuideController> showIfNeeded(
        const HistoryStore &history, Defaults &defaults, SetupGuideSystem system);

    // Decides for this controller as showIfNeeded does.
    void start(const HistoryStore &history);
    // The engine of the guide's views, made on first use.
    QQmlEngine &engine();

    // The guide's window while it shows.
    QQuickWindow *window() const { return m_window; }
    SetupGuideModel *model() const;

private:
    void present(bool firstRun);
    void finish();
    void windowWillClose();
    void activate();
    // Closes the window without its close notice.
    void dropWindow();
    // Stops holding the window, which is deleted later; the window, if there was one.
    QQuickWindow *releaseWindow();

    Defaults &m_defaults;
    const SetupGuideSystem m_system;
    // Made with the first window; the view lives in it.
    std::unique_ptr<QQmlEngine> m_engine;
    // Owned here until it closes; deleted later, as it may be closing from its own signal.
    QPointer<QQuickWindow> m_window;
    // Closed windows not deleted yet; they go with the controller at the latest.
    QList<QPointer<QQuickWindow>> m_closedWindows;
};
