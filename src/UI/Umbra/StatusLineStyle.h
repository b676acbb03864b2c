#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The rules of the kit's one-line status (StatusLine) by style: a small muted meta line or a
// normal body line. Lengths are logical pixels.
class StatusLineStyle final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Style { Meta, Body };
    Q_ENUM(Style)

    using QObject::QObject;

    Q_INVOKABLE static qreal dotDiameter(StatusLineStyle::Style style)
    {
        return style == Meta ? 6 : 7;
    }
    Q_INVOKABLE static qreal spacing(StatusLineStyle::Style style) { return style == Meta ? 7 : 8; }
    Q_INVOKABLE QFont font(StatusLineStyle::Style style) const;
    static QFont fontFor(bool hasInter, Style style);
    Q_INVOKABLE static QColor textColor(StatusLineStyle::Style style);
};
