#include "Support/UiTest.h"

#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Preferences/Appearance/State/AppearanceState.h"
#include "Veyrune/Preferences/Appearance/State/VisibilitySections.h"
#include "Veyrune/Theme/State/ColorNames.h"

#include <QCoro/QCoroSignal>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

// The Appearance tab's rules without widgets: one open Visibility section,
// swatch moves within their own list, the twelve background columns and
// saves that never race.

namespace {

using Panel = BackgroundImagePanel;

class AppearanceStateTest : public UiTest
{
protected:
    QStringList glowNames() const { return ColorNames::nameForColor(state.glowColors()).split(u','); }

    void setPanelColors(Panel panel, const QStringList& names)
    {
        for (const QString& name : names)
            state.addColor(panel, ColorNames::colorFromName(name), 0.5);
    }

    QStringList panelNames(Panel panel) const
    {
        QStringList names;
        for (const ColorWithOpacity& entry : state.panel(panel).colors)
            names.append(entry.colorName);
        return names;
    }

    AppearanceState state { ui.env() };
};

TEST_F(AppearanceStateTest, OneVisibilitySectionIsOpenAtATime)
{
    state.expandSection(QStringLiteral("goals"));
    state.expandSection(QStringLiteral("habits"));
    EXPECT_EQ(state.expandedSection(), QStringLiteral("habits"));
    state.collapseSection(QStringLiteral("goals"));
    EXPECT_EQ(state.expandedSection(), QStringLiteral("habits")) << "closing a closed one changes nothing";
    state.collapseSection(QStringLiteral("habits"));
    EXPECT_FALSE(state.expandedSection().has_value());
}

TEST_F(AppearanceStateTest, SwatchesMoveOnlyWithinTheirOwnList)
{
    state.removeGlowColor(3);
    state.addGlowColor(ColorNames::colorFromName(QStringLiteral("green")));
    ASSERT_EQ(glowNames(), (QStringList { "blue", "purple", "pink", "green" }));
    struct Case
    {
        const char* name;
        int list;
        int from;
        int dropList;
        int to;
        QStringList after;
    };
    const Case cases[] = {
        { "first on third", SwatchDrag::GlowList, 0, SwatchDrag::GlowList, 2,
            { "purple", "pink", "blue", "green" } },
        { "last on second", SwatchDrag::GlowList, 3, SwatchDrag::GlowList, 1,
            { "purple", "green", "pink", "blue" } },
        { "on itself", SwatchDrag::GlowList, 1, SwatchDrag::GlowList, 1,
            { "purple", "green", "pink", "blue" } },
        { "on another list", SwatchDrag::GlowList, 0, int(Panel::Sidebar), 0,
            { "purple", "green", "pink", "blue" } },
    };
    for (const Case& c : cases) {
        state.drag().begin(c.list, c.from);
        state.dropOn(c.dropList, c.to);
        EXPECT_EQ(glowNames(), c.after) << c.name;
        EXPECT_FALSE(state.drag().isActive()) << c.name << ": a drop ends the drag";
    }

    setPanelColors(Panel::DetailPane, { "red", "teal" });
    state.drag().begin(int(Panel::Sidebar), 3);
    state.dropOn(int(Panel::DetailPane), 0);
    EXPECT_EQ(panelNames(Panel::DetailPane), (QStringList { "red", "teal" }))
        << "another panel's index never reaches this list";

    state.drag().begin(int(Panel::DetailPane), 0);
    state.drag().end();
    state.dropOn(int(Panel::DetailPane), 1);
    EXPECT_EQ(panelNames(Panel::DetailPane), (QStringList { "red", "teal" }))
        << "a cancelled drag is forgotten";

    state.drag().begin(int(Panel::DetailPane), 0);
    state.dropOn(int(Panel::DetailPane), 1);
    EXPECT_EQ(panelNames(Panel::DetailPane), (QStringList { "teal", "red" }));
    EXPECT_EQ(
        ThemeManager::decodeColors(ui.defaults().string("ui.detailPaneBackgroundColors", QString())).size(),
        2)
        << "the move is stored";
}

TEST_F(AppearanceStateTest, TheGlowChooserOpensOnTheColourAddedLast)
{
    EXPECT_EQ(state.newGlowColor(), ColorNames::colorFromName(QStringLiteral("blue")));
    const QColor custom(0x12, 0x34, 0x56);
    state.addGlowColor(custom);
    EXPECT_EQ(state.newGlowColor(), custom);
    state.removeGlowColor(state.glowColors().size() - 1);
    EXPECT_EQ(state.newGlowColor(), custom) << "removing the swatch keeps the chooser's colour";
}

TEST_F(AppearanceStateTest, TheLastGlowColourStays)
{
    while (state.glowColors().size() > 1)
        state.removeGlowColor(0);
    state.removeGlowColor(0);
    EXPECT_EQ(state.glowColors().size(), 1);
}

TEST_F(AppearanceStateTest, TheSaveSendsTwelveColumnsAndARemovedPictureAsNull)
{
    setPanelColors(Panel::Sidebar, { "orange" });
    state.setImageOpacity(Panel::CalendarLeftPanel, 0.3);
    const QJsonObject sent = state.backgroundPayload(QUuid::createUuid()).toJson();
    EXPECT_EQ(sent.size(), 13) << "the id and twelve columns";
    EXPECT_EQ(
        QJsonDocument::fromJson(sent.value("sidebar_background_colors").toString().toUtf8()).array().size(),
        1);
    EXPECT_EQ(sent.value("detail_pane_background_colors"), "[]");
    EXPECT_TRUE(sent.value("sidebar_background_image_url").isNull());
    EXPECT_EQ(sent.value("calendar_left_panel_background_image_opacity"), 0.3);
}

TEST_F(AppearanceStateTest, ASignedOutChangeIsKeptHereAndSendsNothing)
{
    state.setImageOpacity(Panel::Sidebar, 0.8);
    EXPECT_FALSE(state.saves().isSending());
    EXPECT_EQ(ui.defaults().number("ui.sidebarBackgroundImageOpacity"), 0.8);
}

// Answers a save when told to.
class Gate : public QObject
{
    Q_OBJECT

Q_SIGNALS:
    void opened();
};

TEST(ProfileSaveQueueTest, ChangesDuringASaveGoAsOneSaveOfTheNewest)
{
    Gate gate;
    QList<double> sent;
    ProfileSaveQueue queue([&](UserUpdatePayload payload) -> QCoro::Task<bool> {
        sent.append(payload.values.sidebarBackgroundImageOpacity.value_or(-1));
        co_await qCoro(&gate, &Gate::opened);
        co_return true;
    });
    const auto opacity = [](double value) {
        UserUpdatePayload payload { .columns = { "sidebar_background_image_opacity" } };
        payload.values.sidebarBackgroundImageOpacity = value;
        return payload;
    };
    for (double step : { 0.1, 0.2, 0.3, 0.4 })
        queue.request(opacity(step));
    EXPECT_EQ(sent, (QList<double> { 0.1 })) << "one save on its way";
    Q_EMIT gate.opened();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent.size() > 1; }));
    EXPECT_EQ(sent, (QList<double> { 0.1, 0.4 })) << "then only the newest";
    EXPECT_TRUE(queue.isSending());
    Q_EMIT gate.opened();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !queue.isSending(); }));
    EXPECT_EQ(sent.size(), 2);
}

TEST(VisibilitySectionsTest, LabelsComeFromTheSectionRegistryWithTheirKeys)
{
    QHash<QString, QHash<QString, QString>> keys;
    QStringList ids;
    for (const VisibilitySection& section : VisibilitySections::all()) {
        ids.append(section.id);
        for (const VisibilityToggle& toggle : section.toggles)
            keys[section.id].insert(toggle.label, toggle.key);
        if (section.master)
            keys[section.id].insert(section.master->label, section.master->key);
    }
    EXPECT_EQ(ids,
        (QStringList { "goals", "tasks", "habits", "events", "appointments", "odysseys", "timeTracking" }));
    struct Case
    {
        const char* section;
        const char* label;
        const char* key;
    };
    const Case cases[] = {
        { "goals", "Show goals", "profile.showGoals" },
        { "goals", "Header", "profile.showGoalHeader" },
        { "tasks", "Contributors", "profile.showTaskAccountability" },
        { "appointments", "Starts", "profile.showAppointmentStartDate" },
        { "appointments", "Ends", "profile.showAppointmentTargetDate" },
        { "habits", "Gradual Change Plan", "profile.showHabitIncrementPlan" },
        { "odysseys", "Due Date", "profile.showOdysseyDueDate" },
        { "timeTracking", "Show Recent Sessions", "profile.showSessionsList" },
        { "timeTracking", "Show Export Button", "profile.showExportOptions" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(keys[c.section].value(c.label), c.key) << c.section << " " << c.label;
    EXPECT_FALSE(keys["odysseys"].contains("Apps"));
    EXPECT_EQ(keys["events"].value("Target Date"), "profile.showEventTargetDate");
    EXPECT_EQ(keys["tasks"].value("Target Date"), "profile.showTaskTargetDate")
        << "the task's \"Due Date\" card is switched as its target date";

    // The habit's toggles in the tab's own order: no time of day or time to
    // complete, the start date after the difficulty.
    QStringList habit;
    for (const VisibilitySection& section : VisibilitySections::all())
        if (section.id == u"habits")
            for (const VisibilityToggle& toggle : section.toggles)
                habit.append(toggle.label);
    EXPECT_EQ(habit,
        (QStringList { "Quick Log", "Progress", "Description", "Status", "Habit Type", "Target",
            "Gradual Change Plan", "Priority", "Difficulty", "Start Date", "Notifications", "Categories",
            "Tags", "Accountability", "Apps", "Shortcuts", "History" }));
}

// Every kind's switches stand in the tab in one fixed order, the master first,
// each writing the key its screen reads; a section moved or renamed in the
// registry would silently reorder or rekey the tab.
TEST(VisibilitySectionsTest, EveryKindListsItsSwitchesInOrderWithTheirKeys)
{
    using Pairs = QList<std::pair<QString, QString>>;
    const std::pair<const char*, Pairs> expected[] = {
        { "goals",
            {
                { "Show goals", "profile.showGoals" },
                { "Header", "profile.showGoalHeader" },
                { "Description", "profile.showGoalDescription" },
                { "Status", "profile.showGoalStatus" },
                { "Priority", "profile.showGoalPriority" },
                { "Difficulty", "profile.showGoalDifficulty" },
                { "Start Date", "profile.showGoalStartDate" },
                { "Target Date", "profile.showGoalTargetDate" },
                { "Time of Day", "profile.showGoalTimeOfDay" },
                { "Target Duration", "profile.showGoalTargetDuration" },
                { "Repeats", "profile.showGoalRepeats" },
                { "Notifications", "profile.showGoalNotifications" },
                { "Categories", "profile.showGoalCategories" },
                { "Tags", "profile.showGoalTags" },
                { "Accountability", "profile.showGoalAccountability" },
                { "Steps", "profile.showGoalSteps" },
                { "Apps", "profile.showGoalApps" },
                { "Shortcuts", "profile.showGoalShortcuts" },
            } },
        { "tasks",
            {
                { "Show tasks", "profile.showTasks" },
                { "Header", "profile.showTaskHeader" },
                { "Description", "profile.showTaskDescription" },
                { "Status", "profile.showTaskStatus" },
                { "Priority", "profile.showTaskPriority" },
                { "Difficulty", "profile.showTaskDifficulty" },
                { "Start Date", "profile.showTaskStartDate" },
                { "Target Date", "profile.showTaskTargetDate" },
                { "Time of Day", "profile.showTaskTimeOfDay" },
                { "Target Duration", "profile.showTaskTargetDuration" },
                { "Repeats", "profile.showTaskRepeats" },
                { "Notifications", "profile.showTaskNotifications" },
                { "Categories", "profile.showTaskCategories" },
                { "Tags", "profile.showTaskTags" },
                { "Contributors", "profile.showTaskAccountability" },
                { "Steps", "profile.showTaskSteps" },
                { "Apps", "profile.showTaskApps" },
                { "Shortcuts", "profile.showTaskShortcuts" },
            } },
        { "habits",
            {
                { "Show habits", "profile.showHabits" },
                { "Quick Log", "profile.showHabitQuickLog" },
                { "Progress", "profile.showHabitProgress" },
                { "Description", "profile.showHabitDescription" },
                { "Status", "profile.showHabitStatus" },
                { "Habit Type", "profile.showHabitType" },
                { "Target", "profile.showHabitTarget" },
                { "Gradual Change Plan", "profile.showHabitIncrementPlan" },
                { "Priority", "profile.showHabitPriority" },
                { "Difficulty", "profile.showHabitDifficulty" },
                { "Start Date", "profile.showHabitStartDate" },
                { "Notifications", "profile.showHabitNotifications" },
                { "Categories", "profile.showHabitCategories" },
                { "Tags", "profile.showHabitTags" },
                { "Accountability", "profile.showHabitAccountability" },
                { "Apps", "profile.showHabitApps" },
                { "Shortcuts", "profile.showHabitShortcuts" },
                { "History", "profile.showHabitHistory" },
            } },
        { "events",
            {
                { "Show events", "profile.showEvents" },
                { "Header", "profile.showEventHeader" },
                { "Description", "profile.showEventDescription" },
                { "Location", "profile.showEventLocation" },
                { "Start Date", "profile.showEventStartDate" },
                { "Target Date", "profile.showEventTargetDate" },
                { "Attendees", "profile.showEventAttendees" },
                { "Contributors", "profile.showEventContributors" },
                { "Repeats", "profile.showEventRepeats" },
                { "Notifications", "profile.showEventNotifications" },
                { "Categories", "profile.showEventCategories" },
                { "Tags", "profile.showEventTags" },
                { "Steps", "profile.showEventSteps" },
                { "Apps", "profile.showEventApps" },
                { "Shortcuts", "profile.showEventShortcuts" },
            } },
        { "appointments",
            {
                { "Show appointments", "profile.showAppointments" },
                { "Header", "profile.showAppointmentHeader" },
                { "Description", "profile.showAppointmentDescription" },
                { "Starts", "profile.showAppointmentStartDate" },
                { "Ends", "profile.showAppointmentTargetDate" },
                { "Location", "profile.showAppointmentLocation" },
                { "Attendees", "profile.showAppointmentAttendees" },
                { "Contributors", "profile.showAppointmentContributors" },
                { "Repeats", "profile.showAppointmentRepeats" },
                { "Notifications", "profile.showAppointmentNotifications" },
                { "Categories", "profile.showAppointmentCategories" },
                { "Tags", "profile.showAppointmentTags" },
                { "Steps", "profile.showAppointmentSteps" },
                { "Apps", "profile.showAppointmentApps" },
                { "Shortcuts", "profile.showAppointmentShortcuts" },
            } },
        { "odysseys",
            {
                { "Show odysseys", "profile.showOdysseys" },
                { "Schedule", "profile.showOdysseySchedule" },
                { "Contributors", "profile.showOdysseyContributors" },
                { "Description", "profile.showOdysseyDescription" },
                { "Status", "profile.showOdysseyStatus" },
                { "Priority", "profile.showOdysseyPriority" },
                { "Start Date", "profile.showOdysseyStartDate" },
                { "Due Date", "profile.showOdysseyDueDate" },
            } },
    };
    QHash<QString, Pairs> shown;
    for (const VisibilitySection& section : VisibilitySections::all()) {
        Pairs& pairs = shown[section.id];
        if (section.master)
            pairs.append({ section.master->label, section.master->key });
        for (const VisibilityToggle& toggle : section.toggles)
            pairs.append({ toggle.label, toggle.key });
    }
    for (const auto& [section, pairs] : expected)
        EXPECT_EQ(shown.value(QString::fromLatin1(section)), pairs) << section;
}

} // namespace

#include "AppearanceStateTest.moc"
