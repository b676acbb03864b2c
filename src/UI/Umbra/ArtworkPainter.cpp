/*
 * Turns on antialiasing for the painted items built on this base.
 */
#include "UI/Umbra/ArtworkPainter.h"

ArtworkPainter::ArtworkPainter(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}
