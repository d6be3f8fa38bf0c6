#pragma once

#include "Support/RunToEnd.h"

#include <QCoro/QCoroTask>

#include <optional>

// Runs a task to its end in the background and keeps its result in *into,
// so that a test can act while the task waits.
template <typename T>
QCoro::Task<void> collect(QCoro::Task<T> task, std::optional<T>* into)
{
    *into = co_await std::move(task);
}
