#include "Veyrune/Models/AppSchema.h"
#include "Veyrune/Models/LocalParticipantHabitSettings.h"

#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/EntityDescription.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Platform/Persistence/SqliteDatabase.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// The whole schema as one table: 66 models with 1,050 property entries, one unique
// key each, the common fields in the form each model carries them, every declared
// default, and the 23 relationships with their rules and inverses.
namespace {

enum class Stamp { Absent, Required, Optional, RequiredNow };
enum class Pending { Absent, True, False, NoDefault };
// Outside: declared, but the app's store holds no table for it.
enum class InStore { Registered, ThroughList, Outside };

struct ModelRow
{
    const char* name;
    int properties;
    const char* key;
    bool keyIsNewUuid;
    Stamp createdAt;
    Stamp updatedAt;
    Pending pending;
    bool deletedAt;
    bool lastSyncedAt;
    InStore inStore;
};

void PrintTo(const ModelRow& row, std::ostream* out)
{
    *out << row.name;
}

// In the order of the descriptions. LocalParticipantHabitSettings is registered:
// the shared-habit view waits for its rows.
const std::vector<ModelRow> models {
    { "LocalGoalCategory", 4, "compoundId", false, Stamp::Optional, Stamp::Absent, Pending::Absent, false,
        false, InStore::Registered },
    { "LocalTimelineSettings", 14, "localId", true, Stamp::RequiredNow, Stamp::RequiredNow, Pending::False,
        false, true, InStore::Registered },
    { "LocalEntityTypeColor", 7, "localId", true, Stamp::RequiredNow, Stamp::RequiredNow, Pending::False,
        false, true, InStore::Registered },
    { "LocalGoal", 61, "localId", true, Stamp::Absent, Stamp::Required, Pending::True, true, false,
        InStore::Registered },
    { "LocalCategory", 4, "localId", false, Stamp::Absent, Stamp::Optional, Pending::Absent, false, false,
        InStore::Registered },
    { "LocalTag", 5, "localId", false, Stamp::Absent, Stamp::Optional, Pending::Absent, false, false,
        InStore::Registered },
    { "LocalGoalTag", 4, "compoundId", false, Stamp::Optional, Stamp::Absent, Pending::Absent, false, false,
        InStore::Registered },
    { "LocalStep", 16, "localId", false, Stamp::Absent, Stamp::Required, Pending::False, false, false,
        InStore::Registered },
    { "LocalNote", 12, "localId", true, Stamp::Required, Stamp::Required, Pending::True, true, false,
        InStore::Registered },
    { "LocalHabitNote", 12, "localId", true, Stamp::Required, Stamp::Required, Pending::True, true, false,
        InStore::Registered },
    { "LocalNoteAttachment", 17, "localId", true, Stamp::Required, Stamp::Required, Pending::True, true,
        false, InStore::Registered },
    { "LocalParticipantSettings", 49, "localId", true, Stamp::Required, Stamp::Required, Pending::True, false,
        false, InStore::Registered },
    { "LocalTimerSession", 17, "localId", true, Stamp::Required, Stamp::Required, Pending::True, false, false,
        InStore::Registered },
    { "LocalParticipantProgress", 10, "localId", true, Stamp::Required, Stamp::Required, Pending::True, false,
        false, InStore::Registered },
    { "LocalGoalNotification", 18, "localId", true, Stamp::Required, Stamp::Required, Pending::True, false,
        false, InStore::Registered },
    { "LocalGoalAppRef", 14, "localId", true, Stamp::Required, Stamp::Required, Pending::True, false, false,
        InStore::Registered },
    { "LocalTask", 61, "localId", true, Stamp::Absent, Stamp::Required, Pending::True, true, false,
        InStore::Registered },
    { "LocalTaskStep", 16, "localId", false, Stamp::Absent, Stamp::Required, Pending::False, false, false,
        InStore::Registered },
    { "LocalTaskCategory", 4, "compoundId", false, Stamp::Optional, Stamp::Absent, Pending::Absent, false,
        false, InStore::Registered },
    { "LocalTaskTag", 4, "compoundId", false, Stamp::Optional, Stamp::Absent, Pending::Absent, false, false,
        InStore::Registered },
    { "LocalTaskNote", 12, "localId", true, Stamp::Required, Stamp::Required, Pending::True, true, false,
        InStore::Registered },
    { "LocalTaskNotification", 18, "localId", true, Stamp::Required, Stamp::Required, Pending::True, false,
        false, InStore::Registered },
    { "LocalTaskAppRef", 14, "localId", true, Stamp::Required, Stamp::Required, Pending::True, false, false,
        InStore::Registered },
    { "LocalEvent", 63, "localId", true, Stamp::Absent, Stamp::Required, Pending::True, true, false,
        InStore::Registered },
    { "LocalEventStep", 22, "localId", false, Stamp::Absent, Stamp::Required, Pending::False, true, false,
        InStore::Registered },
    { "LocalEventCategory", 5, "compoundId", false, Stamp::Optional, Stamp::Absent, Pending::Absent, false,
        false, InStore::Registered },
    { "LocalEventTag", 5, "compoundId", false, Stamp::Optional, Stamp::Absent, Pending::Absent, false, false,
        InStore::Registered },
    { "LocalEventNote", 13, "localId", true, Stamp::Required, Stamp::Required, Pending::True, true, false,
        InStore::Registered },
    { "LocalEventNotification", 18, "localId", true, Stamp::Required, Stamp::Required, Pending::True, false,
        false, InStore::Registered },
    { "LocalEventAppRef", 15, "localId", true, Stamp::Required, Stamp::Required, Pending::True, false, false,
        InStore::ThroughList },
    { "LocalEventShortcut", 8, "localId", true, Stamp::Required, Stamp::Required, Pending::True, false, false,
        InStore::Outside },
    { "LocalEventTimerSession", 15, "localId", true, Stamp::Required, Stamp::Required, Pending::True, false,
        false, InStore::Registered },
    { "LocalEventAttendee", 15, "localId", true, Stamp::Required, Stamp::Required, Pending::True, false,
        false, InStore::Registered },
    { "LocalAppointment", 63, "localId", true, Stamp::Absent, Stamp::Required, Pending::True, true, false,
        InStore::Registered },
    { "LocalAppointmentStep", 22, "localId", false, Stamp::Absent, Stamp::Required, Pending::False, true,
        false, InStore::Registered },
    { "LocalAppointmentCategory", 5, "compoundId", false, Stamp::Optional, Stamp::Absent, Pending::Absent,
        false, false, InStore::Registered },
    { "LocalAppointmentTag", 5, "compoundId", false, Stamp::Optional, Stamp::Absent, Pending::Absent, false,
        false, InStore::Registered },
    { "LocalAppointmentNote", 13, "localId", true, Stamp::Required, Stamp::Required, Pending::True, true,
        false, InStore::Registered },
    { "LocalAppointmentNotification", 18, "localId", true, Stamp::Required, Stamp::Required, Pending::True,
        false, false, InStore::Registered },
    { "LocalAppointmentAppRef", 15, "localId", true, Stamp::Required, Stamp::Required, Pending::True, false,
        false, InStore::Registered },
    { "LocalAppointmentShortcut", 8, "localId", true, Stamp::Required, Stamp::Required, Pending::True, false,
        false, InStore::Outside },
    { "LocalAppointmentTimerSession", 15, "localId", true, Stamp::Required, Stamp::Required, Pending::True,
        false, false, InStore::Outside },
    { "LocalAppointmentAttendee", 15, "localId", true, Stamp::Required, Stamp::Required, Pending::True, false,
        false, InStore::Registered },
    { "LocalTeam", 8, "localId", false, Stamp::Required, Stamp::Required, Pending::NoDefault, false, false,
        InStore::Registered },
    { "LocalTeamMember", 12, "localId", false, Stamp::Required, Stamp::Required, Pending::NoDefault, false,
        false, InStore::Registered },
    { "LocalOdyssey", 24, "localId", true, Stamp::Absent, Stamp::Required, Pending::True, true, false,
        InStore::Registered },
    { "LocalOdysseyItem", 8, "localId", true, Stamp::Required, Stamp::Required, Pending::True, false, false,
        InStore::Registered },
    { "LocalOdysseyCategory", 4, "compoundId", false, Stamp::Optional, Stamp::Absent, Pending::Absent, false,
        false, InStore::Registered },
    { "LocalOdysseyTag", 4, "compoundId", false, Stamp::Optional, Stamp::Absent, Pending::Absent, false,
        false, InStore::Registered },
    { "LocalOdysseyNote", 12, "localId", true, Stamp::Required, Stamp::Required, Pending::True, true, false,
        InStore::Registered },
    { "LocalHabit", 54, "localId", true, Stamp::Required, Stamp::Required, Pending::True, true, false,
        InStore::Registered },
    { "LocalHabitLog", 13, "localId", true, Stamp::Required, Stamp::Required, Pending::True, false, false,
        InStore::Registered },
    { "LocalHabitMood", 10, "localId", true, Stamp::Required, Stamp::Required, Pending::True, false, false,
        InStore::Registered },
    { "LocalHabitNotification", 15, "localId", true, Stamp::Required, Stamp::Required, Pending::True, false,
        false, InStore::Registered },
    { "LocalHabitCategory", 4, "compoundId", false, Stamp::Optional, Stamp::Absent, Pending::Absent, false,
        false, InStore::Registered },
    { "LocalHabitTag", 4, "compoundId", false, Stamp::Optional, Stamp::Absent, Pending::Absent, false, false,
        InStore::Registered },
    { "LocalHabitTimerSession", 12, "localId", true, Stamp::Required, Stamp::Required, Pending::True, false,
        false, InStore::Registered },
    { "LocalHabitApp", 14, "localId", true, Stamp::Required, Stamp::Required, Pending::True, false, false,
        InStore::ThroughList },
    { "LocalParticipantHabitSettings", 21, "localId", true, Stamp::Required, Stamp::Required, Pending::True,
        false, false, InStore::Registered },
    { "LocalReminder", 32, "localId", true, Stamp::Required, Stamp::Required, Pending::True, true, false,
        InStore::Registered },
    { "LocalReminderNotification", 15, "localId", true, Stamp::Required, Stamp::Required, Pending::True,
        false, false, InStore::Registered },
    { "LocalReminderCategory", 4, "compoundId", false, Stamp::Optional, Stamp::Absent, Pending::Absent, false,
        false, InStore::Registered },
    { "LocalReminderTag", 4, "compoundId", false, Stamp::Optional, Stamp::Absent, Pending::Absent, false,
        false, InStore::Registered },
    { "LocalFeatureRequest", 11, "localId", false, Stamp::Required, Stamp::Required, Pending::True, true,
        false, InStore::Registered },
    { "LocalFeatureRequestVote", 5, "localId", false, Stamp::Required, Stamp::Absent, Pending::True, false,
        false, InStore::Registered },
    { "LocalTimeBlock", 9, "localId", false, Stamp::Absent, Stamp::Required, Pending::True, false, false,
        InStore::Registered },
};

const EntityDescription* description(const char* name)
{
    for (const EntityDescription* entity : allModelDescriptions()) {
        if (entity->name() == QLatin1String(name))
            return entity;
    }
    return nullptr;
}

TEST(WholeSchema, HoldsSixtySixDescriptionsWithTheirEntriesInTableOrder)
{
    const QList<const EntityDescription*> all = allModelDescriptions();
    ASSERT_EQ(all.size(), 66);
    ASSERT_EQ(models.size(), 66u);
    int entries = 0;
    for (int i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i]->name(), QLatin1String(models[i].name)) << "position " << i;
        EXPECT_EQ(all[i]->propertyCount(), models[i].properties) << models[i].name;
        entries += all[i]->propertyCount();
    }
    EXPECT_EQ(entries, 1050);
}

class ModelDescription : public testing::TestWithParam<ModelRow>
{ };

void expectStamp(const EntityDescription& entity, const char* name, Stamp stamp)
{
    SCOPED_TRACE(name);
    const int index = entity.indexOf(QString::fromLatin1(name));
    if (stamp == Stamp::Absent) {
        EXPECT_EQ(index, -1);
        return;
    }
    ASSERT_GE(index, 0);
    const PropertyEntry& entry = entity.property(index);
    EXPECT_EQ(entry.type, ValueType::Date);
    EXPECT_EQ(entry.optional, stamp == Stamp::Optional);
    if (stamp == Stamp::RequiredNow)
        EXPECT_EQ(entry.defaultValue, (DefaultValue { DefaultValue::Kind::Now, {} }));
    else
        EXPECT_FALSE(entry.defaultValue.has_value());
}

void expectOptionalDate(const EntityDescription& entity, const char* name, bool present)
{
    SCOPED_TRACE(name);
    const int index = entity.indexOf(QString::fromLatin1(name));
    ASSERT_EQ(index >= 0, present);
    if (!present)
        return;
    EXPECT_EQ(entity.property(index).type, ValueType::Date);
    EXPECT_TRUE(entity.property(index).optional);
    EXPECT_FALSE(entity.property(index).defaultValue.has_value());
}

TEST_P(ModelDescription, HasOneUniqueKeyAndTheCommonFieldsInItsOwnForm)
{
    const ModelRow& row = GetParam();
    const EntityDescription* entity = description(row.name);
    ASSERT_NE(entity, nullptr);

    int uniques = 0;
    for (const PropertyEntry& entry : entity->properties()) {
        if (!entry.attribute)
            continue;
        ++uniques;
        EXPECT_EQ(entry.attribute->options, QList<AttributeOption> { AttributeOption::Unique });
        EXPECT_FALSE(entry.attribute->originalName.has_value());
        EXPECT_FALSE(entry.attribute->hashModifier.has_value());
    }
    EXPECT_EQ(uniques, 1);
    ASSERT_GE(entity->uniqueIndex(), 0);
    const PropertyEntry& key = entity->property(entity->uniqueIndex());
    EXPECT_EQ(key.name, QLatin1String(row.key));
    EXPECT_EQ(key.type, key.name == u"localId" ? ValueType::UUID : ValueType::String);
    EXPECT_FALSE(key.optional);
    EXPECT_EQ(key.defaultValue.has_value(), row.keyIsNewUuid);

    expectStamp(*entity, "createdAt", row.createdAt);
    expectStamp(*entity, "updatedAt", row.updatedAt);
    expectOptionalDate(*entity, "deletedAt", row.deletedAt);
    expectOptionalDate(*entity, "lastSyncedAt", row.lastSyncedAt);

    const int pending = entity->indexOf(u"pending");
    ASSERT_EQ(pending >= 0, row.pending != Pending::Absent);
    if (pending >= 0) {
        const PropertyEntry& entry = entity->property(pending);
        EXPECT_EQ(entry.type, ValueType::Bool);
        EXPECT_FALSE(entry.optional);
        if (row.pending == Pending::NoDefault)
            EXPECT_FALSE(entry.defaultValue.has_value());
        else
            EXPECT_EQ(entry.defaultValue,
                (DefaultValue { DefaultValue::Kind::Constant, row.pending == Pending::True }));
    }
}

TEST_P(ModelDescription, IsHeldByTheAppStoreAsDecided)
{
    const ModelRow& row = GetParam();
    const Schema schema = appSchema();
    const bool registered = std::any_of(schema.registered().begin(), schema.registered().end(),
        [&](const EntityDescription* entity) { return entity->name() == QLatin1String(row.name); });
    EXPECT_EQ(registered, row.inStore == InStore::Registered);
    EXPECT_EQ(schema.entity(QString::fromLatin1(row.name)) != nullptr, row.inStore != InStore::Outside);
}

INSTANTIATE_TEST_SUITE_P(Models, ModelDescription, testing::ValuesIn(models),
    [](const testing::TestParamInfo<ModelRow>& info) { return std::string(info.param.name); });

// Every declared default but the unique keys, `pending`, the time stamps and the
// relationship lists, which the model table above already fixes.
struct DefaultRow
{
    QStringList properties;
    QVariant value;
    QStringList models;
};

QStringList split(const char* names)
{
    return QString::fromLatin1(names).split(u' ');
}

std::vector<DefaultRow> declaredDefaults()
{
    const QStringList scheduled
        = split("LocalGoal LocalParticipantSettings LocalTask LocalEvent LocalAppointment");
    const QStringList sessions = split("LocalTimerSession LocalEventTimerSession "
                                       "LocalAppointmentTimerSession LocalHabitTimerSession");
    const QStringList pomodoro
        = split("LocalTimerSession LocalEventTimerSession LocalAppointmentTimerSession");
    const QStringList notifications
        = split("LocalGoalNotification LocalTaskNotification LocalEventNotification "
                "LocalAppointmentNotification LocalHabitNotification");
    const QStringList withReschedule = split(
        "LocalGoalNotification LocalTaskNotification LocalEventNotification LocalAppointmentNotification");
    const QString none = QStringLiteral("none");
    return {
        { { "position" }, QStringLiteral("top"), { "LocalTimelineSettings" } },
        { { "height" }, 80, { "LocalTimelineSettings" } },
        { split("allSpaces floating autoResize"), true, { "LocalTimelineSettings" } },
        { split("visible transparentBackground"), false, { "LocalTimelineSettings" } },
        { { "screenIndex" }, 0, { "LocalTimelineSettings" } },
        { { "isShared" }, false,
            split("LocalGoal LocalTask LocalEvent LocalAppointment LocalOdyssey LocalHabit") },
        { { "autoRescheduleEnabled" }, false, scheduled },
        { { "autoRescheduleOnMiss" }, true, scheduled },
        { { "autoRescheduleBufferDays" }, 1, scheduled },
        { { "isAutoScheduled" }, false, scheduled + split("LocalOdyssey LocalHabit LocalReminder") },
        { { "shortcutEnabled" }, false, scheduled + split("LocalHabit LocalParticipantHabitSettings") },
        { { "shortcutEnabled" }, true, split("LocalEventShortcut LocalAppointmentShortcut") },
        { { "checklistContributorsOnly" }, false, split("LocalEvent LocalAppointment") },
        { { "isContributorsOnly" }, false, split("LocalEventNote LocalAppointmentNote") },
        { { "durationSeconds" }, 0, sessions },
        { { "wasCompleted" }, false, sessions },
        { split("pomodoroCyclesCompleted breakTimeSeconds"), 0, pomodoro },
        { { "isPomodoroSession" }, false, pomodoro },
        { { "completed" }, false, split("LocalParticipantProgress LocalHabitLog") },
        { { "slipped" }, false, { "LocalHabitLog" } },
        { split("isEnabled hasAlarm"), false, notifications },
        { { "timingRawValue" }, none, notifications },
        { split("isEnabled hasAlarm"), true, { "LocalReminderNotification" } },
        { { "timingRawValue" }, QStringLiteral("at_time"), { "LocalReminderNotification" } },
        { split("customMinutes customHours customDays customWeeks"), 0,
            notifications + QStringList { "LocalReminderNotification" } },
        { split("triggerRescheduleOnDismiss rescheduleNotificationSent"), false, withReschedule },
        { { "windowLayout" }, QStringLiteral("previous"),
            split("LocalGoalAppRef LocalTaskAppRef LocalEventAppRef LocalAppointmentAppRef LocalHabitApp") },
        { { "rsvpStatus" }, QStringLiteral("pending"), split("LocalEventAttendee LocalAppointmentAttendee") },
        { { "habitTypeRaw" }, QStringLiteral("positive"), { "LocalHabit" } },
        { split("currentStreak longestStreak totalCompletions totalSlips"), 0, { "LocalHabit" } },
        { { "incrementEnabled" }, false, { "LocalHabit" } },
        { { "durationValue" }, 15, { "LocalHabit" } },
        { { "durationUnit" }, QStringLiteral("minutes"), { "LocalHabit" } },
        { { "statusRaw" }, QStringLiteral("active"), { "LocalHabit" } },
        { { "repeatsEnabled" }, false, { "LocalReminder" } },
        { { "status" }, QStringLiteral("pending"), split("LocalReminder LocalFeatureRequest") },
        { { "voteCount" }, 0, { "LocalFeatureRequest" } },
        { { "hasUserVoted" }, false, { "LocalFeatureRequest" } },
    };
}

QString describe(const QVariant& value)
{
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(value.typeName()), value.toString());
}

TEST(WholeSchema, DeclaresExactlyTheTabledDefaults)
{
    QMap<QString, QString> expected;
    for (const DefaultRow& row : declaredDefaults()) {
        for (const QString& model : row.models) {
            for (const QString& property : row.properties)
                expected.insert(model + u'.' + property, describe(row.value));
        }
    }
    for (const QString& model : split("LocalGoal LocalTask LocalHabit"))
        expected.insert(model + QStringLiteral(".blockTimes"), QStringLiteral("[]"));

    QMap<QString, QString> declared;
    for (const EntityDescription* entity : allModelDescriptions()) {
        for (const PropertyEntry& entry : entity->properties()) {
            const bool common = entry.isUnique() || entry.isRelationship() || entry.name == u"pending"
                || entry.name == u"createdAt" || entry.name == u"updatedAt";
            if (common || !entry.defaultValue)
                continue;
            const QString key = entity->name() + u'.' + entry.name;
            declared.insert(key,
                entry.defaultValue->kind == DefaultValue::Kind::EmptyList
                    ? QStringLiteral("[]")
                    : describe(entry.defaultValue->constant));
        }
    }
    EXPECT_EQ(declared, expected);
}

struct Relationship
{
    QString owner;
    QString name;
    QString target;
    DeleteRule rule;
    std::optional<QString> inverse;
    bool operator==(const Relationship&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Relationship& r)
{
    return out << (r.owner + u'.' + r.name + QStringLiteral(" -> ") + r.target).toStdString()
               << (r.rule == DeleteRule::Cascade ? " cascade" : " nullify")
               << (r.inverse ? " inverse " + r.inverse->toStdString() : "");
}

std::vector<Relationship> expectedRelationships()
{
    std::vector<Relationship> expected;
    const auto owned = [&](const char* owner, const char* name, const char* target) {
        expected.push_back(
            { QLatin1String(owner), QLatin1String(name), QLatin1String(target), DeleteRule::Cascade, {} });
    };
    owned("LocalGoal", "steps", "LocalStep");
    owned("LocalTask", "steps", "LocalTaskStep");
    owned("LocalEvent", "steps", "LocalEventStep");
    owned("LocalAppointment", "steps", "LocalAppointmentStep");
    owned("LocalGoal", "goalApps", "LocalGoalAppRef");
    owned("LocalTask", "taskApps", "LocalTaskAppRef");
    owned("LocalEvent", "eventApps", "LocalEventAppRef");
    owned("LocalAppointment", "appointmentApps", "LocalAppointmentAppRef");
    owned("LocalHabit", "habitApps", "LocalHabitApp");
    for (const char* owner : { "LocalGoal", "LocalStep", "LocalTask", "LocalTaskStep", "LocalEvent",
             "LocalEventStep", "LocalAppointment", "LocalAppointmentStep", "LocalOdyssey" })
        owned(owner, "timeBlocks", "LocalTimeBlock");
    owned("LocalTeam", "members", "LocalTeamMember");
    const auto parent = [&](const char* step, const char* name, const char* owner) {
        expected.push_back({ QLatin1String(step), QLatin1String(name), QLatin1String(owner),
            DeleteRule::Nullify, QStringLiteral("steps") });
    };
    parent("LocalStep", "goal", "LocalGoal");
    parent("LocalTaskStep", "task", "LocalTask");
    parent("LocalEventStep", "event", "LocalEvent");
    parent("LocalAppointmentStep", "appointment", "LocalAppointment");
    return expected;
}

TEST(WholeSchema, HasTheTwentyThreeRelationshipsWithTheirRulesAndInverses)
{
    std::vector<Relationship> found;
    for (const EntityDescription* entity : allModelDescriptions()) {
        for (int i = 0; i < entity->propertyCount(); ++i) {
            const PropertyEntry& entry = entity->property(i);
            if (!entry.isRelationship())
                continue;
            SCOPED_TRACE((entity->name() + u'.' + entry.name).toStdString());
            ASSERT_TRUE(entry.relationship.has_value());
            const RelationshipMetadata& metadata = *entry.relationship;
            EXPECT_TRUE(metadata.options.isEmpty());
            EXPECT_EQ(metadata.minimumModelCount, 0);
            EXPECT_EQ(metadata.maximumModelCount, 0);
            EXPECT_FALSE(metadata.originalName.has_value());
            EXPECT_FALSE(metadata.hashModifier.has_value());
            if (entry.type == ValueType::ToMany)
                EXPECT_EQ(entry.defaultValue, (DefaultValue { DefaultValue::Kind::EmptyList, {} }));
            else
                EXPECT_FALSE(entry.defaultValue.has_value());
            found.push_back({ entity->name(), entry.name, entity->target(i).name(), metadata.deleteRule,
                metadata.inverse });

            // A declared inverse names the parent's list, which holds this very model.
            if (metadata.inverse) {
                const int inverse = entity->inverseIndex(i);
                ASSERT_GE(inverse, 0);
                const EntityDescription& target = entity->target(i);
                EXPECT_EQ(target.property(inverse).name, *metadata.inverse);
                EXPECT_EQ(&target.target(inverse), entity);
            }
        }
    }
    const auto byName = [](const Relationship& a, const Relationship& b) {
        return std::tie(a.owner, a.name) < std::tie(b.owner, b.name);
    };
    std::vector<Relationship> expected = expectedRelationships();
    std::sort(found.begin(), found.end(), byName);
    std::sort(expected.begin(), expected.end(), byName);
    EXPECT_EQ(found.size(), 23u);
    EXPECT_EQ(found, expected);
}

// The store the app opens holds every registered model, the two app references
// reached through their lists, and the participant's habit settings the shared
// habit view waits for; a row of those survives a reopen.
TEST(AppStore, HoldsTheParticipantHabitSettingsTheSharedHabitViewWaitsFor)
{
    Clock::setNow(QDateTime(QDate(2026, 5, 4), QTime(10, 0), Qt::UTC));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("app.store"));
    const QUuid habitId = QUuid::createUuid();
    const QUuid userId = QUuid::createUuid();
    {
        auto container = ModelContainer::open(appSchema(), path);
        ASSERT_TRUE(container.ok()) << container.error().message.toStdString();
        EXPECT_EQ((*container)->schema().registered().size(), 61);
        EXPECT_EQ((*container)->schema().entities().size(), 63);
        (*container)->mainContext().insert(std::make_unique<LocalParticipantHabitSettings>(habitId, userId));
        ASSERT_TRUE((*container)->mainContext().save().ok());
    }
    auto container = ModelContainer::open(appSchema(), path);
    ASSERT_TRUE(container.ok()) << container.error().message.toStdString();
    FetchDescriptor<LocalParticipantHabitSettings> mine;
    mine.predicate = Predicate::equal(QStringLiteral("habitId"), habitId)
        && Predicate::equal(QStringLiteral("userId"), userId);
    auto fetched = (*container)->mainContext().fetch(mine);
    ASSERT_TRUE(fetched.ok());
    ASSERT_EQ(fetched->size(), 1);
    EXPECT_TRUE(fetched->front()->pending());
    EXPECT_FALSE(fetched->front()->shortcutEnabled());
    Clock::reset();
}

// A store of an earlier version keeps the table of the task timer sessions
// no model holds any more: it opens, and that table is left alone.
TEST(AppStore, OpensAStoreThatStillHoldsTheTaskTimerSessionsTable)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("app.store"));
    ASSERT_TRUE(ModelContainer::open(appSchema(), path).ok());
    {
        SqliteDatabase db;
        ASSERT_TRUE(db.open(path).ok());
        ASSERT_TRUE(
            db.execute(QStringLiteral("CREATE TABLE \"LocalTaskTimerSession\" (localId TEXT, taskId TEXT); "
                                      "INSERT INTO \"LocalTaskTimerSession\" VALUES ('a', 'b');"))
                .ok());
    }
    auto container = ModelContainer::open(appSchema(), path);
    ASSERT_TRUE(container.ok()) << container.error().message.toStdString();
    EXPECT_TRUE((*container)->mainContext().fetch(FetchDescriptor<LocalParticipantHabitSettings> {}).ok());
}

} // namespace
