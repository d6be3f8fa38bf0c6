#pragma once

#include "ApplyRules.h"
#include "UnsentChanges.h"

#include <functional>
#include <memory>

// How pulled notification settings (of goals, tasks …) land in the store: by
// the rule of every domain, a setting changed here and not sent yet stays
// whole against an older server row (and goes up with the push); otherwise
// the row wins whole and `schedule` re-arms the local reminder it describes.
// A delivery of the reminder is no edit: the later of the two is kept either
// way (a local row that wins keeps its own until its push, and the server
// keeps the later one).
template <typename Model, typename Row>
ApplyRules<Model, Row> notificationSettingRules(const SyncedTable& table,
    std::function<std::unique_ptr<Model>(const Row&)> create,
    std::function<void(Model&, const Row&)> schedule)
{
    return ApplyRules<Model, Row>::of(
        table, std::move(create), [schedule = std::move(schedule)](Model& local, const Row& row, bool) {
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
            local.setFireAt(row.notificationFireAt);
            local.keepLaterDelivery(row.deliveredFireAt);
            local.setUpdatedAt(row.updatedAt);
            local.setPending(false);
            schedule(local, row);
        });
}
