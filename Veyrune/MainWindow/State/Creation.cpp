#include "Creation.h"

#include "CreationMenu.h"
#include "EntryText.h"
#include "LaterSync.h"
#include "MainWindowSettings.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

// A new item goes to the end of the order its list shows now, is stored
// pending (the next sync uploads it), and becomes the selection.

namespace {

constexpr QStringView Tag = u"[ContentView]";

std::optional<QString> descriptionOf(const QString& typed)
{
    const QString text = EntryText::trimmed(typed);
    return text.isEmpty() ? std::nullopt : std::optional(text);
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
    Q_EMIT sheetChanged();
}

void Creation::saveSheet()
{
    if (!m_sheet)
        return;
    const ItemKind kind = *m_sheet;
    const QString title = EntryText::trimmed(m_entry.title);
    bool created = !title.isEmpty();
    switch (kind) {
    case ItemKind::goal:
        if (created)
            addNewGoal();
        break;
    case ItemKind::task:
        if (created)
            addNewTask(title);
        break;
    case ItemKind::habit:
        if (created)
            addNewHabit(title);
        break;
    case ItemKind::event:
        if (created)
            addNewEvent(title);
        break;
    case ItemKind::appointment:
        if (created)
            addNewAppointment(title);
        break;
    case ItemKind::odyssey:
        if (created)
            addNewOdyssey();
        // Odysseys wait for the next sync.
        created = false;
        break;
    case ItemKind::reminder:
        if (created)
            addNewReminder(
                title, EntryText::trimmed(m_entry.desc), EntryText::trimmed(m_entry.reminder.location));
        break;
    }
    if (created)
        LaterSync::request(m_env.sync, this);
    m_sheet.reset();
    Q_EMIT sheetChanged();
}

void Creation::cancelSheet()
{
    if (m_sheet == ItemKind::appointment) {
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
}

template <typename Item>
Item* Creation::insertCreated(std::unique_ptr<Item> item, ItemKind kind)
{
    item->setUpdatedAt(Clock::now());
    item->setPending(true);
    Item* inserted = m_env.modelContext.insert(std::move(item));
    // Left unsaved, the item stays pending in the context and the next save stores it.
    if (const Result<void> saved = m_env.modelContext.save(); !saved)
        Log::line(
            Tag, Log::Marker::Failed, QStringLiteral("Error saving new item: ") + saved.error().message);
    clearEntry();
    Q_EMIT created(kind, inserted->localId());
    return inserted;
}

void Creation::addNewGoal()
{
    auto goal = std::make_unique<LocalGoal>(
        QUuid::createUuid(), EntryText::trimmed(m_entry.title), descriptionOf(m_entry.desc));
    m_placeAtEnd(ItemKind::goal, *goal);
    insertCreated(std::move(goal), ItemKind::goal);
}

void Creation::addNewTask(const QString& title)
{
    auto task = std::make_unique<LocalTask>(QUuid::createUuid(), title, descriptionOf(m_entry.desc));
    m_placeAtEnd(ItemKind::task, *task);
    insertCreated(std::move(task), ItemKind::task);
}

void Creation::addNewHabit(const QString& title)
{
    auto habit = std::make_unique<LocalHabit>(
        QUuid::createUuid(), title, descriptionOf(m_entry.desc), m_entry.habitType);
    habit->setStartDate(Clock::now());
    m_placeAtEnd(ItemKind::habit, *habit);
    insertCreated(std::move(habit), ItemKind::habit);
    m_entry.habitType = HabitType::positive;
}

void Creation::addNewEvent(const QString& title)
{
    auto event = std::make_unique<LocalEvent>(
        QUuid::createUuid(), title, descriptionOf(m_entry.desc), std::nullopt, std::nullopt);
    event->setStartDate(Clock::now());
    m_placeAtEnd(ItemKind::event, *event);
    insertCreated(std::move(event), ItemKind::event);
}

void Creation::addNewAppointment(const QString& title)
{
    auto appointment = std::make_unique<LocalAppointment>(
        QUuid::createUuid(), title, descriptionOf(m_entry.desc), std::nullopt, std::nullopt);
    if (m_entry.startDate) {
        appointment->setStartDate(m_entry.startDate);
        appointment->setOriginalStartDate(m_entry.startDate);
    }
    if (m_entry.endDate)
        appointment->setTargetDate(m_entry.endDate);
    m_placeAtEnd(ItemKind::appointment, *appointment);
    insertCreated(std::move(appointment), ItemKind::appointment);
}

void Creation::addNewOdyssey()
{
    auto odyssey = std::make_unique<LocalOdyssey>(
        QUuid::createUuid(), EntryText::trimmed(m_entry.title), descriptionOf(m_entry.desc));
    odyssey->setUpdatedAt(Clock::now());
    odyssey->setPending(true);
    LocalOdyssey* inserted = m_env.modelContext.insert(std::move(odyssey));
    if (const Result<void> saved = m_env.modelContext.save(); !saved) {
        Log::line(Tag, Log::Marker::Failed, QStringLiteral("Error saving odyssey: ") + saved.error().message);
        return;
    }
    clearEntry();
    Q_EMIT created(ItemKind::odyssey, inserted->localId());
}

void Creation::addNewReminder(const QString& title, const QString& desc, const QString& location)
{
    const ReminderEntry& values = m_entry.reminder;
    auto reminder = std::make_unique<LocalReminder>(QUuid::createUuid(), title, values.date,
        desc.isEmpty() ? std::nullopt : std::optional(desc),
        location.isEmpty() ? std::nullopt : std::optional(location));
    reminder->setPriority(values.priority);
    values.repeat.stored(std::nullopt).storeInto(*reminder);
    if (values.earlyNotificationEnabled)
        reminder->setEarlyNotificationMinutes(values.earlyNotificationMinutes);
    LocalReminder* inserted = insertCreated(std::move(reminder), ItemKind::reminder);
    Log::line(Tag, Log::Marker::Done, QStringLiteral("Reminder created: ") + inserted->title());
    m_entry.reminder.location.clear();
}
