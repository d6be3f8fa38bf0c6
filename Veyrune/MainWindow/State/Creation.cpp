#include "Creation.h"

#include "CreationFamily.h"
#include "CreationMenu.h"
#include "EntryText.h"
#include "MainWindowSettings.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/App/StoreWrite.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/DateDescription.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/QuickCreate/State/ItemFromIntent.h"
#include "Veyrune/QuickCreate/State/NewBlocks.h"
#include "Veyrune/Scheduling/BlockSplitHandler.h"
#include "Veyrune/Sync/DatedStartRule.h"

// A new item goes to the end of the order its list shows now, is stored
// pending, asks for a sync that uploads it, and becomes the selection.

namespace {

constexpr QStringView Tag = u"[ContentView]";

// A description left empty is none for every kind, as the reminder's is:
// one rule, so an item made from a sheet reads as one edited later.
std::optional<QString> descriptionOf(const QString& typed)
{
    const QString text = EntryText::trimmed(typed);
    return text.isEmpty() ? std::nullopt : std::optional(text);
}

// The new item inserted and saved; a failed save leaves nothing of it. The
// sync it asks for runs after the blocks placed with it are saved too: it
// reads the store only once the server answered its first pull.
template <typename Model>
Written insertAndSave(AppEnvironment& env, std::unique_ptr<Model> model)
{
    return StoreWrite(env, Tag.toString(), AfterSave::Sync).write([&] {
        env.modelContext.insert(std::move(model));
    });
}

} // namespace

Creation::Creation(
    AppEnvironment& env, const MainWindowSettings& settings, Placement placeAtEnd, QObject* parent)
    : QObject(parent)
    , m_env(env)
    , m_settings(settings)
    , m_placeAtEnd(std::move(placeAtEnd))
{
    m_entry.reminder.date = Clock::now();
    connect(&m_settings, &MainWindowSettings::changed, this, [this](const QString& key) {
        if (key.startsWith(u"profile.") || key == u"liquidGlassEnabled")
            Q_EMIT menuChanged();
    });
}

void Creation::toggleMenu()
{
    m_menuOpen = !m_menuOpen;
    Q_EMIT menuChanged();
}

void Creation::closeMenu()
{
    if (!m_menuOpen)
        return;
    m_menuOpen = false;
    Q_EMIT menuChanged();
}

bool Creation::buttonVisible() const
{
    return CreationMenu::buttonVisible(m_settings, m_notesShown);
}

void Creation::setNotesShown(bool shown)
{
    if (shown == m_notesShown)
        return;
    m_notesShown = shown;
    Q_EMIT menuChanged();
}

void Creation::chooseEntry(ItemKind kind)
{
    closeMenu();
    presentSheet(kind);
}

void Creation::presentSheet(ItemKind kind)
{
    m_sheet = kind;
    // To the minute: the sheets show no seconds, and what they show is stored.
    const QDateTime now = Clock::now();
    m_openedAt = now.addMSecs(-(now.time().second() * 1000 + now.time().msec()));
    if (!m_entry.reminder.dateChosen)
        m_entry.reminder.date = m_openedAt;
    Q_EMIT sheetChanged();
}

QDateTime Creation::shownStart() const
{
    return m_entry.startDate.value_or(m_openedAt);
}

QDateTime Creation::shownEnd() const
{
    return m_entry.endDate.value_or(shownStart().addSecs(3600));
}

void Creation::chooseStart(const std::optional<QDateTime>& start)
{
    m_entry.startDate = start;
    const QDateTime from = start.value_or(Clock::now());
    if (!m_entry.endDate || *m_entry.endDate < from)
        m_entry.endDate = from.addSecs(3600);
}

void Creation::chooseEnd(const std::optional<QDateTime>& end)
{
    m_entry.endDate = end;
}

bool Creation::sheetPicksDates() const
{
    return m_sheet
        && visitFamily(*m_sheet, [](auto family) { return CreationFamily<decltype(family)>::picksDates; });
}

bool Creation::endsBeforeStart() const
{
    return sheetPicksDates() && DatedStartRule::endsBeforeStart(shownStart(), shownEnd());
}

void Creation::chooseReminderDate(const QDateTime& date)
{
    m_entry.reminder.date = date;
    m_entry.reminder.dateChosen = true;
}

bool Creation::canSave() const
{
    if (!m_sheet)
        return false;
    const EntryText::BlankRule rule
        = visitFamily(*m_sheet, [](auto family) { return CreationFamily<decltype(family)>::blankTitle; });
    return !EntryText::isBlank(m_entry.title, rule) && !endsBeforeStart();
}

void Creation::setNaturalLanguagePanelShown(bool shown)
{
    if (shown == m_naturalLanguagePanel)
        return;
    m_naturalLanguagePanel = shown;
    Q_EMIT naturalLanguagePanelChanged();
}

void Creation::cancelSheet()
{
    if (sheetPicksDates()) {
        m_entry.title.clear();
        m_entry.desc.clear();
        m_entry.startDate.reset();
        m_entry.endDate.reset();
    }
    m_sheet.reset();
    Q_EMIT sheetChanged();
}

void Creation::clearEntry()
{
    m_entry.title.clear();
    m_entry.desc.clear();
    m_entry.startDate.reset();
    // A kept end would open the next appointment's sheet with an end before its start.
    m_entry.endDate.reset();
}

// The save rolls the context back when it fails, so nothing half-made stays
// for a later save to write; the entry keeps what was typed for a retry.
template <typename Item>
Written Creation::insertCreated(std::unique_ptr<Item> item, ItemKind kind)
{
    item->setUpdatedAt(Clock::now());
    item->setPending(true);
    const QUuid id = item->localId();
    const Written written = insertAndSave(m_env, std::move(item));
    if (written.isFailed())
        return written;
    clearEntry();
    Q_EMIT created(kind, id);
    return written;
}

template <typename Family>
void Creation::failedToCreate(const Written&)
{ }

// The odyssey's failure has a line of its own, without the window's tag.
template <>
void Creation::failedToCreate<ItemFamily<ItemKind::odyssey>>(const Written& written)
{
    Log::write(
        Log::Marker::Failed.toString() + QStringLiteral(" Error saving odyssey: ") + written.message());
}

// A goal or a task: its title and description.
template <typename Family>
std::unique_ptr<typename Family::Item> Creation::made(const QString& title) const
{
    return std::make_unique<typename Family::Item>(QUuid::createUuid(), title, descriptionOf(m_entry.desc));
}

template <>
std::unique_ptr<LocalHabit> Creation::made<ItemFamily<ItemKind::habit>>(const QString& title) const
{
    auto habit = std::make_unique<LocalHabit>(
        QUuid::createUuid(), title, descriptionOf(m_entry.desc), m_entry.habitType);
    habit->setStartDate(Clock::now());
    return habit;
}

template <>
std::unique_ptr<LocalEvent> Creation::made<ItemFamily<ItemKind::event>>(const QString& title) const
{
    auto event = std::make_unique<LocalEvent>(
        QUuid::createUuid(), title, descriptionOf(m_entry.desc), std::nullopt, std::nullopt);
    // The sheet has no dates: the event takes the ones an untouched
    // appointment sheet shows, from the minute the user began entering it to
    // an hour later, so its row, its screen and the calendar agree on when it is.
    event->setStartDate(m_openedAt);
    event->setTargetDate(m_openedAt.addSecs(3600));
    return event;
}

template <>
std::unique_ptr<LocalAppointment> Creation::made<ItemFamily<ItemKind::appointment>>(
    const QString& title) const
{
    auto appointment = std::make_unique<LocalAppointment>(
        QUuid::createUuid(), title, descriptionOf(m_entry.desc), std::nullopt, std::nullopt);
    // The dates the sheet shows are the ones stored, picked or not: an
    // untouched "Starts" stands for the moment the sheet opened.
    appointment->setStartDate(shownStart());
    appointment->setOriginalStartDate(shownStart());
    appointment->setTargetDate(shownEnd());
    return appointment;
}

template <>
std::unique_ptr<LocalOdyssey> Creation::made<ItemFamily<ItemKind::odyssey>>(const QString& title) const
{
    // Only an empty description is none: one of blanks is kept, trimmed to empty.
    const std::optional<QString> desc
        = m_entry.desc.isEmpty() ? std::nullopt : std::optional(EntryText::trimmed(m_entry.desc));
    return std::make_unique<LocalOdyssey>(QUuid::createUuid(), title, desc);
}

template <>
std::unique_ptr<LocalReminder> Creation::made<ItemFamily<ItemKind::reminder>>(const QString& title) const
{
    const ReminderEntry& values = m_entry.reminder;
    const std::optional<QString> desc = descriptionOf(m_entry.desc);
    const std::optional<QString> location = descriptionOf(values.location);
    auto reminder = std::make_unique<LocalReminder>(QUuid::createUuid(), title, values.date, desc, location);
    reminder->setPriority(values.priority);
    values.repeat
        .stored(values.repeat.enabled ? std::optional(QStringLiteral("every")) : std::nullopt,
            RepeatRule::PeriodWord::Frequency)
        .storeInto(*reminder);
    if (values.earlyNotificationEnabled)
        reminder->setEarlyNotificationMinutes(values.earlyNotificationMinutes);
    return reminder;
}

template <typename Family>
void Creation::afterCreated(const QUuid&, const QString&)
{ }

// The next habit starts positive again.
template <>
void Creation::afterCreated<ItemFamily<ItemKind::habit>>(const QUuid&, const QString&)
{
    m_entry.habitType = HabitType::positive;
}

template <>
void Creation::afterCreated<ItemFamily<ItemKind::reminder>>(const QUuid& id, const QString& title)
{
    const ReminderEntry& values = m_entry.reminder;
    // These three lines stand without the window's tag, the first led by its mark.
    Log::write(Log::Marker::Done.toString()
        + QStringLiteral(" Reminder created: %1 - %2")
              .arg(id.toString(QUuid::WithoutBraces).toUpper(), title));
    Log::write(QStringLiteral("   Target date: ") + dateDescription(values.date));
    Log::write(QStringLiteral("   Repeats: ")
        + (values.repeat.enabled ? QStringLiteral("true") : QStringLiteral("false")));
    // The next reminder starts afresh.
    m_entry.reminder = ReminderEntry {};
    m_entry.reminder.date = Clock::now();
}

template <typename Family>
Result<void> Creation::addNew(const QString& title)
{
    std::unique_ptr<typename Family::Item> item = made<Family>(title);
    m_placeAtEnd(Family::kind, *item);
    const QUuid id = item->localId();
    const Written written = insertCreated(std::move(item), Family::kind);
    if (written.isFailed()) {
        failedToCreate<Family>(written);
        return Error { QStringLiteral("Could not save the new item. Please try again.") };
    }
    afterCreated<Family>(id, title);
    return {};
}

Result<void> Creation::saveSheet()
{
    if (!m_sheet)
        return {};
    if (endsBeforeStart())
        return Error { QStringLiteral("The appointment ends before it starts.") };
    const QString title = EntryText::trimmed(m_entry.title);
    if (!title.isEmpty()) {
        const Result<void> saved
            = visitFamily(*m_sheet, [&](auto family) { return addNew<decltype(family)>(title); });
        if (!saved)
            return saved;
    }
    m_sheet.reset();
    Q_EMIT sheetChanged();
    return {};
}

namespace {

QString orNil(const std::optional<QString>& text)
{
    return text.value_or(QStringLiteral("nil"));
}

} // namespace

Result<void> Creation::createFromIntent(ScheduleIntent intent)
{
    if (intent.entityType == ItemKind::habit)
        Log::line(Tag, u"",
            QStringLiteral("Creating habit - targetValue: %1, targetUnit: %2, targetPer: %3")
                .arg(intent.habitTargetValue.value_or(0))
                .arg(orNil(intent.habitTargetUnit), orNil(intent.habitTargetPer)));
    if (intent.entityType == ItemKind::reminder)
        Log::line(Tag, u"", QStringLiteral("Creating reminder for: ") + intent.title);
    intent.title = EntryText::trimmed(intent.title);
    if (intent.description)
        intent.description = EntryText::trimmed(*intent.description);
    std::optional<NewItem> made = ItemFromIntent::fromSentence(intent, Clock::now());
    if (made) {
        if (made->kind == ItemKind::goal)
            m_placeAtEnd(ItemKind::goal, *made->model);
        if (insertAndSave(m_env, std::move(made->model)).isFailed())
            return Error { QStringLiteral("Could not save the new item. Please try again.") };
        if (made->kind == ItemKind::goal)
            Log::line(Tag, u"",
                QStringLiteral("createGoal - blockTimes: %1, blockDuration: %2")
                    .arg(intent.blockTimes ? intent.blockTimes->size() : 0)
                    .arg(intent.blockDurationMinutes.value_or(0)));
        if (made->kind == ItemKind::habit)
            logCreatedHabit(made->id);
        if (!made->entityType.isEmpty())
            placeBlocks(*made, intent);
    }
    return {};
}

// Read back from the stored habit, so the line shows what was kept.
void Creation::logCreatedHabit(const QUuid& id)
{
    const auto stored = m_env.modelContext.fetchUnique<LocalHabit>(id);
    if (!stored.ok() || !*stored)
        return;
    const LocalHabit& habit = **stored;
    Log::line(Tag, u"",
        QStringLiteral("Created habit with startDate: %1, target: %2 %3 per %4, sessionsPerDay: %5, "
                       "blockTimes: %6, timeOfDay: %7, customTime: %8")
            .arg(dateDescription(habit.startDate().value_or(Clock::now())))
            .arg(habit.targetValue().value_or(0))
            .arg(habit.targetUnit().value_or(QStringLiteral("times")),
                habit.targetPer().value_or(QStringLiteral("day")),
                habit.sessionsPerDay() ? QString::number(*habit.sessionsPerDay()) : QStringLiteral("nil"))
            .arg(habit.blockTimes().size())
            .arg(orNil(habit.timeOfDayType()),
                habit.customStartTime() ? QStringLiteral("Yes") : QStringLiteral("No")));
}

void Creation::placeBlocks(const NewItem& made, const ScheduleIntent& intent)
{
    const qsizetype count = intent.blockTimes ? intent.blockTimes->size() : 0;
    if (count < 2 || !intent.blockDurationMinutes) {
        if (made.kind == ItemKind::goal)
            Log::line(Tag, u"",
                QStringLiteral("Skipping block creation - blockTimes count: %1, blockDuration: %2")
                    .arg(count)
                    .arg(intent.blockDurationMinutes.value_or(-1)));
        return;
    }
    const qint64 minutes = *intent.blockDurationMinutes;
    Log::line(Tag, u"",
        QStringLiteral("Creating %1 blocks for %2, duration per block: %3 minutes")
            .arg(count)
            .arg(made.entityType)
            .arg(minutes));
    const qint64 snapped = BlockSplitHandler::snappedMinutes(minutes);
    Log::line(Tag, u"", QStringLiteral("Snapped duration: %1 minutes").arg(snapped));
    const auto placed
        = NewBlocks::place(m_env.modelContext, made.id, made.entityType, *intent.blockTimes, minutes);
    if (!placed)
        Log::line(Tag, u"", QStringLiteral("Error creating blocks: ") + placed.error().message);
}
