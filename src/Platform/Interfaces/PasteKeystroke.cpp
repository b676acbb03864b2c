/*
 * Guards the posting of a paste keystroke and picks its key, preparing PRIMARY where the key
 * depends on it.
 */
#include "Platform/Interfaces/PasteKeystroke.h"

#include "Platform/Support/Logging.h"

bool PasteKeystroke::send()
{
    if (!isTrusted()) {
        qCInfo(lcPaste,
            "Skipping the paste keystroke: automatic pasting is not available (no XTEST).");
        return false;
    }
    return post();
}

std::optional<TerminalApplications::PasteKey> PasteKeystroke::Target::pasteKey() const
{
    const TerminalApplications::PasteKey key = TerminalApplications::pasteKey(application());
    // The copy runs only for PRIMARY-pasting terminals; for other applications PRIMARY stays
    // untouched.
    if (key == TerminalApplications::PasteKey::shiftInsertFromPrimary && !copyClipboardToPrimary())
        return std::nullopt;
    return key;
}
