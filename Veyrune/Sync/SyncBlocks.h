#pragma once

#include <QList>

#include <array>

// Why no sync may start on a store now. Each reason belongs to one path,
// which alone sets and clears it.
enum class SyncBlockReason {
    // The sign-out's last steps run: from before they stop the running sync
    // until the store is wiped.
    SigningOut,
    // The store holds the rows of a user who signed out: from the sign-out's
    // last steps until a wipe of the store succeeded.
    SignedOut,
    // A work timer runs: a sync would write what the timer is about to save.
    WorkTimer,
};

// Whether syncing on one store is held back, and why: every service over the
// store refuses to start a sync while any reason holds. A reason is held by
// a Hold, which only its holder can let go of, so no path clears another's:
// a sign-in that ends during a sign-out's wait leaves the sign-out's hold,
// and a timer stopped by the sign-out lets go of its own alone. One per store
// (StoreSyncing), handed to every path that holds a reason. Main thread only.
class SyncBlocks
{
public:
    // One path's hold on a reason; it lets go when released or destroyed.
    class [[nodiscard]] Hold
    {
    public:
        Hold() = default;
        Hold(Hold&& other) noexcept;
        Hold& operator=(Hold&& other) noexcept;
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        ~Hold();

        void release();
        bool isHeld() const { return m_blocks != nullptr; }

    private:
        friend class SyncBlocks;
        Hold(SyncBlocks& blocks, SyncBlockReason reason);

        SyncBlocks* m_blocks = nullptr;
        SyncBlockReason m_reason = SyncBlockReason::SigningOut;
    };

    Hold hold(SyncBlockReason reason);

    bool isBlocked() const;
    bool holds(SyncBlockReason reason) const;
    // The reasons that hold now, in the enumeration's order.
    QList<SyncBlockReason> reasons() const;

private:
    static constexpr int ReasonCount = 3;
    std::array<int, ReasonCount> m_holds {};
};
