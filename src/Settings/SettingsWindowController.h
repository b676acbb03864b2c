#pragma once

#include "Settings/SettingsPage.h"
#include "Settings/SettingsServices.h"

#include <QObject>
#include <QSize>
#include <QString>

#include <memory>

class ClipboardMonitor;
class Defaults;
class DesktopOpener;
class GlobalShortcuts;
class HistoryStore;
class LoginItem;
class NotificationCenter;
class PasteKeystroke;
class QQmlEngine;
class QQuickView;
class QTimer;
class SettingsDiskUse;
class SettingsModel;
class ThumbnailCache;
class SoftwareUpdates;

// The one Settings window and its one model, built on first use and kept for the life of the
// application: closing the window only hides it, and show() brings back the same window with the
// same model. The controller also makes the live services record the model runs over, saves the
// window's frame, ends shortcut recording when the window closes or loses the focus, reloads the
// preferences whenever the defaults change, and hands the recorder the window's key presses
// while it listens, with the keyboard grabbed so that the window manager's own combinations
// arrive too. Main thread only.
class SettingsWindowController final : public QObject {
    Q_OBJECT

public:
    // The desktop and the stores the live services reach.
    struct System {
        Defaults &defaults;
        NotificationCenter &notifications;
        GlobalShortcuts &shortcuts;
        PasteKeystroke &keystroke;
        DesktopOpener &opener;
        std::shared_ptr<ThumbnailCache> thumbnails;
        // The folder that holds the history database.
        QString supportFolder;
        // What the running session lets the application do now.
        std::function<SessionCapabilities()> session;
        // Opens the desktop's own dialog for the shortcut its portal holds.
        std::function<void()> configureDesktopShortcut;
    };

    static constexpr QSize initialSize {1130, 720};
    static constexpr QSize minimumSize {900, 600};
    // The defaults key of the saved frame, and the window's role.
    static const QString frameKey;
    static const QByteArray role;

    SettingsWindowController(HistoryStore &history, ClipboardMonitor &monitor,
        SoftwareUpdates &updates, const System &system, QObject *parent = nullptr);
    ~SettingsWindowController() override;

    // Builds the window when needed, shows the page stored under "settingsPage", refreshes the
    // model, and shows, raises and activates the window.
    void show();

    SettingsModel &model();
    // The window once built; null before the first show().
    QQuickView *window() const { return m_window.get(); }

    // The services record over the real system.
    static SettingsServices live(HistoryStore &history, ClipboardMonitor &monitor,
        SoftwareUpdates &updates, const System &system, std::shared_ptr<LoginItem> loginItem);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QQuickView &ensureWindow();
    void buildRoot(QQuickView &window);
    void observe(QQuickView &window);
    void followRecording();
    void publishUpdateStatus();
    void restoreFrame(QQuickView &window);
    void saveFrame();
    SettingsPage storedPage() const;

    HistoryStore &m_history;
    ClipboardMonitor &m_monitor;
    SoftwareUpdates &m_updates;
    System m_system;
    std::unique_ptr<SettingsModel> m_model;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickView> m_window;
    std::unique_ptr<SettingsDiskUse> m_diskUse;
    // Coalesces the moves and resizes of a drag into one write of the frame.
    QTimer *m_frameSave = nullptr;
};
