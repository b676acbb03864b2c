#pragma once

#include "UI/Umbra/UmbraButtonStyle.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One clear button of the clear confirmation: its title and kind, and what it clears. The default
// button carries the Return key cap and is the one Return runs.
class ClearChoice {
    Q_GADGET
    QML_VALUE_TYPE(clearChoice)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(UmbraButtonStyle::Kind kind MEMBER kind FINAL)
    Q_PROPERTY(QString key MEMBER key FINAL)
    Q_PROPERTY(bool isDefault MEMBER isDefault FINAL)
    Q_PROPERTY(bool includingPinned MEMBER includingPinned FINAL)

public:
    QString title;
    UmbraButtonStyle::Kind kind = UmbraButtonStyle::Destructive;
    // The key cap after the title; empty for none.
    QString key;
    bool isDefault = false;
    bool includingPinned = false;

    friend bool operator==(const ClearChoice &, const ClearChoice &) = default;
};
