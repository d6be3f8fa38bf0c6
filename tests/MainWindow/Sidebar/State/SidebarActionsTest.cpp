#include "SidebarFixture.h"

#include "Veyrune/MainWindow/Lists/ItemStatus.h"
#include "Veyrune/MainWindow/Lists/UnreadNotes.h"
#include "Veyrune/MainWindow/Sidebar/State/MenuEntries.h"
#include "Veyrune/MainWindow/Sidebar/State/SidebarActions.h"

// What the sidebar's rows write: notes marked seen, past events completed;
// and the gear menu's entries.
namespace {

class SidebarActionsTest : public SidebarFixture
{
protected:
    SidebarActions actions { state };
};

} // namespace

TEST_F(SidebarActionsTest, OpeningAnUnreadNoteMarksItSeenAndShowsItsItemsNotes)
{
    LocalTask* task = make<LocalTask>(QStringLiteral("Task"));
    auto* note = context().create<LocalTaskNote>(QUuid::createUuid(), QStringLiteral("Hi"), task->localId(),
        QUuid::createUuid(), std::nullopt, std::nullopt, std::nullopt);
    save();
    const QUuid reminder = QUuid::createUuid();
    state.select(ItemKind::reminder, reminder);
    state.select(ItemKind::goal, QUuid::createUuid());
    ASSERT_EQ(lists.unreadNotes().size(), 1);
    actions.openUnreadNote(lists.unreadNotes().first());
    EXPECT_EQ(note->lastSeenAt(), now());
    EXPECT_FALSE(context().hasChanges());
    EXPECT_EQ(state.selection(ItemKind::task), task->localId());
    EXPECT_EQ(state.notes().of(ItemKind::task), task->localId());
    EXPECT_FALSE(state.selection(ItemKind::goal));
    EXPECT_EQ(state.selection(ItemKind::reminder), reminder);
    EXPECT_TRUE(lists.unreadNotes().isEmpty());
}

TEST_F(SidebarActionsTest, APastEventIsCompletedOnALaterTurnOnce)
{
    LocalEvent* event = make<LocalEvent>(QStringLiteral("Past"));
    event->setTargetDate(now().addSecs(-60));
    save();
    int completions = 0;
    QObject::connect(&actions, &SidebarActions::completedOverdue, [&] { ++completions; });
    actions.completeIfOverdue({ { ItemKind::event, event->localId() } });
    actions.completeIfOverdue({ { ItemKind::event, event->localId() } });
    EXPECT_FALSE(ItemStatus::isDone(event->status()));
    Ui::settle();
    EXPECT_TRUE(ItemStatus::isDone(event->status()));
    EXPECT_EQ(completions, 1);
}

// The past items a screenful showed are written in one save: each past one
// done (a repeating one with its next occurrence), the rest left as they were.
TEST_F(SidebarActionsTest, PastItemsShownTogetherAreCompletedInOneSave)
{
    LocalEvent* past = make<LocalEvent>(QStringLiteral("Past"));
    past->setTargetDate(now().addSecs(-60));
    LocalEvent* weekly = make<LocalEvent>(QStringLiteral("Weekly"));
    weekly->setStartDate(now().addDays(-1));
    weekly->setTargetDate(now().addDays(-1).addSecs(3600));
    weekly->setRepeatsEnabled(true);
    weekly->setRepeatsCount(1);
    weekly->setRepeatsPer(QStringLiteral("week"));
    LocalEvent* coming = make<LocalEvent>(QStringLiteral("Coming"));
    coming->setTargetDate(now().addDays(1));
    LocalAppointment* visit = make<LocalAppointment>(QStringLiteral("Visit"));
    visit->setTargetDate(now().addSecs(-3600));
    save();
    int saves = 0;
    QObject::connect(&context(), &ModelContext::didSave, [&] { ++saves; });
    QList<QUuid> completed;
    QUuid successor;
    QObject::connect(
        &actions, &SidebarActions::completedOverdue, [&](ItemKind, const QUuid& id, const QUuid& next) {
            completed.append(id);
            if (!next.isNull())
                successor = next;
        });
    actions.completeIfOverdue({ { ItemKind::event, past->localId() }, { ItemKind::event, weekly->localId() },
        { ItemKind::event, coming->localId() }, { ItemKind::appointment, visit->localId() },
        { ItemKind::event, QUuid::createUuid() } });
    Ui::settle();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(completed, (QList<QUuid> { past->localId(), weekly->localId(), visit->localId() }));
    for (const auto* done : { past, weekly })
        EXPECT_TRUE(ItemStatus::isDone(done->status())) << done->title().toStdString();
    EXPECT_TRUE(ItemStatus::isDone(visit->status()));
    EXPECT_FALSE(ItemStatus::isDone(coming->status()));
    const auto next = context().fetchUnique<LocalEvent>(successor);
    ASSERT_TRUE(next && *next);
    EXPECT_EQ((*next)->startDate(), now().addDays(6));
}

TEST(MenuEntriesTest, TheSettingsMenuShowsTheSwitchesAdminEntryAndSignOutState)
{
    const auto describe = [](const MenuEntries::SettingsMenuState& s) {
        QStringList found;
        for (const MenuEntry& entry : MenuEntries::settingsMenu(s))
            found.append(entry.action == MenuEntry::Action::separator
                    ? QStringLiteral("-")
                    : entry.title + u':' + entry.symbol + entry.note
                        + (!entry.switchedOn        ? QString()
                                : *entry.switchedOn ? QStringLiteral("[on]")
                                                    : QStringLiteral("[off]")));
        return found;
    };
    EXPECT_EQ(describe({}),
        (QStringList { "Settings:gear", "Glow Visuals:sparkles[on]", "Liquid Glass:drop.fill[on]", "-",
            "List View:list.bullet", "Timeline View:timeline.selection", "-",
            "Sign Out:rectangle.portrait.and.arrow.right" }));
    const QStringList admin = describe({ false, false, true, false, true });
    EXPECT_EQ(
        admin.mid(1, 2), (QStringList { "Glow Visuals:sparkles.slash[off]", "Liquid Glass:drop[off]" }));
    EXPECT_EQ(admin.mid(6),
        (QStringList {
            "-", "Admin Settings:crown(Off)", "-", "Signing Out...:rectangle.portrait.and.arrow.right" }));
    EXPECT_FALSE(MenuEntries::settingsMenu({ true, true, false, true, true }).last().enabled);
}
