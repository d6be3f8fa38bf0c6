#pragma once

#include "Veyrune/Sync/Engine/RecordFields.h"

#include <QUuid>

// Upload rows that read the same from the models of every kind of item: a
// note (sent under its author, the signed-in user when the note names none),
// a notification setting and a checklist step. Pure: they read the model.
namespace ItemUploadRows {

template <typename Row, typename Note>
Row noteRow(const Note& note, const QUuid& userId)
{
    static const RecordFields::ColumnNames computed { "user_id" };
    Row row = RecordFields::readRecord<Row>(note, {}, computed);
    row.userId = note.authorUserId().value_or(userId);
    return row;
}

template <typename Row, typename Notification>
Row notificationRow(const Notification& notification)
{
    static const RecordFields::Renames renames {
        { "timing", "timingRawValue" },
        { "notification_fire_at", "fireAt" },
    };
    return RecordFields::readRecord<Row>(notification, renames);
}

// A step as sent: the server's copy is never pending; a live step has no
// deletion time (a deleted step goes as the table's soft delete).
template <typename Row, typename Step>
Row stepRow(const Step& step)
{
    static const RecordFields::ColumnNames computed { "pending", "deleted_at" };
    Row row = RecordFields::readRecord<Row>(step, {}, computed);
    row.pending = false;
    return row;
}

} // namespace ItemUploadRows
