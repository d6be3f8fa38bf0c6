#pragma once

#include "ApplyRules.h"
#include "UnsentChanges.h"

#include <functional>
#include <memory>

// How pulled notification settings (of goals, tasks …) land in the store. The
// setting follows the server; a setting changed here after the server's
// version keeps its own fire time, change time and pending flag until the push
// sends them. Otherwise the row wins whole and `schedule` re-arms the local
// reminder it describes.
template <typename Model, typename Row>
ApplyRules<Model, Row> notificationSettingRules(ModelContext& store, UnsentChanges& unsent,
    std::function<std::unique_ptr<Model>(const Row&)> create,
    std::function<void(Model&, const Row&)> schedule)
{
    ApplyRules<Model, Row> rules;
    rules.create = std::move(create);
    rules.apply = [&store, &unsent, schedule = std::move(schedule)](
                      Model& local, const Row& row, bool created) {
        const bool isProtected = !created && unsent.contains(local) && local.updatedAt() > row.updatedAt;
        local.setIsEnabled(row.isEnabled);
        local.setTimingRawValue(row.timing);
        local.setCustomMinutes(row.customMinutes);
        local.setCustomHours(row.customHours);
        local.setCustomDays(row.customDays);
        local.setCustomWeeks(row.customWeeks);
        local.setHasAlarm(row.hasAlarm);
        local.setTriggerRescheduleOnDismiss(row.triggerRescheduleOnDismiss.value_or(false));
        local.setRescheduleNotificationSent(row.rescheduleNotificationSent.value_or(false));
        local.setLastRescheduledAt(row.lastRescheduledAt);
        if (isProtected)
            return;
        store.discardRecordedChange(&local);
        local.setFireAt(row.notificationFireAt);
        local.setUpdatedAt(row.updatedAt);
        local.setPending(false);
        schedule(local, row);
    };
    // The rule above keeps part of a protected local change; it drops the
    // record itself when the row wins.
    rules.replacesLocalChanges = false;
    return rules;
}
