#include "ListFixture.h"

#include "Veyrune/MainWindow/Lists/SeriesRollOver.h"
#include "Veyrune/Models/OccurrenceId.h"

#include <QTemporaryDir>

#include <functional>

// Past events and appointments are completed when their rows appear, and a
// repeating one gets its next occurrence, once.
namespace {

template <typename Item>
class SeriesRollOverTest : public ListFixture
{
protected:
    // A weekly item on Monday 2 March 2026, 09:00–10:00, seen a day later.
    Item* weekly(qint64 every = 1)
    {
        Item* item = this->template make<Item>(QStringLiteral("Standup"));
        item->setDesc(QStringLiteral("Room 4"));
        item->setLocation(QStringLiteral("Office"));
        item->setPriority(4);
        item->setStartDate(this->at(2026, 3, 2, 9));
        item->setTargetDate(this->at(2026, 3, 2, 10));
        item->setRepeatsEnabled(true);
        item->setRepeatsCount(every);
        item->setRepeatsPer(QStringLiteral("week"));
        item->setRepeatsMode(QStringLiteral("every"));
        return item;
    }

    SeriesRollOver::Outcome complete(Item& item, ModelContext* in = nullptr)
    {
        return SeriesRollOver::completeIfOverdue(in ? *in : this->context(), item, now);
    }

    Item* stored(const QUuid& id) { return this->context().template fetchUnique<Item>(id).value(); }

    int occurrences() { return this->context().template fetchCount<Item>().value(); }

    const QDateTime now = this->at(2026, 3, 3, 12);
};

using Kinds = testing::Types<LocalEvent, LocalAppointment>;
TYPED_TEST_SUITE(SeriesRollOverTest, Kinds);

} // namespace

TYPED_TEST(SeriesRollOverTest, EveryTwoWeeksMovesStartAndTargetByTwoWeeks)
{
    TypeParam* item = this->weekly(2);
    const auto outcome = this->complete(*item);
    ASSERT_TRUE(outcome.completed);
    EXPECT_EQ(item->status(), QStringLiteral("done"));
    EXPECT_TRUE(item->pending());
    EXPECT_EQ(item->occurrenceIndex(), 0);
    ASSERT_TRUE(item->seriesId());

    TypeParam* next = this->stored(outcome.successorId);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->startDate(), this->at(2026, 3, 16, 9));
    EXPECT_EQ(next->targetDate(), this->at(2026, 3, 16, 10));
    EXPECT_EQ(next->seriesId(), item->seriesId());
    EXPECT_EQ(next->occurrenceIndex(), 1);
    EXPECT_EQ(next->localId(), OccurrenceId::of(*item->seriesId(), 1));
    EXPECT_EQ(next->title(), QStringLiteral("Standup"));
    EXPECT_EQ(next->desc(), QStringLiteral("Room 4"));
    EXPECT_EQ(next->location(), QStringLiteral("Office"));
    EXPECT_EQ(next->priority(), 4);
    EXPECT_EQ(next->repeatsPer(), QStringLiteral("week"));
    EXPECT_EQ(next->repeatsMode(), std::nullopt) << "the rule goes on without its mode";
    EXPECT_FALSE(next->status() && *next->status() == u"done");
    EXPECT_TRUE(next->pending());
}

// A series stored without a zone (by the version before, or another client)
// floats in its next occurrence too, wherever it is completed.
TYPED_TEST(SeriesRollOverTest, TheNextOccurrenceKeepsTheSeriesZoneOrNone)
{
    for (const std::optional<QString>& zone :
        { std::optional<QString>(), std::optional(QStringLiteral("Asia/Tokyo")) }) {
        SCOPED_TRACE(zone.value_or(QStringLiteral("floating")).toStdString());
        TypeParam* item = this->weekly();
        item->setRepeatsTimeZone(zone);
        TypeParam* next = this->stored(this->complete(*item).successorId);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->repeatsTimeZone(), zone);
        EXPECT_EQ(item->repeatsTimeZone(), zone);
    }
}

TYPED_TEST(SeriesRollOverTest, AfterThreeOccurrencesTheSeriesEnds)
{
    struct Case
    {
        qint64 index;
        bool rolls;
    };
    for (const Case c : { Case { 0, true }, Case { 1, true }, Case { 2, false } }) {
        TypeParam* item = this->weekly();
        item->setSeriesId(QUuid::createUuid());
        item->setOccurrenceIndex(c.index);
        item->setRepeatsEndType(QStringLiteral("after_occurrences"));
        item->setRepeatsEndOccurrences(3);
        EXPECT_EQ(!this->complete(*item).successorId.isNull(), c.rolls) << "index " << c.index;
    }
}

TYPED_TEST(SeriesRollOverTest, NothingRollsWithoutARuleItCanFollow)
{
    const std::function<void(TypeParam&)> breaks[] {
        [](TypeParam& i) { i.setRepeatsEnabled(std::nullopt); },
        [](TypeParam& i) { i.setRepeatsPer(QStringLiteral("Week")); },
        [](TypeParam& i) { i.setRepeatsPer(QStringLiteral("weekly")); },
        [](TypeParam& i) { i.setRepeatsCount(0); },
        [](TypeParam& i) {
            i.setRepeatsEndType(QStringLiteral("after_occurrences"));
            i.setRepeatsEndOccurrences(1);
        },
        [this](TypeParam& i) {
            i.setRepeatsEndType(QStringLiteral("on_date"));
            i.setRepeatsEndDate(this->at(2026, 3, 1));
        },
        // The calendar cannot step past its last year: the date would stay put.
        [this](TypeParam& i) {
            i.setRepeatsPer(QStringLiteral("year"));
            i.setRepeatsCount(std::numeric_limits<qint64>::max());
        },
    };
    for (const auto& breakRule : breaks) {
        TypeParam* item = this->weekly();
        breakRule(*item);
        const int before = this->occurrences();
        const auto outcome = this->complete(*item);
        EXPECT_TRUE(outcome.completed);
        EXPECT_TRUE(outcome.successorId.isNull());
        EXPECT_EQ(this->occurrences(), before);
    }
}

TYPED_TEST(SeriesRollOverTest, AnEndDateWithoutItsTypeChangesNothing)
{
    TypeParam* item = this->weekly();
    item->setRepeatsEndDate(this->at(2026, 3, 1));
    EXPECT_FALSE(this->complete(*item).successorId.isNull());
}

TYPED_TEST(SeriesRollOverTest, ATargetWithoutAStartRollsFromTheTarget)
{
    TypeParam* item = this->weekly();
    item->setStartDate(std::nullopt);
    TypeParam* next = this->stored(this->complete(*item).successorId);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->startDate(), this->at(2026, 3, 9, 10));
    EXPECT_EQ(next->targetDate(), this->at(2026, 3, 9, 10));
}

TYPED_TEST(SeriesRollOverTest, ASecondAppearanceCreatesNoSecondSuccessor)
{
    TypeParam* item = this->weekly();
    ASSERT_FALSE(this->complete(*item).successorId.isNull());
    // The row appears again before anything else changed.
    const auto again = this->complete(*item);
    EXPECT_FALSE(again.completed);
    EXPECT_EQ(this->occurrences(), 2);

    // The same occurrence, still open on a device that synced the successor.
    item->setStatus(QStringLiteral("todo"));
    EXPECT_TRUE(this->complete(*item).successorId.isNull());
    EXPECT_EQ(this->occurrences(), 2);
}

TYPED_TEST(SeriesRollOverTest, TwoDevicesNameTheSuccessorAlike)
{
    QTemporaryDir otherDir;
    auto other = ModelContainer::open(appSchema(), otherDir.filePath(QStringLiteral("other.store"))).value();
    TypeParam* here = this->weekly();
    auto* there = other->mainContext().template create<TypeParam>(
        here->localId(), here->title(), std::nullopt, std::nullopt, std::nullopt);
    there->setStartDate(here->startDate());
    there->setTargetDate(here->targetDate());
    there->setRepeatsEnabled(true);
    there->setRepeatsCount(1);
    there->setRepeatsPer(QStringLiteral("week"));
    const QUuid mine = this->complete(*here).successorId;
    const QUuid theirs
        = SeriesRollOver::completeIfOverdue(other->mainContext(), *there, this->now).successorId;
    EXPECT_FALSE(mine.isNull());
    EXPECT_EQ(mine, theirs);
    EXPECT_EQ(here->seriesId(), there->seriesId());
}

TYPED_TEST(SeriesRollOverTest, SomeoneElsesSharedItemIsCompletedButNotRolledOver)
{
    TypeParam* shared = this->weekly();
    shared->setIsShared(true);
    shared->setPartnerRole(QStringLiteral("editor"));
    const auto outcome = this->complete(*shared);
    EXPECT_TRUE(outcome.completed);
    EXPECT_TRUE(outcome.successorId.isNull());
    EXPECT_EQ(this->occurrences(), 1);
}

// A change of someone else's item that the server refuses would wait on this
// device for good, and be named among the unsent changes at sign-out.
TYPED_TEST(SeriesRollOverTest, ASharedItemIsCompletedOnlyByThoseWhoMayChangeIt)
{
    struct Case
    {
        const char* name;
        std::optional<QString> role;
        bool completed;
    };
    const Case cases[] {
        { "viewer", QStringLiteral("viewer"), false },
        { "attendee, no partner role", std::nullopt, false },
        { "contributor", QStringLiteral("contributor"), true },
        { "editor", QStringLiteral("editor"), true },
    };
    for (const Case& c : cases) {
        TypeParam* shared = this->weekly();
        shared->setIsShared(true);
        shared->setPartnerRole(c.role);
        shared->setPending(false);
        EXPECT_EQ(SeriesRollOver::isOverdue(*shared, this->now), c.completed) << c.name;
        EXPECT_EQ(this->complete(*shared).completed, c.completed) << c.name;
        EXPECT_EQ(shared->status() == QStringLiteral("done"), c.completed) << c.name;
        EXPECT_EQ(shared->pending(), c.completed) << c.name;
    }
}

TYPED_TEST(SeriesRollOverTest, OnlyAPassedTargetAndAnOpenStatusCount)
{
    TypeParam* startOnly = this->template make<TypeParam>(QStringLiteral("start only"));
    startOnly->setStartDate(this->at(2026, 3, 1));
    TypeParam* done = this->template make<TypeParam>(QStringLiteral("done"));
    done->setTargetDate(this->at(2026, 3, 1));
    done->setStatus(QStringLiteral("Done"));
    TypeParam* atNow = this->template make<TypeParam>(QStringLiteral("due now"));
    atNow->setTargetDate(this->now);
    for (TypeParam* item : { startOnly, done, atNow })
        EXPECT_FALSE(this->complete(*item).completed) << item->title().toStdString();
}

TEST(AdvancedDateTest, StepsInTheLocalCalendar)
{
    const QTimeZone berlin("Europe/Berlin");
    const QDateTime beforeSpring(QDate(2026, 3, 28), QTime(9, 0), berlin);
    using SeriesRollOver::RepeatUnit;
    EXPECT_EQ(SeriesRollOver::advancedDate(beforeSpring, 1, RepeatUnit::day),
        QDateTime(QDate(2026, 3, 29), QTime(9, 0), berlin));
    EXPECT_EQ(
        SeriesRollOver::advancedDate(beforeSpring, 3, RepeatUnit::hour), beforeSpring.addSecs(3 * 3600));
    EXPECT_EQ(SeriesRollOver::advancedDate(
                  QDateTime(QDate(2026, 1, 31), QTime(9, 0), berlin), 1, RepeatUnit::month),
        QDateTime(QDate(2026, 2, 28), QTime(9, 0), berlin));
    EXPECT_EQ(
        SeriesRollOver::advancedDate(beforeSpring, std::numeric_limits<qint64>::max(), RepeatUnit::week),
        beforeSpring);
    EXPECT_EQ(SeriesRollOver::repeatUnit(QStringLiteral("hour")), RepeatUnit::hour);
    EXPECT_EQ(SeriesRollOver::repeatUnit(QStringLiteral("Day")), std::nullopt);
}
