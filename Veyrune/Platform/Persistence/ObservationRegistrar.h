#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>
#include <vector>

class PersistentModel;

// Removes its observer when it goes away; safe to outlive the observed object.
class ObservationHandle
{
public:
    ObservationHandle() = default;
    ObservationHandle(ObservationHandle&&) noexcept = default;
    ObservationHandle& operator=(ObservationHandle&& other) noexcept;
    ~ObservationHandle();

    void reset();

private:
    friend class ObservationRegistrar;
    struct Link;
    std::vector<std::shared_ptr<Link>> m_links;

public:
    void adopt(ObservationHandle&& other);
};

// Each model instance's record of who watches which of its properties. Reads
// report themselves to the observation scope that is open; writes announce
// themselves before and after the value is stored, whether or not it changed.
class ObservationRegistrar
{
public:
    enum class Phase { WillSet, DidSet };
    static constexpr int AllProperties = -1;
    using Callback = std::function<void(int property, Phase phase)>;

    ObservationRegistrar();
    ~ObservationRegistrar();

    ObservationHandle observe(int property, Callback callback);

    template <typename Mutation>
    void withMutation(int property, Mutation&& mutation)
    {
        notify(property, Phase::WillSet);
        mutation();
        notify(property, Phase::DidSet);
    }

    bool hasObservers() const;

    // Takes over every observer of `other`, whose later observers and handles
    // then reach this registrar: two objects that became one row share one set
    // of readers.
    void adopt(ObservationRegistrar& other);

private:
    friend class ObservationHandle;
    struct Observer
    {
        quint64 id;
        int property;
        Callback callback;
    };
    struct Observers
    {
        std::vector<Observer> list;
        // Set once the list's observers moved to another registrar.
        std::shared_ptr<Observers> forwardTo;
    };

    void notify(int property, Phase phase) const;

    std::shared_ptr<Observers> m_observers;
};

// While alive, records every observed read made on this thread, so a view can
// find out which (model, property) pairs its content depends on.
class ObservationScope
{
public:
    struct Access
    {
        const PersistentModel* model;
        int property;
        bool operator==(const Access&) const = default;
    };

    ObservationScope();
    ~ObservationScope();
    ObservationScope(const ObservationScope&) = delete;
    ObservationScope& operator=(const ObservationScope&) = delete;

    const std::vector<Access>& accesses() const { return m_accesses; }

    // Every model read passes here, nearly always with no scope open: that
    // case costs one test of a counter.
    static void record(const PersistentModel* model, int property)
    {
        if (s_openScopes > 0)
            recordInInnermost(model, property);
    }

private:
    static void recordInInnermost(const PersistentModel* model, int property);
    static constinit inline thread_local int s_openScopes = 0;

    std::vector<Access> m_accesses;
};

// Runs `apply`, then calls `onChange` after the first later write to any property
// it read. The returned handle stops the watch early when dropped.
ObservationHandle withObservationTracking(const std::function<void()>& apply, std::function<void()> onChange);
