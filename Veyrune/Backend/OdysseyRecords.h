#pragma once

#include "RecordCoding.h"

// One odyssey; one row of "odysseys".
struct OdysseyDTO
{
    QUuid id {};
    QUuid user_id {};
    QString title {};
    std::optional<QString> description {};
    std::optional<qint64> priority {};
    std::optional<QString> status {};
    std::optional<QDateTime> start_date {};
    std::optional<QDateTime> due_date {};
    std::optional<QDateTime> next_due_day {};
    std::optional<qint64> manual_rank {};
    std::optional<qint64> priority_rank {};
    std::optional<qint64> due_date_rank {};
    std::optional<QUuid> category_id {};
    std::optional<QDateTime> started_at {};
    std::optional<QDateTime> completed_at {};
    QDateTime created_at {};
    QDateTime updated_at {};
    std::optional<QDateTime> deleted_at {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("user_id", self.user_id);
        v("title", self.title);
        v("description", self.description);
        v("priority", self.priority);
        v("status", self.status);
        v("start_date", self.start_date);
        v("due_date", self.due_date);
        v("next_due_day", self.next_due_day);
        v("manual_rank", self.manual_rank);
        v("priority_rank", self.priority_rank);
        v("due_date_rank", self.due_date_rank);
        v("category_id", self.category_id);
        v("started_at", self.started_at);
        v("completed_at", self.completed_at);
        v("created_at", self.created_at);
        v("updated_at", self.updated_at);
        v("deleted_at", self.deleted_at);
    }

    static Result<OdysseyDTO> fromJson(const QJsonObject& o) { return RecordCoding::decode<OdysseyDTO>(o); }
    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const OdysseyDTO&) const = default;
};

// One member of an odyssey, pointing at a goal, task, event, appointment or habit;
// one row of "odyssey_items". It has no owner and no soft deletion.
struct OdysseyItemDTO
{
    QUuid id {};
    QUuid odyssey_id {};
    QUuid item_id {};
    QString item_type {};
    std::optional<qint64> order_index {};
    QDateTime created_at {};
    QDateTime updated_at {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("odyssey_id", self.odyssey_id);
        v("item_id", self.item_id);
        v("item_type", self.item_type);
        v("order_index", self.order_index);
        v("created_at", self.created_at);
        v("updated_at", self.updated_at);
    }

    static Result<OdysseyItemDTO> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<OdysseyItemDTO>(o);
    }
    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const OdysseyItemDTO&) const = default;
};

// One note written on an odyssey; one row of "odyssey_notes".
struct OdysseyNoteDTO
{
    QUuid id {};
    QUuid odyssey_id {};
    QUuid user_id {};
    QString text {};
    std::optional<QUuid> author_user_id {};
    std::optional<QString> author_name {};
    std::optional<QString> author_email {};
    std::optional<QString> author_profile_picture_url {};
    QDateTime created_at {};
    QDateTime updated_at {};
    std::optional<QDateTime> deleted_at {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("id", self.id);
        v("odyssey_id", self.odyssey_id);
        v("user_id", self.user_id);
        v("text", self.text);
        v("author_user_id", self.author_user_id);
        v("author_name", self.author_name);
        v("author_email", self.author_email);
        v("author_profile_picture_url", self.author_profile_picture_url);
        v("created_at", self.created_at);
        v("updated_at", self.updated_at);
        v("deleted_at", self.deleted_at);
    }

    static Result<OdysseyNoteDTO> fromJson(const QJsonObject& o)
    {
        return RecordCoding::decode<OdysseyNoteDTO>(o);
    }
    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const OdysseyNoteDTO&) const = default;
};
