#pragma once

#include "Models/ClipItem.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The colour of a colour copy ("#ffd60a80") as the colour preview describes it.
class CopiedColor {
    Q_GADGET
    QML_VALUE_TYPE(copiedColor)
    Q_PROPERTY(QString hex MEMBER hex FINAL)
    Q_PROPERTY(int red MEMBER red FINAL)
    Q_PROPERTY(int green MEMBER green FINAL)
    Q_PROPERTY(int blue MEMBER blue FINAL)
    Q_PROPERTY(double alpha MEMBER alpha FINAL)
    Q_PROPERTY(QString rgbLine READ rgbLine FINAL)

public:
    // The copied code trimmed and in capitals ("#FFD60A80").
    QString hex;
    // Channels 0 to 255.
    int red = 0;
    int green = 0;
    int blue = 0;
    // 0 to 1.
    double alpha = 1;

    friend bool operator==(const CopiedColor &, const CopiedColor &) = default;

    // Nothing for an item that is not a colour copy.
    static std::optional<CopiedColor> from(const ClipItem &item);

    // "RGB 255 214 10", followed by " · 50% opacity" when the colour is not opaque.
    QString rgbLine() const;
};
