#pragma once

#include "Platform/DesktopOpener.h"

// Records what would have been handed to the desktop.
class FakeDesktopOpener final : public DesktopOpener {
public:
    QList<QUrl> openedUrls;
    QList<QList<QUrl>> shownItems;
    // What openUrl answers: whether the desktop had a handler.
    bool opens = true;

    bool openUrl(const QUrl &url) override
    {
        openedUrls.append(url);
        return opens;
    }
    void showItems(const QList<QUrl> &fileUrls) override { shownItems.append(fileUrls); }
};
