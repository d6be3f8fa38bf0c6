#include "ObservationRegistrar.h"

#include "PersistentModel.h"

#include <algorithm>

struct ObservationHandle::Link
{
    std::weak_ptr<ObservationRegistrar::Observers> observers;
    quint64 id = 0;

    void detach()
    {
        for (auto list = observers.lock(); list; list = list->forwardTo) {
            auto& observers = list->list;
            observers.erase(std::remove_if(observers.begin(), observers.end(),
                                [this](const ObservationRegistrar::Observer& o) { return o.id == id; }),
                observers.end());
        }
        observers.reset();
    }
};

namespace {
// Unique across registrars, so that observers adopted from another registrar
// keep ids that their handles can still find.
quint64 nextObserverId = 1;
} // namespace

ObservationHandle& ObservationHandle::operator=(ObservationHandle&& other) noexcept
{
    if (this != &other) {
        reset();
        m_links = std::move(other.m_links);
    }
    return *this;
}

ObservationHandle::~ObservationHandle()
{
    reset();
}

void ObservationHandle::reset()
{
    for (const auto& link : m_links)
        link->detach();
    m_links.clear();
}

void ObservationHandle::adopt(ObservationHandle&& other)
{
    m_links.insert(m_links.end(), other.m_links.begin(), other.m_links.end());
    other.m_links.clear();
}

ObservationRegistrar::ObservationRegistrar()
    : m_observers(std::make_shared<Observers>())
{ }

ObservationRegistrar::~ObservationRegistrar() = default;

ObservationHandle ObservationRegistrar::observe(int property, Callback callback)
{
    const quint64 id = nextObserverId++;
    m_observers->list.push_back(Observer { id, property, std::move(callback) });
    auto link = std::make_shared<ObservationHandle::Link>();
    link->observers = m_observers;
    link->id = id;
    ObservationHandle handle;
    handle.m_links.push_back(std::move(link));
    return handle;
}

bool ObservationRegistrar::hasObservers() const
{
    return !m_observers->list.empty();
}

void ObservationRegistrar::adopt(ObservationRegistrar& other)
{
    if (other.m_observers == m_observers)
        return;
    auto& moved = other.m_observers->list;
    m_observers->list.insert(m_observers->list.end(), std::make_move_iterator(moved.begin()),
        std::make_move_iterator(moved.end()));
    moved.clear();
    other.m_observers->forwardTo = m_observers;
}

void ObservationRegistrar::notify(int property, Phase phase) const
{
    if (m_observers->list.empty())
        return;
    // Callbacks may add or remove observers; work on a copy.
    const std::vector<Observer> snapshot = m_observers->list;
    for (const Observer& observer : snapshot) {
        if (observer.property == AllProperties || observer.property == property)
            observer.callback(property, phase);
    }
}

namespace {
thread_local std::vector<ObservationScope*> openScopes;
}

ObservationScope::ObservationScope()
{
    openScopes.push_back(this);
    ++s_openScopes;
}

ObservationScope::~ObservationScope()
{
    openScopes.erase(std::find(openScopes.begin(), openScopes.end(), this));
    --s_openScopes;
}

void ObservationScope::recordInInnermost(const PersistentModel* model, int property)
{
    auto& accesses = openScopes.back()->m_accesses;
    const Access access { model, property };
    if (std::find(accesses.begin(), accesses.end(), access) == accesses.end())
        accesses.push_back(access);
}

ObservationHandle withObservationTracking(const std::function<void()>& apply, std::function<void()> onChange)
{
    std::vector<ObservationScope::Access> accesses;
    {
        ObservationScope scope;
        apply();
        accesses = scope.accesses();
    }
    auto fired = std::make_shared<bool>(false);
    auto callback = std::make_shared<std::function<void()>>(std::move(onChange));
    ObservationHandle handle;
    for (const auto& access : accesses) {
        auto* model = const_cast<PersistentModel*>(access.model);
        handle.adopt(model->observationRegistrar().observe(
            access.property, [fired, callback](int, ObservationRegistrar::Phase phase) {
                if (phase != ObservationRegistrar::Phase::DidSet || *fired)
                    return;
                *fired = true;
                (*callback)();
            }));
    }
    return handle;
}
