#pragma once

#include "Platform/Interfaces/DesktopOpener.h"

#include <QObject>

#include <chrono>

// The desktop opener on freedesktop desktops: URLs through Qt's desktop services (xdg-open),
// files shown through the file manager's org.freedesktop.FileManager1.ShowItems on the session
// bus. Without a file manager that answers in time, each distinct parent folder opens instead.
class FreedesktopOpener final : public QObject, public DesktopOpener {
    Q_OBJECT

public:
    explicit FreedesktopOpener(QObject *parent = nullptr,
        std::chrono::milliseconds fileManagerTimeout = std::chrono::seconds(3));

    bool openUrl(const QUrl &url) override;
    void showItems(const QList<QUrl> &fileUrls) override;

private:
    void openParentFolders(const QList<QUrl> &fileUrls);

    std::chrono::milliseconds m_fileManagerTimeout;
};
