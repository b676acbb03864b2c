#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The detail column's action buttons for the selection.
class DetailActions {
    Q_GADGET
    QML_VALUE_TYPE(detailActions)
    Q_PROPERTY(QString primaryTitle MEMBER primaryTitle FINAL)
    Q_PROPERTY(Secondary secondary MEMBER secondary FINAL)
    Q_PROPERTY(bool enabled MEMBER enabled FINAL)

public:
    enum class Secondary {
        copy, // copies the selection without pasting it
        open, // opens the files of a file item
        none,
    };
    Q_ENUM(Secondary)

    // "Paste" or "Copy".
    QString primaryTitle;
    Secondary secondary = Secondary::none;
    // Whether the buttons take clicks.
    bool enabled = false;

    friend bool operator==(const DetailActions &, const DetailActions &) = default;
};
