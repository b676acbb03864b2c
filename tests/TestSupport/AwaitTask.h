#pragma once

#include <QEventLoop>
#include <QString>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>

// Awaiting coroutines from a test function, which cannot itself co_await (QCOMPARE expands to
// `return;`) and must not hang: QCoro's own waitFor never returns when the task throws.
namespace TestAsync {

template<typename T>
using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template<typename T>
struct Outcome {
    std::optional<Value<T>> value;
    QString error; // what the task threw, or that it timed out

    bool ok() const { return value.has_value(); }
};

// Runs the event loop until task finishes or timeout passes.
template<typename T>
Outcome<T> await(QCoro::Task<T> task, std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    struct State {
        Outcome<T> outcome;
        bool done = false;
        QEventLoop loop;
    };
    auto state = std::make_shared<State>();
    auto watch = [](QCoro::Task<T> task, std::shared_ptr<State> state) -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(task);
                state->outcome.value = std::monostate();
            } else {
                state->outcome.value = co_await std::move(task);
            }
        } catch (const std::exception &error) {
            state->outcome.error = QStringLiteral("task threw: ") + QString::fromUtf8(error.what());
        } catch (...) {
            state->outcome.error = QStringLiteral("task threw an unknown exception");
        }
        state->done = true;
        state->loop.quit();
    };
    watch(std::move(task), state);
    if (!state->done) {
        QTimer::singleShot(timeout, &state->loop, &QEventLoop::quit);
        state->loop.exec();
    }
    if (!state->done)
        state->outcome.error = QStringLiteral("task did not finish in time");
    return std::move(state->outcome);
}

} // namespace TestAsync

// Awaits task into a new variable `name` and fails the test when the task threw or hung.
#define AWAIT_OK(name, task)                                                                       \
    auto name = TestAsync::await(task);                                                            \
    QVERIFY2(name.ok(), qPrintable(name.error))
