#include "Veyrune/Models/ItemRole.h"

#include <gtest/gtest.h>

#include <optional>

// A partner's role read from the server's text, and what each role may do
// on each kind of shared item.

namespace {

TEST(ItemRoleTest, TheServersWordsReadExactlyAndTheListsLabelsInAnyCase)
{
    struct Case
    {
        const char16_t* text;
        std::optional<ItemRole> exact;
        std::optional<ItemRole> anyCase;
    };
    const Case cases[] {
        { u"viewer", ItemRole::viewer, ItemRole::viewer },
        { u"coach", ItemRole::coach, ItemRole::coach },
        { u"mentor", ItemRole::mentor, ItemRole::mentor },
        { u"participant", ItemRole::participant, ItemRole::participant },
        { u"contributor", ItemRole::contributor, ItemRole::contributor },
        { u"editor", ItemRole::editor, ItemRole::editor },
        { u"Editor", std::nullopt, ItemRole::editor },
        { u"COACH", std::nullopt, ItemRole::coach },
        { u" viewer", std::nullopt, std::nullopt },
        { u"owner", std::nullopt, std::nullopt },
        { u"", std::nullopt, std::nullopt },
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(ItemRoles::fromRawValue(text), c.exact);
        EXPECT_EQ(ItemRoles::fromAnyCase(text), c.anyCase);
    }
    EXPECT_EQ(ItemRoles::fromRawValue(std::optional<QString>()), std::nullopt);
    for (const ItemRole role : ItemRoles::allCases())
        EXPECT_EQ(ItemRoles::fromRawValue(ItemRoles::rawValue(role)), role);
}

TEST(ItemRoleTest, WhoMayEditFollowsTheKind)
{
    struct Case
    {
        std::optional<ItemRole> role;
        bool editsDated;
        bool editsOthers;
        bool datedRole;
    };
    const Case cases[] {
        { ItemRole::editor, true, true, true },
        { ItemRole::contributor, true, true, true },
        { ItemRole::participant, false, true, false },
        { ItemRole::viewer, false, false, true },
        { ItemRole::coach, false, false, false },
        { ItemRole::mentor, false, false, false },
        { std::nullopt, false, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role ? ItemRoles::rawValue(*c.role).toStdString() : "none");
        for (const ItemKind kind : ItemKinds::allCases()) {
            const bool dated = kind == ItemKind::event || kind == ItemKind::appointment;
            EXPECT_EQ(ItemRoles::mayEdit(kind, c.role), dated ? c.editsDated : c.editsOthers)
                << ItemKinds::title(kind).toStdString();
        }
        EXPECT_EQ(ItemRoles::isDatedRole(c.role), c.datedRole);
    }
}

} // namespace
