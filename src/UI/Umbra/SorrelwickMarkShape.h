#pragma once

#include "UI/Umbra/SorrelwickMarkWeight.h"

#include <QPainterPath>
#include <QRectF>
#include <QTransform>

// The product mark as a vector shape: two overlapping cards, the front one with a crown cut out
// of it. The artwork is laid out in design units on the 1024-unit canvas of the application icon
// (y downward) and fitted, never stretched, into the rectangle it is drawn in.
class SorrelwickMarkShape final {
public:
    using Weight = SorrelwickMarkWeight::Value;
    // Which design box is fitted: the mark alone, or the whole icon canvas.
    enum class Frame { Mark, Tile };

    // The two parts in design units: the back card's outline (stopping short of the front card)
    // and the front card with the crown cut out.
    struct Artwork {
        QPainterPath backOutline;
        QPainterPath frontCard;
    };

    SorrelwickMarkShape(Weight weight, Frame frame);

    // The artwork fitted into rect: the back outline with the front card's subpaths after it.
    QPainterPath path(const QRectF &rect) const;
    // Centres the design box in rect at the largest uniform scale that fits; a zero-sized rect
    // collapses the artwork onto its centre.
    QTransform fit(const QRectF &rect) const;

    static QRectF designBox(Frame frame);
    // The crown that the front card cuts out, in design units: its body and the band under it.
    // The tray icon draws it on its own.
    static QPainterPath crown();
    static const Artwork &artwork(Weight weight);

private:
    Weight m_weight;
    Frame m_frame;
};
