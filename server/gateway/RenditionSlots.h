#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <mutex>

// Renditions made at once, in two groups: a signed-in user's pictures (read
// as that user) and those anyone may ask for without an account, so that
// anonymous requests never keep a user's own pictures waiting. In each group
// one holder (an account, or a client's address; a request may count for
// both) takes one slot at a time, so no one takes them all.
class RenditionSlots
{
public:
    enum class Group { SignedIn, Anonymous };
    static constexpr int PerGroup = 2;
    static constexpr int PerHolder = 1;

    class Slot
    {
    public:
        Slot(RenditionSlots& slots, Group group, QStringList holders);
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;
        ~Slot();

    private:
        RenditionSlots& m_slots;
        Group m_group;
        QStringList m_holders;
    };

    // Waits up to `wait` for a slot of the group within the holder's share;
    // throws ServerBusy when none comes.
    [[nodiscard]] Slot acquire(Group group, const QStringList& holders, std::chrono::milliseconds wait);

private:
    bool canTake(Group group, const QStringList& holders) const;
    void release(Group group, const QStringList& holders);

    std::mutex m_mutex;
    std::condition_variable m_freed;
    int m_taken[2] = {};
    QHash<QString, int> m_held[2];
};
