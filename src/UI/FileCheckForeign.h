#pragma once

#include "Services/FileCheck.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The file views reach the file check's states as FileCheck.Unknown, FileCheck.Present and
// FileCheck.Missing; QML never makes or reads a FileCheck itself, so only its enums are
// registered.
namespace FileCheckForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(FileCheck)
QML_NAMED_ELEMENT(FileCheck)
} // namespace FileCheckForeign
