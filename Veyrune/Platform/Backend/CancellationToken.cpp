#include "CancellationToken.h"

#include <map>

struct CancellationToken::State
{
    bool cancelled = false;
    int nextId = 1;
    std::map<int, Callback> callbacks;
};

CancellationToken::CancellationToken()
    : d(std::make_shared<State>())
{ }

void CancellationToken::cancel()
{
    const auto state = d; // a callback may destroy this token
    if (state->cancelled)
        return;
    state->cancelled = true;
    // One at a time: a callback may resume a coroutine that removes the others.
    while (!state->callbacks.empty()) {
        auto first = state->callbacks.begin();
        Callback callback = std::move(first->second);
        state->callbacks.erase(first);
        callback();
    }
}

bool CancellationToken::isCancelled() const
{
    return d->cancelled;
}

int CancellationToken::onCancel(Callback callback)
{
    if (d->cancelled) {
        callback();
        return 0;
    }
    const int id = d->nextId++;
    d->callbacks.emplace(id, std::move(callback));
    return id;
}

void CancellationToken::removeCallback(int id)
{
    d->callbacks.erase(id);
}
