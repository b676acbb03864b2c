#pragma once

#include <QQuickWindow>
#include <QRect>

// The tray panel's window: a frameless tool window 340 wide that stays above other windows and
// hosts the panel's card, as tall as the card. Where a compositing manager runs it is see-through
// around the card's rounded corners; without one a see-through window shows black, so it is
// opaque and cut to the card's shape. Made on the first showing and then only shown and hidden;
// it knows nothing of what it shows.
class MenuBarPanelWindow final : public QQuickWindow {
    Q_OBJECT

public:
    MenuBarPanelWindow();

    // See-through (true) or opaque and cut to the rounded card (false).
    void setTranslucent(bool translucent);

Q_SIGNALS:
    // The window became visible on the display after being shown.
    void exposed();

protected:
    void exposeEvent(QExposeEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void shape();

    bool m_translucent = false;
};
