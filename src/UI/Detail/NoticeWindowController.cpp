/*
 * Keeps one window that shows a notice above a panel, made on first use and then reused. Showing
 * sets the texts, takes the size the content then asks for, places and shapes the window, and only
 * then lets the content appear. Hiding starts the content's fade and takes the window down once
 * the opacity reaches zero. The stored notice links the two: it is cleared as hiding begins, so
 * finding one stored at the end of a fade means a newer notice has arrived.
 */
#include "UI/Detail/NoticeWindowController.h"

#include "Platform/Support/Logging.h"
#include "UI/Umbra/Ink.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegion>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

// The capsule's height and the room around it in the window, for its shadow.
constexpr qreal kCapsuleHeight = 44;
constexpr int kRoom = 20;
// The capsule's bottom edge above the panel's top, and its least distance from the screen's top.
constexpr qreal kAbovePanel = 16;
constexpr qreal kBelowScreenTop = 12;

const QUrl kCapsuleSource(QStringLiteral("qrc:/Sorrelwick/UI/Detail/NoticeCapsule.qml"));

// Joins a rectangle and two circles as wide as the rectangle is high. For 200 by 44 at x = 0, the
// middle starts at 22 and is 156 wide, and the circles start at 0 and 156.
QRegion capsuleRegion(const QRect &rect)
{
    const int diameter = rect.height();
    QRegion region(rect.adjusted(diameter / 2, 0, -diameter / 2, 0));
    region += QRegion(QRect(rect.topLeft(), QSize(diameter, diameter)), QRegion::Ellipse);
    // QRect::right() is left + width - 1, hence the added 1.
    region += QRegion(
        QRect(QPoint(rect.right() + 1 - diameter, rect.top()), QSize(diameter, diameter)),
        QRegion::Ellipse);
    return region;
}

} // namespace

NoticeWindowController::NoticeWindowController(QQmlEngine &engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
{
}

// Defined here because the header only forward-declares QQuickWindow, and the unique_ptr needs the
// complete type to delete it.
NoticeWindowController::~NoticeWindowController() = default;

QPoint NoticeWindowController::origin(
    QSize size, const QRect &panelFrame, std::optional<QRect> availableArea)
{
    const QRectF panel(panelFrame);
    qreal capsuleTop = panel.top() - kAbovePanel - kCapsuleHeight;
    if (availableArea)
        capsuleTop = std::max(capsuleTop, availableArea->top() + kBelowScreenTop);
    // With the panel's top at 300 the capsule's top is 300 - 16 - 44 = 240, and the window starts
    // at 220 to leave room for the shadow.
    return QPoint(int(std::lround(panel.center().x() - size.width() * 0.5)),
        int(std::lround(capsuleTop - kRoom)));
}

void NoticeWindowController::show(
    const HistoryNotice &notice, const QRect &panelFrame, QScreen *screen)
{
    // During a fade-out the stored notice is already cleared, so the same notice passes this test
    // and is shown again.
    if (m_shown == notice && m_window && m_window->isVisible())
        return;
    // Stored before the window is made, since makeWindow() reads the message from it.
    m_shown = notice;
    if (!m_window && !makeWindow())
        return;

    m_content->setProperty("message", notice.message);
    m_content->setProperty("detail", notice.detail.value_or(QString()));
    // Read after the texts are set, as the implicit size depends on them; rounded up so that a
    // fraction of a pixel is not cut off.
    const QSize size(
        int(std::ceil(m_content->implicitWidth())), int(std::ceil(m_content->implicitHeight())));
    if (size.width() <= 1 || size.height() <= 1)
        return;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const std::optional<QRect> available
        = screen ? std::optional(screen->availableGeometry()) : std::nullopt;

    // The content needs its size before shape() measures the capsule in it.
    m_content->setSize(size);
    m_window->setGeometry(QRect(origin(size, panelFrame, available), size));
    shape();
    if (!m_window->isVisible())
        m_window->show();
    m_content->setProperty("shown", true);
}

void NoticeWindowController::hide()
{
    // Cleared first, because windowFadedOut() hides the window only when no notice is stored.
    m_shown.reset();
    if (!m_window || !m_window->isVisible())
        return;
    m_content->setProperty("shown", false);
    // Hidden before its fade-in began, the capsule never changes opacity, so no fade-out ends.
    if (m_content->opacity() == 0)
        windowFadedOut();
}

bool NoticeWindowController::makeWindow()
{
    QQmlComponent component(&m_engine, kCapsuleSource);
    QObject *made = component.createWithInitialProperties(
        {{QStringLiteral("message"), m_shown ? m_shown->message : QString()}});
    auto *content = qobject_cast<QQuickItem *>(made);
    // The cast gives null both when creation failed and when the root is not an item; deleting a
    // null pointer does nothing.
    if (!content) {
        qCWarning(lcHistory).noquote() << "Could not make the notice:" << component.errorString();
        delete made;
        return false;
    }

    m_window = std::make_unique<QQuickWindow>();
    m_window->setTitle(QStringLiteral("Sorrelwick notice"));
    // Override-redirect (no window manager stacks it under the raised panel or gives it the
    // focus), above everything, never focused, and transparent to clicks.
    m_window->setFlags(Qt::Tool | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint
        | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput);
    // The alpha channel is requested before the window is first shown, since a surface format
    // takes effect when the platform window is created.
    QSurfaceFormat format = m_window->format();
    format.setAlphaBufferSize(8);
    m_window->setFormat(format);
    // The QObject parent owns the content and deletes it with the window; the parent item puts it
    // into the scene.
    content->setParent(m_window->contentItem());
    content->setParentItem(m_window->contentItem());
    m_content = content;
    // Emitted at each step of the fade, so only a value of exactly 0 counts as its end.
    connect(content, &QQuickItem::opacityChanged, this, [this] {
        if (m_content && m_content->opacity() == 0)
            windowFadedOut();
    });
    // Connected by name because the signal is declared in QML and QQuickItem has no member to
    // point to.
    connect(content, SIGNAL(translucentChanged()), this, SLOT(shape()));
    return true;
}

void NoticeWindowController::shape()
{
    const bool translucent = m_content->property("translucent").toBool();
    m_window->setColor(translucent ? QColor(Qt::transparent) : InkNS::ink900());
    if (translucent) {
        // An empty region removes a mask left from a time without translucency, which would cut
        // off the shadow.
        m_window->setMask(QRegion());
        return;
    }
    const auto *capsule = m_content->property("capsule").value<QQuickItem *>();
    // Mapped into the content's coordinates, because the capsule's own rectangle does not include
    // its offset within the content.
    const QRect capsuleRect = capsule->mapRectToItem(m_content, capsule->boundingRect()).toRect();
    m_window->setMask(capsuleRegion(capsuleRect));
}

void NoticeWindowController::windowFadedOut()
{
    // A notice that came during the fade keeps the window up.
    if (!m_shown && m_window)
        m_window->hide();
}
