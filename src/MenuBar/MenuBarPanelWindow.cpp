/*
 * Switches the window between two looks through shape(), which sets the fill colour and the mask
 * together from m_translucent. The opaque look also needs it after a resize, because its mask is
 * cut to the current size.
 */
#include "MenuBar/MenuBarPanelWindow.h"

#include "MenuBar/MenuBarPanelPlacement.h"
#include "MenuBar/MenuBarStyle.h"
#include "UI/Umbra/Ink.h"

#include <QPainterPath>
#include <QRegion>

namespace {

QRegion roundedRegion(QSize size, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(), size), radius, radius);
    return QRegion(path.toFillPolygon().toPolygon());
}

} // namespace

MenuBarPanelWindow::MenuBarPanelWindow()
{
    setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setTitle(QStringLiteral("Sorrelwick tray panel"));
    // An alpha channel from the start: the format cannot change once the window exists.
    QSurfaceFormat surface = format();
    surface.setAlphaBufferSize(8);
    setFormat(surface);
    setMinimumWidth(MenuBarPanelPlacement::width);
    setMaximumWidth(MenuBarPanelPlacement::width);
    resize(MenuBarPanelPlacement::width, 1);
    // m_translucent starts false and setTranslucent(false) would return early, so the opaque look
    // is applied here.
    shape();
}

void MenuBarPanelWindow::setTranslucent(bool translucent)
{
    if (m_translucent == translucent)
        return;
    m_translucent = translucent;
    shape();
}

void MenuBarPanelWindow::shape()
{
    setColor(m_translucent ? QColor(Qt::transparent) : InkNS::ink900());
    // An empty region takes off a mask set earlier.
    setMask(m_translucent ? QRegion() : roundedRegion(size(), MenuBarStyle::cardRadius()));
}

void MenuBarPanelWindow::exposeEvent(QExposeEvent *event)
{
    QQuickWindow::exposeEvent(event);
    // Expose events also arrive when the window gets hidden, hence the check; a window that stays
    // visible can emit this more than once.
    if (isExposed())
        Q_EMIT exposed();
}

void MenuBarPanelWindow::resizeEvent(QResizeEvent *event)
{
    QQuickWindow::resizeEvent(event);
    if (!m_translucent)
        shape();
}
