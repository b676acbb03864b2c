#pragma once

#include <QList>
#include <QPoint>
#include <QQuickWindow>
#include <QRect>
#include <QSize>

#include <optional>

// The history window: a fixed 900 × 604 frameless tool window that stays above other windows,
// with rounded corners, placed on the screen under the pointer. It is built once and then only
// shown and hidden; it knows how to place itself and nothing of what it shows.
class HistoryPanel final : public QQuickWindow {
    Q_OBJECT

public:
    static constexpr QSize panelSize {900, 604};
    static constexpr int cornerRadius = 20;

    // One screen as the placement reads it.
    struct Screen {
        QRect geometry;
        QRect availableGeometry;
    };

    HistoryPanel();

    // The top-left corner for a panel of size: centred horizontally on the available area of
    // the first screen whose geometry holds the pointer (else the primary screen, else the
    // first), 8 % of that area's height above its vertical centre. Nothing without screens.
    static std::optional<QPoint> placement(
        const QList<Screen> &screens, std::optional<qsizetype> primary, QPoint pointer, QSize size);

    // Moves the panel to its placement on the screen under the pointer now; without any screen
    // it stays where it is.
    void positionOnActiveScreen();

    // Draws the hidden panel's frame once into an image, without showing it: a window's first
    // frame costs several times a later one's (every item polished, its nodes made, glyphs and
    // pictures loaded, the native window and its backing store made), and drawn so it is not the
    // user's first showing that pays. The window is never mapped, so nothing flashes and no
    // focus moves. Nothing while the panel shows.
    void drawOnceUnseen();
    // Has the hidden panel give back the pictures and shadows of its hidden items (a closed
    // preview, rows and paragraphs kept for reuse), which it would otherwise keep until they
    // show again. Nothing while the panel shows.
    void releaseHiddenPictures();

Q_SIGNALS:
    // The window became visible on the display after being shown.
    void exposed();

protected:
    void exposeEvent(QExposeEvent *event) override;
};
