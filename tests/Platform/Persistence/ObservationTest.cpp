#include "TestModels.h"

#include <gtest/gtest.h>

namespace {

struct Recorder
{
    std::vector<std::pair<int, ObservationRegistrar::Phase>> events;
    ObservationRegistrar::Callback callback()
    {
        return
            [this](int property, ObservationRegistrar::Phase phase) { events.emplace_back(property, phase); };
    }
};

TEST(ObservationTest, WriteNotifiesBeforeAndAfterEvenWhenUnchanged)
{
    TestItem item(QStringLiteral("same"));
    Recorder recorder;
    ObservationHandle handle = item.observationRegistrar().observe(TestItem::Title, recorder.callback());

    item.setTitle(QStringLiteral("same"));
    ASSERT_EQ(recorder.events.size(), 2u);
    EXPECT_EQ(recorder.events[0].second, ObservationRegistrar::Phase::WillSet);
    EXPECT_EQ(recorder.events[1].second, ObservationRegistrar::Phase::DidSet);
}

TEST(ObservationTest, NoticesArePerInstanceAndPerProperty)
{
    TestItem watched(QStringLiteral("a"));
    TestItem other(QStringLiteral("b"));
    Recorder recorder;
    ObservationHandle handle = watched.observationRegistrar().observe(TestItem::Title, recorder.callback());

    other.setTitle(QStringLiteral("x"));
    watched.setCount(9);
    EXPECT_TRUE(recorder.events.empty());

    handle.reset();
    watched.setTitle(QStringLiteral("y"));
    EXPECT_TRUE(recorder.events.empty()) << "a dropped handle stops the notices";
}

TEST(ObservationTest, PlainWriteStampsNothing)
{
    TestItem item(QStringLiteral("a"));
    item.setPending(false);
    const QDateTime stamped = item.updatedAt();
    item.setTitle(QStringLiteral("b"));
    EXPECT_FALSE(item.pending());
    EXPECT_EQ(item.updatedAt(), stamped);
}

TEST(ObservationTest, ReadsRegisterWithTheOpenScope)
{
    TestItem item(QStringLiteral("a"));
    ObservationScope scope;
    (void)item.title();
    (void)item.valueForKey(u"count");
    (void)item.title();
    const std::vector<ObservationScope::Access> expected { { &item, TestItem::Title },
        { &item, TestItem::Count } };
    EXPECT_EQ(scope.accesses(), expected);
}

TEST(ObservationTest, ReadsGoToTheInnermostScopeWhileItIsOpen)
{
    TestItem item(QStringLiteral("a"));
    ObservationScope outer;
    {
        ObservationScope inner;
        (void)item.count();
        EXPECT_EQ(inner.accesses(), (std::vector<ObservationScope::Access> { { &item, TestItem::Count } }));
    }
    (void)item.title();
    EXPECT_EQ(outer.accesses(), (std::vector<ObservationScope::Access> { { &item, TestItem::Title } }));
}

TEST(ObservationTest, TrackingFiresOnceForTheFirstWriteToWhatWasRead)
{
    TestItem item(QStringLiteral("a"));
    int changes = 0;
    ObservationHandle handle = withObservationTracking([&] { (void)item.title(); }, [&] { ++changes; });
    item.setCount(1);
    EXPECT_EQ(changes, 0);
    item.setValueForKey(u"title", QStringLiteral("b"));
    item.setTitle(QStringLiteral("c"));
    EXPECT_EQ(changes, 1);
}

TEST(ObservationTest, KeyPathAccessMatchesTheTypedAccessors)
{
    TestItem item(QStringLiteral("a"));
    const QUuid id = QUuid::createUuid();
    item.setValueForKey(u"seriesId", id.toString());
    EXPECT_EQ(item.seriesId(), id) << "a key-path write stores the property's own type";
    item.setValueForKey(u"seriesId", QVariant());
    EXPECT_EQ(item.seriesId(), std::nullopt);
    item.setValueForKey(u"dueAt", QStringLiteral("2026-01-05T10:00:00.123456+00:00"));
    EXPECT_EQ(item.dueAt()->toMSecsSinceEpoch(), 1767607200123);
    EXPECT_EQ(item.valueForKey(u"title").toString(), item.title());
}

TEST(ObservationTest, HandleMayOutliveTheObject)
{
    int notices = 0;
    ObservationHandle handle;
    {
        TestItem item(QStringLiteral("a"));
        handle = item.observationRegistrar().observe(
            ObservationRegistrar::AllProperties, [&](int, ObservationRegistrar::Phase) { ++notices; });
        item.setTitle(QStringLiteral("b"));
    }
    EXPECT_EQ(notices, 2) << "will-set and did-set while the object lived";
    handle.reset();

    TestItem later(QStringLiteral("c"));
    handle = later.observationRegistrar().observe(
        TestItem::Title, [&](int, ObservationRegistrar::Phase) { ++notices; });
    later.setTitle(QStringLiteral("d"));
    EXPECT_EQ(notices, 4) << "the handle serves another object after its first one is gone";
}

TEST(ObservationTest, AdoptedObserversHearTheAdopterAndStopWithTheirHandle)
{
    TestItem merged(QStringLiteral("merged"));
    TestItem row(QStringLiteral("row"));
    Recorder recorder;
    ObservationHandle handle = merged.observationRegistrar().observe(TestItem::Title, recorder.callback());

    row.observationRegistrar().adopt(merged.observationRegistrar());
    row.setTitle(QStringLiteral("x"));
    EXPECT_EQ(recorder.events.size(), 2u);

    handle.reset();
    row.setTitle(QStringLiteral("y"));
    EXPECT_EQ(recorder.events.size(), 2u) << "dropping the handle detaches it from the adopting registrar";
}

} // namespace
