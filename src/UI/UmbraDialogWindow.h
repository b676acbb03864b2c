#pragma once

#include <QQuickWindow>
#include <QSize>
#include <QString>
#include <QVariantMap>

#include <memory>

class QQmlComponent;

// The dark, title-less dialog window of the setup guide and the update window: a frameless Qt
// Quick window drawn entirely by the kit (UmbraDialogFrame), with the full-window ground, the
// root view reaching the top edge, its own close control in the top-left corner and
// dialogLightsMidline published to the root. It has a fixed size and is moved by dragging any
// part of its background that does not handle the drag itself.
namespace UmbraDialogWindow {

// "io.quillhaven.Sorrelwick.dialog", the window's role.
extern const char *const role;

// Builds the window around a root view made from root (in root's engine, which must outlive the
// window) with rootProperties as its initial properties. The window is centred on the screen
// under the pointer, else the primary one, and not shown; showing it, activating it and holding
// it are the caller's tasks. Closing it only hides it (Qt lets go of the native window, never of
// the window itself), so it can be shown again. Null, with the errors logged, when the root
// cannot be made.
std::unique_ptr<QQuickWindow> make(
    const QString &title, QSize size, QQmlComponent &root, const QVariantMap &rootProperties = {});

} // namespace UmbraDialogWindow
