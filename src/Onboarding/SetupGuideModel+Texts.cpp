#include "Onboarding/SetupGuideModel.h"

#include "Platform/KeycapNames.h"
#include "UI/Umbra/UmbraPalette.h"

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
    // Under Wayland the desktop hands the keys to X11 windows only.
    if (m_system.session == DesktopSession::xwayland)
        return QStringLiteral("Press this in an X11 app to open your history.");
    return QStringLiteral("Press this in any app to open your history.");
}

QString SetupGuideModel::launchAtLoginDetail() const
{
    return m_launchAtLoginError.value_or(
        QStringLiteral("Start Sorrelwick when you log in, so the shortcut always works."));
}

QString SetupGuideModel::sessionLine() const
{
    switch (m_system.session) {
    case DesktopSession::x11:
        return QStringLiteral("X11 session");
    case DesktopSession::xwayland:
        return QStringLiteral("Wayland session, through XWayland");
    case DesktopSession::notX11:
        return QStringLiteral("Not running on X11");
    }
    return {};
}

SetupGuideStatus SetupGuideModel::clipboardStatus() const
{
    // The session cannot ask first, so an undecided access reads as denied.
    if (m_pasteboardState == ClipboardMonitor::AccessState::allowed
        && m_system.session == DesktopSession::xwayland)
        return {QStringLiteral("Copies made in X11 apps fill in your history. A copy made in a "
                               "Wayland app arrives only when an X11 window next takes the "
                               "focus."),
            UmbraPalette::needsYou(), false};
    if (m_pasteboardState == ClipboardMonitor::AccessState::allowed)
        return {QStringLiteral("Allowed. Your history fills in as you copy."),
            UmbraPalette::success(), false};
    return {QStringLiteral("Sorrelwick is not running on X11, so nothing is recorded. In a "
                           "Wayland session it needs XWayland."),
        UmbraPalette::needsYou(), true};
}

SetupGuideStatus SetupGuideModel::autoPasteStatus() const
{
    if (m_accessibilityTrusted)
        return {m_system.session == DesktopSession::x11
                ? QStringLiteral("Automatic pasting works in this session.")
                : QStringLiteral("Automatic pasting works in apps that run through XWayland."),
            UmbraPalette::success(), false};
    const QString text
        = QStringLiteral("This session cannot press keys for Sorrelwick (no XTEST).");
    if (m_autoPaste)
        return {text, UmbraPalette::needsYou(), true};
    return {text, UmbraPalette::muted(), false};
}
