#pragma once

#include <QString>

struct wl_display;

// Why a compositor connection broke, as the log says it: a protocol error names its code and
// the interface it came on (a refusal is one), anything else the system's error.
namespace WaylandDisplayError {

QString describe(wl_display *display);

} // namespace WaylandDisplayError
