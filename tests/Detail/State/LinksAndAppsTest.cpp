#include "DetailStateFixture.h"

#include "Veyrune/Detail/State/AppLinksState.h"
#include "Veyrune/Detail/State/ItemAppsOf.h"
#include "Veyrune/Detail/State/ItemLinksOf.h"
#include "Veyrune/Detail/State/LinkChipsState.h"
#include "Veyrune/Detail/State/ShortcutLink.h"
#include "Veyrune/Models/FamilyRows.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Theme/State/ColorNames.h"
#include "Veyrune/Timers/State/LaunchApprovals.h"

#include "Support/RunToEnd.h"

// Categories and tags as chips, linked applications and the shortcut.
namespace {

class Links : public DetailStateTest
{
protected:
    std::unique_ptr<LinkChipsState> chips(LinkChipsState::Kind kind)
    {
        if (kind == LinkChipsState::Kind::categories)
            return std::make_unique<LinkChipsState>(*state, kind,
                std::make_unique<ItemLinksOf<ItemFamily<ItemKind::goal>, LocalCategory>>(
                    ui.context(), goal->localId()));
        return std::make_unique<LinkChipsState>(*state, kind,
            std::make_unique<ItemLinksOf<ItemFamily<ItemKind::goal>, LocalTag>>(
                ui.context(), goal->localId()));
    }

    static QStringList names(const QList<ItemLinks::Entry>& entries)
    {
        QStringList shown;
        for (const ItemLinks::Entry& entry : entries)
            shown.append(entry.name);
        return shown;
    }
};

TEST_F(Links, ANameLinksTheFirstMatchInAnyCaseOrMakesANewOne)
{
    auto* work = ui.context().create<LocalTag>(
        QUuid::createUuid(), QStringLiteral("work"), std::nullopt, std::nullopt, std::nullopt);
    ui.context().create<LocalTag>(
        QUuid::createUuid(), QStringLiteral("Work"), std::nullopt, std::nullopt, std::nullopt);
    saveAndSettle();
    auto tags = chips(LinkChipsState::Kind::tags);
    QList<ItemLinks::Entry> uploaded;
    tags->uploadNew = [&](const ItemLinks::Entry& entry) { uploaded.append(entry); };
    EXPECT_TRUE(tags->chips().isEmpty());

    tags->setNewName(QStringLiteral("  WORK  "));
    tags->addByName();
    EXPECT_EQ(names(tags->chips()), QStringList { "work" });
    EXPECT_EQ(work->name(), "work") << "the stored name is never changed";
    EXPECT_TRUE(uploaded.isEmpty());
    EXPECT_TRUE(goal->pending());
    tags->setNewName(QStringLiteral("work"));
    tags->addByName();
    EXPECT_EQ(ui.context().fetchCount<LocalGoalTag>().value(), 1) << "no second link";

    tags->setNewName(QStringLiteral("Deep  work"));
    tags->addByName();
    ASSERT_EQ(uploaded.size(), 1);
    EXPECT_EQ(uploaded[0].name, "Deep  work");
    EXPECT_EQ(names(tags->chips()), (QStringList { "work", "Deep  work" }));
    EXPECT_EQ(tags->newName(), QString());
}

TEST_F(Links, CategoriesKeepTheirColourAndTheChipsFollowTheCatalogOrder)
{
    auto categories = chips(LinkChipsState::Kind::categories);
    categories->setNewName(QStringLiteral("Health"));
    categories->setNewColor(ColorNames::colorFromName(QStringLiteral("red")));
    categories->addByName();
    categories->setNewName(QStringLiteral("Career"));
    categories->addByName();
    const QList<ItemLinks::Entry> linked = categories->chips();
    ASSERT_EQ(linked.size(), 2);
    EXPECT_EQ(linked[0].colorHex, "#FF3B30");
    EXPECT_EQ(linked[1].colorHex, "#8E8E93") << "gray unless the user picks a colour";

    ui.markSent();
    categories->recolor(linked[1].id, ColorNames::colorFromName(QStringLiteral("teal")));
    EXPECT_EQ(categories->chips()[1].colorHex, "#30B0C7");
    categories->unlink(linked[0].id);
    EXPECT_EQ(names(categories->chips()), QStringList { "Career" });
    const auto recorded = ui.context().recordedChanges(LocalGoalCategory::entityDescription());
    ASSERT_TRUE(recorded);
    EXPECT_EQ(
        std::count_if(recorded->begin(), recorded->end(), [](const ChangeRecord& r) { return r.deleted; }), 1)
        << "the sync sends the removed link as its deletion";
    EXPECT_EQ(ui.context().fetchCount<LocalCategory>().value(), 2) << "the category itself stays";

    categories->setMenuOpen(true);
    EXPECT_EQ(categories->menuEntries().size(), 2);
    categories->deleteOnServer = [](QUuid) -> QCoro::Task<bool> { co_return false; };
    EXPECT_FALSE(runToEnd(categories->deleteEntry(linked[1].id)));
    EXPECT_EQ(categories->chips().size(), 1) << "a refused deletion keeps everything";
    categories->deleteOnServer = [](QUuid) -> QCoro::Task<bool> { co_return true; };
    EXPECT_TRUE(runToEnd(categories->deleteEntry(linked[1].id)));
    EXPECT_TRUE(categories->chips().isEmpty());
    EXPECT_EQ(ui.context().fetchCount<LocalCategory>().value(), 1);
}

// Typing the name of an entry the item already has changes nothing, and a
// participant's typed-in entry is linked without stamping their own record.
TEST_F(Links, ATypedNameStampsOnlyWhatItChanges)
{
    struct Case
    {
        const char* change;
        LinkChipsState::Kind kind;
        DetailSections::View view;
        QString typed;
        bool marks;
    };
    const Case cases[] = {
        { "a linked tag typed again", LinkChipsState::Kind::tags, DetailSections::View::own,
            QStringLiteral("WORK"), false },
        { "a linked category typed again", LinkChipsState::Kind::categories, DetailSections::View::own,
            QStringLiteral("Work"), false },
        { "a participant's new tag", LinkChipsState::Kind::tags, DetailSections::View::participant,
            QStringLiteral("Reading"), false },
        { "a new tag", LinkChipsState::Kind::tags, DetailSections::View::own, QStringLiteral("Travel"),
            true },
    };
    auto* workTag = ui.context().create<LocalTag>(
        QUuid::createUuid(), QStringLiteral("work"), std::nullopt, std::nullopt, std::nullopt);
    ui.context().create<LocalGoalTag>(goal->localId(), workTag->localId(), std::nullopt);
    auto* workCategory = ui.context().create<LocalCategory>(
        QUuid::createUuid(), QStringLiteral("Work"), QStringLiteral("#0A84FF"), std::nullopt);
    ui.context().create<LocalGoalCategory>(goal->localId(), workCategory->localId(), std::nullopt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        goal->setUpdatedAt(now().addSecs(-60));
        saveAndSettle();
        markSynced();
        const QDateTime before = goal->updatedAt();
        std::unique_ptr<ItemLinks> links;
        if (c.kind == LinkChipsState::Kind::categories)
            links = std::make_unique<ItemLinksOf<ItemFamily<ItemKind::goal>, LocalCategory>>(
                ui.context(), goal->localId());
        else
            links = std::make_unique<ItemLinksOf<ItemFamily<ItemKind::goal>, LocalTag>>(
                ui.context(), goal->localId());
        LinkChipsState chips(*state, c.kind, std::move(links), c.view);
        chips.setNewName(c.typed);
        chips.addByName();
        EXPECT_TRUE(names(chips.chips()).contains(c.typed, Qt::CaseInsensitive));
        EXPECT_EQ(goal->pending(), c.marks);
        EXPECT_EQ(goal->updatedAt() != before, c.marks);
    }
}

// The server takes link changes of a shared goal from its editors only: a
// viewer or a coach is told so, and nothing changes here that would come back later.
TEST_F(Links, OnASharedGoalOnlyEditorsChangeTheLinks)
{
    auto* work = ui.context().create<LocalTag>(
        QUuid::createUuid(), QStringLiteral("work"), std::nullopt, std::nullopt, std::nullopt);
    ui.context().create<LocalTag>(
        QUuid::createUuid(), QStringLiteral("home"), std::nullopt, std::nullopt, std::nullopt);
    ui.context().create<LocalGoalTag>(goal->localId(), work->localId(), std::nullopt);
    goal->setIsShared(true);
    for (const char* role : { "viewer", "coach", "editor" }) {
        SCOPED_TRACE(role);
        goal->setPartnerRole(QString::fromLatin1(role));
        saveAndSettle();
        markSynced();
        auto tags = chips(LinkChipsState::Kind::tags);
        QStringList failures;
        QObject::connect(tags.get(), &LinkChipsState::failed,
            [&failures](const QString& message) { failures.append(message); });
        const bool looksOnly = QLatin1String(role) != u"editor";
        tags->unlink(work->localId());
        tags->setNewName(QStringLiteral("home"));
        tags->addByName();
        EXPECT_EQ(names(tags->chips()), looksOnly ? QStringList { "work" } : QStringList { "home" });
        EXPECT_EQ(goal->pending(), !looksOnly);
        EXPECT_EQ(failures.size(), looksOnly ? 2 : 0);
        if (looksOnly) {
            EXPECT_EQ(failures.front(), "Only the owner and editors can change the tags of this item.");
        }
    }
}

TEST_F(Links, ADeletedCategoryIsForgottenOnlyByTheRemindersThatNamedIt)
{
    auto categories = chips(LinkChipsState::Kind::categories);
    categories->setNewName(QStringLiteral("Home"));
    categories->addByName();
    categories->setNewName(QStringLiteral("Work"));
    categories->addByName();
    const QUuid home = categories->chips()[0].id;
    const QUuid work = categories->chips()[1].id;
    const auto remindAbout = [&](QUuid category, const QString& name) {
        auto* reminder = ui.context().create<LocalReminder>(
            QUuid::createUuid(), name, now(), std::nullopt, std::nullopt);
        reminder->setCategoryId(category);
        reminder->setCategoryName(name);
        reminder->setPending(false);
        FamilyRows::makeLink<LocalReminderCategory>(
            ui.context(), reminder->localId(), category, QUuid(), std::nullopt);
        return reminder;
    };
    LocalReminder* atHome = remindAbout(home, QStringLiteral("Home"));
    LocalReminder* atWork = remindAbout(work, QStringLiteral("Work"));
    saveAndSettle();

    categories->deleteOnServer = [](QUuid) -> QCoro::Task<bool> { co_return true; };
    EXPECT_TRUE(runToEnd(categories->deleteEntry(home)));
    EXPECT_EQ(atHome->categoryId(), std::nullopt);
    EXPECT_EQ(atHome->categoryName(), std::nullopt);
    EXPECT_TRUE(atHome->pending());
    EXPECT_EQ(atWork->categoryId(), work) << "a reminder naming another category keeps it";
    EXPECT_EQ(atWork->categoryName(), "Work");
    EXPECT_FALSE(atWork->pending());
    EXPECT_EQ(ui.context().fetchCount<LocalReminderCategory>().value(), 1) << "every kind's links to it went";
}

// A habit's tags live on this device alone: typing one in leaves the habit
// as it was, while picking, removing and deleting a tag, and every change of
// a goal's tags, mark the item changed for the next sync.
TEST_F(Links, WhichChangesOfTagsMarkTheItemChanged)
{
    auto* habit = ui.context().create<LocalHabit>(
        QUuid::createUuid(), QStringLiteral("Stretch"), std::nullopt, HabitType::positive);
    struct Case
    {
        const char* change;
        ItemKind kind;
        bool marks;
    };
    const Case cases[] = {
        { "an existing tag typed in", ItemKind::habit, false },
        { "a new tag typed in", ItemKind::habit, false },
        { "a tag picked", ItemKind::habit, true },
        { "a tag removed", ItemKind::habit, true },
        { "a tag deleted", ItemKind::habit, true },
        { "a new tag typed in", ItemKind::goal, true },
        { "a tag deleted", ItemKind::goal, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.change) + (c.kind == ItemKind::habit ? " on a habit" : " on a goal"));
        auto* tag = ui.context().create<LocalTag>(
            QUuid::createUuid(), QStringLiteral("Focus"), std::nullopt, std::nullopt, std::nullopt);
        const QUuid itemId = c.kind == ItemKind::habit ? habit->localId() : goal->localId();
        const std::string change = c.change;
        if ((change == "a tag removed" || change == "a tag deleted") && c.kind == ItemKind::habit)
            ui.context().create<LocalHabitTag>(habit->localId(), tag->localId(), std::nullopt);
        else if (change == "a tag deleted")
            ui.context().create<LocalGoalTag>(goal->localId(), tag->localId(), std::nullopt);
        habit->setPending(false);
        habit->setUpdatedAt(now().addSecs(-60));
        markSynced();
        const QDateTime before = c.kind == ItemKind::habit ? habit->updatedAt() : goal->updatedAt();
        DetailState itemState(ui.env(), c.kind, itemId,
            c.kind == ItemKind::habit ? DetailState::lookupOf<LocalHabit>(ItemKind::habit)
                                      : DetailState::lookupOf<LocalGoal>(ItemKind::goal));
        std::unique_ptr<ItemLinks> links;
        if (c.kind == ItemKind::habit)
            links
                = std::make_unique<ItemLinksOf<ItemFamily<ItemKind::habit>, LocalTag>>(ui.context(), itemId);
        else
            links = std::make_unique<ItemLinksOf<ItemFamily<ItemKind::goal>, LocalTag>>(ui.context(), itemId);
        LinkChipsState tags(itemState, LinkChipsState::Kind::tags, std::move(links));
        tags.deleteOnServer = [](QUuid) -> QCoro::Task<bool> { co_return true; };
        if (change == "an existing tag typed in") {
            tags.setNewName(QStringLiteral("focus"));
            tags.addByName();
        } else if (change == "a new tag typed in") {
            tags.setNewName(QStringLiteral("Reading %1").arg(int(c.kind)));
            tags.addByName();
        } else if (change == "a tag picked") {
            tags.assign(tag->localId());
        } else if (change == "a tag removed") {
            tags.unlink(tag->localId());
        } else {
            EXPECT_TRUE(runToEnd(tags.deleteEntry(tag->localId())));
        }
        Ui::settle();
        const bool pending = c.kind == ItemKind::habit ? habit->pending() : goal->pending();
        const QDateTime after = c.kind == ItemKind::habit ? habit->updatedAt() : goal->updatedAt();
        EXPECT_EQ(pending, c.marks);
        EXPECT_EQ(after != before, c.marks);
        EXPECT_TRUE(ui.context().save().ok()) << "whatever it marks, the change is stored";
    }
}

class Apps : public DetailStateTest
{
protected:
    FakeApproval approval;
    LaunchApprovals approvals { approval, ui.defaults() };
};

TEST_F(Apps, PositionsStampTheReferenceAndTheGoalsChangeTime)
{
    AppLinksState apps(
        *state, std::make_unique<ItemAppsOf<ItemFamily<ItemKind::goal>>>(ui.context(), goal->localId()));
    markSynced();
    apps.add(QStringLiteral("Editor"), QStringLiteral("/usr/share/applications/editor.desktop"),
        QStringLiteral("editor.desktop"));
    apps.add(QStringLiteral("Editor"), QStringLiteral("/usr/share/applications/editor.desktop"),
        QStringLiteral("editor.desktop"));
    ASSERT_EQ(apps.apps().size(), 2) << "the same application may be linked twice";
    AppRef first = apps.apps().first();
    EXPECT_EQ(first.windowLayout(), "previous");
    EXPECT_EQ(goal->goalApps().size(), 2);
    EXPECT_FALSE(goal->pending()) << "linking an application changes the goal's time only";
    EXPECT_EQ(goal->updatedAt(), now());

    apps.toggleLayoutMenu(first.id());
    EXPECT_TRUE(apps.isLayoutMenuOpen(first.id()));
    apps.setWindowLayout(first, QStringLiteral("topRightQuarter"));
    EXPECT_EQ(first.windowLayout(), "topRightQuarter");
    EXPECT_TRUE(first.pending());
    EXPECT_FALSE(apps.isLayoutMenuOpen(first.id()));
    apps.setTargetMonitor(first, 1);
    EXPECT_EQ(first.targetMonitorIndex(), 1) << "the second display";
    apps.setTargetMonitor(first, std::nullopt);
    EXPECT_EQ(first.targetMonitorIndex(), std::nullopt) << "the primary display is no index, not 0";
    EXPECT_FALSE(goal->pending()) << "a position or display changes the item's time only";

    runToEnd(apps.openAll(approvals));
    ASSERT_EQ(ui.appLauncher.launched.size(), 2);
    EXPECT_EQ(ui.appLauncher.launched[0].path, "/usr/share/applications/editor.desktop");
    EXPECT_EQ(ui.appLauncher.launched[0].layout.position, "topRightQuarter") << "launched into its position";
    EXPECT_EQ(ui.appLauncher.launched[1].layout.position, "previous");

    QStringList failures;
    QObject::connect(
        &apps, &AppLinksState::failed, [&failures](const QString& message) { failures.append(message); });
    apps.removeReference = [](PersistentModel&) -> QCoro::Task<void> { co_return; };
    EXPECT_FALSE(runToEnd(apps.remove(first.id())));
    EXPECT_EQ(apps.apps().size(), 2) << "a reference the kind's removal kept (signed out) stays";
    EXPECT_EQ(failures, QStringList { "The app could not be removed." });
    apps.removeReference = nullptr;
    EXPECT_TRUE(runToEnd(apps.remove(first.id())));
    EXPECT_EQ(apps.apps().size(), 1);

    EXPECT_EQ(AppLinksState::displayOptions(2, 1),
        (QStringList { "Primary Display", "Monitor 1", "Monitor 2 (Primary)" }));
}

// Linking an application marks a habit itself changed; a goal's link sends
// the new reference alone and leaves the goal's own row unsent.
TEST_F(Apps, AnApplicationLinkedToAHabitMarksTheHabitChanged)
{
    auto* habit = ui.context().create<LocalHabit>(
        QUuid::createUuid(), QStringLiteral("Stretch"), std::nullopt, HabitType::positive);
    habit->setPending(false);
    habit->setUpdatedAt(now().addSecs(-60));
    markSynced();
    DetailState habitState(
        ui.env(), ItemKind::habit, habit->localId(), DetailState::lookupOf<LocalHabit>(ItemKind::habit));
    AppLinksState apps(habitState,
        std::make_unique<ItemAppsOf<ItemFamily<ItemKind::habit>>>(ui.context(), habit->localId()));
    apps.add(QStringLiteral("Editor"), QStringLiteral("/usr/share/applications/editor.desktop"),
        QStringLiteral("editor.desktop"));
    ASSERT_EQ(apps.apps().size(), 1);
    EXPECT_TRUE(apps.apps().first().pending());
    EXPECT_TRUE(habit->pending());
    EXPECT_EQ(habit->updatedAt(), now());
}

TEST_F(Apps, TheShortcutIsStoredAsTypedAndRunByName)
{
    ShortcutLink shortcut(*state);
    shortcut.setName(QStringLiteral("Focus "));
    EXPECT_EQ(goal->shortcutName(), "Focus ");
    EXPECT_TRUE(goal->shortcutEnabled());
    EXPECT_TRUE(runToEnd(shortcut.test(approvals)));
    EXPECT_EQ(ui.shortcuts.ran, QStringList { "Focus " });
    EXPECT_TRUE(approval.asked.isEmpty()) << "the user's own goal runs without asking";
    shortcut.setName(QString());
    EXPECT_EQ(goal->shortcutName(), std::nullopt);
    EXPECT_TRUE(goal->shortcutEnabled()) << "emptying the field leaves the switch";
    EXPECT_FALSE(runToEnd(shortcut.test(approvals)));
    shortcut.setName(QStringLiteral("Focus"));
    shortcut.remove();
    EXPECT_EQ(goal->shortcutName(), std::nullopt);
    EXPECT_FALSE(goal->shortcutEnabled());
}

// Someone else's goal names what runs here: each application and the
// shortcut once the local user has allowed it, and the answer is kept.
TEST_F(Apps, ASharedGoalsAppsAndShortcutRunOnceAllowed)
{
    goal->setIsShared(true);
    goal->setShortcutName(QStringLiteral("Focus"));
    saveAndSettle();
    ui.signInOffline(QUuid::createUuid());
    AppLinksState apps(
        *state, std::make_unique<ItemAppsOf<ItemFamily<ItemKind::goal>>>(ui.context(), goal->localId()));
    apps.add(QStringLiteral("Editor"), QStringLiteral("/usr/share/applications/editor.desktop"),
        QStringLiteral("editor.desktop"));
    ShortcutLink shortcut(*state);

    runToEnd(apps.openAll(approvals));
    EXPECT_TRUE(ui.appLauncher.launched.isEmpty()) << "declined";
    EXPECT_FALSE(runToEnd(shortcut.test(approvals)));
    EXPECT_TRUE(ui.shortcuts.ran.isEmpty());
    EXPECT_EQ(approval.asked, (QStringList { "Run: Editor", "Run: Focus" }));

    approval.answer = true;
    runToEnd(apps.openAll(approvals));
    EXPECT_TRUE(runToEnd(shortcut.test(approvals)));
    approval.answer = false;
    runToEnd(apps.openAll(approvals));
    EXPECT_EQ(ui.appLauncher.launched.size(), 2) << "allowed once, for good";
    EXPECT_EQ(approval.asked.size(), 4);
}

} // namespace
