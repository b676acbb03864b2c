#pragma once

#include <QObject>

// What the desktop says about how our windows may look: the user's accessibility choices and
// whether a translucent window can show what lies behind it.
class DesktopAppearance : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The user asked for less transparency (high contrast on Linux desktops).
    virtual bool reduceTransparency() const = 0;
    // The user turned animations off.
    virtual bool reduceMotion() const = 0;
    // A compositing manager runs, so a translucent window is blended with what lies behind it.
    virtual bool compositing() const = 0;

Q_SIGNALS:
    // Any of the three values may have changed.
    void changed();
};
