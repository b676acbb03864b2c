#pragma once

#include <QIcon>
#include <QImage>
#include <QList>

// The tray icon's image, "MenuBarIcon": the product mark's crown in crown yellow with a thin dark
// edge around it. Linux trays show an icon's pixels as they are (they do not recolour a template
// image to suit the panel), so the image has to read on its own: the yellow on dark panels, the
// edge on light ones.
namespace MenuBarIcon {

// The logical sizes trays ask for; each is also drawn for a device-pixel ratio of 2.
const QList<int> &sizes();

// The width of the dark edge in logical pixels: about one pixel at 16 to 24, a little more at the
// larger sizes.
qreal edgeWidth(int logicalSize);

// The crown drawn for a square of logicalSize at devicePixelRatio, on a transparent ground.
QImage image(int logicalSize, qreal devicePixelRatio);

// Every size at both ratios, for the tray to pick from.
QIcon icon();

} // namespace MenuBarIcon
