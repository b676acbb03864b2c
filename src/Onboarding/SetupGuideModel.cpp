/*
 * Moves the guide between its steps and keeps its copies of the system's states up to date. States
 * are read through m_system and stored with assignProperty, which emits the matching signal on a
 * change. The launch-at-login switch works differently: a choice stays pending in the model until
 * advance() leaves the welcome step or leave() runs, and both go through applyLaunchAtLogin().
 */
#include "Onboarding/SetupGuideModel.h"

#include "Platform/Keyboard/ShortcutKeys.h"
#include "Platform/Support/AssignProperty.h"
#include "Support/LaunchAtLoginFailure.h"
#include "Support/SettingsSaveFailure.h"
#include "UI/QmlOptional.h"

// The initialisers read from m_system, not from the parameter, which has been moved from by then.
// This works because m_system is declared first in the class; keep it there. A given
// launchesAtLogin is pending from the start, so it is applied even if the user never touches the
// switch.
SetupGuideModel::SetupGuideModel(
    SetupGuideSystem system, Step step, std::optional<bool> launchesAtLogin, QObject *parent)
    : QObject(parent)
    , m_system(std::move(system))
    , m_step(step)
    , m_pasteboardState(m_system.pasteboardState())
    , m_accessibilityTrusted(m_system.accessibilityTrusted())
    , m_autoPaste(m_system.autoPaste())
    , m_launchesAtLogin(launchesAtLogin ? *launchesAtLogin : m_system.launchesAtLogin())
    , m_shortcutKeys(m_system.shortcutKeys())
    , m_launchAtLoginIsPending(launchesAtLogin.has_value())
    , m_saveProblem(SettingsSaveFailure::text(m_system.saveFailure()))
{
    // The status of automatic pasting follows both of its inputs.
    connect(
        this, &SetupGuideModel::autoPasteChanged, this, &SetupGuideModel::autoPasteStatusChanged);
    connect(this, &SetupGuideModel::accessibilityTrustedChanged, this,
        &SetupGuideModel::autoPasteStatusChanged);
}

QStringList SetupGuideModel::keycaps(const Shortcut &shortcut)
{
    return ShortcutKeys::keycaps(shortcut);
}

void SetupGuideModel::advance()
{
    // A failure returns before the step changes, so the welcome step stays and can show the error.
    // The next press finds nothing pending and goes on.
    if (m_step == Step::welcome && !applyLaunchAtLogin())
        return;
    switch (m_step) {
    case Step::welcome:
        assignProperty(*this, m_step, Step::clipboard, &SetupGuideModel::stepChanged);
        break;
    case Step::clipboard:
        assignProperty(*this, m_step, Step::autoPaste, &SetupGuideModel::stepChanged);
        break;
    case Step::autoPaste:
        // The last step's button finishes the guide instead.
        break;
    }
}

void SetupGuideModel::goBack()
{
    switch (m_step) {
    case Step::welcome:
        break;
    case Step::clipboard:
        assignProperty(*this, m_step, Step::welcome, &SetupGuideModel::stepChanged);
        break;
    case Step::autoPaste:
        assignProperty(*this, m_step, Step::clipboard, &SetupGuideModel::stepChanged);
        break;
    }
}

void SetupGuideModel::refresh()
{
    pollSystemStates();
    readAutoPaste();
    readSaveProblem();
    assignProperty(
        *this, m_shortcutKeys, m_system.shortcutKeys(), &SetupGuideModel::shortcutKeysChanged);
    // Reading the system here during a pending choice would flip the switch back to the old state
    // and lose what the user chose.
    if (!m_launchAtLoginIsPending)
        assignProperty(*this, m_launchesAtLogin, m_system.launchesAtLogin(),
            &SetupGuideModel::launchesAtLoginChanged);
}

void SetupGuideModel::pollSystemStates()
{
    assignProperty(*this, m_pasteboardState, m_system.pasteboardState(),
        &SetupGuideModel::pasteboardStateChanged);
    assignProperty(*this, m_accessibilityTrusted, m_system.accessibilityTrusted(),
        &SetupGuideModel::accessibilityTrustedChanged);
}

void SetupGuideModel::readSaveProblem()
{
    assignProperty(*this, m_saveProblem, SettingsSaveFailure::text(m_system.saveFailure()),
        &SetupGuideModel::saveProblemChanged);
}

void SetupGuideModel::readAutoPaste()
{
    assignProperty(*this, m_autoPaste, m_system.autoPaste(), &SetupGuideModel::autoPasteChanged);
}

void SetupGuideModel::setAutoPaste(bool on)
{
    // Stored first, so that the save problem read next is about this write. If a change notice has
    // already run readAutoPaste(), the assignment below finds an equal value and emits nothing.
    m_system.setAutoPaste(on);
    readSaveProblem();
    assignProperty(*this, m_autoPaste, on, &SetupGuideModel::autoPasteChanged);
    // Asks the system directly, since m_accessibilityTrusted is only as recent as the last poll.
    if (on && !m_system.accessibilityTrusted())
        m_system.requestAccessibility();
}

void SetupGuideModel::copyDesktopCommand()
{
    m_system.copyText(desktopCommand());
}

void SetupGuideModel::chooseLaunchAtLogin(bool on)
{
    assignProperty(*this, m_launchesAtLogin, on, &SetupGuideModel::launchesAtLoginChanged);
    m_launchAtLoginIsPending = true;
    assignProperty(*this, m_launchAtLoginError, std::optional<QString>(),
        &SetupGuideModel::launchAtLoginErrorChanged);
}

void SetupGuideModel::leave()
{
    // The result is ignored: the guide is closing, so no step is left to hold back.
    applyLaunchAtLogin();
}

// Returns false only when the system refused the change. Example: the choice is on, the system is
// off and the change fails; the error is set, the switch returns to off and advance() stays on the
// welcome step.
bool SetupGuideModel::applyLaunchAtLogin()
{
    if (!m_launchAtLoginIsPending)
        return true;
    // Cleared before anything is tried, so that a failure keeps the user here only once.
    m_launchAtLoginIsPending = false;
    // With the system already in the chosen state, nothing is written.
    if (m_system.launchesAtLogin() == m_launchesAtLogin)
        return true;
    if (m_system.setLaunchesAtLogin(m_launchesAtLogin)) {
        assignProperty(*this, m_launchAtLoginError, std::optional<QString>(),
            &SetupGuideModel::launchAtLoginErrorChanged);
        return true;
    }
    assignProperty(*this, m_launchAtLoginError,
        std::optional<QString>(LaunchAtLoginFailure::text()),
        &SetupGuideModel::launchAtLoginErrorChanged);
    // Read again after the failure, so the switch shows what the system really does and not the
    // refused choice.
    assignProperty(*this, m_launchesAtLogin, m_system.launchesAtLogin(),
        &SetupGuideModel::launchesAtLoginChanged);
    return false;
}

QVariant SetupGuideModel::launchAtLoginErrorValue() const
{
    return QmlOptional::toVariant(m_launchAtLoginError);
}

QVariant SetupGuideModel::shortcutKeysValue() const
{
    return QmlOptional::toVariant(m_shortcutKeys);
}
