#include "Support/ProcessTimeZone.h"

#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalParticipantSettings.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/RecurrenceEnumerations.h"
#include "Veyrune/Models/RecurrenceFields.h"

#include <QTimeZone>

#include <gtest/gtest.h>

// The vocabulary of repeat rules: the enumerations' raw values (what items
// store), the lenient reading of stored number lists, and the one view that
// reads and writes the repeat fields of every model carrying them.
namespace {

TEST(RecurrenceEnumerations, RawValuesInCaseOrder)
{
    const auto raws = [](auto cases) {
        QStringList out;
        for (const auto c : cases)
            out.append(Recurrence::rawValue(c));
        return out.join(u' ');
    };
    EXPECT_EQ(raws(Recurrence::allCases<RecurrenceFrequency>()), "daily weekly monthly yearly");
    EXPECT_EQ(raws(Recurrence::allCases<RecurrenceOrdinal>()), "first second third fourth fifth last");
    EXPECT_EQ(raws(Recurrence::allCases<RecurrenceDayType>()),
        "sunday monday tuesday wednesday thursday friday saturday day weekday weekend_day");
    EXPECT_EQ(raws(Recurrence::allCases<RecurrenceEndType>()), "never on_date after_occurrences");
}

TEST(RecurrenceEnumerations, CreatedOnlyFromTheExactRawValue)
{
    EXPECT_EQ(Recurrence::fromRawValue<RecurrenceFrequency>(u"weekly"), RecurrenceFrequency::weekly);
    EXPECT_EQ(Recurrence::fromRawValue<RecurrenceFrequency>(u"week"), std::nullopt);
    EXPECT_EQ(Recurrence::fromRawValue<RecurrenceFrequency>(u"Weekly"), std::nullopt);
    EXPECT_EQ(Recurrence::fromRawValue<RecurrenceFrequency>(u"weekly "), std::nullopt);
    EXPECT_EQ(Recurrence::fromRawValue<RecurrenceEndType>(u"after_occurrences"),
        RecurrenceEndType::after_occurrences);
    EXPECT_EQ(Recurrence::fromRawValue<RecurrenceEndType>(u"On_date"), std::nullopt);
    EXPECT_EQ(Recurrence::fromRawValue<RecurrenceDayType>(u"weekend_day"), RecurrenceDayType::weekend_day);
    EXPECT_EQ(Recurrence::fromRawValue<RecurrenceOrdinal>(u"last"), RecurrenceOrdinal::last);
    EXPECT_EQ(Recurrence::monthFromRawValue(12), RecurrenceMonth::december);
    EXPECT_EQ(Recurrence::monthFromRawValue(0), std::nullopt);
    EXPECT_EQ(Recurrence::monthFromRawValue(13), std::nullopt);
    EXPECT_EQ(Recurrence::allMonths().size(), 12);
    EXPECT_EQ(Recurrence::rawValue(Recurrence::allMonths().front()), 1);
}

TEST(RecurrenceEnumerations, DayTypeTitles)
{
    QStringList titles;
    for (const auto type : Recurrence::allCases<RecurrenceDayType>())
        titles.append(Recurrence::displayName(type));
    EXPECT_EQ(titles.join(u','),
        "Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday,Day,Weekday,Weekend day");
}

TEST(RecurrenceEnumerations, MonthShortNameFollowsTheLocale)
{
    EXPECT_EQ(Recurrence::shortName(RecurrenceMonth::january, QLocale(QLocale::English)), "Jan");
    const QString german = Recurrence::shortName(RecurrenceMonth::march, QLocale(QLocale::German));
    EXPECT_TRUE(german.startsWith(u"Mär")) << german.toStdString();
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_TRUE(Recurrence::shortName(RecurrenceMonth::march).startsWith(u"Mär"));
    QLocale::setDefault(previous);
}

struct ListCase
{
    const char* name;
    std::optional<QString> text;
    std::optional<QSet<int>> expected;
};

TEST(RecurrenceList, ReadsStoredListsLeniently)
{
    const ListCase cases[] {
        { "absent", std::nullopt, std::nullopt },
        { "empty", QString(), std::nullopt },
        { "stored form", QStringLiteral("1,3,5"), QSet<int> { 1, 3, 5 } },
        { "blanks and tabs around numbers", QStringLiteral(" 1 ,\t3\t, 5"), QSet<int> { 1, 3, 5 } },
        { "items that are no number are skipped", QStringLiteral("1, x, 3.5, +, 4 4,5"), QSet<int> { 1, 5 } },
        { "signs", QStringLiteral("+2,-1"), QSet<int> { 2, -1 } },
        { "empty pieces", QStringLiteral(",,2,,"), QSet<int> { 2 } },
        { "duplicates merge", QStringLiteral("2,2,02"), QSet<int> { 2 } },
        { "no range check", QStringLiteral("9,0"), QSet<int> { 9, 0 } },
        { "only non-numbers", QStringLiteral("a, b"), std::nullopt },
        { "line breaks are not blanks", QStringLiteral("\n3"), std::nullopt },
        { "beyond 64 bits is skipped", QStringLiteral("99999999999999999999"), std::nullopt },
        { "beyond int stays in the set", QStringLiteral("99999999999"), QSet<int> { INT_MAX } },
    };
    for (const ListCase& c : cases)
        EXPECT_EQ(RecurrenceList::parse(c.text), c.expected) << c.name;
}

TEST(RecurrenceList, WritesAscendingWithoutBlanks)
{
    EXPECT_EQ(RecurrenceList::text({ 5, 1, 3 }), QStringLiteral("1,3,5"));
    EXPECT_EQ(RecurrenceList::text({ 12 }), QStringLiteral("12"));
    EXPECT_EQ(RecurrenceList::text({}), std::nullopt);
}

RecurrenceFields sampleFields()
{
    // Counts past 32 bits: the view keeps the models' 64-bit integers whole.
    return { true, Q_INT64_C(4294967298), QStringLiteral("week"), QStringLiteral("every"),
        QStringLiteral("1,3,5"), QStringLiteral("1,15"), QStringLiteral("last"), QStringLiteral("weekday"),
        QStringLiteral("3,6"), QStringLiteral("on_date"),
        QDateTime(QDate(2026, 12, 31), QTime(0, 0), Qt::UTC), Q_INT64_C(4294967303), std::nullopt };
}

template <typename Item>
class RecurrenceFieldsView : public testing::Test
{ };

template <typename Item>
std::unique_ptr<Item> makeItem()
{
    const QUuid id = QUuid::createUuid();
    if constexpr (std::is_same_v<Item, LocalReminder>)
        return std::make_unique<Item>(
            id, QStringLiteral("r"), QDateTime::currentDateTimeUtc(), std::nullopt, std::nullopt);
    else if constexpr (std::is_same_v<Item, LocalParticipantSettings>)
        return std::make_unique<Item>(id, QUuid::createUuid(), QUuid::createUuid());
    else if constexpr (std::is_same_v<Item, LocalEvent> || std::is_same_v<Item, LocalAppointment>)
        return std::make_unique<Item>(id, QStringLiteral("e"), std::nullopt, std::nullopt, std::nullopt);
    else
        return std::make_unique<Item>(id, QStringLiteral("t"), std::nullopt);
}

using RepeatingModels = testing::Types<LocalGoal, LocalTask, LocalEvent, LocalAppointment, LocalReminder,
    LocalParticipantSettings>;
TYPED_TEST_SUITE(RecurrenceFieldsView, RepeatingModels);

TYPED_TEST(RecurrenceFieldsView, StoresAndReadsBackAllTwelveFields)
{
    ProcessTimeZone zone("Asia/Tokyo");
    auto item = makeItem<TypeParam>();
    sampleFields().storeInto(*item);
    RecurrenceFields expected = sampleFields();
    if constexpr (RecurrenceFields::keepsZone<TypeParam>)
        expected.timeZone = QStringLiteral("Asia/Tokyo");
    EXPECT_EQ(RecurrenceFields::of(*item), expected) << "a series keeps the zone it is made in";

    const RecurrencePattern pattern = RecurrenceFields::of(*item).pattern();
    EXPECT_TRUE(pattern.enabled);
    EXPECT_EQ(pattern.count, Q_INT64_C(4294967298));
    EXPECT_EQ(pattern.per, QStringLiteral("week"));
    EXPECT_EQ(pattern.weekdays, (QSet<int> { 1, 3, 5 }));
    EXPECT_EQ(pattern.monthDays, (QSet<int> { 1, 15 }));
    EXPECT_EQ(pattern.months, (QSet<int> { 3, 6 }));
    EXPECT_EQ(pattern.endOccurrences, Q_INT64_C(4294967303));
}

// Made in Tokyo, edited in Oslo: the series stays a Tokyo series. A rule
// that is off makes no series, and a series without a zone floats.
TEST(RecurrenceFieldsView, ASeriesKeepsTheZoneItWasMadeIn)
{
    ProcessTimeZone zone("Asia/Tokyo");
    auto goal = makeItem<LocalGoal>();
    RecurrenceFields off = sampleFields();
    off.enabled = false;
    off.storeInto(*goal);
    EXPECT_EQ(goal->repeatsTimeZone(), std::nullopt);
    sampleFields().storeInto(*goal);
    EXPECT_EQ(goal->repeatsTimeZone(), u"Asia/Tokyo");

    zone.moveTo("Europe/Oslo");
    RecurrenceFields edited = RecurrenceFields::of(*goal);
    edited.count = 2;
    edited.storeInto(*goal);
    EXPECT_EQ(goal->repeatsTimeZone(), u"Asia/Tokyo");
    EXPECT_EQ(RecurrenceFields::of(*goal).zoneOr(QTimeZone::systemTimeZone()), QTimeZone("Asia/Tokyo"));

    RecurrenceFields floating = RecurrenceFields::of(*goal);
    floating.timeZone = std::nullopt;
    EXPECT_EQ(floating.zoneOr(QTimeZone("Europe/Oslo")), QTimeZone("Europe/Oslo"));
    floating.timeZone = QStringLiteral("Not/AZone");
    EXPECT_EQ(floating.zoneOr(QTimeZone("Europe/Oslo")), QTimeZone("Europe/Oslo"))
        << "an unknown zone floats";
}

TEST(RecurrenceFieldsView, AnAbsentSwitchIsOffWhateverTheRestHolds)
{
    RecurrenceFields fields = sampleFields();
    fields.enabled = std::nullopt;
    EXPECT_FALSE(fields.pattern().enabled);
    EXPECT_EQ(fields.pattern().per, QStringLiteral("week"));

    // A reminder stores the switch as a plain Bool: absent is written as off.
    auto reminder = makeItem<LocalReminder>();
    fields.storeInto(*reminder);
    EXPECT_EQ(RecurrenceFields::of(*reminder).enabled, false);
}

} // namespace
