#include "Settings/SettingsModel.h"

#include "Platform/LocaleFormat.h"
#include "Support/Preferences.h"

QVariantList SettingsModel::historyCapOptions()
{
    QVariantList options;
    for (const int cap : Preferences::historyCapChoices)
        options << QVariantMap {
            {QStringLiteral("value"), cap},
            {QStringLiteral("title"), LocaleFormat::count(cap)},
        };
    return options;
}

QString SettingsModel::pasteDetail() const
{
    return pasteDetailNeedsYou()
        ? QStringLiteral("This session can't press Ctrl+V for you (see Permissions), so Return "
                         "only copies.")
        : QStringLiteral(
            "Press Ctrl+V for you after you pick a copy. Off, Return only copies, and you paste.");
}

bool SettingsModel::pasteDetailNeedsYou() const
{
    return m_preferences.autoPaste && !m_accessibilityTrusted;
}

QString SettingsModel::launchAtLoginDetail() const
{
    return m_launchAtLoginError.value_or(
        QStringLiteral("Start Sorrelwick when you log in, so nothing you copy is missed."));
}

QStringList SettingsModel::openHistoryKeycaps() const
{
    return m_openHistoryShortcut ? keycaps(*m_openHistoryShortcut) : QStringList();
}
