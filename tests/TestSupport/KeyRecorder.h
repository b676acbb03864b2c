#pragma once

#include <QEvent>
#include <QKeyEvent>
#include <QList>
#include <QObject>

// Records the key presses that reach a window's views past a controller's own key filter, when
// installed after it.
class KeyRecorder final : public QObject {
public:
    QList<int> pressed;

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            pressed << static_cast<QKeyEvent *>(event)->key();
        return false;
    }
};
