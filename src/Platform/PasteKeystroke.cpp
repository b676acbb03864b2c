/*
 * Asks isTrusted() first and calls the subclass's post() only when the answer is yes.
 */
#include "Platform/PasteKeystroke.h"

#include "Platform/Logging.h"

bool PasteKeystroke::send()
{
    if (!isTrusted()) {
        qCInfo(lcPaste,
            "Skipping the paste keystroke: automatic pasting is not available (no XTEST).");
        return false;
    }
    return post();
}
