#pragma once

#include <QString>
#include <QStringList>

// The one table from the system symbol names the views use ("xmark", "pin.fill" …) to the icons
// drawn for the project: SVG files on a 24-unit grid, black strokes and fills that the kit tints.
namespace SystemSymbols {

// Every name that has a drawing.
QStringList names();

// The resource file of the named symbol; empty for a name without a drawing, which is logged
// once per name.
QString file(const QString &name);

} // namespace SystemSymbols
