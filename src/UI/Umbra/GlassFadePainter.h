#pragma once

#include "UI/Umbra/GlassFillPainter.h"

// A glass fill whose opacity rises from 0 at the top to 0.92 at the bottom: laid over the bottom
// of clipped content inside a glass surface with that surface's own fill, it fades the content
// into the surface. It draws with QPainter alone, so it renders alike on the software scene
// graph, which has no shader effects for an opacity mask.
class GlassFadePainter : public GlassFillPainter {
    Q_OBJECT
    QML_ELEMENT

public:
    using GlassFillPainter::GlassFillPainter;

    static constexpr qreal finalOpacity = 0.92;

    void paint(QPainter *painter) override;
};
