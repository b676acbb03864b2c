/*
 * Turns an update status into the sentences and titles of the Updates page. Most methods first ask
 * updatesItself(), so a copy with an unavailable reason never shows text that promises updates.
 * Nothing is cached: the text follows the fields at each call.
 */
#include "Settings/UpdateStatus.h"

#include "Platform/Support/LocaleFormat.h"
#include "Settings/SettingsPage.h"

QString UpdateStatus::versionTitle() const
{
    return QStringLiteral("Sorrelwick ") + version;
}

QString UpdateStatus::versionDetail() const
{
    if (!updatesItself())
        return QStringLiteral("Build %1.").arg(build);
    return QStringLiteral("Build %1. Updates come from Sorrelwick's public releases and install "
                          "only when their signature checks out.")
        .arg(build);
}

QString UpdateStatus::pageSubtitle() const
{
    if (!updatesItself())
        return QStringLiteral("This copy does not update itself. ") + unavailableReason;
    return SettingsPages::subtitle(SettingsPage::updates);
}

QString UpdateStatus::automaticChecksDetail() const
{
    if (!updatesItself())
        return QStringLiteral("Off: this copy never looks for a new version.");
    return QStringLiteral("Look for a new version once a day, in the background.");
}

// The order of the tests matters: a running check hides the date of the previous one, and a
// missing date is ruled out before it is dereferenced.
QString UpdateStatus::lastCheckDetail() const
{
    if (!updatesItself())
        return QStringLiteral("This copy never checks for a new version.");
    if (isChecking)
        return QStringLiteral("Looking for the latest version.");
    if (!lastCheck)
        return QStringLiteral("Sorrelwick has not checked yet.");
    // Converts before splitting into date and time, since the day can change too: 23:30 UTC on the
    // 4th is 01:30 on the 5th at UTC+2.
    const QDateTime local = lastCheck->toLocalTime();
    return QStringLiteral("Last checked %1 at %2.")
        .arg(LocaleFormat::abbreviatedMonthDay(local.date(), true),
            LocaleFormat::shortTime(local.time()));
}

QString UpdateStatus::checkButtonTitle() const
{
    return isChecking ? QStringLiteral("Checking…") : QStringLiteral("Check now");
}
