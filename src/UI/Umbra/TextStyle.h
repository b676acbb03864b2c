#pragma once

#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The type scale. Steps keep this order (it is not sorted by size).
class TextStyle final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Step {
        Display,
        Title,
        Headline,
        Subheadline,
        BodyStrong,
        LabelStrong,
        Small,
        Label,
        Body,
        SmallStrong,
        Numeric,
        Micro,
        MonoSmall,
        Mono,
    };
    Q_ENUM(Step)

    using QObject::QObject;

    // The step's font without tracking.
    Q_INVOKABLE QFont font(TextStyle::Step step) const;
    // The tracking in pixels; only textStyle() applies it.
    Q_INVOKABLE qreal tracking(TextStyle::Step step) const { return trackingOf(step); }
    // The step's font with its tracking as letter spacing, for titles set in the step's style.
    Q_INVOKABLE QFont textStyle(TextStyle::Step step) const;

    static QFont fontFor(bool hasInter, Step step);
    static qreal trackingOf(Step step);
    static QFont withTracking(QFont font, Step step);
};
