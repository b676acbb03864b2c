#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One status line of the setup guide: its text, the colour of its dot and whether the dot pulses
// to ask for the user's attention.
struct SetupGuideStatus {
    Q_GADGET
    QML_VALUE_TYPE(setupGuideStatus)
    Q_PROPERTY(QString text MEMBER text FINAL)
    Q_PROPERTY(QColor color MEMBER color FINAL)
    Q_PROPERTY(bool pulses MEMBER pulses FINAL)

public:
    QString text;
    QColor color;
    bool pulses = false;

    friend bool operator==(const SetupGuideStatus &, const SetupGuideStatus &) = default;
};
