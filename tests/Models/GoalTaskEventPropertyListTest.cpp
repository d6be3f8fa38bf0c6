#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalEntityTypeColor.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventAppRef.h"
#include "Veyrune/Models/LocalEventAttendee.h"
#include "Veyrune/Models/LocalEventCategory.h"
#include "Veyrune/Models/LocalEventNote.h"
#include "Veyrune/Models/LocalEventNotification.h"
#include "Veyrune/Models/LocalEventShortcut.h"
#include "Veyrune/Models/LocalEventStep.h"
#include "Veyrune/Models/LocalEventTag.h"
#include "Veyrune/Models/LocalEventTimerSession.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalAppRef.h"
#include "Veyrune/Models/LocalGoalCategory.h"
#include "Veyrune/Models/LocalGoalNotification.h"
#include "Veyrune/Models/LocalGoalTag.h"
#include "Veyrune/Models/LocalHabitNote.h"
#include "Veyrune/Models/LocalNote.h"
#include "Veyrune/Models/LocalNoteAttachment.h"
#include "Veyrune/Models/LocalParticipantProgress.h"
#include "Veyrune/Models/LocalParticipantSettings.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskAppRef.h"
#include "Veyrune/Models/LocalTaskCategory.h"
#include "Veyrune/Models/LocalTaskNote.h"
#include "Veyrune/Models/LocalTaskNotification.h"
#include "Veyrune/Models/LocalTaskStep.h"
#include "Veyrune/Models/LocalTaskTag.h"
#include "Veyrune/Models/LocalTimelineSettings.h"
#include "Veyrune/Models/LocalTimerSession.h"

#include <gtest/gtest.h>

// Each model's stored list, entry by entry, as the schema tables give it:
// name:Type, "=default" where one is declared ("new" UUID, "now", "[]" or a
// constant), "!" for the unique key, and "@rule" ("@nullify>inverse") for a
// relationship.
namespace {

QString describe(const PropertyEntry& entry)
{
    QString text = entry.name + u':';
    if (entry.type == ValueType::ToMany)
        text += u'[' + entry.target().name() + u']';
    else if (entry.type == ValueType::ToOne)
        text += entry.target().name();
    else
        text += valueTypeName(entry.type);
    if (entry.optional)
        text += u'?';
    if (entry.defaultValue) {
        switch (entry.defaultValue->kind) {
        case DefaultValue::Kind::NewUUID:
            text += QStringLiteral("=new");
            break;
        case DefaultValue::Kind::Now:
            text += QStringLiteral("=now");
            break;
        case DefaultValue::Kind::EmptyList:
            text += QStringLiteral("=[]");
            break;
        case DefaultValue::Kind::Constant: {
            const QVariant& constant = entry.defaultValue->constant;
            text += u'=';
            if (constant.typeId() == QMetaType::QString)
                text += u'"' + constant.toString() + u'"';
            else if (constant.typeId() == QMetaType::Bool)
                text += constant.toBool() ? QStringLiteral("true") : QStringLiteral("false");
            else
                text += constant.toString();
            break;
        }
        }
    }
    if (entry.isUnique())
        text += u'!';
    if (entry.relationship) {
        const RelationshipMetadata& relation = *entry.relationship;
        text += relation.deleteRule == DeleteRule::Cascade ? QStringLiteral("@cascade")
                                                           : QStringLiteral("@nullify");
        if (relation.inverse)
            text += u'>' + *relation.inverse;
    }
    return text;
}

struct ListRow
{
    std::string model;
    const EntityDescription& (*entity)();
    int length;
    QString entries;
};

void PrintTo(const ListRow& row, std::ostream* out)
{
    *out << row.model;
}

template <typename T>
ListRow list(int length, const QString& entries)
{
    return { T::entityName, &T::entityDescription, length, entries };
}

QString replaced(QString text, const QList<std::pair<QString, QString>>& swaps)
{
    for (const auto& [from, to] : swaps)
        text.replace(from, to);
    return text;
}

const QString goalEntries = QStringLiteral(
    "localId:UUID=new! title:String desc:String? startDate:Date? priority:Int? difficulty:Int? "
    "targetDate:Date? "
    "nextDueDay:Date? targetDurationValue:Int? targetDurationUnit:String? targetDurationPer:String? "
    "targetDurationCustomUnit:String? repeatsEnabled:Bool? repeatsCount:Int? repeatsPer:String? "
    "repeatsMode:String? repeatsWeekdays:String? repeatsMonthDays:String? repeatsOrdinal:String? "
    "repeatsDayType:String? repeatsMonths:String? repeatsEndType:String? repeatsEndDate:Date? "
    "repeatsEndOccurrences:Int? seriesId:UUID? occurrenceIndex:Int? manualRank:Int? priorityRank:Int? "
    "dueDateRank:Int? categoryId:UUID? categoryName:String? partnerUserId:UUID? partnerName:String? "
    "partnerEmail:String? timeOfDayType:String? customStartTime:Date? customEndTime:Date? "
    "blockTimes:[Date]=[] "
    "isShared:Bool=false partnerRole:String? goalOwnerId:UUID? goalOwnerName:String? "
    "autoRescheduleEnabled:Bool=false autoRescheduleStrategy:String? autoRescheduleOnMiss:Bool=true "
    "autoRescheduleBufferDays:Int=1 isAutoScheduled:Bool=false shortcutName:String? "
    "shortcutEnabled:Bool=false "
    "startedAt:Date? completedAt:Date? odysseyId:UUID? odysseyOrder:Int? updatedAt:Date pending:Bool=true "
    "deletedAt:Date? status:String? steps:[LocalStep]=[]@cascade goalApps:[LocalGoalAppRef]=[]@cascade "
    "timeBlocks:[LocalTimeBlock]=[]@cascade repeatsTimeZone:String?");

const QString eventEntries = QStringLiteral(
    "localId:UUID=new! title:String desc:String? location:String? attendees:String? startDate:Date? "
    "priority:Int? difficulty:Int? targetDate:Date? nextDueDay:Date? status:String? lifecycleStatus:String? "
    "originalStartDate:Date? targetDurationValue:Int? targetDurationUnit:String? targetDurationPer:String? "
    "targetDurationCustomUnit:String? repeatsEnabled:Bool? repeatsCount:Int? repeatsPer:String? "
    "repeatsMode:String? repeatsWeekdays:String? repeatsMonthDays:String? repeatsOrdinal:String? "
    "repeatsDayType:String? repeatsMonths:String? repeatsEndType:String? repeatsEndDate:Date? "
    "repeatsEndOccurrences:Int? seriesId:UUID? occurrenceIndex:Int? manualRank:Int? priorityRank:Int? "
    "dueDateRank:Int? categoryId:UUID? categoryName:String? partnerUserId:UUID? partnerName:String? "
    "partnerEmail:String? timeOfDayType:String? customStartTime:Date? customEndTime:Date? "
    "isShared:Bool=false "
    "partnerRole:String? eventOwnerId:UUID? eventOwnerName:String? autoRescheduleEnabled:Bool=false "
    "autoRescheduleStrategy:String? autoRescheduleOnMiss:Bool=true autoRescheduleBufferDays:Int=1 "
    "isAutoScheduled:Bool=false shortcutName:String? shortcutEnabled:Bool=false "
    "checklistContributorsOnly:Bool=false odysseyId:UUID? odysseyOrder:Int? updatedAt:Date pending:Bool=true "
    "deletedAt:Date? steps:[LocalEventStep]=[]@cascade eventApps:[LocalEventAppRef]=[]@cascade "
    "timeBlocks:[LocalTimeBlock]=[]@cascade repeatsTimeZone:String?");

const QString goalStepEntries = QStringLiteral(
    "localId:UUID! goalId:UUID goal:LocalGoal?@nullify>steps title:String completed:Bool order:Int? "
    "priority:Int? dueDate:Date? startDate:Date? targetDurationValue:Int? targetDurationUnit:String? "
    "timeOfDay:String? status:String? updatedAt:Date pending:Bool=false "
    "timeBlocks:[LocalTimeBlock]=[]@cascade");

const QString eventStepEntries = QStringLiteral(
    "localId:UUID! eventId:UUID event:LocalEvent?@nullify>steps title:String completed:Bool order:Int? "
    "priority:Int? dueDate:Date? startDate:Date? targetDurationValue:Int? targetDurationUnit:String? "
    "timeOfDay:String? status:String? completedByUserId:UUID? completedByName:String? completedAt:Date? "
    "deletedByUserId:UUID? deletedByName:String? deletedAt:Date? updatedAt:Date pending:Bool=false "
    "timeBlocks:[LocalTimeBlock]=[]@cascade");

const QString goalNoteEntries = QStringLiteral(
    "localId:UUID=new! text:String goalId:UUID authorUserId:UUID? authorName:String? authorEmail:String? "
    "authorProfilePictureUrl:String? createdAt:Date updatedAt:Date deletedAt:Date? lastSeenAt:Date? "
    "pending:Bool=true");

const QString goalNotificationEntries = QStringLiteral(
    "localId:UUID=new! goalId:UUID userId:UUID isEnabled:Bool=false timingRawValue:String=\"none\" "
    "customMinutes:Int=0 customHours:Int=0 customDays:Int=0 customWeeks:Int=0 hasAlarm:Bool=false "
    "triggerRescheduleOnDismiss:Bool=false rescheduleNotificationSent:Bool=false lastRescheduledAt:Date? "
    "fireAt:Date? createdAt:Date updatedAt:Date pending:Bool=true deliveredFireAt:Date?");

const QString goalAppEntries = QStringLiteral(
    "localId:UUID=new! goalId:UUID appName:String appPath:String bundleIdentifier:String? "
    "windowLayout:String?=\"previous\" targetMonitorIndex:Int? customX:Double? customY:Double? "
    "customWidth:Double? customHeight:Double? createdAt:Date updatedAt:Date pending:Bool=true");

const QString sessionWork = QStringLiteral(
    "userId:UUID startedAt:Date endedAt:Date? durationSeconds:Int=0 targetDurationSeconds:Int? "
    "wasCompleted:Bool=false pomodoroCyclesCompleted:Int=0 breakTimeSeconds:Int=0 "
    "isPomodoroSession:Bool=false "
    "notes:String? createdAt:Date updatedAt:Date pending:Bool=true");

std::vector<ListRow> rows()
{
    const QString taskEntries = replaced(goalEntries,
        { { "goalOwner", "taskOwner" }, { "[LocalStep]", "[LocalTaskStep]" },
            { "goalApps:[LocalGoalAppRef]", "taskApps:[LocalTaskAppRef]" } });
    return {
        list<LocalGoalCategory>(4, "compoundId:String! goalId:UUID categoryId:UUID createdAt:Date?"),
        list<LocalTimelineSettings>(14,
            "localId:UUID=new! userId:UUID? position:String=\"top\" height:Double=80 allSpaces:Bool=true "
            "floating:Bool=true visible:Bool=false screenIndex:Int=0 autoResize:Bool=true "
            "transparentBackground:Bool=false createdAt:Date=now updatedAt:Date=now pending:Bool=false "
            "lastSyncedAt:Date?"),
        list<LocalEntityTypeColor>(7,
            "localId:UUID=new! entityType:String colorHex:String createdAt:Date=now updatedAt:Date=now "
            "pending:Bool=false lastSyncedAt:Date?"),
        list<LocalGoal>(61, goalEntries),
        list<LocalCategory>(4, "localId:UUID! name:String colorHex:String? updatedAt:Date?"),
        list<LocalTag>(5, "localId:UUID! name:String color:String? userId:UUID? updatedAt:Date?"),
        list<LocalGoalTag>(4, "compoundId:String! goalId:UUID tagId:UUID createdAt:Date?"),
        list<LocalStep>(16, goalStepEntries),
        list<LocalNote>(12, goalNoteEntries),
        list<LocalHabitNote>(12, replaced(goalNoteEntries, { { "goalId", "habitId" } })),
        list<LocalNoteAttachment>(17,
            "localId:UUID=new! noteId:UUID userId:UUID fileName:String filePath:String fileSize:Int64 "
            "mimeType:String fileExtension:String videoDurationSeconds:Int? videoWidth:Int? videoHeight:Int? "
            "thumbnailPath:String? moderationStatus:String createdAt:Date updatedAt:Date deletedAt:Date? "
            "pending:Bool=true"),
        list<LocalParticipantSettings>(49,
            "localId:UUID=new! goalId:UUID userId:UUID title:String? desc:String? status:String? "
            "seriesId:UUID? "
            "occurrenceIndex:Int? nextDueDay:Date? priority:Int? difficulty:Int? startDate:Date? "
            "targetDate:Date? targetDurationValue:Int? targetDurationUnit:String? targetDurationPer:String? "
            "targetDurationCustomUnit:String? repeatsEnabled:Bool? repeatsCount:Int? repeatsPer:String? "
            "repeatsMode:String? repeatsWeekdays:String? repeatsMonthDays:String? repeatsOrdinal:String? "
            "repeatsDayType:String? repeatsMonths:String? repeatsEndType:String? repeatsEndDate:Date? "
            "repeatsEndOccurrences:Int? timeOfDayType:String? customStartTime:Date? customEndTime:Date? "
            "categoryId:UUID? categoryName:String? manualRank:Int? priorityRank:Int? dueDateRank:Int? "
            "autoRescheduleEnabled:Bool=false autoRescheduleStrategy:String? autoRescheduleOnMiss:Bool=true "
            "autoRescheduleBufferDays:Int=1 isAutoScheduled:Bool=false shortcutName:String? "
            "shortcutEnabled:Bool=false startedAt:Date? completedAt:Date? createdAt:Date updatedAt:Date "
            "pending:Bool=true"),
        list<LocalTimerSession>(
            17, "localId:UUID=new! goalId:UUID? taskId:UUID? habitId:UUID? " + sessionWork),
        list<LocalParticipantProgress>(10,
            "localId:UUID=new! goalId:UUID userId:UUID stepId:UUID? completed:Bool=false completedAt:Date? "
            "personalNotes:String? createdAt:Date updatedAt:Date pending:Bool=true"),
        list<LocalGoalNotification>(18, goalNotificationEntries),
        list<LocalGoalAppRef>(14, goalAppEntries),
        list<LocalTask>(61, taskEntries),
        list<LocalTaskStep>(16,
            replaced(goalStepEntries, { { "goalId", "taskId" }, { "goal:LocalGoal?", "task:LocalTask?" } })),
        list<LocalTaskCategory>(4, "compoundId:String! taskId:UUID categoryId:UUID createdAt:Date?"),
        list<LocalTaskTag>(4, "compoundId:String! taskId:UUID tagId:UUID createdAt:Date?"),
        list<LocalTaskNote>(12, replaced(goalNoteEntries, { { "goalId", "taskId" } })),
        list<LocalTaskNotification>(18, replaced(goalNotificationEntries, { { "goalId", "taskId" } })),
        list<LocalTaskAppRef>(14, replaced(goalAppEntries, { { "goalId", "taskId" } })),
        list<LocalEvent>(63, eventEntries),
        list<LocalEventStep>(22, eventStepEntries),
        list<LocalEventCategory>(
            5, "compoundId:String! eventId:UUID categoryId:UUID userId:UUID createdAt:Date?"),
        list<LocalEventTag>(5, "compoundId:String! eventId:UUID tagId:UUID userId:UUID createdAt:Date?"),
        list<LocalEventNote>(13,
            replaced(goalNoteEntries,
                { { "text:String goalId:UUID", "text:String isContributorsOnly:Bool=false eventId:UUID" } })),
        list<LocalEventNotification>(18, replaced(goalNotificationEntries, { { "goalId", "eventId" } })),
        list<LocalEventAppRef>(
            15, replaced(goalAppEntries, { { "goalId:UUID", "eventId:UUID userId:UUID" } })),
        list<LocalEventShortcut>(8,
            "localId:UUID=new! eventId:UUID userId:UUID shortcutName:String shortcutEnabled:Bool=true "
            "createdAt:Date updatedAt:Date pending:Bool=true"),
        list<LocalEventTimerSession>(15, "localId:UUID=new! eventId:UUID " + sessionWork),
        list<LocalEventAttendee>(15,
            "localId:UUID=new! eventId:UUID userId:UUID? name:String email:String? phone:String? "
            "mailingAddress:String? note:String? rsvpStatus:String=\"pending\" invitedAt:Date "
            "respondedAt:Date? createdAt:Date updatedAt:Date pending:Bool=true serverId:UUID?"),
    };
}

class GoalTaskEventPropertyList : public testing::TestWithParam<ListRow>
{ };

TEST_P(GoalTaskEventPropertyList, HasTheSchemaTablesLengthOrderTypesDefaultsAndMetadata)
{
    const ListRow& row = GetParam();
    const EntityDescription& entity = row.entity();
    QStringList actual;
    for (int i = 0; i < entity.propertyCount(); ++i)
        actual.append(describe(entity.property(i)));
    const QStringList expected = row.entries.split(u' ', Qt::SkipEmptyParts);
    EXPECT_EQ(entity.propertyCount(), row.length);
    EXPECT_EQ(expected.size(), row.length) << "the expected table itself is mistyped";
    for (int i = 0; i < std::max(actual.size(), expected.size()); ++i)
        EXPECT_EQ(actual.value(i).toStdString(), expected.value(i).toStdString()) << "entry " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Models, GoalTaskEventPropertyList, testing::ValuesIn(rows()),
    [](const testing::TestParamInfo<ListRow>& info) { return info.param.model; });

} // namespace
