#pragma once

#include "Models/ClipItem.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace DetailKinds {
Q_NAMESPACE
QML_NAMED_ELEMENT(DetailKind)

// How the detail column presents an item: which preview, which facts and hints.
enum class DetailKind {
    text,
    link,
    image,
    file, // a file item with fewer than two paths
    files,
    command,
    color,
    rich, // text copied as HTML
    // The names QML reaches, which must start with a capital letter; valueToKey gives the
    // lower-case names, which come first.
    Text = text,
    Link = link,
    Image = image,
    File = file,
    Files = files,
    Command = command,
    Color = color,
    Rich = rich,
};
Q_ENUM_NS(DetailKind)

DetailKind of(const ClipItem &item);

} // namespace DetailKinds

using DetailKind = DetailKinds::DetailKind;
