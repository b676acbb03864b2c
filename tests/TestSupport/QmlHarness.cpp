/*
 * Creates objects from QML source held in memory, on one engine whose warnings fail the test.
 */
#include "TestSupport/QmlHarness.h"

#include "TestSupport/QmlWarnings.h"

#include <QQmlComponent>

QmlHarness::QmlHarness()
{
    m_engine.addImportPath(QStringLiteral("qrc:/"));
    QmlWarnings::failTests(&m_engine);
}

std::unique_ptr<QObject> QmlHarness::create(const QByteArray &source, const QVariantMap &properties)
{
    QQmlComponent component(&m_engine);
    component.setData(source, QUrl());
    std::unique_ptr<QObject> object(component.createWithInitialProperties(properties));
    // Kept because the component ends with this call; the object is null if creation failed.
    m_errors = component.errorString();
    return object;
}
