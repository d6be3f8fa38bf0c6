#include "NotificationManager.h"
#include "ItemReminders.h"

#include "Veyrune/App/AppNotices.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/ClockText.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UuidText.h"
#include "Veyrune/Platform/Notifications/NotificationDispatcher.h"
#include "Veyrune/Platform/Notifications/NotificationPreferences.h"
#include "Veyrune/Platform/Notifications/Speaker.h"
#include "Veyrune/Platform/Persistence/BackgroundSave.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Scheduling/NotificationFireDateCalculator.h"
#include "Veyrune/Sync/StoreAccount.h"

#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>

#include <algorithm>
#include <type_traits>
#include <utility>

namespace {

using namespace ItemReminders;
using Reminder = ScheduledReminder;
using Passed = ReminderPassed;

// Every family that keeps reminder settings has reminders.
template <typename Family>
constexpr bool hasReminders = !std::is_void_v<typename Family::Notification>;

// Which reminder was shown for which fire date, so that one missed while the
// program was not running is shown once at the next start, not at every start.
const QString deliveredKey = QStringLiteral("notifications.deliveredReminders");
// Which reminder this computer armed for which fire date before that date
// came: only such a one was missed while the program was closed. One it
// first hears of after its time (signed in or synced later, when another
// computer of the account rang it) is past, not missed.
const QString armedKey = QStringLiteral("notifications.armedReminders");
const QString wakeLimitKey = QStringLiteral("wake");
// A toast waits at most this long at a time, well inside QTimer's int range.
constexpr qint64 longestToastWaitMs = 3600 * 1000;
constexpr qint64 aDaySeconds = 86400;
constexpr QStringView logTag = u"[NotificationManager]";

// The setting a reminder is armed from: the enabled one, else the first.
template <typename Setting>
Setting* speakingFor(const QList<Setting*>& settings)
{
    const auto enabled = std::find_if(
        settings.cbegin(), settings.cend(), [](const Setting* setting) { return setting->isEnabled(); });
    if (enabled != settings.cend())
        return *enabled;
    return settings.isEmpty() ? nullptr : settings.first();
}

QDateTime minuteOf(const QDateTime& instant)
{
    const qint64 ms = instant.toMSecsSinceEpoch();
    return QDateTime::fromMSecsSinceEpoch(ms - ((ms % 60000) + 60000) % 60000, Qt::UTC);
}

QDateTime triggerOf(ReminderTrigger rule, const QDateTime& fireAt, const QDateTime& now)
{
    if (rule == ReminderTrigger::Minute)
        return std::max(now, minuteOf(fireAt));
    return now.secsTo(fireAt) >= aDaySeconds ? minuteOf(fireAt) : fireAt;
}

// A notification's user-info value counts only as the text of a valid id.
std::optional<QUuid> idIn(const QVariantMap& userInfo, const QString& key)
{
    const QVariant value = userInfo.value(key);
    const QUuid id = value.typeId() == QMetaType::QString ? QUuid::fromString(value.toString()) : QUuid();
    return id.isNull() ? std::nullopt : std::optional(id);
}

} // namespace

NotificationManager::NotificationManager(NotificationDispatcher& dispatcher, ToastPresenter& toasts,
    ModelContext& store, UserDefaults& defaults, AppNotices& center, Speaker& speaker, QObject* parent)
    : QObject(parent)
    , m_dispatcher(dispatcher)
    , m_toasts(toasts)
    , m_store(store)
    , m_defaults(defaults)
    , m_center(center)
    , m_speaker(speaker)
    , m_toastWaits(longestToastWaitMs)
    , m_wakeLimit(WakeSyncLimitMs)
{
    connect(&m_toastWaits, &InstantQueue::due, this, &NotificationManager::showMirroredToast);
    connect(&m_wakeLimit, &InstantQueue::due, this, [this] { release(m_wakes); });
    m_dispatcher.registerCategories(categories());
    QStringList routed { QString() };
    for (const NotificationCategory& category : categories())
        routed.append(category.identifier);
    m_dispatcher.setResponder(
        routed, this, [this](const NotificationResponse& response) { respond(response); });
    connect(&m_dispatcher, &NotificationDispatcher::delivered, this, &NotificationManager::recordDelivery);
    connect(&m_dispatcher, &NotificationDispatcher::clockChanged, this, &NotificationManager::resume);
    m_armedBefore = m_defaults.dictionary(armedKey).value_or(QVariantMap());
    m_followedWrites = m_store.writePosition();
    connect(&m_store, &ModelContext::didSave, this, &NotificationManager::followSave);
}

NotificationManager::~NotificationManager() = default;

QList<NotificationCategory> NotificationManager::categories()
{
    QList<NotificationCategory> list {
        { QStringLiteral("GOAL_REMINDER"), {} },
        { QStringLiteral("TASK_REMINDER"), {} },
        { QStringLiteral("REMINDER"),
            { { QStringLiteral("VIEW_REMINDER"), QStringLiteral("View"),
                NotificationAction::Option::foreground } } },
    };
    for (const char* kind : { "GOAL", "HABIT", "TASK", "EVENT", "APPOINTMENT", "ODYSSEY" })
        list.append({ QString::fromLatin1(kind) + QStringLiteral("_NOTE"), {} });
    return list;
}

void NotificationManager::updateGoalFireDate(
    LocalGoal& goal, LocalGoalNotification& setting, const QList<LocalStep*>& steps)
{
    if (NotificationFireDateCalculator::storeGoalFireDate(goal, setting, steps))
        schedule(reminderOf(goal, setting, m_defaults));
}

void NotificationManager::updateTaskFireDate(
    LocalTask& task, LocalTaskNotification& setting, const QList<LocalTaskStep*>& subtasks)
{
    if (NotificationFireDateCalculator::storeTaskFireDate(task, setting, subtasks))
        schedule(reminderOf(task, setting, m_defaults));
}

void NotificationManager::updateHabitFireDate(LocalHabit& habit, LocalHabitNotification& setting)
{
    if (NotificationFireDateCalculator::storeHabitFireDate(habit, setting))
        schedule(reminderOf(habit, setting, m_defaults));
}

void NotificationManager::armReminder(ItemKind kind, const QUuid& recordId)
{
    visitFamily(kind, [&](auto family) {
        using Family = decltype(family);
        if constexpr (hasReminders<Family>)
            armRecord<typename Family::Item, typename Family::Notification>(recordId);
    });
}

template <typename Item, typename Setting>
void NotificationManager::armRecord(const QUuid& recordId)
{
    const auto setting = m_store.fetchUnique<Setting>(recordId);
    if (!setting || !*setting)
        return;
    const auto item = m_store.fetchUnique<Item>(parentIdOf(**setting));
    if (item && *item)
        schedule(reminderOf(**item, **setting, m_defaults));
}

void NotificationManager::followSave(const QSet<QString>& changedEntities)
{
    // Writes made while this runs (by others hearing of the same save) are
    // the next save's.
    const qint64 since = std::exchange(m_followedWrites, m_store.writePosition());
    {
        const QScopedValueRollback rearming(m_rearming, true);
        forEachFamily([&](auto family) {
            using Family = decltype(family);
            if constexpr (hasReminders<Family>)
                followKind<typename Family::Item, typename Family::Notification>(changedEntities, since);
        });
    }
    keepArmed();
}

// The items and settings written since the last save was followed are armed
// again one by one; when the store no longer knows which (a rollback, a pull
// of thousands), every reminder of the kind is, as at start-up.
template <typename Item, typename Setting>
void NotificationManager::followKind(const QSet<QString>& changedEntities, qint64 since)
{
    const EntityDescription& items = Item::entityDescription();
    const EntityDescription& settings = Setting::entityDescription();
    if (!changedEntities.contains(items.name()) && !changedEntities.contains(settings.name()))
        return;
    const auto writtenItems = m_store.writtenSince(items, since);
    const auto writtenSettings = m_store.writtenSince(settings, since);
    if (!writtenItems || !writtenSettings) {
        QVariantMap unchanged;
        rearmKind<Item, Setting>(unchanged, passedAfterSave());
        return;
    }
    QList<QUuid> ids;
    QSet<QUuid> seen;
    const auto note = [&](const QUuid& id) {
        if (!seen.contains(id)) {
            seen.insert(id);
            ids.append(id);
        }
    };
    for (const PersistentModel* object : *writtenItems)
        note(static_cast<const Item*>(object)->localId());
    for (const PersistentModel* object : *writtenSettings)
        note(parentIdOf(*static_cast<const Setting*>(object)));
    for (const QUuid& id : std::as_const(ids))
        armItem<Item, Setting>(id);
}

// An item's reminder from the item and its setting as stored now: its
// enabled setting where it has one; withdrawn when the item is gone.
template <typename Item, typename Setting>
void NotificationManager::armItem(const QUuid& itemId)
{
    const auto item = m_store.fetchUnique<Item>(itemId);
    if (!item || !*item) {
        cancelReminder(prefixOf<Item>(), itemId);
        return;
    }
    const auto settings = settingsOf<Setting>(itemId);
    if (!settings)
        return;
    std::optional<Reminder> reminder;
    if (const Setting* setting = speakingFor(*settings)) {
        reminder = reminderOf(**item, *setting, m_defaults);
    } else if constexpr (remindsUnset<Item>) {
        reminder = unsetReminderOf(**item);
    }
    if (!reminder) {
        cancelReminder(prefixOf<Item>(), itemId);
        return;
    }
    reminder->passed = passedAfterSave();
    schedule(*reminder);
}

// A save while reminders wait for the wake's sync (that sync's pull among
// them) leaves them waiting: only a delivery it brings withdraws them.
ReminderPassed NotificationManager::passedAfterSave() const
{
    return m_holding ? Passed::HeldForSync : Passed::LeftShown;
}

template <typename Setting>
Result<QList<Setting*>> NotificationManager::settingsOf(const QUuid& itemId)
{
    FetchDescriptor<Setting> ofItem;
    ofItem.predicate = Predicate::equal(parentFieldOf(std::type_identity<Setting>()), itemId);
    return m_store.fetch(ofItem);
}

void NotificationManager::withdrawReminder(ItemKind kind, const QUuid& itemId)
{
    visitFamily(kind, [&](auto family) {
        using Family = decltype(family);
        if constexpr (hasReminders<Family>)
            cancelReminder(prefixOf<typename Family::Item>(), itemId);
    });
}

void NotificationManager::schedule(const Reminder& reminder)
{
    const QString identifier = reminder.identifier();
    // "Now" is read once: a fire date that passes while this runs is still shown, at once.
    const QDateTime now = Clock::now();
    const bool missed = reminder.fireAt && *reminder.fireAt <= now;
    const bool shownAlready
        = missed && reminder.passed != Passed::Withdrawn && deliveredAlready(identifier, *reminder.fireAt);
    // Delivered for this fire date by another computer of the account (or
    // by this one before it restarted): what is armed here for it is
    // withdrawn, and what this computer showed (its toast still to come
    // included) stays.
    if (reminder.enabled && reminder.deliveredForItsTime()) {
        if (m_armed.contains(identifier))
            withdrawPending(identifier);
        return;
    }
    // Armed again (after a save, a clock change) for the fire date it was
    // shown for, or is about to be shown for (its time came as the save
    // ended): it stays rather than being withdrawn.
    const auto armed = m_armed.constFind(identifier);
    const bool goingOff = missed && reminder.passed != Passed::Withdrawn && armed != m_armed.cend()
        && armed->fireAt == *reminder.fireAt;
    if (reminder.enabled && (shownAlready || goingOff))
        return;
    // What the sync brings decides first; the re-arm after it shows it.
    if (missed && reminder.passed == Passed::HeldForSync && armedBefore(identifier, *reminder.fireAt))
        return;
    const bool showMissed
        = missed && reminder.passed == Passed::ShownOnce && armedBefore(identifier, *reminder.fireAt);
    if (!reminder.enabled || !reminder.fireAt || (missed && !showMissed)) {
        cancelReminder(reminder.prefix, reminder.itemId);
        return;
    }
    NotificationContent content = reminder.content;
    content.sound = audioEnabled() && reminder.hasAlarm;
    const std::optional<QDateTime> trigger
        = showMissed ? std::nullopt : std::optional(triggerOf(reminder.trigger, *reminder.fireAt, now));
    m_dispatcher.add({ identifier, content, trigger });
    m_armed.insert(identifier, { reminder.kind, reminder.itemId, *reminder.fireAt, reminder.spoken });
    if (!showMissed)
        rememberArmed(identifier, *reminder.fireAt);
    if (showMissed)
        return;
    Toast toast = reminder.toast;
    toast.title = content.title;
    toast.message = content.body;
    scheduleMirroredToast(identifier, toast, *reminder.fireAt);
}

void NotificationManager::cancelReminder(const QString& prefix, const QUuid& id)
{
    const QString identifier = prefix + uuidText(id);
    withdrawPending(identifier);
    m_dispatcher.removeDelivered({ identifier });
}

void NotificationManager::withdrawPending(const QString& identifier)
{
    m_dispatcher.removePending({ identifier });
    m_armed.remove(identifier);
    cancelMirroredToast(identifier);
    if (m_armedBefore.remove(identifier))
        keepArmed();
}

bool NotificationManager::armedBefore(const QString& identifier, const QDateTime& fireAt) const
{
    const QVariant recorded = m_armedBefore.value(identifier);
    return recorded.typeId() == QMetaType::QDateTime && recorded.toDateTime() == fireAt;
}

void NotificationManager::rememberArmed(const QString& identifier, const QDateTime& fireAt)
{
    if (armedBefore(identifier, fireAt))
        return;
    m_armedBefore.insert(identifier, fireAt);
    keepArmed();
}

// A re-arm of every reminder writes the record once, at its end.
void NotificationManager::keepArmed()
{
    if (!m_rearming)
        m_defaults.set(armedKey, m_armedBefore);
}

void NotificationManager::respond(const NotificationResponse& response)
{
    static const std::pair<const char*, ItemKind> routes[] {
        { "goalId", ItemKind::goal },
        { "taskId", ItemKind::task },
        { "reminderId", ItemKind::reminder },
    };
    openTimedItem(response.content.userInfo);
    for (const auto& [key, kind] : routes) {
        if (const std::optional<QUuid> id = idIn(response.content.userInfo, QString::fromLatin1(key))) {
            // Receivers run after the response has been handled, from the event loop.
            QTimer::singleShot(
                0, this, [this, item = ItemRef { kind, *id }] { Q_EMIT m_center.itemOpened(item); });
        }
    }
}

// Events and appointments open alone, as the tray opens its item.
void NotificationManager::openTimedItem(const QVariantMap& userInfo)
{
    forEachFamily([&](auto family) {
        using Family = decltype(family);
        if constexpr (Family::dated) {
            const QString key = Family::title.toString().toLower() + QStringLiteral("Id");
            if (const std::optional<QUuid> id = idIn(userInfo, key)) {
                QTimer::singleShot(0, this, [this, item = ItemRef { Family::kind, *id }] {
                    Q_EMIT m_center.itemShown(item, ItemSection::details);
                });
            }
        }
    });
}

void NotificationManager::recordDelivery(const NotificationRequest& request)
{
    const auto found = m_armed.constFind(request.identifier);
    if (found == m_armed.cend())
        return;
    const Armed armed = *found;
    m_armed.erase(found);
    QVariantMap delivered = m_defaults.dictionary(deliveredKey).value_or(QVariantMap());
    delivered.insert(request.identifier, armed.fireAt);
    m_defaults.set(deliveredKey, delivered);
    markDelivered(armed.kind, armed.itemId, armed.fireAt);
    if (NotificationPreferences::read(m_defaults).vocalReminders && m_speaker.isAvailable())
        m_speaker.speak(armed.spoken);
}

// The account's other computers learn of the delivery from the setting the
// reminder was armed from. They are told after the ring, not asked before
// it: two computers running at the reminder's time both ring it, each for
// whoever sits at it, at the moment and offline too, as desktop calendars
// do; a server deciding who rings would make every ring wait for its answer.
// Only a computer that hears of the delivery before its ring (at a start,
// after a wake) stays silent. A reminder item without a setting gets the
// setting its page would make, under the id every computer gives it, so two
// computers that both rang it write one row.
void NotificationManager::markDelivered(ItemKind kind, const QUuid& itemId, const QDateTime& fireAt)
{
    visitFamily(kind, [&](auto family) {
        using Family = decltype(family);
        if constexpr (hasReminders<Family>)
            markKind<typename Family::Item, typename Family::Notification>(itemId, fireAt);
    });
}

template <typename Item, typename Setting>
void NotificationManager::markKind(const QUuid& itemId, const QDateTime& fireAt)
{
    const auto settings = settingsOf<Setting>(itemId);
    if (!settings)
        return;
    Setting* setting = speakingFor(*settings);
    if constexpr (remindsUnset<Item>) {
        const std::optional<QUuid> account = StoreAccount::of(m_store);
        if (!setting && account) {
            setting = m_store.create<Setting>(NotificationFieldSet::defaultSettingId(itemId, *account),
                itemId, *account, true, NotificationTiming::atTime, true);
            setting->setFireAt(fireAt);
        }
    }
    if (!setting)
        return;
    setting->markDelivered(fireAt);
    saveInBackground(m_store, logTag, QStringLiteral("The delivery of a reminder"));
}

bool NotificationManager::deliveredAlready(const QString& identifier, const QDateTime& fireAt) const
{
    const QVariantMap delivered = m_defaults.dictionary(deliveredKey).value_or(QVariantMap());
    const QVariant recorded = delivered.value(identifier);
    return recorded.typeId() == QMetaType::QDateTime && recorded.toDateTime() == fireAt;
}

void NotificationManager::rearmFromStore(Missed missed)
{
    if (m_holding)
        missed = Missed::HeldForSync;
    QVariantMap stillDelivered;
    {
        const QScopedValueRollback rearming(m_rearming, true);
        forEachFamily([&](auto family) {
            using Family = decltype(family);
            if constexpr (hasReminders<Family>)
                rearmKind<typename Family::Item, typename Family::Notification>(
                    stillDelivered, missed == Missed::HeldForSync ? Passed::HeldForSync : Passed::ShownOnce);
        });
    }
    // Records of reminders that moved or went away are dropped.
    m_defaults.set(deliveredKey, stillDelivered);
    keepArmed();
}

void NotificationManager::resume()
{
    if (m_wakeSync && holdPassed()) {
        const quint64 wake = ++m_wakes;
        m_holding = true;
        Log::line(logTag, Log::Marker::Waiting,
            QStringLiteral("Reminders that came due during the sleep wait for the sync after the wake"));
        m_wakeLimit.add(wakeLimitKey, Clock::now().addMSecs(WakeSyncLimitMs));
        releaseAfterWakeSync(wake);
    }
    rearmFromStore();
}

// What was armed here and is due by now waits, not rung: the queue would
// ring it at once. Its record of having been armed in time stays, so that
// the re-arm after the sync rings it as one missed.
bool NotificationManager::holdPassed()
{
    const QDateTime now = Clock::now();
    QStringList passed;
    for (auto armed = m_armed.cbegin(); armed != m_armed.cend(); ++armed)
        if (armed->fireAt <= now)
            passed.append(armed.key());
    for (const QString& identifier : std::as_const(passed)) {
        m_dispatcher.removePending({ identifier });
        m_armed.remove(identifier);
        cancelMirroredToast(identifier);
    }
    return !passed.isEmpty();
}

QCoro::Task<void> NotificationManager::releaseAfterWakeSync(quint64 wake)
{
    QPointer<NotificationManager> self(this);
    co_await m_wakeSync();
    if (self)
        release(wake);
}

void NotificationManager::release(quint64 wake)
{
    if (!m_holding || wake != m_wakes)
        return;
    m_holding = false;
    m_wakeLimit.remove(wakeLimitKey);
    rearmFromStore();
}

template <typename Item, typename Setting>
void NotificationManager::rearmKind(QVariantMap& stillDelivered, Passed passed)
{
    const QVariantMap delivered = m_defaults.dictionary(deliveredKey).value_or(QVariantMap());
    const auto settings = m_store.fetch<Setting>();
    if (!settings)
        return;
    const auto keep = [&](Reminder reminder) {
        reminder.passed = passed;
        const QString identifier = reminder.identifier();
        if (delivered.contains(identifier) && reminder.fireAt
            && deliveredAlready(identifier, *reminder.fireAt))
            stillDelivered.insert(identifier, delivered.value(identifier));
        schedule(reminder);
    };
    // The items a setting speaks for; the others remind as unset.
    QSet<QUuid> spokenFor;
    for (Setting* setting : *settings) {
        const auto item = m_store.fetchUnique<Item>(parentIdOf(*setting));
        if (!item || !*item)
            continue;
        spokenFor.insert((*item)->localId());
        keep(reminderOf(**item, *setting, m_defaults));
    }
    if constexpr (remindsUnset<Item>) {
        const auto items = m_store.fetch<Item>();
        if (!items)
            return;
        for (const Item* item : *items)
            if (!spokenFor.contains(item->localId()))
                keep(unsetReminderOf(*item));
    }
}

std::optional<QString> NotificationManager::statusText(
    bool enabled, const std::optional<QDateTime>& fireAt, const UserDefaults& defaults)
{
    if (!enabled)
        return std::nullopt;
    if (!fireAt)
        return QStringLiteral("No notification scheduled");
    if (*fireAt <= Clock::now())
        return QStringLiteral("Notification date has passed");
    return "Reminder on " + dateText(*fireAt, defaults);
}

QString NotificationManager::dateText(const QDateTime& instant, const UserDefaults& defaults)
{
    return DateText::format(instant, DateStyle::medium, TimeStyle::none, QLocale()) + QStringLiteral(", ")
        + ClockText::text(instant, ClockText::hourCycle(defaults));
}
