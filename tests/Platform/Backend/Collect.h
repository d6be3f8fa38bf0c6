#pragma once

#include <QCoro/QCoroTask>

#include <optional>

// Runs a task to its end in the background and keeps its result in *into,
// so that a test can act while the task waits.
template <typename T>
QCoro::Task<void> collect(QCoro::Task<T> task, std::optional<T>* into)
{
    *into = co_await std::move(task);
}

template <typename T>
QCoro::Task<std::optional<T>> optionalOf(QCoro::Task<T> task)
{
    co_return co_await std::move(task);
}

// Waits (running the event loop) for a task's result.
template <typename T>
T runToEnd(QCoro::Task<T> task)
{
    return *QCoro::waitFor(optionalOf(std::move(task)));
}

inline void runToEnd(QCoro::Task<void> task)
{
    QCoro::waitFor(std::move(task));
}
