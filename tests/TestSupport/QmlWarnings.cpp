/*
 * Passes logged warnings and QML engine warnings through one check that fails the running test
 * function or, when none runs, stores the text. A message comes to report() from the installed
 * message handler or from an engine's warnings signal, and isAllowed() is asked before it counts
 * as a failure. One mutex guards the stored messages and the allowance together, as messages can
 * be logged from several threads.
 */
#include "TestSupport/QmlWarnings.h"

#include <QMutex>
#include <QQmlEngine>
#include <QQmlError>
#include <QTest>

#include <algorithm>

namespace QmlWarnings {

namespace {

QtMessageHandler previousHandler = nullptr;
QMutex strayMutex;
QStringList stray;
// Parts of warnings that the named test function expects.
QString allowingFunction;
QStringList allowedParts;

bool isAllowed(const QString &message)
{
    const QMutexLocker lock(&strayMutex);
    // An allowance ends with its test function: its parts stay in the list but no longer match
    // under another name.
    if (allowingFunction != QLatin1String(QTest::currentTestFunction()))
        return false;
    return std::any_of(allowedParts.cbegin(), allowedParts.cend(),
        [&message](const QString &part) { return message.contains(part); });
}

void report(const QString &message, const char *file, int line)
{
    if (QTest::currentTestFunction()) {
        if (isAllowed(message))
            return;
        QTest::qFail(qPrintable(QStringLiteral("Logged: ") + message), file, line);
        return;
    }
    const QMutexLocker lock(&strayMutex);
    stray.append(message);
}

void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Passed on first, whatever its type, so the log has the message before it fails the test.
    previousHandler(type, context, message);
    if (type == QtWarningMsg || type == QtCriticalMsg)
        report(message, context.file, context.line);
}

} // namespace

void failTests()
{
    const QtMessageHandler current = qInstallMessageHandler(handle);
    // On a repeated call the handler in front may be handle itself; storing that would make
    // handle() call itself without end.
    if (current != handle)
        previousHandler = current;
}

void failTests(QQmlEngine *engine)
{
    // Reported here alone, not a second time through the message handler.
    engine->setOutputWarningsToStandardError(false);
    QObject::connect(engine, &QQmlEngine::warnings, engine, [](const QList<QQmlError> &warnings) {
        for (const QQmlError &warning : warnings) {
            const QByteArray file = warning.url().toString().toUtf8();
            report(warning.toString(), file.constData(), warning.line());
        }
    });
}

void allow(const QString &part)
{
    const QMutexLocker lock(&strayMutex);
    const QString function = QLatin1String(QTest::currentTestFunction());
    if (function != allowingFunction)
        allowedParts.clear();
    allowingFunction = function;
    allowedParts.append(part);
}

QStringList strayWarnings()
{
    const QMutexLocker lock(&strayMutex);
    return stray;
}

} // namespace QmlWarnings
