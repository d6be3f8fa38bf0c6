// The command-line driver: JSON strings in, one JSON object per line out,
// with the parser's log kept off standard output.
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct ToolRun
{
    int exitCode;
    QList<QByteArray> lines;
    QByteArray errors;
};

ToolRun runTool(const QStringList& arguments, const QByteArray& input)
{
    QProcess tool;
    tool.start(QStringLiteral(NL_PARSE_PATH), arguments);
    tool.write(input);
    tool.closeWriteChannel();
    EXPECT_TRUE(tool.waitForFinished(30'000));
    QList<QByteArray> lines = tool.readAllStandardOutput().split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return { tool.exitCode(), lines, tool.readAllStandardError() };
}

QJsonObject object(const QByteArray& line)
{
    return QJsonDocument::fromJson(line).object();
}

const QStringList pinned { QStringLiteral("--now"), QStringLiteral("2026-04-15T10:00:00"),
    QStringLiteral("--tz"), QStringLiteral("Europe/Berlin") };

TEST(NlParseToolTest, PrintsOneObjectPerSentenceWithEveryIntentMember)
{
    const ToolRun run = runTool(pinned,
        R"("remind me to call mom\ttomorrow at 5pm")"
        "\n"
        R"("   ")"
        "\n"
        R"("Call mom")"
        "\n");
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.lines.size(), 3);

    const QJsonObject success = object(run.lines[0]);
    EXPECT_EQ(success.value("result"), QJsonValue("success"));
    EXPECT_TRUE(success.value("payload").isNull());
    EXPECT_EQ(success.value("title"), QJsonValue("Call mom"));
    EXPECT_EQ(success.value("entityType"), QJsonValue("task"));
    EXPECT_EQ(success.value("timeOfDay"), QJsonValue("custom"));
    EXPECT_EQ(success.value("targetDate"), QJsonValue("2026-04-16T00:00:00"));
    EXPECT_EQ(success.value("customStartTime"), QJsonValue("2026-04-16T17:00:00"));
    EXPECT_EQ(success.value("rawInput"), QJsonValue("remind me to call mom\ttomorrow at 5pm"));
    EXPECT_TRUE(success.value("location").isNull());
    // result, payload and the intent's 38 members, absent ones as null.
    EXPECT_EQ(success.size(), 40);

    EXPECT_EQ(object(run.lines[1]),
        (QJsonObject { { "result", "failure" }, { "payload", "Please enter a description" } }));
    EXPECT_EQ(object(run.lines[2]), (QJsonObject { { "result", "needsAI" }, { "payload", "Call mom" } }));
}

TEST(NlParseToolTest, KeepsTheParserLogOffStandardOutput)
{
    const ToolRun run = runTool(pinned,
        R"("gym at 7pm")"
        "\n");
    ASSERT_EQ(run.lines.size(), 1);
    EXPECT_TRUE(object(run.lines[0]).value("hasAmbiguousDate").toBool());
    EXPECT_TRUE(run.errors.contains("[Parser] Ambiguous date detected - time specified but no date"));
}

TEST(NlParseToolTest, AnswersALineThatIsNoJsonStringInItsPlaceAndFailsAtTheEnd)
{
    const ToolRun run = runTool(pinned,
        "call mom\n"
        R"(["a", "b"])"
        "\n"
        R"("call mom")"
        "\n");
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_EQ(run.lines.size(), 3);
    EXPECT_EQ(object(run.lines[0]).value("line"), QJsonValue(1));
    EXPECT_EQ(object(run.lines[1]).value("line"), QJsonValue(2));
    EXPECT_EQ(object(run.lines[2]).value("result"), QJsonValue("success"));
    EXPECT_TRUE(run.errors.contains("line 1 is not a JSON string"));
}

TEST(NlParseToolTest, RefusesAnUnknownZoneOrMoment)
{
    EXPECT_EQ(runTool({ QStringLiteral("--tz"), QStringLiteral("Mars/Olympus") }, {}).exitCode, 2);
    EXPECT_EQ(runTool({ QStringLiteral("--now"), QStringLiteral("tomorrow") }, {}).exitCode, 2);
}

} // namespace
