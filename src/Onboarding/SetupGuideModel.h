#pragma once

#include "Onboarding/SetupGuideStatus.h"
#include "Onboarding/SetupGuideSystem.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

struct Shortcut;

// The state of the setup guide's three steps (welcome, clipboard access, automatic pasting) and
// the texts its views show. The model reads and changes the system only through its
// SetupGuideSystem; it keeps no timers or observers: the view polls and refreshes it. A
// launch-at-login choice made on the welcome step is held as pending and applied when the user
// continues. Every assignment notifies only when the value changes. Main thread only.
class SetupGuideModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the setup guide's controller")

    Q_PROPERTY(Step step READ step NOTIFY stepChanged FINAL)
    Q_PROPERTY(ClipboardMonitor::AccessState pasteboardState READ pasteboardState NOTIFY
            pasteboardStateChanged FINAL)
    Q_PROPERTY(bool accessibilityTrusted READ accessibilityTrusted NOTIFY
            accessibilityTrustedChanged FINAL)
    Q_PROPERTY(bool autoPaste READ autoPaste NOTIFY autoPasteChanged FINAL)
    Q_PROPERTY(bool launchesAtLogin READ launchesAtLogin NOTIFY launchesAtLoginChanged FINAL)
    Q_PROPERTY(QVariant launchAtLoginError READ launchAtLoginErrorValue NOTIFY
            launchAtLoginErrorChanged FINAL)
    Q_PROPERTY(QVariant shortcutKeys READ shortcutKeysValue NOTIFY shortcutKeysChanged FINAL)

    // What the frame shows for the step.
    Q_PROPERTY(QString title READ title NOTIFY stepChanged FINAL)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY stepChanged FINAL)
    Q_PROPERTY(QString primaryTitle READ primaryTitle NOTIFY stepChanged FINAL)
    Q_PROPERTY(bool isLastStep READ isLastStep NOTIFY stepChanged FINAL)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY stepChanged FINAL)
    Q_PROPERTY(int stepCount READ stepCount CONSTANT FINAL)
    Q_PROPERTY(QString stepDotsLabel READ stepDotsLabel NOTIFY stepChanged FINAL)

    // What the steps show.
    Q_PROPERTY(QStringList shortcutCaps READ shortcutCaps NOTIFY shortcutKeysChanged FINAL)
    Q_PROPERTY(QString shortcutLabel READ shortcutLabel NOTIFY shortcutKeysChanged FINAL)
    // The line under the shortcut's caps: where the shortcut works, or where to set one.
    Q_PROPERTY(QString shortcutHint READ shortcutHint NOTIFY shortcutKeysChanged FINAL)
    Q_PROPERTY(
        QString launchAtLoginDetail READ launchAtLoginDetail NOTIFY launchAtLoginErrorChanged FINAL)
    Q_PROPERTY(QString sessionLine READ sessionLine CONSTANT FINAL)
    // Where the shortcut cannot reach every window: how to bind the desktop command instead, and
    // the command; the hint is empty otherwise.
    Q_PROPERTY(QString desktopBindingHint READ desktopBindingHint CONSTANT FINAL)
    Q_PROPERTY(QString desktopCommand READ desktopCommand CONSTANT FINAL)
    // "Sorrelwick can't save settings: <reason>" after a change the settings could not keep;
    // empty otherwise.
    Q_PROPERTY(QString saveProblem READ saveProblem NOTIFY saveProblemChanged FINAL)
    Q_PROPERTY(
        SetupGuideStatus clipboardStatus READ clipboardStatus NOTIFY pasteboardStateChanged FINAL)
    Q_PROPERTY(
        SetupGuideStatus autoPasteStatus READ autoPasteStatus NOTIFY autoPasteStatusChanged FINAL)

public:
    // QML reaches the steps by the capitalised names; valueToKey gives the lower-case ones.
    enum class Step {
        welcome,
        clipboard,
        autoPaste,
        Welcome = welcome,
        Clipboard = clipboard,
        AutoPaste = autoPaste,
    };
    Q_ENUM(Step)

    // launchesAtLogin, when given, is the user's choice, pending until the welcome step is left;
    // otherwise the switch shows the system's state.
    SetupGuideModel(SetupGuideSystem system, Step step,
        std::optional<bool> launchesAtLogin = std::nullopt, QObject *parent = nullptr);

    // The keycap symbols of a shortcut: its modifiers, then its key.
    static QStringList keycaps(const Shortcut &shortcut);

    Step step() const { return m_step; }
    ClipboardMonitor::AccessState pasteboardState() const { return m_pasteboardState; }
    bool accessibilityTrusted() const { return m_accessibilityTrusted; }
    bool autoPaste() const { return m_autoPaste; }
    bool launchesAtLogin() const { return m_launchesAtLogin; }
    std::optional<QString> launchAtLoginError() const { return m_launchAtLoginError; }
    std::optional<QStringList> shortcutKeys() const { return m_shortcutKeys; }
    const SetupGuideSystem &system() const { return m_system; }

    QString title() const;
    QString subtitle() const;
    QString primaryTitle() const;
    bool isLastStep() const { return m_step == Step::autoPaste; }
    bool canGoBack() const { return m_step != Step::welcome; }
    static int stepCount() { return 3; }
    QString stepDotsLabel() const;
    QStringList shortcutCaps() const;
    QString shortcutLabel() const;
    QString shortcutHint() const;
    QString launchAtLoginDetail() const;
    QString sessionLine() const;
    QString desktopBindingHint() const;
    QString desktopCommand() const;
    const QString &saveProblem() const { return m_saveProblem; }
    SetupGuideStatus clipboardStatus() const;
    SetupGuideStatus autoPasteStatus() const;

    // The footer's Continue: leaving the welcome step applies a pending launch-at-login choice
    // and is refused once when that fails.
    Q_INVOKABLE void advance();
    // The footer's Back.
    Q_INVOKABLE void goBack();
    // Re-reads every system state, and whether the settings can be saved; a pending
    // launch-at-login choice stays.
    Q_INVOKABLE void refresh();
    // Re-reads the two states that change outside the application while the guide shows.
    Q_INVOKABLE void pollSystemStates();
    // Follows the "autoPaste" preference after it changed elsewhere.
    Q_INVOKABLE void readAutoPaste();
    // The automatic-pasting switch: stores the preference and, turned on without trust, asks the
    // desktop for it once.
    Q_INVOKABLE void setAutoPaste(bool on);
    // The launch-at-login switch: a pending choice, applied by advance().
    Q_INVOKABLE void chooseLaunchAtLogin(bool on);
    // Puts the desktop command on the clipboard.
    Q_INVOKABLE void copyDesktopCommand();
    // "Skip setup" and "Done": asks whoever shows the guide to end it.
    Q_INVOKABLE void finish() { Q_EMIT finishRequested(); }
    // The guide has closed, whichever way: a pending launch-at-login choice is applied, so that
    // the session gets what the welcome step showed.
    void leave();

Q_SIGNALS:
    void stepChanged();
    void pasteboardStateChanged();
    void accessibilityTrustedChanged();
    void autoPasteChanged();
    void launchesAtLoginChanged();
    void launchAtLoginErrorChanged();
    void shortcutKeysChanged();
    void saveProblemChanged();
    void autoPasteStatusChanged();
    void finishRequested();

private:
    bool applyLaunchAtLogin();
    void readSaveProblem();
    QVariant launchAtLoginErrorValue() const;
    QVariant shortcutKeysValue() const;

    const SetupGuideSystem m_system;
    Step m_step;
    ClipboardMonitor::AccessState m_pasteboardState;
    bool m_accessibilityTrusted;
    bool m_autoPaste;
    bool m_launchesAtLogin;
    std::optional<QString> m_launchAtLoginError;
    std::optional<QStringList> m_shortcutKeys;
    bool m_launchAtLoginIsPending;
    QString m_saveProblem;
};
