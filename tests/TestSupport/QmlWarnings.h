#pragma once

#include <QString>
#include <QStringList>

class QQmlEngine;

// Turns warnings into failures of the running test function, so that a broken QML binding
// cannot pass. Warnings that come while no test function runs (while a QuickTest file loads) are
// kept for strayWarnings().
namespace QmlWarnings {

// Every warning and error the process logs from now on. QtTest's own message handler does not
// pass messages on, so this must come after QtTest installed it (QuickTest does so only once its
// first test case starts): calling it again later puts it back in front.
void failTests();
// Every warning of engine, whenever QtTest's handler was installed.
void failTests(QQmlEngine *engine);
// Lets warnings that contain part pass while the running test function runs, for a test that
// brings about a warning Qt always gives (an image that cannot be loaded).
void allow(const QString &part);
QStringList strayWarnings();

} // namespace QmlWarnings
