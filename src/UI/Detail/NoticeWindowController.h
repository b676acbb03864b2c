#pragma once

#include "UI/HistoryNotice.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <memory>
#include <optional>

class QQmlEngine;
class QQuickItem;
class QQuickWindow;
class QScreen;

// Owner of the notice window: a window of its own, titled "Sorrelwick notice", that shows the
// current notice of the history window as a capsule centred just above the panel. It never
// takes the focus, lets every click through to what lies below and stays above the panel: on
// X11 an override-redirect window, which no window manager stacks or focuses. Made on the first
// notice and kept for the next ones.
//
// Bound to the main thread. The engine makes the capsule and must outlive the controller.
class NoticeWindowController final : public QObject {
    Q_OBJECT

public:
    explicit NoticeWindowController(QQmlEngine &engine, QObject *parent = nullptr);
    ~NoticeWindowController() override;

    // Shows notice above the panel whose frame (global, logical pixels) is panelFrame, on the
    // panel's screen (the primary one when null); a notice already on screen changes nothing.
    void show(const HistoryNotice &notice, const QRect &panelFrame, QScreen *screen);
    // Fades the notice out; the window goes when the fade has ended, unless a notice came
    // meanwhile.
    void hide();

    // The notice window, once a notice made it.
    QQuickWindow *window() const { return m_window.get(); }

    // Where a window of size goes above panelFrame: centred on it, the 44-point capsule's bottom
    // edge 16 points above the panel's top, yet the capsule's top at least 12 points below the
    // top of the screen's available area when one is known.
    static QPoint origin(QSize size, const QRect &panelFrame, std::optional<QRect> availableArea);

private Q_SLOTS:
    // Shapes the window to the capsule where nothing can be see-through; again whenever a
    // compositing manager comes or goes.
    void shape();

private:
    bool makeWindow();
    void windowFadedOut();

    QQmlEngine &m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QPointer<QQuickItem> m_content;
    std::optional<HistoryNotice> m_shown;
};
