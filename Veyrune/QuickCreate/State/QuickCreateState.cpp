#include "QuickCreateState.h"

#include "ItemFromIntent.h"
#include "NewBlocks.h"

#include "Veyrune/App/StoreWrite.h"
#include "Veyrune/Platform/Foundation/DateDescription.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Scheduling/BlockSplitHandler.h"
#include "Veyrune/Scheduling/Language/NaturalLanguageParser.h"
#include "Veyrune/Theme/State/DateQuickPicks.h"

namespace {

constexpr QStringView Tag = u"[QuickCreate]";

template <typename T>
void overlay(T& value, const std::optional<T>& read)
{
    if (read)
        value = *read;
}

bool isSchedulable(QuickCreateEntityType type)
{
    return type != QuickCreateEntityType::reminder && type != QuickCreateEntityType::habit;
}

bool hasPlace(QuickCreateEntityType type)
{
    return type == QuickCreateEntityType::event || type == QuickCreateEntityType::appointment;
}

} // namespace

QuickCreateState::QuickCreateState(ModelContext& context, const QDateTime& initialDate, QObject* parent)
    : QObject(parent)
    , m_context(context)
{
    m_hand.start = initialDate;
}

QuickCreateForm QuickCreateState::form() const
{
    QuickCreateForm shown = m_hand;
    overlay(shown.start, m_reading.start);
    overlay(shown.durationValue, m_reading.durationValue);
    overlay(shown.durationUnit, m_reading.durationUnit);
    overlay(shown.location, m_reading.location);
    overlay(shown.attendees, m_reading.attendees);
    overlay(shown.habitTargetValue, m_reading.habitTargetValue);
    overlay(shown.habitTargetUnit, m_reading.habitTargetUnit);
    overlay(shown.blockCount, m_reading.blockCount);
    shown.intent = m_intent;
    return shown;
}

void QuickCreateState::setTitle(const QString& title)
{
    if (title == m_hand.title)
        return;
    m_hand.title = title;
    read(title);
    Q_EMIT changed();
}

QuickCreateState::Reading QuickCreateState::readingOf(
    const ScheduleIntent& intent, std::optional<QuickCreateEntityType> answeredAs)
{
    Reading reading;
    if (intent.blockTimes && !intent.blockTimes->isEmpty())
        reading.start = intent.blockTimes->first();
    else if (intent.customStartTime)
        reading.start = intent.customStartTime;
    else if (intent.targetDate)
        reading.start = intent.targetDate;

    const bool takesDuration = !answeredAs || *answeredAs != QuickCreateEntityType::habit;
    if (takesDuration && intent.targetDurationValue && intent.targetDurationUnit) {
        const QString& unit = *intent.targetDurationUnit;
        if (unit == u"hours" || unit == u"hour") {
            reading.durationValue = intent.targetDurationValue;
            reading.durationUnit = QStringLiteral("hours");
        } else if (unit == u"minutes" || unit == u"minute") {
            reading.durationValue = intent.targetDurationValue;
            reading.durationUnit = QStringLiteral("minutes");
        } else if (unit == u"custom" && intent.estimatedDurationMinutes) {
            reading.durationValue = intent.estimatedDurationMinutes;
            reading.durationUnit = QStringLiteral("minutes");
        }
    }
    // A habit the answer chose counts its target in the sentence's amount and
    // unit, unless the sentence named a habit target of its own.
    if (answeredAs == QuickCreateEntityType::habit && intent.targetDurationValue
        && intent.targetDurationUnit) {
        reading.habitTargetValue = intent.targetDurationValue;
        reading.habitTargetUnit = *intent.targetDurationUnit == u"custom" && intent.targetDurationCustomUnit
            ? intent.targetDurationCustomUnit
            : intent.targetDurationUnit;
    }
    if (!answeredAs || *answeredAs == QuickCreateEntityType::habit) {
        if (intent.habitTargetValue)
            reading.habitTargetValue = intent.habitTargetValue;
        if (intent.habitTargetUnit)
            reading.habitTargetUnit = intent.habitTargetUnit;
    }
    reading.location = intent.location;
    if (intent.attendees && !intent.attendees->isEmpty())
        reading.attendees = ItemFromIntent::joinedAttendees(*intent.attendees);
    if (intent.blockCount && *intent.blockCount >= 2 && *intent.blockCount <= 5)
        reading.blockCount = intent.blockCount;
    return reading;
}

void QuickCreateState::read(const QString& text)
{
    if (text.isEmpty()) {
        m_intent.reset();
        m_previewShown = false;
        return;
    }
    const ParseResult result = NaturalLanguageParser().parse(text);
    if (result.kind() != ParseResult::Case::success) {
        Log::line(Tag, u"",
            (result.kind() == ParseResult::Case::failure ? QStringLiteral("Parse error: ")
                                                         : QStringLiteral("Needs AI fallback for: "))
                + result.text());
        m_intent.reset();
        m_previewShown = false;
        // The time, length, place, people and split of the sentence before
        // belong to it, not to a title that says none of them.
        m_reading = {};
        return;
    }
    const ScheduleIntent& intent = result.intent();
    m_intent = intent;
    const QString lower = text.toLower();
    if (!lower.contains(u"habit") && !lower.contains(u"goal") && intent.targetDurationPer) {
        m_trackingIntent = intent;
        m_previewShown = false;
        return;
    }
    if (intent.priority)
        Log::line(Tag, u"", QStringLiteral("Parsed priority: %1").arg(*intent.priority));
    if (intent.difficulty)
        Log::line(Tag, u"", QStringLiteral("Parsed difficulty: %1").arg(*intent.difficulty));
    // Each reading replaces the one before: a time or place taken out of the
    // sentence leaves the form with it, while what the user set stays.
    m_reading = readingOf(intent, std::nullopt);
    m_previewShown = true;
}

void QuickCreateState::answerTracking(TrackingChoice choice)
{
    if (!m_trackingIntent)
        return;
    // Only a goal changes the sentence: it repeats once a period. A habit keeps
    // the sentence as read, and its rows take the target from it.
    ScheduleIntent answered = *std::exchange(m_trackingIntent, {});
    if (choice == TrackingChoice::goal && answered.targetDurationPer) {
        answered.repeatsEnabled = true;
        answered.repeatsPer = answered.targetDurationPer;
        answered.repeatsMode = QStringLiteral("every");
        answered.repeatsCount = 1;
    }
    m_hand.type = choice == TrackingChoice::goal ? QuickCreateEntityType::goal : QuickCreateEntityType::habit;
    m_intent = answered;
    m_reading = readingOf(answered, m_hand.type);
    m_previewShown = true;
    Q_EMIT changed();
}

void QuickCreateState::dismissTracking()
{
    if (!m_trackingIntent)
        return;
    m_trackingIntent.reset();
    Q_EMIT changed();
}

void QuickCreateState::chooseType(QuickCreateEntityType type)
{
    m_hand.type = type;
    Q_EMIT changed();
}

void QuickCreateState::chooseStart(const QDateTime& start)
{
    m_hand.start = start;
    m_reading.start.reset();
    Q_EMIT changed();
}

void QuickCreateState::chooseTomorrow(const QDateTime& now)
{
    chooseStart(DateQuickPicks::tomorrow(now).value_or(DateQuickPicks::today(now)));
}

void QuickCreateState::chooseDuration(qint64 value, const QString& unit)
{
    m_hand.durationValue = value;
    m_hand.durationUnit = unit;
    m_reading.durationValue.reset();
    m_reading.durationUnit.reset();
    Q_EMIT changed();
}

void QuickCreateState::chooseBlockCount(qint64 count)
{
    m_hand.blockCount = count;
    m_reading.blockCount.reset();
    Q_EMIT changed();
}

void QuickCreateState::setLocation(const QString& location)
{
    m_hand.location = location;
    m_reading.location.reset();
    Q_EMIT changed();
}

void QuickCreateState::setAttendees(const QString& attendees)
{
    m_hand.attendees = attendees;
    m_reading.attendees.reset();
    Q_EMIT changed();
}

void QuickCreateState::chooseHabitTarget(qint64 value)
{
    m_hand.habitTargetValue = value;
    m_reading.habitTargetValue.reset();
    Q_EMIT changed();
}

void QuickCreateState::setNotes(const QString& notes)
{
    m_hand.notes = notes;
    Q_EMIT changed();
}

bool QuickCreateState::showsDuration() const
{
    return isSchedulable(m_hand.type);
}

bool QuickCreateState::showsLocation() const
{
    return hasPlace(m_hand.type) && !form().location.isEmpty();
}

bool QuickCreateState::showsAttendees() const
{
    return hasPlace(m_hand.type) && !form().attendees.isEmpty();
}

bool QuickCreateState::showsHabitTarget() const
{
    return m_hand.type == QuickCreateEntityType::habit && form().habitTargetValue >= 1;
}

void QuickCreateState::closePreview()
{
    m_previewShown = false;
    Q_EMIT changed();
}

void QuickCreateState::toggleExamples()
{
    m_examplesShown = !m_examplesShown;
    Q_EMIT changed();
}

void QuickCreateState::chooseExample(const QString& sentence)
{
    m_examplesShown = false;
    setTitle(sentence);
    Q_EMIT changed();
}

QList<DetectedChip> QuickCreateState::chips() const
{
    return m_intent ? DetectedFields::chips(*m_intent) : QList<DetectedChip> {};
}

std::optional<ConfidenceBadge> QuickCreateState::badge() const
{
    return m_intent ? DetectedFields::badge(m_intent->confidence) : std::nullopt;
}

bool QuickCreateState::canCreate() const
{
    return !m_hand.title.isEmpty() && !m_created;
}

Result<QUuid> QuickCreateState::create()
{
    if (!canCreate())
        return Error { QStringLiteral("Nothing to create.") };
    const QuickCreateForm values = form();
    NewItem made = ItemFromIntent::fromForm(values);
    if (!made.entityType.isEmpty())
        Log::line(Tag, u"",
            QStringLiteral("Creating %1 '%2' with startDate: %3, targetDate: %4")
                .arg(made.entityType, values.title, dateDescription(values.start),
                    dateDescription(values.end())));
    const Written written = StoreWrite(m_context, Tag.toString(), AfterSave::NextSync).write([&] {
        m_context.insert(std::move(made.model));
    });
    if (written.isFailed())
        return Error { QStringLiteral("Could not save the new item. Please try again.") };
    Log::line(Tag, u"", QStringLiteral("Successfully saved to modelContext"));
    m_created = true;
    if (!made.entityType.isEmpty() && values.blockCount >= 2)
        placeBlocks(values, made.id, made.entityType);
    Q_EMIT changed();
    return made.id;
}

// Start times the sentence named are kept while their number is still the
// split the form asks for; otherwise the span is cut into equal blocks.
void QuickCreateState::placeBlocks(const QuickCreateForm& form, const QUuid& id, const QString& entityType)
{
    const qint64 count = form.blockCount;
    const qint64 seconds = form.start.secsTo(form.end());
    if (form.intent && form.intent->blockTimes && form.intent->blockTimes->size() == count) {
        const auto placed = NewBlocks::place(
            m_context, id, entityType, *form.intent->blockTimes, NewBlocks::minutesEach(seconds, count));
        if (placed)
            Log::line(
                Tag, u"", QStringLiteral("Successfully created %1 blocks at specific times").arg(count));
        else
            Log::line(
                Tag, u"", QStringLiteral("ERROR splitting entity into blocks: ") + placed.error().message);
        return;
    }
    const auto split = BlockSplitHandler(m_context).splitBlock(id, entityType, count, form.start, form.end());
    if (split)
        Log::line(Tag, u"", QStringLiteral("Successfully split entity into %1 blocks").arg(count));
    else
        Log::line(Tag, u"", QStringLiteral("ERROR splitting entity into blocks: ") + split.error().message);
}
