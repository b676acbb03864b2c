#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The colours of the setup guide's own pieces that the design kit's tokens do not already give,
// and the hero's placement under the dialog's top bar. Lengths are logical pixels.
class SetupGuideStyle final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor earlierDot READ earlierDot CONSTANT FINAL)
    Q_PROPERTY(QColor laterDot READ laterDot CONSTANT FINAL)
    Q_PROPERTY(QColor keycapFill READ keycapFill CONSTANT FINAL)
    Q_PROPERTY(QColor keycapEdge READ keycapEdge CONSTANT FINAL)
    Q_PROPERTY(QColor keycapLip READ keycapLip CONSTANT FINAL)
    Q_PROPERTY(qreal ringOpacity READ ringOpacity CONSTANT FINAL)
    Q_PROPERTY(int ringDuration READ ringDuration CONSTANT FINAL)

public:
    using QObject::QObject;

    static QColor earlierDot() { return white(0.28); }
    static QColor laterDot() { return white(0.18); }
    static QColor keycapFill() { return white(0.07); }
    static QColor keycapEdge() { return white(0.10); }
    static QColor keycapLip() { return QColor::fromRgbF(0, 0, 0, 0.35f); }
    static qreal ringOpacity() { return 0.55; }
    // One grow-and-fade cycle of a pulse ring, in milliseconds.
    static int ringDuration() { return 1600; }

    // The top bar's distance from the window's top edge: its middle on the close control's.
    Q_INVOKABLE static qreal topBarTop(qreal lightsMidline) { return lightsMidline - 13; }
    // The mark's distance under the bar: its top 74 from the window's top edge, but never closer
    // than 16 to the bar.
    Q_INVOKABLE static qreal markTopPadding(qreal lightsMidline)
    {
        return qMax(74 - (lightsMidline + 13), qreal(16));
    }

private:
    static QColor white(float opacity) { return QColor::fromRgbF(1, 1, 1, opacity); }
};
