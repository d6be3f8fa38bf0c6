#include "server/gateway/RenditionSlots.h"
#include "server/gateway/ServerBusy.h"

#include <QStringList>

#include <chrono>
#include <optional>

#include <gtest/gtest.h>

// Who may make a rendition while others are being made.
namespace {

using namespace std::chrono_literals;
using Group = RenditionSlots::Group;

bool refused(RenditionSlots& slots, Group group, const QStringList& holders)
{
    try {
        const auto slot = slots.acquire(group, holders, 50ms);
        return false;
    } catch (const ServerBusy&) {
        return true;
    }
}

// Anonymous renditions took both slots from everyone, a signed-in user's own
// pictures included, and one client could hold both.
TEST(RenditionSlotsTest, OneHolderTakesOneSlotAndAnonymousOnesNeverTakeAUsersSlot)
{
    RenditionSlots slots;
    const QString crowd = QStringLiteral("client 127.0.0.9");
    {
        const auto first = slots.acquire(Group::Anonymous, { crowd }, 50ms);
        EXPECT_TRUE(refused(slots, Group::Anonymous, { crowd }));
        const auto second = slots.acquire(Group::Anonymous, { QStringLiteral("client 127.0.0.10") }, 50ms);
        EXPECT_TRUE(refused(slots, Group::Anonymous, { QStringLiteral("client 127.0.0.11") }));

        // Both anonymous slots taken: a user's own pictures still go ahead,
        // one at a time per account and per client.
        const auto own = slots.acquire(Group::SignedIn, { QStringLiteral("alice"), crowd }, 50ms);
        EXPECT_TRUE(refused(slots, Group::SignedIn, { QStringLiteral("alice") }));
        EXPECT_TRUE(refused(slots, Group::SignedIn, { QStringLiteral("mallory"), crowd }));
        EXPECT_FALSE(refused(slots, Group::SignedIn, { QStringLiteral("bob") }));
    }
    // All given back: the crowd's client takes one again.
    EXPECT_FALSE(refused(slots, Group::Anonymous, { crowd }));
}

} // namespace
