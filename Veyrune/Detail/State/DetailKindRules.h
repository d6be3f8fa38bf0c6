#pragma once

#include "Veyrune/Models/ItemFamily.h"

#include <QStringView>

// How the detail screens treat each kind of item: what their sections show,
// how their links, applications and repeats behave, and what their questions
// say. Only the detail screens' folders read these; the kind's models are its
// ItemFamily.
//
// - logTag: the tag its screen's log lines carry.
// - repeatsAsNewItems: a recurring item, once done, is followed by a new item
//   of its series (goals, tasks); the other kinds repeat in their own ways.
// - openAppsForLongUnits: its "Open Apps" shows only while its target counts
//   days, weeks, months or a unit of its own (goals, tasks).
// - linksRecordCreation: its screen dates each category and tag link it makes
//   (not a habit's or a reminder's, whose links keep no time).
// - primaryCategoryFollowsLinks: the category linked last becomes the item's
//   own category, and removing any of its categories clears that (reminders).
// - tagByNameStamps: linking a tag by its typed name marks the item changed;
//   a habit's tags live on this device alone, so typing one in leaves the
//   habit as it was (picking, removing and deleting one still mark it).
// - descriptionAsksSync: a saved description asks for a sync of its own; a
//   habit's, written as it is typed, waits for the next one.
// - newCategoryUploadsAtOnce: a category made on its screen goes to the
//   server at once; a habit's waits for the sync its change asks for, which
//   carries it with the habit.
// - appPreviewByName: a linked application's window layout preview stands
//   beside its name, not beside the layout button (goals).
// - appAddedMarksPending: linking an application marks the item itself
//   changed as well as stamping its time (habits); the others send the new
//   reference alone.
// - unknownLayoutFillsDisplay: a window layout the item's screen does not
//   list previews as the whole display rather than as nothing (habits).
// - roomyLayoutMenu: the window layout choices are 280 to 320 wide, their
//   rows padded 4 by 8 and the chosen one's words tinted (habits); the
//   others' are 250 wide.
// - titleSheetWord, titleSheetNamesKind: the kind its title sheet names
//   (tasks and reminders share the goal's words), and whether the sheet's
//   heading names it at all (not a habit's: "Edit Title").
// - titleReturnSavesBlank: Return in its title sheet saves even a blank title
//   that Save refuses (not a habit's, which keeps its name).
// - titleSheetSpacing: the room between the title sheet's rows (a habit's 20).
// - compactDescription: its description box starts lower (reminders).
// - takesTeams: a team can be handed the item (every kind with partners).
// - repeatSummaryShown: its repeat card words the rule under the switch (not
//   a reminder's).
// - grayRepeatSwitch: its repeat card's switch is a quiet gray when on
//   (events); the others' take the highlight.
// - namedColoursOnly: its category and tag colours are the named colours,
//   without white and black (habits, reminders).
// - explainsShortcuts: its shortcut card says where a shortcut comes from
//   (not a habit's).
// - shortcutRowWashed: its shortcut's name row keeps the cards' wash, focused
//   or not, rather than being clear until focus darkens it (habits).
// - memberShowsPartners: as an odyssey's member, its card lists its partners
//   (not a habit's).
// - compactTags: its tags card stands closer together and its tag manager
//   hangs from its button without an arrow (reminders).
// - chipMenuSides: the room at the sides of its category and tag menus
//   (a habit's menus keep 12 all round, the others 10 more at their sides).
// - colourPopoverSides: the same for a new category's colour popover (a
//   reminder's and a habit's 12, the others 22).
// - allCategoriesHeadingRoom, allTagsHeadingRoom: the room under the heading
//   of its menus' list of every category or tag (a habit's 4 in both menus,
//   a task's 4 in its category menu); the others' lists stand right under it.
// - smallLinkedCategoryTrash: the trash of its linked categories' menu rows
//   stands at the caption's size, as every catalogue row's does (goals,
//   habits); the others' stand at the body's.
// - progressBesideBar: its overview's count of steps done stands beside the
//   bar, in full colour, not under a faded one (tasks).
// - levelTwoGray: its priority level 2 keeps the gray of 1 (reminders).
// - plainLevelGlow: its level slider's glow is in the level's colour alone
//   under a 6-wide outline blurred 8 (odysseys, habits); the others' take a touch of
//   the accent and an 8-wide outline blurred 10.
// - plainStatusGlow: its selected status's glow is that plain glow of the
//   status's colour (tasks, odysseys); the others' lay the colour's layers
//   the goal's way.
// - steadyLevelGlow: its level slider's in-focus glow stands at its strong
//   level from the first showing on, without pulsing (reminders, habits).
// - levelGlowBeyondFocus: its level slider glows with the in-focus effects
//   off as with them on (habits).
// - linkKeepsWww: its location's link is named by its host with the leading
//   "www." kept (reminders).
// - unitDoneCounts: a unit of its target done away from its screen (the tray,
//   the sidebar's toolbar) is logged (not an event's or an appointment's,
//   whose blocks say it all; their steps done there are ticked all the same).
// - linkDeletionTitle, linkDeletionWarning: what the question before one of
//   its categories or tags is deleted says: the heading (%1 the noun) and,
//   where it words the loss its own way, the text ({noun} and {name} filled
//   in; empty: the words every kind shares).
// - cancelledLikeDeleted: a cancelled one has left its odyssey, as a deleted
//   one has (appointments).
// - cloudTimes: its time tracking adds the sums the backend keeps of its timer
//   sessions from every device (goals).
// - hasFiles: its notes' attachments are listed as its files (not a habit's,
//   whose notes carry none, or a reminder's, which has no notes).
// - datedByStart: its one date is its start, where the others are due by a
//   target date (habits).
// - spelledOutStatuses: its stored statuses read "not_started" and
//   "completed" rather than "todo" and "done" (odysseys).
template <ItemKind K>
struct DetailKindRules;

template <>
struct DetailKindRules<ItemKind::goal>
{
    static constexpr QStringView logTag = u"[GoalDetail]";
    static constexpr bool repeatsAsNewItems = true;
    static constexpr bool openAppsForLongUnits = true;
    static constexpr bool linksRecordCreation = true;
    static constexpr bool primaryCategoryFollowsLinks = false;
    static constexpr bool tagByNameStamps = true;
    static constexpr bool descriptionAsksSync = true;
    static constexpr bool newCategoryUploadsAtOnce = true;
    static constexpr bool appPreviewByName = true;
    static constexpr bool appAddedMarksPending = false;
    static constexpr bool unknownLayoutFillsDisplay = false;
    static constexpr bool roomyLayoutMenu = false;
    static constexpr QStringView titleSheetWord = u"Goal";
    static constexpr bool titleSheetNamesKind = true;
    static constexpr bool titleReturnSavesBlank = true;
    static constexpr int titleSheetSpacing = 16;
    static constexpr bool compactDescription = false;
    static constexpr bool takesTeams = true;
    static constexpr bool repeatSummaryShown = true;
    static constexpr bool grayRepeatSwitch = false;
    static constexpr bool namedColoursOnly = false;
    static constexpr bool explainsShortcuts = true;
    static constexpr bool shortcutRowWashed = false;
    static constexpr bool memberShowsPartners = true;
    static constexpr bool compactTags = false;
    static constexpr int chipMenuSides = 22;
    static constexpr int colourPopoverSides = 22;
    static constexpr int allCategoriesHeadingRoom = 0;
    static constexpr int allTagsHeadingRoom = 0;
    static constexpr bool smallLinkedCategoryTrash = true;
    static constexpr bool progressBesideBar = false;
    static constexpr bool levelTwoGray = false;
    static constexpr bool steadyLevelGlow = false;
    static constexpr bool plainLevelGlow = false;
    static constexpr bool levelGlowBeyondFocus = false;
    static constexpr bool plainStatusGlow = false;
    static constexpr bool linkKeepsWww = false;
    static constexpr bool unitDoneCounts = true;
    static constexpr QStringView linkDeletionTitle = u"Delete %1";
    static constexpr QStringView linkDeletionWarning = u"";
    static constexpr bool cancelledLikeDeleted = false;
    static constexpr bool cloudTimes = true;
    static constexpr bool hasFiles = true;
    static constexpr bool datedByStart = false;
    static constexpr bool spelledOutStatuses = false;
};

template <>
struct DetailKindRules<ItemKind::task>
{
    static constexpr QStringView logTag = u"[TaskDetail]";
    static constexpr bool repeatsAsNewItems = true;
    static constexpr bool openAppsForLongUnits = true;
    static constexpr bool linksRecordCreation = true;
    static constexpr bool primaryCategoryFollowsLinks = false;
    static constexpr bool tagByNameStamps = true;
    static constexpr bool descriptionAsksSync = true;
    static constexpr bool newCategoryUploadsAtOnce = true;
    static constexpr bool appPreviewByName = false;
    static constexpr bool appAddedMarksPending = false;
    static constexpr bool unknownLayoutFillsDisplay = false;
    static constexpr bool roomyLayoutMenu = false;
    static constexpr QStringView titleSheetWord = u"Goal";
    static constexpr bool titleSheetNamesKind = true;
    static constexpr bool titleReturnSavesBlank = true;
    static constexpr int titleSheetSpacing = 16;
    static constexpr bool compactDescription = false;
    static constexpr bool takesTeams = true;
    static constexpr bool repeatSummaryShown = true;
    static constexpr bool grayRepeatSwitch = false;
    static constexpr bool namedColoursOnly = false;
    static constexpr bool explainsShortcuts = true;
    static constexpr bool shortcutRowWashed = false;
    static constexpr bool memberShowsPartners = true;
    static constexpr bool compactTags = false;
    static constexpr int chipMenuSides = 22;
    static constexpr int colourPopoverSides = 22;
    static constexpr int allCategoriesHeadingRoom = 4;
    static constexpr int allTagsHeadingRoom = 0;
    static constexpr bool smallLinkedCategoryTrash = false;
    static constexpr bool progressBesideBar = true;
    static constexpr bool levelTwoGray = false;
    static constexpr bool steadyLevelGlow = false;
    static constexpr bool plainLevelGlow = false;
    static constexpr bool levelGlowBeyondFocus = false;
    static constexpr bool plainStatusGlow = true;
    static constexpr bool linkKeepsWww = false;
    static constexpr bool unitDoneCounts = true;
    static constexpr QStringView linkDeletionTitle = u"Delete %1";
    static constexpr QStringView linkDeletionWarning = u"";
    static constexpr bool cancelledLikeDeleted = false;
    static constexpr bool cloudTimes = false;
    static constexpr bool hasFiles = true;
    static constexpr bool datedByStart = false;
    static constexpr bool spelledOutStatuses = false;
};

template <>
struct DetailKindRules<ItemKind::habit>
{
    static constexpr QStringView logTag = u"[HabitDetail]";
    static constexpr bool repeatsAsNewItems = false;
    static constexpr bool openAppsForLongUnits = false;
    static constexpr bool linksRecordCreation = false;
    static constexpr bool primaryCategoryFollowsLinks = false;
    static constexpr bool tagByNameStamps = false;
    static constexpr bool descriptionAsksSync = false;
    static constexpr bool newCategoryUploadsAtOnce = false;
    static constexpr bool appPreviewByName = false;
    static constexpr bool appAddedMarksPending = true;
    static constexpr bool unknownLayoutFillsDisplay = true;
    static constexpr bool roomyLayoutMenu = true;
    static constexpr QStringView titleSheetWord = u"Habit";
    static constexpr bool titleSheetNamesKind = false;
    static constexpr bool titleReturnSavesBlank = false;
    static constexpr int titleSheetSpacing = 20;
    static constexpr bool compactDescription = false;
    static constexpr bool takesTeams = true;
    static constexpr bool repeatSummaryShown = true;
    static constexpr bool grayRepeatSwitch = false;
    static constexpr bool namedColoursOnly = true;
    static constexpr bool explainsShortcuts = false;
    static constexpr bool shortcutRowWashed = true;
    static constexpr bool memberShowsPartners = false;
    static constexpr bool compactTags = false;
    static constexpr int chipMenuSides = 12;
    static constexpr int colourPopoverSides = 12;
    static constexpr int allCategoriesHeadingRoom = 4;
    static constexpr int allTagsHeadingRoom = 4;
    static constexpr bool smallLinkedCategoryTrash = true;
    static constexpr bool progressBesideBar = false;
    static constexpr bool levelTwoGray = false;
    static constexpr bool steadyLevelGlow = true;
    static constexpr bool plainLevelGlow = true;
    static constexpr bool levelGlowBeyondFocus = true;
    static constexpr bool plainStatusGlow = false;
    static constexpr bool linkKeepsWww = false;
    static constexpr bool unitDoneCounts = true;
    static constexpr QStringView linkDeletionTitle = u"Delete %1";
    static constexpr QStringView linkDeletionWarning
        = u"Are you sure you want to delete '{name}'? This will remove it from all habits.";
    static constexpr bool cancelledLikeDeleted = false;
    static constexpr bool cloudTimes = false;
    static constexpr bool hasFiles = false;
    static constexpr bool datedByStart = true;
    static constexpr bool spelledOutStatuses = false;
};

template <>
struct DetailKindRules<ItemKind::event>
{
    static constexpr QStringView logTag = u"[EventDetail]";
    static constexpr bool repeatsAsNewItems = false;
    static constexpr bool openAppsForLongUnits = false;
    static constexpr bool linksRecordCreation = true;
    static constexpr bool primaryCategoryFollowsLinks = false;
    static constexpr bool tagByNameStamps = true;
    static constexpr bool descriptionAsksSync = true;
    static constexpr bool newCategoryUploadsAtOnce = true;
    static constexpr bool appPreviewByName = false;
    static constexpr bool appAddedMarksPending = false;
    static constexpr bool unknownLayoutFillsDisplay = false;
    static constexpr bool roomyLayoutMenu = false;
    static constexpr QStringView titleSheetWord = u"Event";
    static constexpr bool titleSheetNamesKind = true;
    static constexpr bool titleReturnSavesBlank = true;
    static constexpr int titleSheetSpacing = 16;
    static constexpr bool compactDescription = false;
    static constexpr bool takesTeams = true;
    static constexpr bool repeatSummaryShown = true;
    static constexpr bool grayRepeatSwitch = true;
    static constexpr bool namedColoursOnly = false;
    static constexpr bool explainsShortcuts = true;
    static constexpr bool shortcutRowWashed = false;
    static constexpr bool memberShowsPartners = true;
    static constexpr bool compactTags = false;
    static constexpr int chipMenuSides = 22;
    static constexpr int colourPopoverSides = 22;
    static constexpr int allCategoriesHeadingRoom = 0;
    static constexpr int allTagsHeadingRoom = 0;
    static constexpr bool smallLinkedCategoryTrash = false;
    static constexpr bool progressBesideBar = false;
    static constexpr bool levelTwoGray = false;
    static constexpr bool steadyLevelGlow = false;
    static constexpr bool plainLevelGlow = false;
    static constexpr bool levelGlowBeyondFocus = false;
    static constexpr bool plainStatusGlow = false;
    static constexpr bool linkKeepsWww = false;
    static constexpr bool unitDoneCounts = false;
    static constexpr QStringView linkDeletionTitle = u"Delete %1";
    static constexpr QStringView linkDeletionWarning = u"";
    static constexpr bool cancelledLikeDeleted = false;
    static constexpr bool cloudTimes = false;
    static constexpr bool hasFiles = true;
    static constexpr bool datedByStart = false;
    static constexpr bool spelledOutStatuses = false;
};

template <>
struct DetailKindRules<ItemKind::appointment>
{
    static constexpr QStringView logTag = u"[AppointmentDetail]";
    static constexpr bool repeatsAsNewItems = false;
    static constexpr bool openAppsForLongUnits = false;
    static constexpr bool linksRecordCreation = true;
    static constexpr bool primaryCategoryFollowsLinks = false;
    static constexpr bool tagByNameStamps = true;
    static constexpr bool descriptionAsksSync = true;
    static constexpr bool newCategoryUploadsAtOnce = true;
    static constexpr bool appPreviewByName = false;
    static constexpr bool appAddedMarksPending = false;
    static constexpr bool unknownLayoutFillsDisplay = false;
    static constexpr bool roomyLayoutMenu = false;
    static constexpr QStringView titleSheetWord = u"Appointment";
    static constexpr bool titleSheetNamesKind = true;
    static constexpr bool titleReturnSavesBlank = true;
    static constexpr int titleSheetSpacing = 16;
    static constexpr bool compactDescription = false;
    static constexpr bool takesTeams = true;
    static constexpr bool repeatSummaryShown = true;
    static constexpr bool grayRepeatSwitch = false;
    static constexpr bool namedColoursOnly = false;
    static constexpr bool explainsShortcuts = true;
    static constexpr bool shortcutRowWashed = false;
    static constexpr bool memberShowsPartners = true;
    static constexpr bool compactTags = false;
    static constexpr int chipMenuSides = 22;
    static constexpr int colourPopoverSides = 22;
    static constexpr int allCategoriesHeadingRoom = 0;
    static constexpr int allTagsHeadingRoom = 0;
    static constexpr bool smallLinkedCategoryTrash = false;
    static constexpr bool progressBesideBar = false;
    static constexpr bool levelTwoGray = false;
    static constexpr bool steadyLevelGlow = false;
    static constexpr bool plainLevelGlow = false;
    static constexpr bool levelGlowBeyondFocus = false;
    static constexpr bool plainStatusGlow = false;
    static constexpr bool linkKeepsWww = false;
    static constexpr bool unitDoneCounts = false;
    static constexpr QStringView linkDeletionTitle = u"Delete %1";
    static constexpr QStringView linkDeletionWarning = u"";
    static constexpr bool cancelledLikeDeleted = true;
    static constexpr bool cloudTimes = false;
    static constexpr bool hasFiles = true;
    static constexpr bool datedByStart = false;
    static constexpr bool spelledOutStatuses = false;
};

template <>
struct DetailKindRules<ItemKind::odyssey>
{
    static constexpr QStringView logTag = u"[OdysseyDetail]";
    static constexpr bool repeatsAsNewItems = false;
    static constexpr bool openAppsForLongUnits = false;
    static constexpr bool linksRecordCreation = true;
    static constexpr bool primaryCategoryFollowsLinks = false;
    static constexpr bool tagByNameStamps = true;
    static constexpr bool descriptionAsksSync = true;
    static constexpr bool newCategoryUploadsAtOnce = true;
    static constexpr bool appPreviewByName = false;
    static constexpr bool appAddedMarksPending = false;
    static constexpr bool unknownLayoutFillsDisplay = false;
    static constexpr bool roomyLayoutMenu = false;
    static constexpr QStringView titleSheetWord = u"Odyssey";
    static constexpr bool titleSheetNamesKind = true;
    static constexpr bool titleReturnSavesBlank = true;
    static constexpr int titleSheetSpacing = 16;
    static constexpr bool compactDescription = false;
    static constexpr bool takesTeams = true;
    static constexpr bool repeatSummaryShown = true;
    static constexpr bool grayRepeatSwitch = false;
    static constexpr bool namedColoursOnly = false;
    static constexpr bool explainsShortcuts = true;
    static constexpr bool shortcutRowWashed = false;
    static constexpr bool memberShowsPartners = true;
    static constexpr bool compactTags = false;
    static constexpr int chipMenuSides = 22;
    static constexpr int colourPopoverSides = 22;
    static constexpr int allCategoriesHeadingRoom = 0;
    static constexpr int allTagsHeadingRoom = 0;
    static constexpr bool smallLinkedCategoryTrash = false;
    static constexpr bool progressBesideBar = false;
    static constexpr bool levelTwoGray = false;
    static constexpr bool steadyLevelGlow = true;
    static constexpr bool plainLevelGlow = true;
    static constexpr bool levelGlowBeyondFocus = false;
    static constexpr bool plainStatusGlow = true;
    static constexpr bool linkKeepsWww = false;
    static constexpr bool unitDoneCounts = true;
    static constexpr QStringView linkDeletionTitle = u"Delete %1";
    static constexpr QStringView linkDeletionWarning = u"";
    static constexpr bool cancelledLikeDeleted = false;
    static constexpr bool cloudTimes = false;
    static constexpr bool hasFiles = true;
    static constexpr bool datedByStart = false;
    static constexpr bool spelledOutStatuses = true;
};

template <>
struct DetailKindRules<ItemKind::reminder>
{
    static constexpr QStringView logTag = u"[ReminderDetail]";
    static constexpr bool repeatsAsNewItems = false;
    static constexpr bool openAppsForLongUnits = false;
    static constexpr bool linksRecordCreation = false;
    static constexpr bool primaryCategoryFollowsLinks = true;
    static constexpr bool tagByNameStamps = true;
    static constexpr bool descriptionAsksSync = true;
    static constexpr bool newCategoryUploadsAtOnce = true;
    static constexpr bool appPreviewByName = false;
    static constexpr bool appAddedMarksPending = false;
    static constexpr bool unknownLayoutFillsDisplay = false;
    static constexpr bool roomyLayoutMenu = false;
    static constexpr QStringView titleSheetWord = u"Goal";
    static constexpr bool titleSheetNamesKind = true;
    static constexpr bool titleReturnSavesBlank = true;
    static constexpr int titleSheetSpacing = 16;
    static constexpr bool compactDescription = true;
    static constexpr bool takesTeams = false;
    static constexpr bool repeatSummaryShown = false;
    static constexpr bool grayRepeatSwitch = false;
    static constexpr bool namedColoursOnly = true;
    static constexpr bool explainsShortcuts = true;
    static constexpr bool shortcutRowWashed = false;
    static constexpr bool memberShowsPartners = true;
    static constexpr bool compactTags = true;
    static constexpr int chipMenuSides = 22;
    static constexpr int colourPopoverSides = 12;
    static constexpr int allCategoriesHeadingRoom = 0;
    static constexpr int allTagsHeadingRoom = 0;
    static constexpr bool smallLinkedCategoryTrash = false;
    static constexpr bool progressBesideBar = false;
    static constexpr bool levelTwoGray = true;
    static constexpr bool steadyLevelGlow = true;
    static constexpr bool plainLevelGlow = false;
    static constexpr bool levelGlowBeyondFocus = false;
    static constexpr bool plainStatusGlow = false;
    static constexpr bool linkKeepsWww = true;
    static constexpr bool unitDoneCounts = true;
    static constexpr QStringView linkDeletionTitle = u"Delete %1?";
    static constexpr QStringView linkDeletionWarning
        = u"This will delete the {noun} and remove it from this reminder. This action cannot be undone.";
    static constexpr bool cancelledLikeDeleted = false;
    static constexpr bool cloudTimes = false;
    static constexpr bool hasFiles = false;
    static constexpr bool datedByStart = false;
    static constexpr bool spelledOutStatuses = false;
};

// Calls `visit` with a value of `kind`'s rules here, through visitFamily.
template <typename Visit>
decltype(auto) visitDetailRules(ItemKind kind, Visit&& visit)
{
    return visitFamily(kind, [&](auto family) { return visit(DetailKindRules<decltype(family)::kind> {}); });
}
