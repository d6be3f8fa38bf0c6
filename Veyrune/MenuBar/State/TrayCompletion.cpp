#include "Veyrune/MenuBar/State/TrayCompletion.h"

#include "Veyrune/App/AppNotices.h"
#include "Veyrune/MenuBar/State/BlockEarlyEnd.h"
#include "Veyrune/MenuBar/State/CurrentEntity.h"
#include "Veyrune/MenuBar/State/MenuBarMarkers.h"
#include "Veyrune/MenuBar/State/StepCompletion.h"
#include "Veyrune/MenuBar/State/TimerKinds.h"
#include "Veyrune/Models/ItemCompletion.h"
#include "Veyrune/Models/TargetDuration.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/Log.h"
#include "Veyrune/Platform/Foundation/UuidText.h"

namespace {

const QString tag = QStringLiteral("[MenuBar]");

Error failure(const QString& message)
{
    Log::line(tag, Log::Marker::Failed, message);
    return Error { message };
}

void done(const QString& message)
{
    Log::line(tag, Log::Marker::Done, message);
}

Error notFound(const CurrentEntity& entity)
{
    const QString message
        = QStringLiteral("%1 not found with ID: %2").arg(entity.typeName(), uuidText(entity.id));
    Log::line(tag, Log::Marker::Warning, message);
    return Error { message };
}

bool isDated(ItemKind kind)
{
    return visitFamily(kind, []<typename Family>(Family) { return Family::dated; });
}

} // namespace

TrayCompletion::TrayCompletion(StoreWrite writer, TimerControl& timers, AppNotices& notifications)
    : m_context(writer.context())
    , m_timers(timers)
    , m_notifications(notifications)
    , m_writer(std::move(writer))
{ }

Result<void> TrayCompletion::markComplete(const CurrentEntity& entity)
{
    const QDateTime now = Clock::now();
    Log::line(tag, MenuBarMarkers::Action,
        QStringLiteral("Marking complete directly: %1 - %2").arg(entity.type(), uuidText(entity.id)));
    return endBlocksAnd(entity, now, [&] { return complete(entity, now); });
}

Result<void> TrayCompletion::logUnits(const CurrentEntity& entity, qint64 count)
{
    const QDateTime now = Clock::now();
    Log::line(tag, MenuBarMarkers::Action,
        QStringLiteral("Logging custom unit completion: %1 %2s for %3")
            .arg(count)
            .arg(entity.customDurationUnit.value_or(QString()), entity.type()));
    return endBlocksAnd(
        entity, now, [&] { return entity.isStep ? stepDone(entity, now) : recordUnits(entity, count, now); });
}

Result<void> TrayCompletion::endBlocksAnd(
    const CurrentEntity& entity, const QDateTime& now, const std::function<Result<OnceSaved>()>& completion)
{
    BlockEarlyEnd ended;
    OnceSaved onceSaved;
    const Written written = m_writer.write([&]() -> Result<void> {
        const Result<BlockEarlyEnd> end = endCurrentBlockEarly(m_context, entity.id, now);
        if (!end)
            return end.error();
        ended = *end;
        Result<OnceSaved> completed = completion();
        if (!completed)
            return completed.error();
        onceSaved = std::move(*completed);
        return {};
    });
    if (written.isFailed()) {
        BlockEarlyEnd::logFailure(written.message());
        return written.result();
    }
    ended.log();
    if (onceSaved)
        onceSaved();
    return {};
}

Result<TrayCompletion::OnceSaved> TrayCompletion::complete(const CurrentEntity& entity, const QDateTime& now)
{
    if (entity.isStep)
        return stepDone(entity, now);
    if (TimerKinds::isTimed(entity.kind) && entity.hasTimeTracking)
        return recordUnits(entity, 1, now);
    if (isDated(entity.kind)) {
        // Events and appointments keep no sessions: the stored end of their
        // blocks says it all. The notice still goes out once that is stored,
        // as for every kind, and their screens log nothing for it.
        return OnceSaved([this, item = ItemRef { entity.kind, entity.id }] {
            Q_EMIT m_notifications.unitCompleted(item);
        });
    }
    if (!TimerKinds::isTimed(entity.kind)) {
        // An odyssey is not completed from here: its block ends now, and that is all.
        Log::line(tag, Log::Marker::Warning, QStringLiteral("Unknown entity type: %1").arg(entity.type()));
        return OnceSaved();
    }
    const Result<bool> found = TimerKinds::with(
        m_context, entity.kind, entity.id, [&](auto& item) { ItemCompletion::markDone(item, now); });
    if (!found)
        return found.error();
    if (!*found)
        return notFound(entity);
    return OnceSaved(
        [noun = entity.typeName()] { done(QStringLiteral("%1 marked as complete successfully").arg(noun)); });
}

Result<TrayCompletion::OnceSaved> TrayCompletion::stepDone(const CurrentEntity& entity, const QDateTime& now)
{
    if (const Result<void> ticked = completeStep(m_context, entity, now); !ticked)
        return ticked.error();
    return OnceSaved([noun = entity.typeName()] { done(QStringLiteral("%1 saved successfully").arg(noun)); });
}

// The one unit completion every screen records: a session as long as the units.
Result<TrayCompletion::OnceSaved> TrayCompletion::recordUnits(
    const CurrentEntity& entity, qint64 count, const QDateTime& now)
{
    Result<void> recorded;
    const Result<bool> found = TimerKinds::with(m_context, entity.kind, entity.id, [&](auto& item) {
        const auto seconds = TargetDuration::seconds(item.targetDurationUnit(), count, now);
        recorded = seconds ? m_timers.logCompletedSession(item, *seconds)
                           : Result<void>(failure(QStringLiteral("That amount is too large to record.")));
    });
    if (!found)
        return found.error();
    if (!*found)
        return notFound(entity);
    if (!recorded)
        return recorded.error();
    return OnceSaved();
}
