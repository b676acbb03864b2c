#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QRectF>

#include <optional>

// Where the tray panel goes: centred on the tray icon and kept 8 inside the screen's sides,
// hanging 8 below an icon in the upper half of the screen and standing 8 above one in the lower
// half (trays sit at either edge; y grows downwards). Pure values, so that the rules run without
// a display.
struct MenuBarPanelPlacement {
    static constexpr int width = 340;
    static constexpr int gap = 8;

    QRect frame;
    // Whether the panel hangs below its anchor: its top edge faces the tray. Otherwise the bottom
    // edge does.
    bool hangsBelow = true;

    // The rectangle the panel is placed against: the icon's place where the tray gives it, else
    // a zero-size rectangle at the pointer.
    static QRectF anchor(const QRect &iconGeometry, QPoint pointer);
    // The screen holding the anchor's centre, else the primary one, else the first; nothing
    // without screens. Screens are given by their geometry.
    static std::optional<qsizetype> screenFor(
        const QRectF &anchor, const QList<QRect> &screens, std::optional<qsizetype> primary);
    // The frame of a panel of height against anchor within available, the screen's visible area.
    // Left and right are clamped 8 inside available only where the panel fits between them;
    // halves round away from zero.
    static MenuBarPanelPlacement place(const QRectF &anchor, const QRectF &available, int height);
    // The same placement at another height, the edge that faces the tray staying where it is.
    MenuBarPanelPlacement withHeight(int height) const;

    friend bool operator==(const MenuBarPanelPlacement &, const MenuBarPanelPlacement &) = default;
};
