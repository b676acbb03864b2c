#include "TestSupport/FakeDesktopAppearance.h"
#include "TestSupport/QmlWarnings.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

// The runner of every QML test file (tst_*.qml in this folder). Each file gets an engine whose
// kit follows a fake desktop, reachable in QML as fakeDesktop; any warning fails the test.
class Setup : public QObject {
    Q_OBJECT

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        QmlWarnings::failTests(engine);
        QmlWarnings::failTests();
        // The application's QML modules lie at the root of the resources.
        engine->addImportPath(QStringLiteral("qrc:/"));
        auto *desktop = new FakeDesktopAppearance(engine);
        engine->rootContext()->setContextProperty(QStringLiteral("fakeDesktop"), desktop);
    }

    void cleanupTestCase()
    {
        const QStringList warnings = QmlWarnings::strayWarnings();
        if (!warnings.isEmpty())
            qFatal("Warnings outside any test function:\n%s", qPrintable(warnings.join('\n')));
    }
};

QUICK_TEST_MAIN_WITH_SETUP(qml, Setup)

#include "tst_qml.moc"
