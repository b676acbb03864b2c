/*
 * Derives the texts and values of the Settings pages from the model's current fields on each call.
 * Nothing derived is kept, so a view learns only from a change signal that it has to read again.
 * Wording that depends on the desktop session comes from SessionTexts. The few actions pass their
 * work to m_services and leave the model's fields alone.
 */
#include "Settings/SettingsModel.h"

#include "Platform/Keyboard/ShortcutKeys.h"
#include "Platform/Support/LocaleFormat.h"
#include "Services/HistoryStore.h"
#include "Services/ShortcutNames.h"
#include "Support/FilePaths.h"
#include "Support/Preferences.h"
#include "Support/SessionTexts.h"

QVariantList SettingsModel::historyCapOptions()
{
    QVariantList options;
    // The plain number travels beside its localized title, so a choice can be handed back as an
    // int without parsing text.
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
        : SessionTexts::pasteSwitchDetail(m_session);
}

bool SettingsModel::pasteDetailNeedsYou() const
{
    // With automatic pasting switched off, missing trust costs the user nothing and gives no
    // warning. Both inputs are connected to pasteDetailChanged in the constructor; a further input
    // would need the same.
    return m_preferences.autoPaste && !m_accessibilityTrusted;
}

QString SettingsModel::launchAtLoginDetail() const
{
    // An error takes the place of the description until setLaunchAtLogin succeeds and clears it.
    return m_launchAtLoginError.value_or(
        QStringLiteral("Start Sorrelwick when you log in, so nothing you copy is missed."));
}

QStringList SettingsModel::openHistoryKeycaps() const
{
    return m_openHistoryShortcut ? ShortcutKeys::keycapsKeepingModifiers(*m_openHistoryShortcut)
                                 : QStringList();
}

int SettingsModel::itemCount() const
{
    // Pinned copies are part of the history's items, so they are counted here too.
    return int(m_history.items().size());
}

QString SettingsModel::copiesValue() const
{
    // The two-argument form of arg fills both markers in one pass, so nothing in the first
    // number's text can be taken for a marker.
    return QStringLiteral("%1 of %2")
        .arg(LocaleFormat::count(itemCount()), LocaleFormat::count(m_preferences.historyCap));
}

QString SettingsModel::copiesDetail() const
{
    return QStringLiteral("Past %1, the oldest go first. Change the limit under General.")
        .arg(LocaleFormat::count(m_preferences.historyCap));
}

QString SettingsModel::pinnedValue() const
{
    return LocaleFormat::count(m_pinnedCount);
}

QString SettingsModel::diskUseText() const
{
    // The ellipsis stands for a figure not measured yet, and returns if a measurement yields none.
    return m_diskUse ? LocaleFormat::byteCount(*m_diskUse) : QStringLiteral("…");
}

QString SettingsModel::clearDetail() const
{
    // The outcome of the last clear comes before the general description; setPage drops it when
    // the page changes.
    if (m_clearResult)
        return *m_clearResult;
    return itemCount() > 0
        ? QStringLiteral(
            "Deletes copies and their images from disk. You choose whether pinned copies stay.")
        : QStringLiteral("The history is empty. Copy something and it appears here.");
}

bool SettingsModel::isDefaultShortcut() const
{
    // An empty optional does not equal the default combination, so a shortcut that is turned off
    // does not count as the default.
    return m_openHistoryShortcut == ShortcutNames::openHistory().defaultShortcut;
}

QString SettingsModel::shortcutDetail() const
{
    // The order of these tests is their priority. A refused combination leaves the recording on,
    // so the problem has to come before the listening hint, or the user would not see why the
    // press was turned down.
    if (m_shortcutProblem)
        return *m_shortcutProblem;
    if (m_isRecordingShortcut)
        return QStringLiteral("Listening. Esc cancels, Delete turns the shortcut off.");
    if (!m_openHistoryShortcut)
        return QStringLiteral("Off. Open the history from the tray icon, or set a shortcut here.");
    return SessionTexts::shortcutReach(m_session);
}

QString SettingsModel::generalShortcutDetail() const
{
    return SessionTexts::generalShortcutDetail(m_session);
}

QString SettingsModel::shortcutSubtitle() const
{
    return SessionTexts::shortcutPageSubtitle(m_session);
}

QString SettingsModel::desktopBindingHint() const
{
    return SessionTexts::desktopBindingHint(m_session);
}

QString SettingsModel::desktopCommand() const
{
    return SessionTexts::desktopCommand();
}

void SettingsModel::configureDesktopShortcut()
{
    m_services.configureDesktopShortcut();
}

void SettingsModel::copyDesktopCommand()
{
    m_services.copyText(desktopCommand());
}

QString SettingsModel::recorderToolTip() const
{
    return m_isRecordingShortcut ? QStringLiteral("Press a shortcut, or Esc to cancel")
                                 : QStringLiteral("Click to change the shortcut");
}

QString SettingsModel::recorderAccessibleName() const
{
    if (m_isRecordingShortcut)
        return QStringLiteral("Recording a new shortcut. Press keys.");
    // Has to come before the last return, which dereferences the optional.
    if (!m_openHistoryShortcut)
        return QStringLiteral("No shortcut. Click to set one.");
    return QStringLiteral("Open the history shortcut, %1. Click to change.")
        .arg(combinationName(*m_openHistoryShortcut));
}

PermissionCardState SettingsModel::clipboardCard() const
{
    return PermissionCardState::clipboard(m_pasteboardAccess, m_session);
}

PermissionCardState SettingsModel::pastingCard() const
{
    return PermissionCardState::automaticPasting(m_accessibilityTrusted, m_session);
}

QString SettingsModel::supportFolderPath() const
{
    // The folder is kept as a URL, which open takes as it is; only the shown text needs a local
    // path.
    return FilePaths::abbreviatingWithTilde(m_services.supportFolder.toLocalFile());
}

void SettingsModel::openSupportFolder()
{
    m_services.open(m_services.supportFolder);
}
