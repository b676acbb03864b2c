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
};
Q_ENUM_NS(DetailKind)

DetailKind of(const ClipItem &item);

} // namespace DetailKinds

using DetailKind = DetailKinds::DetailKind;
