#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// A key hint of the detail column's action row: the keycaps and the action they trigger.
class DetailHint {
    Q_GADGET
    QML_VALUE_TYPE(detailHint)
    Q_PROPERTY(QStringList keys MEMBER keys FINAL)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(int yields MEMBER yields FINAL)

public:
    // Key symbols as the model names keys (⌘, ⎋, ↑); the keycap views draw them for the desktop.
    QStringList keys;
    // The action's name; also what tells hints apart.
    QString label;
    // How readily the hint gives way in a narrow row: the row drops the hints with the highest
    // value first, level by level, until the rest fits.
    int yields = 0;

    friend bool operator==(const DetailHint &, const DetailHint &) = default;
};
