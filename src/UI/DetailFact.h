#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One labelled line of the detail column's facts list ("Length", "5 characters").
class DetailFact {
    Q_GADGET
    QML_VALUE_TYPE(detailFact)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(QString value MEMBER value FINAL)
    Q_PROPERTY(Style style MEMBER style FINAL)

public:
    // Paths are drawn apart from plain text, and a path whose file is gone apart again.
    enum class Style {
        plain,
        path,
        gonePath,
        // The names QML reaches, which must start with a capital letter; valueToKey gives the
        // lower-case names, which come first.
        Plain = plain,
        Path = path,
        GonePath = gonePath,
    };
    Q_ENUM(Style)

    QString label;
    QString value;
    Style style = Style::plain;

    friend bool operator==(const DetailFact &, const DetailFact &) = default;
};

// A value type's name starts with a small letter, which QML cannot look enums up on: QML reaches
// the style as DetailFact.Path.
namespace DetailFactForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(DetailFact)
QML_NAMED_ELEMENT(DetailFact)
} // namespace DetailFactForeign
