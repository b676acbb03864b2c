#pragma once

#include "Services/FileCheck.h"

#include <QtQml/qqmlregistration.h>

// The file check's states reach QML as FileCheck.Unknown, FileCheck.Present and FileCheck.Missing.
namespace FileCheckForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(FileCheck)
QML_NAMED_ELEMENT(FileCheck)
} // namespace FileCheckForeign
