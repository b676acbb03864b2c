#pragma once

#include <QPainterPath>
#include <QStringView>

// Reads the outlines of the list glyphs: SVG path data with the commands M, L, H, V, C, A and Z
// (either case), implicit repetition and compact numbers ("7.54.54", "0-7.07"). Only spaces and
// commas separate. Arcs become cubic curves of at most a quarter turn each.
namespace SVGPath {

// The path read from data; at the first fault (an unknown command, a missing number, a bad arc
// flag, anything but a command after Z, an arc whose sweep is not finite) the path read so far.
QPainterPath parse(QStringView data);

} // namespace SVGPath
