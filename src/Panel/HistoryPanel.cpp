#include "Panel/HistoryPanel.h"

#include "UI/Umbra/Ink.h"
#include "UI/Umbra/PaintedItem.h"
#include "UI/Umbra/ShapeShadow.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QPainterPath>
#include <QQuickWindow>
#include <QRegion>
#include <QSGRendererInterface>
#include <QScreen>

#include <algorithm>

namespace {

// How far above the available area's centre the panel's centre sits, as a share of its height.
constexpr double kLift = 0.08;

QRegion roundedRegion(QSize size, int radius)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(), size), radius, radius);
    return QRegion(path.toFillPolygon().toPolygon());
}

// Marks the hidden painted items and shadows under item to give back what they hold at the next
// synchronizing.
void markHiddenPictures(QQuickItem *item)
{
    if (auto *painted = qobject_cast<PaintedItem *>(item))
        painted->releasePictureIfHidden();
    else if (auto *shadow = qobject_cast<ShapeShadow *>(item))
        shadow->releaseImageIfHidden();
    for (QQuickItem *child : item->childItems())
        markHiddenPictures(child);
}

// The panel shows and follows typing fastest on Qt Quick's software scene graph
// (docs/performance.md): the kit paints with QPainter on either, and OpenGL adds uploading every
// painted item and, where X11 offers no GPU, rasterising in software once more. And a window draws
// as soon as the events that changed it are handled, not after Qt's default idle wait of 5 ms,
// which every keystroke and every showing paid. Both are chosen once per process, before its first
// window, so this runs as the application object is made. QT_QUICK_BACKEND or QSG_RHI_BACKEND, and
// QT_QPA_UPDATE_IDLE_TIME, when set, choose instead.
void chooseRendering()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND")
        || qEnvironmentVariableIsSet("QSG_RHI_BACKEND"))
        return;
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(chooseRendering)

HistoryPanel::HistoryPanel()
{
    setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setTitle(QStringLiteral("Sorrelwick"));
    setColor(InkNS::ink900());
    setMinimumSize(panelSize);
    setMaximumSize(panelSize);
    resize(panelSize);
    // The rounded shape cut by the server, with or without a compositing manager; any shadow
    // is the compositor's.
    setMask(roundedRegion(panelSize, cornerRadius));
}

std::optional<QPoint> HistoryPanel::placement(
    const QList<Screen> &screens, std::optional<qsizetype> primary, QPoint pointer, QSize size)
{
    if (screens.isEmpty())
        return std::nullopt;
    const auto under = std::find_if(screens.cbegin(), screens.cend(),
        [pointer](const Screen &screen) { return screen.geometry.contains(pointer); });
    const Screen &screen = under != screens.cend()              ? *under
        : primary && *primary >= 0 && *primary < screens.size() ? screens.at(*primary)
                                                                : screens.first();
    const QRectF area = screen.availableGeometry;
    // Y grows downwards here: the lift is subtracted.
    const double x = area.x() + area.width() / 2 - size.width() * 0.5;
    const double y = area.y() + area.height() / 2 - size.height() * 0.5 - area.height() * kLift;
    return QPoint(qRound(x), qRound(y));
}

void HistoryPanel::positionOnActiveScreen()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    QList<Screen> layout;
    for (const QScreen *screen : screens)
        layout.append({screen->geometry(), screen->availableGeometry()});
    const qsizetype primary = screens.indexOf(QGuiApplication::primaryScreen());
    const std::optional<QPoint> origin = placement(
        layout, primary >= 0 ? std::optional(primary) : std::nullopt, QCursor::pos(), size());
    if (origin)
        setPosition(*origin);
}

void HistoryPanel::drawOnceUnseen()
{
    if (isVisible())
        return;
    markHiddenPictures(contentItem());
    // The software scene graph draws a window that was never shown into its own backing store;
    // other graphics APIs draw it once offscreen.
    grabWindow();
    // Drawn, the focused search field would blink its cursor, waking the hidden application
    // twice a second: the window leaves focus as at a hiding, and takes it again when activated.
    QFocusEvent leave(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(this, &leave);
}

void HistoryPanel::releaseHiddenPictures()
{
    if (isVisible())
        return;
    markHiddenPictures(contentItem());
    // Only a drawing synchronizes the items with the scene graph; unseen, as the first one.
    grabWindow();
}

void HistoryPanel::exposeEvent(QExposeEvent *event)
{
    // Announced before the frame is drawn: the window manager then hands over the focus while
    // the panel draws, instead of after.
    if (isExposed())
        Q_EMIT exposed();
    QQuickWindow::exposeEvent(event);
}
