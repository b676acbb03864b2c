#include "App/StatusItem.h"

#include "App/MenuBarIcon.h"
#include "Platform/Support/Logging.h"

StatusItem::StatusItem(const QIcon &image, const QString &toolTip, QObject *parent)
    : QObject(parent)
{
    m_icon.setIcon(image);
    m_icon.setToolTip(toolTip);
    connect(&m_icon, &QSystemTrayIcon::activated, this, &StatusItem::handleActivation);
    if (!isInTray())
        qCInfo(lcApp)
            << "No system tray: Sorrelwick runs without its tray icon until a tray starts";
    m_icon.show();
}

QIcon StatusItem::menuBarImage()
{
    // Not a mask: one coloured image that reads on light and dark panels alike, rather than a
    // shape that only some hosts recolour.
    return MenuBarIcon::icon();
}

bool StatusItem::isInTray() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

QRect StatusItem::geometry() const
{
    return isInTray() ? m_icon.geometry() : QRect();
}

void StatusItem::handleActivation(QSystemTrayIcon::ActivationReason reason)
{
    // An XEmbed tray reports the second of two quick left presses as a double click, not as a
    // press: it is a press all the same and toggles again.
    switch (reason) {
    case QSystemTrayIcon::Trigger:
    case QSystemTrayIcon::DoubleClick:
    case QSystemTrayIcon::Context:
        Q_EMIT activated();
        return;
    case QSystemTrayIcon::MiddleClick:
    case QSystemTrayIcon::Unknown:
        return;
    }
}
