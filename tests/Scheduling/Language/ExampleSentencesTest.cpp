#include "Veyrune/Scheduling/Language/ExampleSentences.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

TEST(ExampleSentencesTest, SeventySixSentencesGroupedByKindInListOrder)
{
    const QList<NLExample>& all = ExampleSentences::allExamples();
    ASSERT_EQ(all.size(), 76);
    const QList<std::pair<QString, int>> runs { { "Goal", 20 }, { "Task", 20 }, { "Event", 17 },
        { "Habit", 8 }, { "Appointment", 7 }, { "Reminder", 4 } };
    int index = 0;
    for (const auto& [kind, count] : runs) {
        for (int i = 0; i < count; ++i, ++index)
            EXPECT_EQ(all[index].entityType, kind) << index;
        EXPECT_EQ(ExampleSentences::examplesFor(kind).size(), count) << kind.toStdString();
    }
    EXPECT_EQ(ExampleSentences::examplesByEntityType().size(), 6);
}

TEST(ExampleSentencesTest, AKindKeepsListOrderAndUnknownKindsAreEmpty)
{
    const QList<NLExample> tasks = ExampleSentences::examplesFor(QStringLiteral("Task"));
    ASSERT_FALSE(tasks.isEmpty());
    EXPECT_EQ(tasks.first().text, u"Call dentist tomorrow at 2pm");
    EXPECT_EQ(tasks.last().text, u"Renew vehicle registration in 2027");
    for (const char* kind : { "Odyssey", "task", "", "Goals" })
        EXPECT_TRUE(ExampleSentences::examplesFor(QString::fromUtf8(kind)).isEmpty()) << kind;
}

TEST(ExampleSentencesTest, RecordsCarryFixedTextsAndDistinctIds)
{
    const QList<NLExample>& all = ExampleSentences::allExamples();
    EXPECT_EQ(all[0].text, u"Morning workout for 30 minutes every weekday, priority 8");
    EXPECT_EQ(all[0].category, u"Fitness");
    EXPECT_EQ(all[0].useCase, u"Fitness & Health");
    EXPECT_EQ(all[36].text, u"File 2026 taxes by April 15th 2026");
    EXPECT_EQ(all[55].text, u"New Year's party on New Year's Eve at 9pm");
    EXPECT_EQ(all[75].text, u"Buy milk next time at the grocery store");
    EXPECT_EQ(all[75].useCase, u"Location-based");
    QSet<QUuid> ids;
    for (const NLExample& example : all) {
        EXPECT_FALSE(example.id.isNull());
        ids.insert(example.id);
    }
    EXPECT_EQ(ids.size(), all.size());
    // Built once: a second read gives the same records, not fresh ones.
    EXPECT_EQ(ExampleSentences::allExamples()[0].id, all[0].id);
    EXPECT_EQ(ExampleSentences::examplesFor(QStringLiteral("Goal"))[0].id, all[0].id);
}

} // namespace
