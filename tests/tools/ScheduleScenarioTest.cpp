#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

// The scenario driver, run as a program: a checked-in scenario gives the
// checked-in result, and a malformed one is refused without output.
namespace {

struct DriverRun
{
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};

DriverRun runDriver(const QByteArray& input)
{
    QProcess process;
    process.start(QStringLiteral(SCHEDULE_SCENARIO), {});
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(30'000))
        return {};
    return { process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError() };
}

QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(SCHEDULE_SCENARIO_FIXTURES "/") + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ScheduleScenarioTest, AWeekScenarioGivesItsRecordedResult)
{
    const DriverRun run = runDriver(fixture("week.scenario.json"));
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QJsonObject expected = QJsonDocument::fromJson(fixture("week.result.json")).object();
    ASSERT_FALSE(expected.isEmpty());
    const QJsonObject actual = QJsonDocument::fromJson(run.output).object();
    EXPECT_EQ(actual.value(QStringLiteral("results")), expected.value(QStringLiteral("results")))
        << run.output.toStdString();
    EXPECT_EQ(actual.value(QStringLiteral("log")), expected.value(QStringLiteral("log")));
}

TEST(ScheduleScenarioTest, MalformedScenariosAreRefusedWithAReason)
{
    const struct
    {
        const char* input;
        const char* reason;
    } cases[] = {
        { "{ not json", "the scenario is not JSON" },
        { "[]", "the scenario must be a JSON object" },
        { R"({"timeZone": "Europe/Berlin"})", "\"now\" must be an ISO-8601 time with an offset" },
        { R"({"now": "2026-03-23T07:10:00"})", "\"now\" must be an ISO-8601 time with an offset" },
        { R"({"now": "2026-03-23T07:10:00Z", "timeZone": "Mars/Olympus"})",
            "\"timeZone\" names no known zone" },
        { R"({"now": "2026-03-23T07:10:00Z", "items": [{"kind": "habit"}]})",
            "\"kind\" must be \"task\" or \"goal\"" },
        { R"({"now": "2026-03-23T07:10:00Z", "items": [{"kind": "task", "priority": 1.5}]})",
            "\"priority\" must be a whole number" },
        { R"({"now": "2026-03-23T07:10:00Z", "unavailableBlocks": [{"label": "Lunch"}]})",
            "an unavailable block needs" },
        { R"({"now": "2026-03-23T07:10:00Z", "preferences": []})", "\"preferences\" must be an object" },
    };
    for (const auto& c : cases) {
        const DriverRun run = runDriver(c.input);
        EXPECT_EQ(run.exitCode, 2) << c.input;
        EXPECT_TRUE(run.output.isEmpty()) << c.input;
        EXPECT_TRUE(run.errors.contains(c.reason)) << c.input << " gave " << run.errors.toStdString();
    }
}

} // namespace
