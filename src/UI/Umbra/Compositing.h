#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class DesktopAppearance;
class QJSEngine;
class QQmlEngine;

// Whether a window without a ground can be translucent: only while a compositing manager runs.
// Without one a translucent window shows black, so glass there is drawn opaque.
class Compositing final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool active READ isActive NOTIFY activeChanged FINAL)

public:
    explicit Compositing(DesktopAppearance *desktop, QObject *parent = nullptr);
    static Compositing *create(QQmlEngine *engine, QJSEngine *);

    bool isActive() const { return m_active; }

Q_SIGNALS:
    void activeChanged();

private:
    DesktopAppearance *m_desktop;
    bool m_active;
};
