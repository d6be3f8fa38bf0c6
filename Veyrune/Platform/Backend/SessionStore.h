#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>

#include <optional>

// Where the client keeps its session between launches. Implementations never
// write the secret in the clear and never log it.
class SessionStore
{
public:
    virtual ~SessionStore() = default;

    // The stored session, or nothing when none is stored or it cannot be read.
    virtual QCoro::Task<std::optional<QByteArray>> load() = 0;
    virtual QCoro::Task<void> save(QByteArray session) = 0;
    virtual QCoro::Task<void> clear() = 0;
    // Whether a saved session outlives this run (a store that fell back to
    // memory keeps it only until the program ends).
    virtual bool remembers() const { return true; }
};
