/*
 * Assembles a fixed-size frameless window in layers: the window, the kit's frame inside its
 * content item, and the caller's root view inside the slot the frame offers. createItem() makes
 * both QML layers, and a failure in either is logged and ends make() with null. The frame's
 * signals are then wired to the window, which is centred last and left hidden.
 */
#include "UI/UmbraDialogWindow.h"

#include "Platform/Support/Logging.h"
#include "Platform/X11/X11WindowRole.h"
#include "UI/Umbra/Ink.h"

#include <QCursor>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScreen>

namespace UmbraDialogWindow {

const char *const role = "io.quillhaven.Sorrelwick.dialog";

namespace {

const QUrl frameUrl(QStringLiteral("qrc:/Sorrelwick/Umbra/UmbraDialogFrame.qml"));

void warnCannotMake(const QQmlComponent &component, const QString &reason)
{
    qCWarning(lcApp, "Cannot make a dialog view from %s: %s",
        qPrintable(component.url().toString()), qPrintable(reason));
}

// Creates in two phases so that parents and properties are in place before bindings and completion
// handlers run. The parent owns the result; null means the reason has been logged.
QQuickItem *createItem(QQmlComponent &component, QQuickItem *parent, const QVariantMap &properties)
{
    QQmlContext *context = component.creationContext() ? component.creationContext()
                                                       : component.engine()->rootContext();
    QObject *object = component.beginCreate(context);
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item) {
        const QString reason = object ? QStringLiteral("not an Item") : component.errorString();
        if (object) {
            // An object that has begun creation is completed even when unwanted, before it is
            // deleted.
            component.completeCreate();
            delete object;
        }
        warnCannotMake(component, reason);
        return nullptr;
    }
    // The first parent sets ownership, the second places the item in the visual tree; both are
    // needed.
    item->setParent(parent);
    item->setParentItem(parent);
    // In the window before completion, so that the view finds the dialog's environment at once.
    component.setInitialProperties(item, properties);
    component.completeCreate();
    // Completion reports what only it can find, such as a required property left unset.
    if (component.isError()) {
        warnCannotMake(component, component.errorString());
        delete item;
        return nullptr;
    }
    return item;
}

QScreen *screenUnderPointer()
{
    // Null when no screen holds the pointer's position, hence the fallback.
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    return screen ? screen : QGuiApplication::primaryScreen();
}

void centre(QWindow &window, QSize size)
{
    QScreen *screen = screenUnderPointer();
    if (!screen)
        return;
    window.setScreen(screen);
    QRect frame(QPoint(), size);
    // A 600 × 400 window on an available area of 1920 × 1040 at the origin lands at (660, 320).
    frame.moveCenter(screen->availableGeometry().center());
    window.setPosition(frame.topLeft());
}

} // namespace

std::unique_ptr<QQuickWindow> make(
    const QString &title, QSize size, QQmlComponent &root, const QVariantMap &rootProperties)
{
    auto window = std::make_unique<QQuickWindow>();
    window->setFlags(Qt::Window | Qt::FramelessWindowHint);
    window->setTitle(title);
    window->setColor(InkNS::ink900());
    window->setMinimumSize(size);
    window->setMaximumSize(size);
    window->resize(size);
    X11WindowRole::set(*window, role);

    QQmlComponent frameComponent(root.engine(), frameUrl);
    QQuickItem *frame = createItem(frameComponent, window->contentItem(), {});
    // Returning here destroys the window along with whatever its content item already owns.
    if (!frame)
        return nullptr;
    frame->setSize(size);
    auto *slot = frame->property("rootSlot").value<QQuickItem *>();
    if (!createItem(root, slot, rootProperties))
        return nullptr;
    // These signals are declared in QML, so only the string-based connect can name them.
    QObject::connect(frame, SIGNAL(closeRequested()), window.get(), SLOT(close()));
    QObject::connect(frame, SIGNAL(moveRequested()), window.get(), SLOT(startSystemMove()));

    centre(*window, size);
    return window;
}

} // namespace UmbraDialogWindow
