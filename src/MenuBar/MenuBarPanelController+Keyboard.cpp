#include "MenuBar/MenuBarPanelController.h"
#include "MenuBar/MenuBarPanelWindow.h"
#include "Platform/Keyboard/KeyCodes.h"

#include <QKeyEvent>

bool MenuBarPanelController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_panel.get() || !isVisible() || event->type() != QEvent::KeyPress)
        return false;
    return handle(static_cast<const QKeyEvent &>(*event));
}

bool MenuBarPanelController::handle(const QKeyEvent &event)
{
    // Command is Ctrl; it comes first, so Ctrl with Return or an arrow does nothing.
    if (event.modifiers().testFlag(Qt::ControlModifier))
        return handleCommandKey(event);
    switch (KeyCodes::fromQtKey(event.key()).value_or(-1)) {
    case KeyCodes::returnKey:
    case KeyCodes::space:
    case KeyCodes::keypadEnter:
        // A row pushed out by a new copy, or the update row while a check runs, is gone.
        if (const auto &target = m_model->highlighted();
            target && m_model->targets().contains(*target))
            m_model->perform(*target);
        break;
    case KeyCodes::escape:
        closeFor(Closing::givingFocusBack);
        break;
    case KeyCodes::downArrow:
        m_model->moveHighlight(1);
        break;
    case KeyCodes::upArrow:
        m_model->moveHighlight(-1);
        break;
    default:
        break;
    }
    return true;
}

bool MenuBarPanelController::handleCommandKey(const QKeyEvent &event)
{
    // Matched on Qt's key: the text of a letter under Ctrl is a control character. Shift does
    // not matter.
    switch (event.key()) {
    case Qt::Key_Comma:
        run({MenuBarPanelModel::Action::Kind::settings, std::nullopt});
        break;
    case Qt::Key_Q:
        run({MenuBarPanelModel::Action::Kind::quit, std::nullopt});
        break;
    case Qt::Key_W:
    case Qt::Key_Period:
        closeFor(Closing::givingFocusBack);
        break;
    default:
        break;
    }
    return true;
}
