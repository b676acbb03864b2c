#pragma once

#include <QIcon>
#include <QObject>
#include <QRect>
#include <QSystemTrayIcon>

// The application's icon in the desktop's tray (StatusNotifierItem or XEmbed, as Qt finds). A
// left and a right press both emit activated(), each press of a double click too; there is no
// context menu.
//
// Without a tray the item exists but shows nowhere and the application runs on without it; when
// a tray starts later, Qt docks the icon there.
class StatusItem final : public QObject {
    Q_OBJECT

public:
    explicit StatusItem(const QIcon &image, const QString &toolTip, QObject *parent = nullptr);

    // The drawn "MenuBarIcon" (a crown for 18 by 18 points), or a theme icon when it cannot be
    // drawn (no SVG support installed).
    static QIcon menuBarImage();

    // Whether a tray shows the icon now. QSystemTrayIcon::isVisible() cannot tell: it reports
    // what was asked for, not what the desktop shows.
    bool isInTray() const;

    // Where the icon is on the screen; empty without a tray and with a StatusNotifierItem tray,
    // which does not say.
    QRect geometry() const;

Q_SIGNALS:
    void activated();

private:
    void handleActivation(QSystemTrayIcon::ActivationReason reason);

    QSystemTrayIcon m_icon;
};
