/*
 * Computes the sidebar's warning flag and the texts and fill of its storage tile from the model's
 * current fields.
 */
#include "Settings/SettingsModel.h"

#include "Platform/Support/LocaleFormat.h"

bool SettingsModel::permissionsNeedYou() const
{
    return !m_accessibilityTrusted || m_pasteboardAccess != ClipboardMonitor::AccessState::allowed;
}

QString SettingsModel::tileDiskUse() const
{
    // Empty while there is no figure, where diskUseText shows an ellipsis.
    return m_diskUse ? LocaleFormat::byteCount(*m_diskUse) : QString();
}

QString SettingsModel::tileCount() const
{
    return LocaleFormat::count(itemCount());
}

QString SettingsModel::tileLimit() const
{
    return QStringLiteral(" of %1 copies").arg(LocaleFormat::count(m_preferences.historyCap));
}

qreal SettingsModel::tileFraction() const
{
    // The cast comes before the division: 150 items of 200 give 0.75, where integers would give 0.
    // The result is not clamped, so it passes 1 when the items outnumber the cap.
    return m_preferences.historyCap < 1 ? 0 : qreal(itemCount()) / m_preferences.historyCap;
}

QString SettingsModel::tilePinnedLine() const
{
    if (m_pinnedCount == 0)
        return QStringLiteral("Pin a copy to keep it past the limit");
    return QStringLiteral("%1 pinned, kept past the limit").arg(LocaleFormat::count(m_pinnedCount));
}
