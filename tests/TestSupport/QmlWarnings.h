#pragma once

#include <QStringList>

// Turns every warning and error the process logs into a failure of the running test function,
// so that a broken QML binding cannot pass. Warnings logged while no test function runs (while
// a QuickTest file loads) are kept for strayWarnings().
namespace QmlWarnings {

void failTests();
QStringList strayWarnings();

} // namespace QmlWarnings
