#include "Veyrune/MenuBar/State/MenuBarState.h"

#include "Veyrune/App/AppNotices.h"
#include "Veyrune/App/TimerControl.h"
#include "Veyrune/Backend/PartnerLink.h"
#include "Veyrune/MenuBar/State/MenuBarMarkers.h"
#include "Veyrune/MenuBar/State/TimerKinds.h"
#include "Veyrune/MenuBar/State/UnitCount.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/DateDescription.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

namespace {

const QString tag = QStringLiteral("[MenuBar]");

// The goal or task a timer runs for: the item, or a step's parent.
std::optional<QUuid> timedOwner(const CurrentEntity& entity)
{
    if (!TimerKinds::isTimed(entity.kind))
        return std::nullopt;
    return entity.isStep ? entity.parentId : std::optional(entity.id);
}

// A target given in minutes or hours, as the timer announces it.
template <typename Item>
qint64 targetSeconds(const Item& item)
{
    const std::optional<qint64> value = item.targetDurationValue();
    if (!value)
        return 0;
    const QString unit = item.targetDurationUnit().value_or(QString());
    qint64 seconds = *value;
    if (unit == u"hours" && __builtin_mul_overflow(*value, qint64(3600), &seconds))
        return 0;
    if (unit == u"minutes" && __builtin_mul_overflow(*value, qint64(60), &seconds))
        return 0;
    return seconds;
}

void startTiming(TimerControl& timers, const LocalGoal& goal)
{
    timers.startGoalTimer(goal, targetSeconds(goal));
}

void startTiming(TimerControl& timers, const LocalTask& task)
{
    timers.startTaskTimer(task, targetSeconds(task));
}

} // namespace

MenuBarState::MenuBarState(
    const StoreWrite& writer, TimerControl& timers, AppNotices& notifications, QObject* parent)
    : QObject(parent)
    , m_context(writer.context())
    , m_timers(timers)
    , m_notifications(notifications)
    , m_rows(m_context)
    , m_completion(writer, timers, notifications)
    , m_productive(writer, m_rows)
{
    connect(&m_context, &ModelContext::didSave, this, [this](const QSet<QString>& changed) {
        if (MenuBarIndex::isAffectedBy(changed))
            reload();
    });
    connect(&timers, &TimerControl::changed, this, &MenuBarState::changed);
}

void MenuBarState::reload()
{
    m_rows.forget();
    Q_EMIT changed();
}

std::optional<CurrentEntity> MenuBarState::currentEntity() const
{
    const MenuBarRows::Rows& rows = m_rows.rows();
    const QDateTime now = Clock::now();
    Log::debug(tag, Log::Marker::Diagnostics,
        QStringLiteral("Getting current entity at %1").arg(dateDescription(now)));
    const CoveringBlock covering = coveringBlock(rows.blocks, now);
    if (!covering.block) {
        Log::debug(tag, Log::Marker::Diagnostics, QStringLiteral("No time block found for current time"));
        return std::nullopt;
    }
    const TimeBlockRow& block = *covering.block;
    Log::debug(tag, Log::Marker::Diagnostics,
        QStringLiteral("Found time block for entity type: %1 (updatedAt: %2)")
            .arg(block.entityType, dateDescription(block.updatedAt)));
    if (covering.count > 1)
        Log::debug(tag, Log::Marker::Diagnostics,
            QStringLiteral("Multiple overlapping blocks found (%1), using most recently updated")
                .arg(covering.count));
    return entityFromBlock(block, rows.index);
}

bool MenuBarState::isTimerRunningFor(const CurrentEntity& entity) const
{
    const std::optional<QUuid> owner = timedOwner(entity);
    return owner && m_timers.isRunning() && m_timers.timedItemId() == *owner;
}

QString MenuBarState::formattedWorkTime() const
{
    return m_timers.formattedWorkTime();
}

void MenuBarState::toggleTimer(const CurrentEntity& entity)
{
    if (isTimerRunningFor(entity)) {
        Log::line(tag, MenuBarMarkers::Action, QStringLiteral("Stopping timer for: %1").arg(entity.type()));
        m_timers.stopTimer();
        m_inlineConfirmation = true;
        Q_EMIT changed();
        return;
    }
    const std::optional<QUuid> owner = timedOwner(entity);
    if (!owner)
        return;
    // An item gone since the card was drawn starts nothing, and says nothing.
    static_cast<void>(TimerKinds::with(
        m_context, entity.kind, *owner, [&](const auto& item) { startTiming(m_timers, item); }));
}

void MenuBarState::cancelInlineConfirmation()
{
    Log::line(tag, MenuBarMarkers::Action, QStringLiteral("Inline Cancel clicked"));
    m_inlineConfirmation = false;
    Q_EMIT changed();
}

Result<void> MenuBarState::markComplete(const CurrentEntity& entity)
{
    // Asked after a stopped timer, the answer is the confirmation's "Complete";
    // otherwise the card's own "Mark as Complete" button.
    Log::line(tag, MenuBarMarkers::Action,
        m_inlineConfirmation ? QStringLiteral("Inline Complete clicked")
                             : QStringLiteral("Complete button tapped for: %1").arg(entity.type()));
    m_inlineConfirmation = false;
    return completed(m_completion.markComplete(entity));
}

Result<void> MenuBarState::logCustomUnits(const CurrentEntity& entity, const QString& typed)
{
    const std::optional<qint64> count = parseUnitCount(typed);
    if (!count)
        return Error { QStringLiteral("Enter a whole number of 1 or more.") };
    return completed(m_completion.logUnits(entity, *count));
}

Result<void> MenuBarState::completed(const Result<void>& done)
{
    Q_EMIT changed();
    return done;
}

void MenuBarState::openEntityDetail(const CurrentEntity& entity, ItemSection section)
{
    Q_EMIT activationRequested();
    const QUuid id = entity.isStep && entity.parentId ? *entity.parentId : entity.id;
    Q_EMIT m_notifications.itemShown(ItemRef { entity.kind, id }, section);
}

QString MenuBarState::entityNoun(const CurrentEntity& entity)
{
    return entity.parentType().value_or(entity.type());
}

QString MenuBarState::editName(const CurrentEntity& entity)
{
    return QStringLiteral("Edit ") + capitalizedWords(entity.type());
}
