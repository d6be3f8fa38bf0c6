#pragma once

#include "GoalSyncTestSupport.h"

#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Sync/Domains/Habit/HabitSyncDomain.h"
#include "Veyrune/Sync/Domains/Reminder/ReminderSyncDomain.h"
#include "Veyrune/Sync/Domains/SyncNotices.h"
#include "Veyrune/Sync/Domains/Task/TaskSyncDomain.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>

// What the pulls told the notification service.
class RecordingItemNotices : public SyncNotices
{
public:
    struct NoteAdded
    {
        QUuid noteId;
        std::optional<QString> authorName;
        QString itemTitle;
        QString itemKind;
        QUuid itemId;
    };

    void notifyNoteAdded(const QUuid& noteId, const std::optional<QString>& authorName,
        const QString& itemTitle, const ItemRef& item) override
    {
        notesAdded.append({ noteId, authorName, itemTitle, ItemKinds::title(item.kind), item.id });
    }
    void armReminder(ItemKind kind, const QUuid& recordId) override
    {
        remindersArmed.append({ kind, recordId });
    }

    QList<NoteAdded> notesAdded;
    // Each by its kind and notification record.
    QList<ItemRef> remindersArmed;
};

// A device whose sync runs the goal domain and the item domains, in the
// order the program registers them.
class ItemSyncDevice : public GoalSyncDevice
{
public:
    explicit ItemSyncDevice(QUrl baseUrl = {})
        : GoalSyncDevice(std::move(baseUrl))
    {
        registry().add(std::make_shared<HabitSyncDomain>(notices));
        registry().add(std::make_shared<TaskSyncDomain>(notices));
        registry().add(std::make_shared<ReminderSyncDomain>());
    }

    // A row as the server holds it now, read with this device's rights; empty when none.
    QJsonObject serverRow(const QString& table, const QUuid& id)
    {
        auto rows
            = runToEnd(client().from(table).select(QStringLiteral("*")).eq(QStringLiteral("id"), id).rows());
        return rows.ok() && !rows->isEmpty() ? rows->first().toObject() : QJsonObject {};
    }

    // Writes rows straight to the server under this device's account, as
    // another client would.
    bool upsertOnServer(
        const QString& table, const QJsonObject& row, const QString& onConflict = QStringLiteral("id"))
    {
        auto written = runToEnd(client().from(table).upsert(QJsonArray { row }, onConflict).execute());
        if (!written)
            ADD_FAILURE() << written.error().description().toStdString();
        return written.ok();
    }

    std::shared_ptr<RecordingItemNotices> notices = std::make_shared<RecordingItemNotices>();
};

// A date as the server stores it: to the millisecond, in UTC.
inline QDateTime serverTime(const QDateTime& time)
{
    return QDateTime::fromMSecsSinceEpoch(time.toMSecsSinceEpoch(), QTimeZone::utc());
}
