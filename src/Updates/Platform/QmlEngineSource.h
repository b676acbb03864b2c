#pragma once

#include <functional>

class QQmlEngine;

// Where an update window's QML engine comes from: an engine that exists already, or one made
// when the first window is, so that an application that never shows one pays nothing for it.
class QmlEngineSource final {
public:
    // Implicit, so that an existing engine can be passed where a source is asked for.
    QmlEngineSource(QQmlEngine &engine)
        : m_engine([&engine]() -> QQmlEngine & { return engine; })
    {
    }
    explicit QmlEngineSource(std::function<QQmlEngine &()> engine)
        : m_engine(std::move(engine))
    {
    }

    QQmlEngine &operator()() const { return m_engine(); }

private:
    std::function<QQmlEngine &()> m_engine;
};
