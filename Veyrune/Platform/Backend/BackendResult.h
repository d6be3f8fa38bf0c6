#pragma once

#include "BackendError.h"

#include <optional>
#include <utility>
#include <variant>

// The outcome of a backend call: a value, or the BackendError that says why not.
template <typename T>
class [[nodiscard]] BackendResult
{
public:
    BackendResult(T value)
        : m_state(std::move(value))
    { }
    BackendResult(BackendError error)
        : m_state(std::move(error))
    { }

    bool ok() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return ok(); }

    const T& value() const& { return std::get<T>(m_state); }
    T& value() & { return std::get<T>(m_state); }
    T&& value() && { return std::get<T>(std::move(m_state)); }
    const T& operator*() const& { return value(); }
    T& operator*() & { return value(); }
    const T* operator->() const { return &value(); }
    T* operator->() { return &value(); }

    const BackendError& error() const { return std::get<BackendError>(m_state); }

private:
    std::variant<T, BackendError> m_state;
};

template <>
class [[nodiscard]] BackendResult<void>
{
public:
    BackendResult() = default;
    BackendResult(BackendError error)
        : m_error(std::move(error))
    { }

    bool ok() const { return !m_error.has_value(); }
    explicit operator bool() const { return ok(); }
    const BackendError& error() const { return *m_error; }

private:
    std::optional<BackendError> m_error;
};
