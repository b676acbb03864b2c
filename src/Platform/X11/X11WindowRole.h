#pragma once

#include <QByteArray>

class QWindow;

// The ICCCM WM_WINDOW_ROLE of our own windows, by which window managers and session managers
// tell windows of one application apart.
namespace X11WindowRole {

// Gives window the role. Must come before the native window is created; it is kept for every
// native window Qt creates for it later (after a close, for instance). Nothing on platforms other
// than X11.
void set(QWindow &window, const QByteArray &role);

} // namespace X11WindowRole
