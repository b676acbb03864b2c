#pragma once

#include <QFont>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The typeface rule: text is Inter everywhere when the family is installed, else the system font
// everywhere, at the same size and weight. Sizes are logical pixels (the kit's points).
class Brand final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool hasInter READ hasInter CONSTANT FINAL)

public:
    using QObject::QObject;

    // Whether the family named exactly "Inter" is available; asked once per process, so that
    // installing or removing the font takes effect at the next launch.
    static bool hasInter();
    static bool includesInter(const QStringList &families);

    // The rule for any size outside the type scale, such as 12.5 or 22.
    Q_INVOKABLE QFont font(qreal size, int weight) const
    {
        return interRule(hasInter(), size, QFont::Weight(weight));
    }
    // The same with tracking, in pixels, as letter spacing.
    Q_INVOKABLE QFont trackedFont(qreal size, int weight, qreal tracking) const
    {
        QFont tracked = font(size, weight);
        tracked.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
        return tracked;
    }
    // The system's fixed-pitch font at size (rounded as font() rounds) and weight, whether or
    // not Inter is installed.
    Q_INVOKABLE QFont monoFont(qreal size, int weight) const;
    static QFont interRule(bool hasInter, qreal size, QFont::Weight weight);
};
