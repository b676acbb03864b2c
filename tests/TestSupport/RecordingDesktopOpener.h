#pragma once

#include "Platform/Interfaces/DesktopOpener.h"

// A desktop that records what it is asked to open and opens nothing.
class RecordingDesktopOpener final : public DesktopOpener {
public:
    QList<QUrl> openedUrls;
    QList<QList<QUrl>> shownItems;

    bool openUrl(const QUrl &url) override
    {
        openedUrls.append(url);
        return true;
    }
    void showItems(const QList<QUrl> &fileUrls) override { shownItems.append(fileUrls); }
};
