#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <variant>

// What went wrong, in words fit for a log line or an inline message.
struct Error
{
    Error() = default;
    Error(QString message)
        : message(std::move(message))
    { }

    // The same failure as seen from a layer above: "context: message". The
    // source's own words stay as the cause, so a screen can tell the user
    // "disk full" while the log keeps which statement and table failed.
    Error within(const QString& context) const
    {
        Error wrapped(context + QStringLiteral(": ") + message);
        wrapped.m_cause = cause();
        return wrapped;
    }
    const QString& cause() const { return m_cause.isEmpty() ? message : m_cause; }

    QString message;

private:
    QString m_cause;
};

// The outcome of an operation that can fail: a value, or an error (an Error by
// default; layers with richer errors, like the backend client, name their own).
template <typename T, typename E = Error>
class [[nodiscard]] Result
{
public:
    Result(T value)
        : m_state(std::move(value))
    { }
    Result(E error)
        : m_state(std::move(error))
    { }

    bool ok() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return ok(); }

    const T& value() const& { return std::get<T>(m_state); }
    T& value() & { return std::get<T>(m_state); }
    // By value: a reference into a temporary result would dangle in
    // `for (x : fetch().value())`, whose loop outlives the result.
    T value() && { return std::get<T>(std::move(m_state)); }
    const T& operator*() const& { return value(); }
    T& operator*() & { return value(); }
    const T* operator->() const { return &value(); }
    T* operator->() { return &value(); }

    const E& error() const { return std::get<E>(m_state); }

private:
    std::variant<T, E> m_state;
};

template <typename E>
class [[nodiscard]] Result<void, E>
{
public:
    Result() = default;
    Result(E error)
        : m_error(std::move(error))
    { }

    bool ok() const { return !m_error.has_value(); }
    explicit operator bool() const { return ok(); }
    const E& error() const { return *m_error; }

private:
    std::optional<E> m_error;
};
