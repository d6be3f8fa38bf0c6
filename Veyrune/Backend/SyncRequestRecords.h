#pragma once

#include "PartnerRows.h"
#include "RecordCoding.h"

// The body that marks one row deleted; both columns hold the same instant. It cannot
// undelete a row.
struct SoftDelete
{
    QDateTime deletedAt {};
    QDateTime updatedAt {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("deleted_at", self.deletedAt);
        v("updated_at", self.updatedAt);
    }

    QJsonObject toJson() const { return RecordCoding::encode(*this); }

    static SoftDelete at(const QDateTime& instant) { return { instant, instant }; }
    bool operator==(const SoftDelete&) const = default;
};

// A new "task_partners" row.
struct TaskPartnerInsert
{
    QUuid taskId {};
    QUuid partnerUserId {};
    QString role {};
    QString status {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("task_id", self.taskId);
        v("partner_user_id", self.partnerUserId);
        v("role", self.role);
        v("status", self.status);
    }

    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const TaskPartnerInsert&) const = default;
};

// A new "habit_partners" row.
struct HabitPartnerInsert
{
    QUuid habitId {};
    QUuid partnerUserId {};
    QString role {};
    QString status {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("habit_id", self.habitId);
        v("partner_user_id", self.partnerUserId);
        v("role", self.role);
        v("status", self.status);
    }

    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const HabitPartnerInsert&) const = default;
};

// An "event_partners" or "appointment_partners" row, upserted on the item's
// column and "user_id".
template <const char* ItemKey>
struct PartnerUpsertOf
{
    QUuid itemId {};
    QUuid userId {};
    QString role {};
    QString status {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v(ItemKey, self.itemId);
        v("user_id", self.userId);
        v("role", self.role);
        v("status", self.status);
    }

    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const PartnerUpsertOf&) const = default;
};

using EventPartnerUpsert = PartnerUpsertOf<PartnerItemKey::event>;
using AppointmentPartnerUpsert = PartnerUpsertOf<PartnerItemKey::appointment>;

// A "goal_partners" row, upserted on ("goal_id", "partner_user_id").
struct GoalPartnerUpsert
{
    QUuid goalId {};
    QUuid partnerUserId {};
    QString role {};
    QString status {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("goal_id", self.goalId);
        v("partner_user_id", self.partnerUserId);
        v("role", self.role);
        v("status", self.status);
    }

    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const GoalPartnerUpsert&) const = default;
};

// A connection e-mail address to add to "user_connection_emails".
struct ConnectionEmailInsertPayload
{
    QUuid userId {};
    QString email {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("user_id", self.userId);
        v("email", self.email);
    }

    QJsonObject toJson() const { return RecordCoding::encode(*this); }
    bool operator==(const ConnectionEmailInsertPayload&) const = default;
};

// Parameters of the remote procedures. An empty optional parameter is left out so
// that the function's own default applies.

// Parameters of "create_partner_invite".
struct CreatePartnerInviteParams
{
    QUuid goalId {};
    QString inviteeEmail {};
    QString role {};
    qint64 expiresInDays = 0;

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("p_goal_id", self.goalId);
        v("p_invitee_email", self.inviteeEmail);
        v("p_role", self.role);
        v("p_expires_in_days", self.expiresInDays);
    }

    QJsonObject toJson() const { return RecordCoding::encode(*this, RecordCoding::AbsentOptional::LeaveOut); }
    bool operator==(const CreatePartnerInviteParams&) const = default;
};

// Parameters of "create_task_partner_invite".
struct CreateTaskPartnerInviteParams
{
    QUuid taskId {};
    QString inviteeEmail {};
    QString role {};
    qint64 expiresInDays = 0;

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("p_task_id", self.taskId);
        v("p_invitee_email", self.inviteeEmail);
        v("p_role", self.role);
        v("p_expires_in_days", self.expiresInDays);
    }

    QJsonObject toJson() const { return RecordCoding::encode(*this, RecordCoding::AbsentOptional::LeaveOut); }
    bool operator==(const CreateTaskPartnerInviteParams&) const = default;
};

// Parameters of "log_partner_event"; an empty payload is sent as an empty object.
struct LogPartnerEventParams
{
    QUuid goalId {};
    QString type {};
    std::optional<QUuid> targetUserId {};
    RecordCoding::StringMap payload {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("p_goal_id", self.goalId);
        v("p_type", self.type);
        v("p_target_user_id", self.targetUserId);
        v("p_payload", self.payload);
    }

    QJsonObject toJson() const { return RecordCoding::encode(*this, RecordCoding::AbsentOptional::LeaveOut); }
    bool operator==(const LogPartnerEventParams&) const = default;
};

// Parameters of "accept_partner_invite" and "decline_partner_invite".
struct InviteTokenParams
{
    QString token {};

    template <typename Self, typename Visitor>
    static void visit(Self& self, Visitor& v)
    {
        v("p_token", self.token);
    }

    QJsonObject toJson() const { return RecordCoding::encode(*this, RecordCoding::AbsentOptional::LeaveOut); }
    bool operator==(const InviteTokenParams&) const = default;
};
