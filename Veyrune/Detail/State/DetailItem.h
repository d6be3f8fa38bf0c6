#pragma once

#include "DetailField.h"
#include "StepRef.h"

#include "Veyrune/Models/ItemKind.h"
#include "Veyrune/Models/ItemRole.h"
#include "Veyrune/Models/ItemTimes.h"
#include "Veyrune/Models/RecurrenceFields.h"
#include "Veyrune/Models/TargetDuration.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

class ModelContext;
class PersistentModel;

// One item of any kind as the shared detail sections see it: its id, title
// and the field groups a section edits, whatever model stores them. The
// models share their fields through compile-time field sets; a section widget
// (a QObject) cannot be a template, so it works through this face.
// DetailItemOf<M> implements it once for every model.
//
// Getters of a field the kind lacks answer nothing; setters of such a field
// do nothing. Nothing here stamps or saves: DetailState::edit() does.
class DetailItem
{
public:
    enum class Level { priority, difficulty };

    virtual ~DetailItem() = default;

    virtual ItemKind kind() const = 0;
    virtual PersistentModel& model() const = 0;
    virtual bool has(DetailField field) const = 0;
    // A field someone else manages: shown, not changed here (a participant
    // sees the owner's description and steps).
    virtual bool ownerManaged(DetailField) const { return false; }
    // Whether the item's categories, tags, applications and people are its
    // owner's to manage, so that this screen only shows them (a participant
    // of a shared habit).
    virtual bool ownerKeepsConnections() const { return false; }

    virtual QUuid id() const = 0;
    virtual QString title() const = 0;
    virtual void setTitle(const QString& title) = 0;
    // Whether this screen may rename the item (a participant of a shared
    // habit has no title of their own and keeps the owner's).
    virtual bool titleEditable() const { return true; }
    virtual std::optional<QString> description() const = 0;
    virtual void setDescription(const std::optional<QString>& text) = 0;

    virtual std::optional<QString> status() const = 0;
    virtual void setStatus(const std::optional<QString>& status) = 0;
    virtual std::optional<QDateTime> startedAt() const = 0;
    virtual void setStartedAt(const std::optional<QDateTime>& at) = 0;
    virtual std::optional<QDateTime> completedAt() const = 0;
    virtual void setCompletedAt(const std::optional<QDateTime>& at) = 0;

    virtual std::optional<qint64> level(Level level) const = 0;
    virtual void setLevel(Level level, std::optional<qint64> value) = 0;

    virtual ItemTimes times() const = 0;
    virtual void setStartDate(const std::optional<QDateTime>& date) = 0;
    virtual void setTargetDate(const std::optional<QDateTime>& date) = 0;
    // The time of day with its custom window, written together.
    virtual void setTimeOfDay(const std::optional<QString>& type, const std::optional<QDateTime>& customStart,
        const std::optional<QDateTime>& customEnd)
        = 0;

    virtual TargetDuration::Stored targetDuration() const = 0;
    virtual void setTargetDuration(const TargetDuration::Stored& target) = 0;

    virtual RecurrenceFields repeatRule() const = 0;
    virtual void setRepeatRule(const RecurrenceFields& rule) = 0;

    virtual std::optional<QUuid> seriesId() const = 0;
    virtual void setSeriesId(const std::optional<QUuid>& id) = 0;
    virtual std::optional<qint64> occurrenceIndex() const = 0;
    virtual void setOccurrenceIndex(std::optional<qint64> index) = 0;

    // In the order the item holds them.
    virtual QList<StepRef> steps() const = 0;
    // Makes a step of the item's kind (the model's initialiser: pending, not
    // completed, "notStarted"), inserts it and appends it to the item.
    virtual std::optional<StepRef> addStep(
        ModelContext& context, const QUuid& id, const QString& title, std::optional<qint64> order)
        = 0;

    virtual std::optional<QString> shortcutName() const = 0;
    virtual void setShortcutName(const std::optional<QString>& name) = 0;
    virtual bool shortcutEnabled() const = 0;
    virtual void setShortcutEnabled(bool enabled) = 0;

    // The odyssey the item belongs to and its place there, written together.
    virtual std::optional<QUuid> odysseyId() const = 0;
    virtual void setOdyssey(const std::optional<QUuid>& id, std::optional<qint64> order) = 0;

    // An item someone else shares with the signed-in user, and their role
    // (none while the stored one names no known role).
    virtual bool isShared() const = 0;
    // Whose item it is; none for an item made on this device or a kind no one shares.
    virtual std::optional<QUuid> ownerId() const = 0;
    virtual std::optional<ItemRole> role() const = 0;

    virtual QDateTime updatedAt() const = 0;
    virtual bool pending() const = 0;
    // An edit made on a screen: changed now, waiting for upload.
    virtual void stamp() = 0;
    // The change time only, for edits that stamp the item without marking it pending.
    virtual void touch() = 0;
    // Waiting for upload, without a new change time (a guard restoring a value).
    virtual void markPending() = 0;
};
