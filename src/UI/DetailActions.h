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
        // The names QML reaches, which must start with a capital letter; valueToKey gives the
        // lower-case names, which come first.
        Copy = copy,
        Open = open,
        None = none,
    };
    Q_ENUM(Secondary)

    // "Paste" or "Copy".
    QString primaryTitle;
    Secondary secondary = Secondary::none;
    // Whether the buttons take clicks.
    bool enabled = false;

    friend bool operator==(const DetailActions &, const DetailActions &) = default;
};

// A value type's name starts with a small letter, which QML cannot look enums up on: QML reaches
// the secondary action as DetailActions.Copy.
namespace DetailActionsForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(DetailActions)
QML_NAMED_ELEMENT(DetailActions)
} // namespace DetailActionsForeign
