#pragma once

#include "Platform/Keyboard/Shortcut.h"
#include "Platform/Keyboard/ShortcutRules.h"
#include "Platform/Session/SessionCapabilities.h"
#include "Services/ClipboardMonitor.h"
#include "Settings/PermissionCardState.h"
#include "Settings/SettingsPage.h"
#include "Settings/SettingsPreferences.h"
#include "Settings/SettingsServices.h"
#include "Settings/ShortcutKeyPress.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class HistoryStore;
class ThumbnailCache;

// The one state object of the Settings window: the page shown, the preferences it edits, what it
// last read of the system, the result of the last clear and the shortcut recorder. Every page
// reads it and calls its operations; it reaches the system only through its services.
//
// Bound to the main thread. Each property notifies only when a write changes its value, except
// the writes of isRecording, checksAutomatically and setAutoPaste(), which store and notify
// every time: the switch that wrote them must be told the stored value even when the snapshot
// already held it.
//
// The shortcut recorder's members are defined in SettingsModel+Recorder.cpp, the sidebar's in
// SettingsModel+Sidebar.cpp.
class SettingsModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Settings window makes the one settings model.")

    // The enum by its namespace, where QML tooling finds it.
    Q_PROPERTY(SettingsPages::SettingsPage page READ page WRITE setPage NOTIFY pageChanged FINAL)
    Q_PROPERTY(SettingsPreferences preferences READ preferences NOTIFY preferencesChanged FINAL)
    Q_PROPERTY(
        bool isRecording READ isRecording WRITE setIsRecording NOTIFY preferencesChanged FINAL)
    Q_PROPERTY(bool pastesAutomatically READ pastesAutomatically WRITE setAutoPaste NOTIFY
            preferencesChanged FINAL)
    Q_PROPERTY(bool checksAutomatically READ checksAutomatically WRITE setChecksAutomatically NOTIFY
            preferencesChanged FINAL)
    Q_PROPERTY(bool accessibilityTrusted READ accessibilityTrusted NOTIFY
            accessibilityTrustedChanged FINAL)
    Q_PROPERTY(ClipboardMonitor::AccessState pasteboardAccess READ pasteboardAccess NOTIFY
            pasteboardAccessChanged FINAL)
    Q_PROPERTY(bool launchAtLogin READ launchAtLogin NOTIFY launchAtLoginChanged FINAL)
    Q_PROPERTY(bool launchesAtLogin READ launchAtLogin WRITE setLaunchAtLogin NOTIFY
            launchAtLoginChanged FINAL)
    // The optional texts and the disk use are undefined in QML when absent.
    Q_PROPERTY(QVariant launchAtLoginError READ launchAtLoginErrorValue NOTIFY
            launchAtLoginErrorChanged FINAL)
    Q_PROPERTY(QVariant diskUse READ diskUseValue NOTIFY diskUseChanged FINAL)
    Q_PROPERTY(bool isConfirmingClear READ isConfirmingClear WRITE setIsConfirmingClear NOTIFY
            isConfirmingClearChanged FINAL)
    Q_PROPERTY(QVariant clearResult READ clearResultValue NOTIFY clearResultChanged FINAL)
    Q_PROPERTY(
        bool isRecordingShortcut READ isRecordingShortcut NOTIFY isRecordingShortcutChanged FINAL)
    Q_PROPERTY(
        QVariant shortcutProblem READ shortcutProblemValue NOTIFY shortcutProblemChanged FINAL)
    // "Sorrelwick can't save settings: <reason>" while the settings cannot be written; empty
    // otherwise.
    Q_PROPERTY(QString saveProblem READ saveProblem NOTIFY saveProblemChanged FINAL)
    Q_PROPERTY(int pinnedCount READ pinnedCount NOTIFY pinnedCountChanged FINAL)
    Q_PROPERTY(DesktopSession session READ session CONSTANT FINAL)
    // What this session's shortcut reaches (General and Shortcut pages), and where it cannot
    // reach every window, how to bind the desktop command instead (empty otherwise).
    Q_PROPERTY(
        QString generalShortcutDetail READ generalShortcutDetail NOTIFY shortcutTextsChanged FINAL)
    Q_PROPERTY(QString shortcutSubtitle READ shortcutSubtitle NOTIFY shortcutTextsChanged FINAL)
    Q_PROPERTY(QString desktopBindingHint READ desktopBindingHint NOTIFY shortcutTextsChanged FINAL)
    Q_PROPERTY(QString desktopCommand READ desktopCommand CONSTANT FINAL)
    Q_PROPERTY(bool canConfigureDesktopShortcut READ canConfigureDesktopShortcut NOTIFY
            shortcutTextsChanged FINAL)
    // What the pages show, worked out from the state above (SettingsModel+Pages.cpp).
    Q_PROPERTY(QVariantList historyCapOptions READ historyCapOptions CONSTANT FINAL)
    Q_PROPERTY(QString pasteDetail READ pasteDetail NOTIFY pasteDetailChanged FINAL)
    Q_PROPERTY(bool pasteDetailNeedsYou READ pasteDetailNeedsYou NOTIFY pasteDetailChanged FINAL)
    Q_PROPERTY(
        QString launchAtLoginDetail READ launchAtLoginDetail NOTIFY launchAtLoginErrorChanged FINAL)
    Q_PROPERTY(QStringList openHistoryKeycaps READ openHistoryKeycaps NOTIFY
            openHistoryShortcutChanged FINAL)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY historyFiguresChanged FINAL)
    Q_PROPERTY(QString copiesValue READ copiesValue NOTIFY historyFiguresChanged FINAL)
    Q_PROPERTY(QString copiesDetail READ copiesDetail NOTIFY historyFiguresChanged FINAL)
    Q_PROPERTY(QString pinnedValue READ pinnedValue NOTIFY historyFiguresChanged FINAL)
    Q_PROPERTY(QString diskUseText READ diskUseText NOTIFY historyFiguresChanged FINAL)
    Q_PROPERTY(QString clearDetail READ clearDetail NOTIFY historyFiguresChanged FINAL)
    Q_PROPERTY(
        bool isDefaultShortcut READ isDefaultShortcut NOTIFY openHistoryShortcutChanged FINAL)
    Q_PROPERTY(QString shortcutDetail READ shortcutDetail NOTIFY shortcutTextsChanged FINAL)
    Q_PROPERTY(QString recorderToolTip READ recorderToolTip NOTIFY shortcutTextsChanged FINAL)
    Q_PROPERTY(QString recorderAccessibleName READ recorderAccessibleName NOTIFY
            shortcutTextsChanged FINAL)
    Q_PROPERTY(
        PermissionCardState clipboardCard READ clipboardCard NOTIFY permissionCardsChanged FINAL)
    Q_PROPERTY(PermissionCardState pastingCard READ pastingCard NOTIFY permissionCardsChanged FINAL)
    Q_PROPERTY(QString supportFolderPath READ supportFolderPath CONSTANT FINAL)
    // What the sidebar shows (SettingsModel+Sidebar.cpp).
    Q_PROPERTY(
        bool permissionsNeedYou READ permissionsNeedYou NOTIFY permissionsNeedYouChanged FINAL)
    Q_PROPERTY(QString tileDiskUse READ tileDiskUse NOTIFY historyFiguresChanged FINAL)
    Q_PROPERTY(QString tileCount READ tileCount NOTIFY historyFiguresChanged FINAL)
    Q_PROPERTY(QString tileLimit READ tileLimit NOTIFY historyFiguresChanged FINAL)
    Q_PROPERTY(qreal tileFraction READ tileFraction NOTIFY historyFiguresChanged FINAL)
    Q_PROPERTY(QString tilePinnedLine READ tilePinnedLine NOTIFY historyFiguresChanged FINAL)

public:
    // Reads only the preferences; the first refresh() reads the rest.
    SettingsModel(HistoryStore &history, std::shared_ptr<ThumbnailCache> thumbnails,
        SettingsServices services, SettingsPage page, QObject *parent = nullptr);
    ~SettingsModel() override;

    HistoryStore &history() const { return m_history; }
    const SettingsServices &services() const { return m_services; }

    SettingsPage page() const { return m_page; }
    // Showing another page ends a shortcut recording, drops the clear result and remembers the
    // page; choosing the page shown does nothing.
    void setPage(SettingsPage page);

    const SettingsPreferences &preferences() const { return m_preferences; }
    bool isRecording() const { return m_preferences.recordingEnabled; }
    void setIsRecording(bool on);
    bool pastesAutomatically() const { return m_preferences.autoPaste; }
    bool checksAutomatically() const { return m_preferences.automaticUpdateChecks; }
    void setChecksAutomatically(bool on);

    bool accessibilityTrusted() const { return m_accessibilityTrusted; }
    ClipboardMonitor::AccessState pasteboardAccess() const { return m_pasteboardAccess; }
    bool launchAtLogin() const { return m_launchAtLogin; }
    const std::optional<QString> &launchAtLoginError() const { return m_launchAtLoginError; }
    // The stored shortcut as last read; nothing while it is off (and before the first refresh).
    const std::optional<Shortcut> &openHistoryShortcut() const { return m_openHistoryShortcut; }

    const std::optional<qint64> &diskUse() const { return m_diskUse; }
    void setDiskUse(std::optional<qint64> bytes);
    bool isConfirmingClear() const { return m_isConfirmingClear; }
    void setIsConfirmingClear(bool confirming);
    const std::optional<QString> &clearResult() const { return m_clearResult; }

    bool isRecordingShortcut() const { return m_isRecordingShortcut; }
    const std::optional<QString> &shortcutProblem() const { return m_shortcutProblem; }
    const QString &saveProblem() const { return m_saveProblem; }

    // The pinned items of the history.
    int pinnedCount() const { return m_pinnedCount; }
    DesktopSession session() const { return m_session.desktop; }
    bool canConfigureDesktopShortcut() const { return m_session.canConfigureShortcut; }
    // Opens the desktop's dialog for the shortcut it holds.
    Q_INVOKABLE void configureDesktopShortcut();
    QString generalShortcutDetail() const;
    QString shortcutSubtitle() const;
    QString desktopBindingHint() const;
    QString desktopCommand() const;
    // Puts the desktop command on the clipboard.
    Q_INVOKABLE void copyDesktopCommand();

    // Reads again everything the window shows of the system: the preferences and the shortcut,
    // the trust, the clipboard access and the login item.
    Q_INVOKABLE void refresh();
    // Reads again the preferences, the shortcut and whether the settings can be saved.
    Q_INVOKABLE void reloadPreferences();
    // Stores a new history limit; the current one stores nothing.
    Q_INVOKABLE void setHistoryCap(int cap);
    // Stores the choice, and asks for trust when it is turned on without it.
    Q_INVOKABLE void setAutoPaste(bool on);
    // On failure the error line says what to check and the state read back stays.
    Q_INVOKABLE void setLaunchAtLogin(bool on);
    // Restores the default shortcut and ends a recording.
    Q_INVOKABLE void resetShortcut();
    // Starts a manual update check.
    Q_INVOKABLE void checkForUpdates() { m_services.checkForUpdates(); }

    // Closes the confirmation, clears the history with or without its pinned items, forgets the
    // thumbnails and says in clearResult what went.
    QCoro::Task<> clear(bool includingPinned);
    // clear() for QML, which cannot await it.
    Q_INVOKABLE void startClear(bool includingPinned);

    // Starts listening for a new shortcut; the global shortcut is paused meanwhile. Does nothing
    // while listening.
    Q_INVOKABLE void beginRecordingShortcut();
    // Stops listening and lets the global shortcut work again; does nothing when not listening.
    Q_INVOKABLE void endRecordingShortcut();
    // Hands one key press of the Settings window to the recorder. True when the press was used
    // up; false lets the window handle it (always when not listening).
    bool recordKeyPress(const ShortcutKeyPress &press);

    // The history sizes offered, each as {value, title} with the title in the locale's digits
    // ("1,000").
    static QVariantList historyCapOptions();
    // The line under "Paste automatically": the needs-you line while it is on without trust.
    QString pasteDetail() const;
    bool pasteDetailNeedsYou() const;
    // The line under "Launch at login": the error while there is one.
    QString launchAtLoginDetail() const;
    // The caps of the stored shortcut; none while it is off.
    QStringList openHistoryKeycaps() const;
    // The History page's figures, in the locale's digits: the copies in the history against the
    // limit ("12 of 2,000"), the pinned ones, the bytes on disk ("…" before the first
    // measurement), and the line under "Clear history".
    int itemCount() const;
    QString copiesValue() const;
    QString copiesDetail() const;
    QString pinnedValue() const;
    QString diskUseText() const;
    QString clearDetail() const;
    // Whether the shortcut is the one a reset restores.
    bool isDefaultShortcut() const;
    // The line under "Open the history" on the Shortcut page: the refusal, the recording hint,
    // the way in while the shortcut is off, or what the shortcut does.
    QString shortcutDetail() const;
    // The recorder button's tooltip and its spoken name, which names the combination.
    QString recorderToolTip() const;
    QString recorderAccessibleName() const;
    // The Permissions page's cards for the session and the states last read.
    PermissionCardState clipboardCard() const;
    PermissionCardState pastingCard() const;
    // The folder that holds the history, the home folder written "~".
    QString supportFolderPath() const;
    // Opens that folder with the desktop's file manager.
    Q_INVOKABLE void openSupportFolder();

    // Whether the Permissions page asks for something: no trust, or no clipboard access.
    bool permissionsNeedYou() const;
    // The sidebar tile's lines: the bytes on disk (empty before the first measurement), the
    // copies kept ("12") against the limit (" of 2,000 copies"), the share of the limit they
    // fill (0 for a limit below 1), and the pinned ones.
    QString tileDiskUse() const;
    QString tileCount() const;
    QString tileLimit() const;
    qreal tileFraction() const;
    QString tilePinnedLine() const;

    // The line under the launch-at-login switch when the change failed.
    static QString launchAtLoginFailure();
    // A combination in words, as its caps name it ("Ctrl+Super+V").
    static QString combinationName(const Shortcut &shortcut);

Q_SIGNALS:
    void pageChanged();
    void preferencesChanged();
    void accessibilityTrustedChanged();
    void pasteboardAccessChanged();
    void launchAtLoginChanged();
    void launchAtLoginErrorChanged();
    void openHistoryShortcutChanged();
    void diskUseChanged();
    void isConfirmingClearChanged();
    void clearResultChanged();
    void isRecordingShortcutChanged();
    void shortcutProblemChanged();
    void saveProblemChanged();
    void pinnedCountChanged();
    void pasteDetailChanged();
    void historyFiguresChanged();
    void shortcutTextsChanged();
    void permissionsNeedYouChanged();
    // What the session lets the application do changed (SettingsServices::session).
    void sessionChanged();
    void permissionCardsChanged();

private:
    QVariant launchAtLoginErrorValue() const;
    QVariant diskUseValue() const;
    QVariant clearResultValue() const;
    QVariant shortcutProblemValue() const;
    void setOpenHistoryShortcut(const std::optional<Shortcut> &shortcut);
    void setShortcutProblem(const std::optional<QString> &problem);
    void updatePinnedCount();
    static QString clearResultLine(qsizetype removed, int pinnedKept);

    // The recorder's judgement of one press while listening.
    bool record(const ShortcutKeyPress &press);
    static QString refusalText(ShortcutRules::Refusal refusal, const Shortcut &shortcut);
    bool refuse(const QString &problem);
    void turnShortcutOff();
    void accept(const Shortcut &shortcut);

    HistoryStore &m_history;
    std::shared_ptr<ThumbnailCache> m_thumbnails;
    const SettingsServices m_services;
    SettingsPage m_page;
    SettingsPreferences m_preferences;
    bool m_accessibilityTrusted = false;
    ClipboardMonitor::AccessState m_pasteboardAccess = ClipboardMonitor::AccessState::allowed;
    bool m_launchAtLogin = false;
    std::optional<QString> m_launchAtLoginError;
    std::optional<Shortcut> m_openHistoryShortcut;
    std::optional<qint64> m_diskUse;
    bool m_isConfirmingClear = false;
    std::optional<QString> m_clearResult;
    // Listening for a new shortcut; the global shortcut is paused exactly while it is true.
    bool m_isRecordingShortcut = false;
    std::optional<QString> m_shortcutProblem;
    QString m_saveProblem;
    // Read at construction and at every refresh.
    SessionCapabilities m_session;
    int m_pinnedCount = 0;
};
