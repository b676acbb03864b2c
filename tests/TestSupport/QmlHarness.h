#pragma once

#include <QQmlEngine>
#include <QString>
#include <QVariantMap>

#include <memory>

// QML evaluated against the application's models as the views do: an engine that finds the
// application's QML modules and fails the running test on any QML warning. Tests using it link
// SorrelwickCoreplugin, which registers the module "Sorrelwick".
class QmlHarness final {
public:
    QmlHarness();

    // An object made from the QML source with its required properties set; nothing when the
    // source does not load, with the reasons in errors().
    std::unique_ptr<QObject> create(const QByteArray &source, const QVariantMap &properties);
    const QString &errors() const { return m_errors; }
    // The engine, for a test that gives it a desktop appearance of its own.
    QQmlEngine &engine() { return m_engine; }

private:
    QQmlEngine m_engine;
    QString m_errors;
};
