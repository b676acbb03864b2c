#include "Platform/PasteKeystroke.h"

#include "Platform/Logging.h"

bool PasteKeystroke::send()
{
    if (!isTrusted()) {
        qCInfo(lcPaste, "Skipping auto-paste: no Accessibility access.");
        return false;
    }
    return post();
}
