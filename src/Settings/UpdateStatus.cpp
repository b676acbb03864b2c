#include "Settings/UpdateStatus.h"

#include "Platform/LocaleFormat.h"

QString UpdateStatus::versionTitle() const
{
    return QStringLiteral("Sorrelwick ") + version;
}

QString UpdateStatus::versionDetail() const
{
    return QStringLiteral("Build %1. Updates come from Sorrelwick's public releases and install "
                          "only when their signature checks out.")
        .arg(build);
}

QString UpdateStatus::lastCheckDetail() const
{
    if (isChecking)
        return QStringLiteral("Looking for the latest version.");
    if (!lastCheck)
        return QStringLiteral("Sorrelwick has not checked yet.");
    const QDateTime local = lastCheck->toLocalTime();
    return QStringLiteral("Last checked %1 at %2.")
        .arg(LocaleFormat::abbreviatedMonthDay(local.date(), true),
            LocaleFormat::shortTime(local.time()));
}

QString UpdateStatus::checkButtonTitle() const
{
    return isChecking ? QStringLiteral("Checking…") : QStringLiteral("Check now");
}
