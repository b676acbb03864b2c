#include "App/StatusItem.h"

#include "Platform/Logging.h"

namespace {

constexpr auto kMenuBarIcon = ":/icons/MenuBarIcon.svg";
constexpr QSize kMenuBarIconSize(18, 18);

} // namespace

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
    QIcon drawn(QString::fromLatin1(kMenuBarIcon));
    if (drawn.pixmap(kMenuBarIconSize).isNull())
        return QIcon::fromTheme(QStringLiteral("edit-paste"));
    // Shown as a shape, as a template image is, where the desktop recolours masks.
    drawn.setIsMask(true);
    return drawn;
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
