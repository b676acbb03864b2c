#include "TestSupport/QmlWarnings.h"

#include <QMutex>
#include <QTest>

namespace QmlWarnings {

namespace {

QtMessageHandler previousHandler = nullptr;
QMutex strayMutex;
QStringList stray;

void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    previousHandler(type, context, message);
    if (type != QtWarningMsg && type != QtCriticalMsg)
        return;
    if (QTest::currentTestFunction()) {
        QTest::qFail(qPrintable(QStringLiteral("Logged: ") + message), context.file, context.line);
        return;
    }
    const QMutexLocker lock(&strayMutex);
    stray.append(message);
}

} // namespace

void failTests()
{
    if (!previousHandler)
        previousHandler = qInstallMessageHandler(handle);
}

QStringList strayWarnings()
{
    const QMutexLocker lock(&strayMutex);
    return stray;
}

} // namespace QmlWarnings
