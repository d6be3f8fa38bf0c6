#include "NaturalLanguageParser.h"

#include "BlockTimeList.h"
#include "ClockTimes.h"
#include "DatePhrases.h"
#include "DurationTarget.h"
#include "ImportanceWords.h"
#include "NamedDetails.h"
#include "ParseMoment.h"
#include "RecurrencePhrases.h"
#include "SentenceKind.h"
#include "SentenceText.h"
#include "TitleCleaner.h"
#include "WorkBlocks.h"

#include "Veyrune/Platform/Foundation/CheckedArithmetic.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Foundation/Log.h"

#include <QStringList>

#include <algorithm>

namespace {

constexpr double confidenceThreshold = 0.3;
constexpr qint64 blockMinutesWithoutEstimate = 30;

void log(const QString& message)
{
    Log::line(u"[Parser]", {}, message);
}

QString describe(const QList<QDateTime>& times)
{
    QStringList texts;
    for (const QDateTime& time : times)
        texts.append(time.toUTC().toString(Qt::ISODate));
    return u'[' + texts.join(QStringLiteral(", ")) + u']';
}

void readDuration(const SentenceText& lowerCased, ScheduleIntent& intent)
{
    const DurationTarget::Reading duration = DurationTarget::parseTargetDuration(lowerCased);
    intent.targetDurationValue = duration.value;
    if (duration.unit && DurationTarget::isStandardUnit(*duration.unit)) {
        intent.targetDurationUnit = duration.unit;
    } else if (duration.unit) {
        intent.targetDurationUnit = QStringLiteral("custom");
        intent.targetDurationCustomUnit = duration.unit;
    }
    intent.targetDurationPer = duration.per;
}

void readRecurrence(const SentenceText& lowerCased, ScheduleIntent& intent)
{
    const RecurrencePhrases::Reading recurrence = RecurrencePhrases::parseRecurrence(lowerCased);
    intent.repeatsEnabled = recurrence.enabled;
    intent.repeatsCount = recurrence.count;
    intent.repeatsPer = recurrence.per;
    intent.repeatsMode = recurrence.mode;
    intent.repeatsWeekdays = recurrence.weekdays;
    intent.repeatsMonthDays = recurrence.monthDays;
}

void readDetails(const SentenceText& trimmed, const SentenceText& lowerCased, ScheduleIntent& intent)
{
    intent.priority = ImportanceWords::parsePriority(lowerCased);
    intent.difficulty = ImportanceWords::parseDifficulty(lowerCased);
    intent.location = NamedDetails::parseLocation(trimmed);
    intent.attendees = NamedDetails::parseAttendees(trimmed);
    intent.blockCount = WorkBlocks::parseBlockCount(lowerCased);
    intent.categoryKeywords = ImportanceWords::parseCategoryKeywords(lowerCased);
    const NamedDetails::HabitTarget habit = NamedDetails::parseHabitTarget(lowerCased);
    intent.habitTargetValue = habit.value;
    intent.habitTargetUnit = habit.unit;
    intent.habitTargetPer = habit.per;
    intent.breakDurationMinutes = WorkBlocks::parseBreakDuration(lowerCased);
    intent.shortcutName = NamedDetails::parseShortcutName(trimmed);
}

// "30 pages" of reading at three minutes a page is 90 minutes. An amount whose
// minutes do not fit 64 bits gives no estimate.
void estimateDuration(ScheduleIntent& intent)
{
    if (intent.targetDurationUnit != u"custom" || !intent.targetDurationCustomUnit
        || !intent.targetDurationValue)
        return;
    const auto perUnit = DurationTarget::customUnitMinutes(intent.targetDurationCustomUnit->toLower());
    if (perUnit)
        intent.estimatedDurationMinutes = CheckedArithmetic::multiply(*intent.targetDurationValue, *perUnit);
    log(QStringLiteral("Estimated duration: %1 %2 = %3 minutes")
            .arg(*intent.targetDurationValue)
            .arg(*intent.targetDurationCustomUnit)
            .arg(intent.estimatedDurationMinutes.value_or(0)));
}

void readBlockTimes(const SentenceText& trimmed, const ParseMoment& moment, ScheduleIntent& intent)
{
    intent.blockTimes = BlockTimeList::parseBlockTimes(trimmed, moment);
    if (intent.blockTimes) {
        log(QStringLiteral("Detected %1 block times: %2")
                .arg(intent.blockTimes->size())
                .arg(describe(*intent.blockTimes)));
    } else {
        const WorkBlocks::BlockPlan plan { intent.blockCount, intent.estimatedDurationMinutes,
            intent.breakDurationMinutes };
        intent.blockTimes = WorkBlocks::calculateBlockTimes(trimmed, plan, moment);
        if (intent.blockTimes)
            log(QStringLiteral("Calculated %1 block times from start/end time")
                    .arg(intent.blockTimes->size()));
    }
    if (intent.blockTimes) {
        if (!intent.blockCount)
            intent.blockCount = intent.blockTimes->size();
        intent.timeOfDay = TimeOfDayType::custom;
    }
}

// A goal with a duration period ("30 pages per day goal") repeats every period.
void applyGoalPeriod(const SentenceText& lowerCased, ScheduleIntent& intent)
{
    if (!intent.targetDurationPer || !lowerCased.contains(u"goal") || lowerCased.contains(u"habit"))
        return;
    intent.repeatsEnabled = true;
    intent.repeatsPer = intent.targetDurationPer;
    intent.repeatsMode = QStringLiteral("every");
    intent.repeatsCount = 1;
}

void applyBlockDuration(ScheduleIntent& intent)
{
    if (intent.estimatedDurationMinutes && intent.blockCount && *intent.blockCount > 0) {
        intent.blockDurationMinutes = *intent.estimatedDurationMinutes / *intent.blockCount;
        log(QStringLiteral("Block duration: %1 minutes / %2 blocks = %3 minutes per block")
                .arg(*intent.estimatedDurationMinutes)
                .arg(*intent.blockCount)
                .arg(*intent.blockDurationMinutes));
    } else if (intent.blockTimes) {
        intent.blockDurationMinutes = blockMinutesWithoutEstimate;
    }
}

// Block times were laid out on today and may run past midnight, so the whole
// list moves by one number of days and a block after midnight stays last.
QList<QDateTime> moveOntoDay(const QList<QDateTime>& times, const QDateTime& day, const ParseMoment& moment)
{
    const qint64 offset = moment.today().daysTo(moment.dayOf(day));
    QList<QDateTime> moved;
    moved.reserve(times.size());
    for (const QDateTime& time : times)
        moved.append(moment.addDays(time, offset).value_or(time));
    return moved;
}

QDateTime mergeOnto(const QDateTime& time, const QDateTime& day, const QTimeZone& zone)
{
    const QTime clock = time.toTimeZone(zone).time();
    const QDateTime merged
        = LocalCalendar::at(day.toTimeZone(zone).date(), QTime(clock.hour(), clock.minute()), zone);
    return merged.isValid() ? merged.toUTC() : day;
}

void flagAmbiguousDate(ScheduleIntent& intent)
{
    const bool timeGiven = intent.blockTimes || intent.customStartTime || intent.timeOfDay;
    if (intent.startDate || intent.targetDate || !timeGiven || intent.repeatsEnabled)
        return;
    intent.hasAmbiguousDate = true;
    log(QStringLiteral("Ambiguous date detected - time specified but no date"));
}

} // namespace

NaturalLanguageParser::NaturalLanguageParser(QTimeZone zone)
    : m_zone(std::move(zone))
{ }

QTimeZone NaturalLanguageParser::zone() const
{
    return m_zone ? *m_zone : QTimeZone::systemTimeZone();
}

ParseResult NaturalLanguageParser::parse(const QString& input) const
{
    const QString trimmed = input.trimmed();
    if (trimmed.isEmpty())
        return ParseResult::failure(QStringLiteral("Please enter a description"));
    const ParseMoment moment(Clock::now(), zone());
    ScheduleIntent intent(QString(), trimmed);
    const SentenceText typed(trimmed);
    const SentenceText lowerCased(trimmed.toLower());

    const QString cleanedTitle = TitleCleaner::cleanTitle(trimmed);
    intent.title = cleanedTitle;
    intent.entityType = SentenceKind::detectEntityType(lowerCased);
    intent.targetDate = DatePhrases::parseDate(lowerCased, moment);
    intent.startDate = DatePhrases::parseStartDate(lowerCased, moment);
    const ClockTimes::TimeOfDayReading time = ClockTimes::parseTimeOfDay(lowerCased, moment);
    intent.timeOfDay = time.timeOfDay;
    intent.customStartTime = time.start;
    intent.customEndTime = time.end;
    readDuration(lowerCased, intent);
    readRecurrence(lowerCased, intent);
    readDetails(typed, lowerCased, intent);
    estimateDuration(intent);
    readBlockTimes(typed, moment, intent);
    applyGoalPeriod(lowerCased, intent);

    // Times were read on today; they move onto the start date, else the target date.
    if (const std::optional<QDateTime> base = intent.startDate ? intent.startDate : intent.targetDate) {
        if (intent.customStartTime)
            intent.customStartTime = mergeOnto(*intent.customStartTime, *base, moment.zone());
        if (intent.blockTimes)
            intent.blockTimes = moveOntoDay(*intent.blockTimes, *base, moment);
    }
    applyBlockDuration(intent);
    flagAmbiguousDate(intent);
    if (cleanedTitle.isEmpty())
        intent.title = trimmed;
    intent.confidence = calculateConfidence(intent);
    if (intent.confidence >= confidenceThreshold)
        return ParseResult::success(std::move(intent));
    return ParseResult::needsAI(trimmed);
}

QDateTime NaturalLanguageParser::mergeDateAndTime(const QDateTime& time, const QDateTime& day) const
{
    return mergeOnto(time, day, zone());
}

double NaturalLanguageParser::calculateConfidence(const ScheduleIntent& intent)
{
    const bool factors[] = {
        intent.targetDate.has_value(),
        intent.targetDurationValue.has_value(),
        intent.timeOfDay.has_value(),
        intent.repeatsEnabled,
        intent.priority.has_value(),
        !intent.title.isEmpty() && intent.title != intent.rawInput,
    };
    int count = 0;
    for (const bool holds : factors)
        count += holds ? 1 : 0;
    // Each factor that holds scores 1, so the share is 1.0 or, with none, 0.0.
    return double(count) / std::max(count, 1);
}
