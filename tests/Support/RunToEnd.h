#pragma once

#include <QCoro/QCoroTask>

#include <optional>

// Test and benchmark drivers: run a coroutine to its end, turning the event
// loop meanwhile, and hand back its result. (Application code continues in
// coroutines instead of waiting like this.)
template <typename T>
QCoro::Task<std::optional<T>> optionalOf(QCoro::Task<T> task)
{
    co_return co_await std::move(task);
}

template <typename T>
T runToEnd(QCoro::Task<T> task)
{
    return *QCoro::waitFor(optionalOf(std::move(task)));
}

inline void runToEnd(QCoro::Task<void> task)
{
    QCoro::waitFor(std::move(task));
}
