/*
 * Connects the setup guide's callables to the services of the running desktop. Each state is
 * queried when its callable runs, so the model's polling sees later changes; the session is a copy
 * taken once.
 */
#include "Onboarding/SetupGuideSystem.h"

#include "Onboarding/SetupGuideModel.h"
#include "Platform/Freedesktop/LoginItem.h"
#include "Platform/Interfaces/GlobalShortcuts.h"
#include "Platform/Interfaces/PasteKeystroke.h"
#include "Platform/Process/Defaults.h"
#include "Platform/Support/Logging.h"
#include "Services/ShortcutNames.h"
#include "Support/Preferences.h"

#include <QClipboard>
#include <QGuiApplication>

SetupGuideSystem SetupGuideSystem::live(const ClipboardMonitor &monitor, PasteKeystroke &keystroke,
    Defaults &defaults, GlobalShortcuts &shortcuts, const LoginItem &loginItem,
    const SessionCapabilities &session)
{
    // The monitor, keystroke, defaults and shortcuts are captured by reference and must outlive
    // every copy of this record, including those held by the controller and its models. The login
    // item is captured by value and may go earlier.
    return {
        .pasteboardState = [&monitor] { return monitor.accessState(); },
        .accessibilityTrusted = [&keystroke] { return keystroke.isTrusted(); },
        .requestAccessibility = [&keystroke] { keystroke.isTrustedWithPrompt(); },
        .autoPaste = [&defaults] { return defaults.boolValue(Preferences::autoPaste); },
        .setAutoPaste = [&defaults](bool on) { defaults.setBool(Preferences::autoPaste, on); },
        .launchesAtLogin = [loginItem] { return loginItem.isOn(); },
        .setLaunchesAtLogin =
            [loginItem](bool on) {
                const std::optional<QString> failure = loginItem.setOn(on);
                // The reason goes to the log only; the caller learns just that the change failed.
                if (failure)
                    qCWarning(lcApp, "Cannot change launch at login: %s", qUtf8Printable(*failure));
                return !failure;
            },
        .shortcutKeys = [&shortcuts]() -> std::optional<QStringList> {
            // Looked up at each call, so a shortcut set or removed while the guide is open appears
            // at the next refresh.
            const std::optional<Shortcut> shortcut
                = shortcuts.shortcut(ShortcutNames::openHistory());
            if (!shortcut)
                return std::nullopt;
            return SetupGuideModel::keycaps(*shortcut);
        },
        .session = session,
        .copyText = [](const QString &text) { QGuiApplication::clipboard()->setText(text); },
        .saveFailure = [&defaults] { return defaults.writeFailure(); },
    };
}
