// ScheduleScenario: runs the auto-scheduler on one scenario read as JSON from
// standard input and writes the run's result as JSON to standard output, so
// that scenarios can be checked and compared outside the test suite.
//
//     ScheduleScenario < scenario.json > result.json
//
// Input, one JSON object. Times are ISO-8601 texts with an offset or "Z".
//
//   "timeZone"          IANA zone id whose days, hours and weekdays the run
//                       uses ("Europe/Berlin"); default: the system's zone.
//   "now"               the current moment of the run (required).
//   "searchStart"       where every item's search begins; default: "now".
//   "daysAhead"         search length of items without a target date; default 7.
//   "preferences"       object; each key optional, defaults as the app's:
//                         "isEnabled" (true), "workingHoursStart" (9),
//                         "workingHoursEnd" (17), "defaultTaskDurationMinutes"
//                         (60), "bufferBetweenTasksMinutes" (15),
//                         "preferMorningForHighPriority" (true),
//                         "avoidLateAfternoon" (true), "wakeTime" and
//                         "bedTime" ("H:mm" texts; absent means 6:00 and
//                         midnight).
//   "existingBlocks"    array of busy items: {"title", "start", "end"}; "end"
//                       may be left out (the item then takes an hour).
//   "unavailableBlocks" array of the user's recurring unavailable periods, in
//                       their stored form: {"id", "label", "startTime",
//                       "endTime", "days"} with "days" 0 = Sunday … 6 =
//                       Saturday. Each becomes a busy item on every matching
//                       day from the day before the search start through the
//                       day after the latest search end.
//   "items"             array of what to place, in input order:
//                         "kind"  "task" or "goal" (required)
//                         "id"    UUID text (default: a new one)
//                         "title", "priority", "targetDurationValue",
//                         "targetDurationUnit", "timeOfDayType",
//                         "customStartTime", "customEndTime", "startDate",
//                         "targetDate": the item's fields of those names.
//
// Output, one JSON object:
//
//   "results"  one entry per input item, in input order:
//                {"id", "kind", "title", "scheduled": true, "order" (its place
//                 among the run's placements, from 1), "start", "end" (in the
//                 scenario's zone, with its offset), "score"}
//              or {"id", "kind", "title", "scheduled": false, "reason"}.
//   "log"      the run's log lines, in order.
//
// A malformed scenario is refused with a message on standard error and exit
// status 2; nothing is written to standard output then.
#include "Veyrune/Calendar/CalendarEventItem.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Iso8601.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UuidText.h"
#include "Veyrune/Scheduling/AutoScheduler.h"
#include "Veyrune/Scheduling/HabitOccurrences.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// A scenario that cannot be read; the message names the field.
struct Refusal : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

[[noreturn]] void refuse(const QString& message)
{
    throw Refusal(message.toStdString());
}

QDateTime readTime(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    const auto parsed = value.isString() ? Iso8601::parse(value.toString()) : std::nullopt;
    if (!parsed)
        refuse(QStringLiteral("\"%1\" must be an ISO-8601 time with an offset").arg(key));
    return *parsed;
}

std::optional<QDateTime> readOptionalTime(const QJsonObject& object, const QString& key)
{
    if (!object.contains(key) || object.value(key).isNull())
        return std::nullopt;
    return readTime(object, key);
}

std::optional<qint64> readOptionalInteger(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isDouble() || value.toDouble() != double(value.toInteger()))
        refuse(QStringLiteral("\"%1\" must be a whole number").arg(key));
    return value.toInteger();
}

std::optional<QString> readOptionalText(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        refuse(QStringLiteral("\"%1\" must be a text").arg(key));
    return value.toString();
}

bool readFlag(const QJsonObject& object, const QString& key, bool fallback)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return fallback;
    if (!value.isBool())
        refuse(QStringLiteral("\"%1\" must be true or false").arg(key));
    return value.toBool();
}

QJsonArray readArray(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return {};
    if (!value.isArray())
        refuse(QStringLiteral("\"%1\" must be an array").arg(key));
    return value.toArray();
}

QJsonObject objectIn(const QJsonValue& value, const QString& list)
{
    if (!value.isObject())
        refuse(QStringLiteral("every entry of \"%1\" must be an object").arg(list));
    return value.toObject();
}

AutoSchedulingPreferences readPreferences(const QJsonObject& object)
{
    AutoSchedulingPreferences preferences;
    preferences.isEnabled = readFlag(object, QStringLiteral("isEnabled"), preferences.isEnabled);
    const auto integer = [&](const char* key, qint64 fallback) {
        return readOptionalInteger(object, QString::fromLatin1(key)).value_or(fallback);
    };
    preferences.workingHoursStart = integer("workingHoursStart", preferences.workingHoursStart);
    preferences.workingHoursEnd = integer("workingHoursEnd", preferences.workingHoursEnd);
    preferences.defaultTaskDurationMinutes
        = integer("defaultTaskDurationMinutes", preferences.defaultTaskDurationMinutes);
    preferences.bufferBetweenTasksMinutes
        = integer("bufferBetweenTasksMinutes", preferences.bufferBetweenTasksMinutes);
    preferences.preferMorningForHighPriority = readFlag(
        object, QStringLiteral("preferMorningForHighPriority"), preferences.preferMorningForHighPriority);
    preferences.avoidLateAfternoon
        = readFlag(object, QStringLiteral("avoidLateAfternoon"), preferences.avoidLateAfternoon);
    preferences.wakeTime = readOptionalText(object, QStringLiteral("wakeTime"));
    preferences.bedTime = readOptionalText(object, QStringLiteral("bedTime"));
    return preferences;
}

QTimeZone readZone(const QJsonObject& scenario)
{
    const auto id = readOptionalText(scenario, QStringLiteral("timeZone"));
    if (!id)
        return QTimeZone::systemTimeZone();
    const QTimeZone zone(id->toUtf8());
    if (!zone.isValid())
        refuse(QStringLiteral("\"timeZone\" names no known zone: %1").arg(*id));
    return zone;
}

CalendarEventItem busyItem(const QJsonObject& block)
{
    return CalendarEventItem::event({
        .id = QUuid::createUuid(),
        .title = readOptionalText(block, QStringLiteral("title")).value_or(QString()),
        .startDate = readTime(block, QStringLiteral("start")),
        .endDate = readOptionalTime(block, QStringLiteral("end")),
        .color = {},
        .categoryId = std::nullopt,
        .tagIds = {},
        .isRecurring = false,
        .isAutoScheduled = false,
        .original = QUuid::createUuid(),
    });
}

template <typename Item>
void fillItem(Item& item, const QJsonObject& object)
{
    item.setPriority(readOptionalInteger(object, QStringLiteral("priority")));
    item.setTargetDurationValue(readOptionalInteger(object, QStringLiteral("targetDurationValue")));
    item.setTargetDurationUnit(readOptionalText(object, QStringLiteral("targetDurationUnit")));
    item.setTimeOfDayType(readOptionalText(object, QStringLiteral("timeOfDayType")));
    item.setCustomStartTime(readOptionalTime(object, QStringLiteral("customStartTime")));
    item.setCustomEndTime(readOptionalTime(object, QStringLiteral("customEndTime")));
    item.setStartDate(readOptionalTime(object, QStringLiteral("startDate")));
    item.setTargetDate(readOptionalTime(object, QStringLiteral("targetDate")));
}

// One item to place, kept with what the output reports of it.
struct Entry
{
    QString kind;
    QString id;
    QString title;
    SchedulableItem* item = nullptr;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> targetDate;
};

class Scenario
{
public:
    explicit Scenario(const QJsonObject& object)
        : m_zone(readZone(object))
        , m_now(readTime(object, QStringLiteral("now")))
        , m_searchStart(readOptionalTime(object, QStringLiteral("searchStart")).value_or(m_now))
        , m_daysAhead(readOptionalInteger(object, QStringLiteral("daysAhead")).value_or(7))
        , m_preferences(readPreferences(object.value(QStringLiteral("preferences")).toObject()))
    {
        if (object.contains(QStringLiteral("preferences"))
            && !object.value(QStringLiteral("preferences")).isObject())
            refuse(QStringLiteral("\"preferences\" must be an object"));
        for (const QJsonValue& value : readArray(object, QStringLiteral("existingBlocks")))
            m_existing.append(busyItem(objectIn(value, QStringLiteral("existingBlocks"))));
        for (const QJsonValue& value : readArray(object, QStringLiteral("items")))
            readItem(objectIn(value, QStringLiteral("items")));
        for (const QJsonValue& value : readArray(object, QStringLiteral("unavailableBlocks"))) {
            const auto block
                = HabitUnavailableBlock::fromJson(objectIn(value, QStringLiteral("unavailableBlocks")));
            if (!block)
                refuse(QStringLiteral(
                    "an unavailable block needs \"id\", \"label\", \"startTime\", \"endTime\" and "
                    "\"days\" of the right types"));
            addUnavailable(*block);
        }
    }

    QJsonObject run()
    {
        QJsonArray log;
        Log::setSink([&log](const QString& line) { log.append(line); });
        Clock::setNow(m_now);
        const AutoScheduler scheduler(m_preferences, m_zone);
        const QList<ScheduledResult> results
            = scheduler.schedule(m_tasks, m_goals, m_existing, m_searchStart, m_daysAhead);
        Log::setSink({});

        QJsonArray entries;
        for (const Entry& item : m_entries) {
            QJsonObject result { { QStringLiteral("id"), item.id }, { QStringLiteral("kind"), item.kind },
                { QStringLiteral("title"), item.title } };
            const auto placed = std::find_if(results.begin(), results.end(),
                [&](const ScheduledResult& result) { return result.item == item.item; });
            result.insert(QStringLiteral("scheduled"), placed != results.end());
            if (placed != results.end()) {
                result.insert(QStringLiteral("order"), int(placed - results.begin()) + 1);
                result.insert(QStringLiteral("start"), localText(placed->timeSlot.startTime));
                result.insert(QStringLiteral("end"), localText(placed->timeSlot.endTime));
                result.insert(QStringLiteral("score"), placed->timeSlot.score);
            } else {
                result.insert(QStringLiteral("reason"), reasonUnplaced(item, scheduler));
            }
            entries.append(result);
        }
        return { { QStringLiteral("results"), entries }, { QStringLiteral("log"), log } };
    }

private:
    void readItem(const QJsonObject& object)
    {
        Entry entry;
        entry.kind = readOptionalText(object, QStringLiteral("kind")).value_or(QString());
        const auto idText = readOptionalText(object, QStringLiteral("id"));
        const QUuid id = idText ? QUuid::fromString(*idText) : QUuid::createUuid();
        if (id.isNull())
            refuse(QStringLiteral("\"id\" must be a UUID: %1").arg(idText.value_or(QString())));
        entry.id = uuidText(id);
        entry.title = readOptionalText(object, QStringLiteral("title")).value_or(QString());
        if (entry.kind == u"task")
            makeItem(entry, object, id, m_taskModels, m_tasks);
        else if (entry.kind == u"goal")
            makeItem(entry, object, id, m_goalModels, m_goals);
        else
            refuse(QStringLiteral("\"kind\" must be \"task\" or \"goal\""));
        m_entries.push_back(std::move(entry));
    }

    template <typename Item>
    static void makeItem(Entry& entry, const QJsonObject& object, const QUuid& id,
        std::vector<std::unique_ptr<Item>>& models, QList<Item*>& list)
    {
        models.push_back(std::make_unique<Item>(id, entry.title, std::nullopt));
        Item* item = models.back().get();
        fillItem(*item, object);
        list.append(item);
        entry.item = item;
        entry.startDate = item->startDate();
        entry.targetDate = item->targetDate();
    }

    // The block as busy items over every day a search can reach.
    void addUnavailable(const HabitUnavailableBlock& block)
    {
        QDate last = LocalCalendar::addDays(m_searchStart, m_daysAhead, m_zone).toTimeZone(m_zone).date();
        for (const Entry& item : m_entries) {
            if (item.targetDate)
                last = std::max(last, item.targetDate->toTimeZone(m_zone).date());
        }
        const QDate first = m_searchStart.toTimeZone(m_zone).date().addDays(-1);
        last = last.isValid() ? last.addDays(1) : first.addDays(2);
        for (QDate date = first; date.isValid() && date <= last; date = date.addDays(1)) {
            const QDateTime noon = LocalCalendar::at(date, QTime(12, 0), m_zone);
            if (const auto item = unavailableCalendarItem(block, date.dayOfWeek() % 7, noon, m_zone))
                m_existing.append(*item);
        }
    }

    QString reasonUnplaced(const Entry& item, const AutoScheduler& scheduler) const
    {
        if (!m_preferences.isEnabled)
            return QStringLiteral("the scheduler is disabled");
        if (item.startDate && !(*item.startDate < m_now))
            return QStringLiteral("its start date is not in the past, so it is already scheduled");
        return QStringLiteral(
            "no free weekday slot of at least %1 minutes in its search range that an earlier item "
            "did not take")
            .arg(scheduler.durationMinutes(*item.item));
    }

    QString localText(const QDateTime& time) const { return time.toTimeZone(m_zone).toString(Qt::ISODate); }

    QTimeZone m_zone;
    QDateTime m_now;
    QDateTime m_searchStart;
    qint64 m_daysAhead;
    AutoSchedulingPreferences m_preferences;
    QList<CalendarEventItem> m_existing;
    std::vector<std::unique_ptr<LocalTask>> m_taskModels;
    std::vector<std::unique_ptr<LocalGoal>> m_goalModels;
    QList<LocalTask*> m_tasks;
    QList<LocalGoal*> m_goals;
    std::vector<Entry> m_entries;
};

} // namespace

int main()
{
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly)) {
        std::fputs("ScheduleScenario: cannot read standard input\n", stderr);
        return 2;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(input.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        const QString message = error.error != QJsonParseError::NoError
            ? QStringLiteral("the scenario is not JSON: %1 at offset %2")
                  .arg(error.errorString())
                  .arg(error.offset)
            : QStringLiteral("the scenario must be a JSON object");
        std::fprintf(stderr, "ScheduleScenario: %s\n", qPrintable(message));
        return 2;
    }
    try {
        Scenario scenario(document.object());
        const QByteArray output = QJsonDocument(scenario.run()).toJson(QJsonDocument::Indented);
        std::fwrite(output.constData(), 1, size_t(output.size()), stdout);
    } catch (const Refusal& refusal) {
        std::fprintf(stderr, "ScheduleScenario: %s\n", refusal.what());
        return 2;
    }
    return 0;
}
