#include "PersonalSettings.h"

#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalParticipantSettings.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Foundation/UuidText.h"

namespace {

// Copies the owner's value into an unset own field; true when it did.
template <typename T, typename Set>
bool fill(const std::optional<T>& own, const std::optional<T>& shared, Set set)
{
    if (own || !shared)
        return false;
    set(*shared);
    return true;
}

bool validMode(const std::optional<QString>& mode)
{
    return mode == u"every" || mode == u"timesPer";
}

} // namespace

namespace PersonalSettings {

bool backfill(LocalParticipantSettings& own, const LocalGoal& shared)
{
    if (!own.title() && !own.desc() && !own.priority() && !own.difficulty() && !own.startDate())
        return false;
    using O = LocalParticipantSettings;
    bool changed
        = fill(own.title(), std::optional(shared.title()), [&](const QString& v) { own.setTitle(v); });
    const auto copy = [&](auto read, auto write) {
        changed |= fill(read(own), read(shared), [&](const auto& v) { write(own, v); });
    };
    // A description or status both records lack is no change: otherwise every
    // showing of the screen would stamp the record and send it again.
    changed |= fill(own.desc(), shared.desc(), [&](const QString& v) { own.setDesc(v); });
    changed |= fill(own.status(), shared.status(), [&](const QString& v) { own.setStatus(v); });
    copy([](const auto& r) { return r.priority(); }, [](O& r, const auto& v) { r.setPriority(v); });
    copy([](const auto& r) { return r.difficulty(); }, [](O& r, const auto& v) { r.setDifficulty(v); });
    copy([](const auto& r) { return r.startDate(); }, [](O& r, const auto& v) { r.setStartDate(v); });
    copy([](const auto& r) { return r.targetDate(); }, [](O& r, const auto& v) { r.setTargetDate(v); });
    copy([](const auto& r) { return r.targetDurationValue(); },
        [](O& r, const auto& v) { r.setTargetDurationValue(v); });
    copy([](const auto& r) { return r.targetDurationUnit(); },
        [](O& r, const auto& v) { r.setTargetDurationUnit(v); });
    copy([](const auto& r) { return r.targetDurationPer(); },
        [](O& r, const auto& v) { r.setTargetDurationPer(v); });
    copy([](const auto& r) { return r.targetDurationCustomUnit(); },
        [](O& r, const auto& v) { r.setTargetDurationCustomUnit(v); });
    copy([](const auto& r) { return r.repeatsEnabled(); },
        [](O& r, const auto& v) { r.setRepeatsEnabled(v); });
    copy([](const auto& r) { return r.repeatsCount(); }, [](O& r, const auto& v) { r.setRepeatsCount(v); });
    copy([](const auto& r) { return r.repeatsPer(); }, [](O& r, const auto& v) { r.setRepeatsPer(v); });
    copy([](const auto& r) { return r.repeatsWeekdays(); },
        [](O& r, const auto& v) { r.setRepeatsWeekdays(v); });
    copy([](const auto& r) { return r.timeOfDayType(); }, [](O& r, const auto& v) { r.setTimeOfDayType(v); });
    copy([](const auto& r) { return r.customStartTime(); },
        [](O& r, const auto& v) { r.setCustomStartTime(v); });
    copy([](const auto& r) { return r.customEndTime(); }, [](O& r, const auto& v) { r.setCustomEndTime(v); });
    copy([](const auto& r) { return r.categoryId(); }, [](O& r, const auto& v) { r.setCategoryId(v); });
    copy([](const auto& r) { return r.categoryName(); }, [](O& r, const auto& v) { r.setCategoryName(v); });
    copy([](const auto& r) { return r.seriesId(); }, [](O& r, const auto& v) { r.setSeriesId(v); });
    copy([](const auto& r) { return r.occurrenceIndex(); },
        [](O& r, const auto& v) { r.setOccurrenceIndex(v); });
    copy([](const auto& r) { return r.nextDueDay(); }, [](O& r, const auto& v) { r.setNextDueDay(v); });
    return changed;
}

QString repeatModeKey(const QUuid& goalId)
{
    return QStringLiteral("goal.") + uuidText(goalId) + QStringLiteral(".repeat.mode");
}

std::optional<QString> repeatMode(const LocalParticipantSettings& own, const UserDefaults& defaults)
{
    if (validMode(own.repeatsMode()))
        return own.repeatsMode();
    const std::optional<QString> kept = defaults.string(repeatModeKey(own.goalId()));
    return validMode(kept) ? kept : std::nullopt;
}

} // namespace PersonalSettings
