/*
 * Chooses the status text and dot for copied files; files that are present but may not be claimed
 * as such get the same neutral line, without a dot, as any state other than missing.
 */
#include "UI/Detail/FileStatusLine.h"

FileStatusLine FileStatusLine::make(
    const QString &folder, FileCheck::State state, bool claimsPresence)
{
    const QString place
        = folder.isEmpty() ? QStringLiteral("where you copied it") : QStringLiteral("in ") + folder;
    if (state == FileCheck::State::present && claimsPresence)
        return {QStringLiteral("Still ") + place, true, false};
    if (state == FileCheck::State::missing)
        return {QStringLiteral("No longer ") + place, true, true};
    return {folder.isEmpty() ? QStringLiteral("Copied as a file")
                             : QStringLiteral("Copied from ") + folder,
        false, false};
}
