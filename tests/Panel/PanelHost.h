#pragma once

#include "Panel/HistoryPanel.h"
#include "Panel/HistoryPanelController.h"
#include "TestSupport/FakeDesktopAppearance.h"
#include "TestSupport/FakePanelSystem.h"
#include "TestSupport/KeyRecorder.h"
#include "TestSupport/PanelBackend.h"
#include "TestSupport/QmlWarnings.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQmlEngine>

#include <memory>

// The history panel's controller over a real store, offscreen, with a fake desktop around it.
// Any QML warning fails the running test.
class PanelHost final : public PanelBackend {
public:
    PanelHost()
    {
        // A desktop of the test's own, so no session bus is asked. Without the ground's texture:
        // the software scene graph keeps the last one drawn until the process ends.
        appearance = new FakeDesktopAppearance(&controller->engine());
        appearance->setReduceTransparency(true);
        QmlWarnings::failTests(&controller->engine());
    }
    ~PanelHost() { controller.reset(); }

    // Shows the panel. Installed first, the recorder runs after the controller's own filter and
    // sees only what that one passes on.
    void show()
    {
        controller->ensurePanel().installEventFilter(&recorder);
        controller->show();
    }

    // Sends a key event to the panel window as the window system would.
    void send(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
        bool autoRepeat = false)
    {
        QKeyEvent event(type, key, modifiers, QString(), autoRepeat);
        event.setTimestamp(now);
        QCoreApplication::sendEvent(controller->panel(), &event);
    }
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        send(QEvent::KeyPress, key, modifiers);
        send(QEvent::KeyRelease, key, modifiers);
    }

    // The window system's time, in milliseconds, that the next key event carries.
    quint64 now = 0;
    FakePanelSystem system;
    KeyRecorder recorder;
    std::unique_ptr<HistoryPanelController> controller = makeController();
    // Owned by the controller's engine.
    FakeDesktopAppearance *appearance = nullptr;

private:
    std::unique_ptr<HistoryPanelController> makeController()
    {
        return std::make_unique<HistoryPanelController>(*fixture.store, paste,
            HistoryPanelController::Services {*fixture.fileCheck, fixture.defaults, center,
                fixture.thumbnails, [] { return std::optional<Shortcut>(); }},
            system.system());
    }
};
