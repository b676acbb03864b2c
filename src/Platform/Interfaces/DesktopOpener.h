#pragma once

#include <QList>
#include <QUrl>

// Hands URLs and files to the desktop: the user's browser, mail client or file manager.
// Called on the main thread; neither call waits for the desktop to answer.
class DesktopOpener {
public:
    virtual ~DesktopOpener() = default;

    // Opens a URL (a web page, a mail address, a local file) with the desktop's handler for it.
    // False when the desktop has no handler to start.
    virtual bool openUrl(const QUrl &url) = 0;
    // Shows the given local files selected in the file manager.
    virtual void showItems(const QList<QUrl> &fileUrls) = 0;
};
