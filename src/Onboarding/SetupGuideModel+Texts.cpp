/*
 * Turns the setup guide's state into the words and status lines its views show. Frame texts follow
 * m_step, shortcut texts follow m_shortcutKeys, and wording that depends on the desktop comes from
 * SessionTexts. The getters cache nothing and compute from the members at each call, so a bound
 * view shows a new text once the member behind it changes and its notify signal fires.
 */
#include "Onboarding/SetupGuideModel.h"

#include "Platform/Keyboard/KeycapNames.h"
#include "Support/SessionTexts.h"
#include "UI/Umbra/UmbraPalette.h"

namespace {

SetupGuideStatus statusOf(const SessionTexts::Line &line, bool pulses)
{
    switch (line.tone) {
    case SessionTexts::Tone::success:
        return {line.text, UmbraPalette::success(), pulses};
    case SessionTexts::Tone::needsYou:
        return {line.text, UmbraPalette::needsYou(), pulses};
    case SessionTexts::Tone::muted:
        // Muted shares the return after the switch, which also gives any value outside the enum a
        // colour.
        break;
    }
    return {line.text, UmbraPalette::muted(), pulses};
}

} // namespace

QString SetupGuideModel::title() const
{
    switch (m_step) {
    case Step::welcome:
        return QStringLiteral("Welcome to Sorrelwick");
    case Step::clipboard:
        return QStringLiteral("Let Sorrelwick see what you copy");
    case Step::autoPaste:
        return QStringLiteral("Paste for you");
    }
    return {};
}

QString SetupGuideModel::subtitle() const
{
    switch (m_step) {
    case Step::welcome:
        return QStringLiteral("Sorrelwick keeps everything you copy in one place, ready to paste "
                              "again from any app.");
    case Step::clipboard:
        return QStringLiteral("Sorrelwick reads the clipboard of your desktop session, so your "
                              "history fills in as you copy. Nothing leaves this computer.");
    case Step::autoPaste:
        return QStringLiteral(
            "Pick a copy and Sorrelwick can press Ctrl+V in the app you came from.");
    }
    return {};
}

QString SetupGuideModel::primaryTitle() const
{
    return isLastStep() ? QStringLiteral("Done") : QStringLiteral("Continue");
}

QString SetupGuideModel::stepDotsLabel() const
{
    // Steps count from 0 in the enum and from 1 for the reader: clipboard has the value 1 and
    // gives "Step 2 of 3".
    return QStringLiteral("Step %1 of %2").arg(int(m_step) + 1).arg(stepCount());
}

QStringList SetupGuideModel::shortcutCaps() const
{
    return m_shortcutKeys ? KeycapNames::combination(*m_shortcutKeys) : QStringList();
}

QString SetupGuideModel::shortcutLabel() const
{
    return QStringLiteral("Shortcut: ") + shortcutCaps().join(u' ');
}

QString SetupGuideModel::shortcutHint() const
{
    if (!m_shortcutKeys)
        return QStringLiteral("Set a shortcut in Settings to open your history from any app.");
    return SessionTexts::guideShortcutHint(m_system.session);
}

QString SetupGuideModel::launchAtLoginDetail() const
{
    // After a failed change the error takes the place of the usual detail, until the error is
    // cleared.
    return m_launchAtLoginError.value_or(SessionTexts::guideLaunchAtLoginDetail(m_system.session));
}

QString SetupGuideModel::sessionLine() const
{
    // m_system is const, so the session stays the same for the model's life, as the CONSTANT
    // property requires.
    return SessionTexts::guideSessionLine(m_system.session);
}

QString SetupGuideModel::desktopBindingHint() const
{
    return SessionTexts::desktopBindingHint(m_system.session);
}

QString SetupGuideModel::desktopCommand() const
{
    return SessionTexts::desktopCommand();
}

SetupGuideStatus SetupGuideModel::clipboardStatus() const
{
    // The session cannot ask first, so an undecided access reads as denied; only a session
    // without any clipboard pulses, since there the user has to start the application otherwise.
    const bool allowed = m_pasteboardState == ClipboardMonitor::AccessState::allowed;
    return statusOf(SessionTexts::guideClipboardStatus(allowed, m_system.session), !allowed);
}

SetupGuideStatus SetupGuideModel::autoPasteStatus() const
{
    const SessionTexts::Line line
        = SessionTexts::guideAutoPasteStatus(m_accessibilityTrusted, m_autoPaste, m_system.session);
    // Pulses only when pasting is switched on but not yet permitted; with the switch off, missing
    // permission needs no action.
    return statusOf(line, !m_accessibilityTrusted && m_autoPaste);
}
