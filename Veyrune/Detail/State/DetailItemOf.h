#pragma once

#include "DetailItem.h"

#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <type_traits>

// DetailItem over one stored model of any item family. A field is there when
// the model's field list names it (its position exists); the accessors of the
// fields a kind lacks are never instantiated. A field the model stores as
// required (a reminder's status and date) reads as set, and clearing it is
// refused: the value stays.
template <typename M>
class DetailItemOf final : public DetailItem
{
public:
    DetailItemOf(M& item, ItemKind kind)
        : m_item(item)
        , m_kind(kind)
    { }

    M& item() const { return m_item; }

    ItemKind kind() const override { return m_kind; }
    PersistentModel& model() const override { return m_item; }

    bool has(DetailField field) const override
    {
        switch (field) {
        case DetailField::description:
            return HasDescription;
        case DetailField::status:
            return HasStatus;
        case DetailField::priority:
            return HasPriority;
        case DetailField::difficulty:
            return HasDifficulty;
        case DetailField::startDate:
            return HasStartDate;
        case DetailField::targetDate:
            return HasTargetDate || HasDueDate;
        case DetailField::timeOfDay:
            return HasTimeOfDay;
        case DetailField::targetDuration:
            return HasTargetDuration;
        case DetailField::repeats:
            return HasRepeats;
        case DetailField::steps:
            return HasSteps;
        case DetailField::shortcut:
            return HasShortcut;
        case DetailField::series:
            return HasSeries;
        }
        return false;
    }

    QUuid id() const override { return m_item.localId(); }
    QString title() const override
    {
        if constexpr (HasTitle)
            return valueOf(m_item.title()).value_or(QString());
        return {};
    }
    void setTitle(const QString& title) override
    {
        if constexpr (HasTitle)
            m_item.setTitle(title);
    }

    std::optional<QString> description() const override
    {
        if constexpr (HasDescription)
            return m_item.desc();
        return std::nullopt;
    }
    void setDescription(const std::optional<QString>& text) override
    {
        if constexpr (HasDescription)
            m_item.setDesc(text);
    }

    std::optional<QString> status() const override
    {
        if constexpr (HasStatus)
            return valueOf(m_item.status());
        return std::nullopt;
    }
    void setStatus(const std::optional<QString>& status) override
    {
        if constexpr (HasStatus)
            store<decltype(m_item.status())>(status, [this](const auto& value) { m_item.setStatus(value); });
    }
    std::optional<QDateTime> startedAt() const override
    {
        if constexpr (HasWorkTimes)
            return m_item.startedAt();
        return std::nullopt;
    }
    void setStartedAt(const std::optional<QDateTime>& at) override
    {
        if constexpr (HasWorkTimes)
            m_item.setStartedAt(at);
    }
    std::optional<QDateTime> completedAt() const override
    {
        if constexpr (HasWorkTimes)
            return m_item.completedAt();
        return std::nullopt;
    }
    void setCompletedAt(const std::optional<QDateTime>& at) override
    {
        if constexpr (HasWorkTimes)
            m_item.setCompletedAt(at);
    }

    std::optional<qint64> level(Level level) const override
    {
        if (level == Level::priority) {
            if constexpr (HasPriority)
                return m_item.priority();
        } else {
            if constexpr (HasDifficulty)
                return m_item.difficulty();
        }
        return std::nullopt;
    }
    void setLevel(Level level, std::optional<qint64> value) override
    {
        if (level == Level::priority) {
            if constexpr (HasPriority)
                m_item.setPriority(value);
        } else {
            if constexpr (HasDifficulty)
                m_item.setDifficulty(value);
        }
    }

    ItemTimes times() const override
    {
        ItemTimes times;
        if constexpr (HasStartDate)
            times.startDate = m_item.startDate();
        if constexpr (HasTargetDate)
            times.targetDate = valueOf(m_item.targetDate());
        else if constexpr (HasDueDate)
            times.targetDate = m_item.dueDate();
        if constexpr (HasTimeOfDay) {
            times.timeOfDayType = m_item.timeOfDayType();
            times.customStartTime = m_item.customStartTime();
            times.customEndTime = m_item.customEndTime();
        }
        return times;
    }
    void setStartDate(const std::optional<QDateTime>& date) override
    {
        if constexpr (HasStartDate)
            m_item.setStartDate(date);
    }
    void setTargetDate(const std::optional<QDateTime>& date) override
    {
        if constexpr (HasTargetDate)
            store<decltype(m_item.targetDate())>(
                date, [this](const auto& value) { m_item.setTargetDate(value); });
        else if constexpr (HasDueDate)
            m_item.setDueDate(date);
    }
    void setTimeOfDay(const std::optional<QString>& type, const std::optional<QDateTime>& customStart,
        const std::optional<QDateTime>& customEnd) override
    {
        if constexpr (HasTimeOfDay) {
            m_item.setTimeOfDayType(type);
            m_item.setCustomStartTime(customStart);
            m_item.setCustomEndTime(customEnd);
        }
    }

    TargetDuration::Stored targetDuration() const override
    {
        if constexpr (HasTargetDuration)
            return { m_item.targetDurationValue(), m_item.targetDurationUnit(), m_item.targetDurationPer(),
                m_item.targetDurationCustomUnit() };
        return {};
    }
    void setTargetDuration(const TargetDuration::Stored& target) override
    {
        if constexpr (HasTargetDuration) {
            m_item.setTargetDurationValue(target.value);
            m_item.setTargetDurationUnit(target.unit);
            m_item.setTargetDurationPer(target.per);
            m_item.setTargetDurationCustomUnit(target.customUnit);
        }
    }

    RecurrenceFields repeatRule() const override
    {
        if constexpr (HasRepeats)
            return RecurrenceFields::of(m_item);
        return {};
    }
    void setRepeatRule(const RecurrenceFields& rule) override
    {
        if constexpr (HasRepeats)
            rule.storeInto(m_item);
    }

    std::optional<QUuid> seriesId() const override
    {
        if constexpr (HasSeries)
            return m_item.seriesId();
        return std::nullopt;
    }
    void setSeriesId(const std::optional<QUuid>& id) override
    {
        if constexpr (HasSeries)
            m_item.setSeriesId(id);
    }
    std::optional<qint64> occurrenceIndex() const override
    {
        if constexpr (HasSeries)
            return m_item.occurrenceIndex();
        return std::nullopt;
    }
    void setOccurrenceIndex(std::optional<qint64> index) override
    {
        if constexpr (HasSeries)
            m_item.setOccurrenceIndex(index);
    }

    QList<StepRef> steps() const override
    {
        QList<StepRef> refs;
        if constexpr (HasSteps) {
            for (auto* step : m_item.steps())
                refs.append(StepRef(step));
        }
        return refs;
    }
    std::optional<StepRef> addStep(
        ModelContext& context, const QUuid& id, const QString& title, std::optional<qint64> order) override
    {
        if constexpr (HasSteps) {
            using Step = std::remove_pointer_t<typename decltype(m_item.steps())::value_type>;
            Step* step = context.create<Step>(id, m_item.localId(), title, order);
            auto steps = m_item.steps();
            steps.append(step);
            m_item.setSteps(steps);
            return StepRef(step);
        }
        return std::nullopt;
    }

    std::optional<QString> shortcutName() const override
    {
        if constexpr (HasShortcut)
            return m_item.shortcutName();
        return std::nullopt;
    }
    void setShortcutName(const std::optional<QString>& name) override
    {
        if constexpr (HasShortcut)
            m_item.setShortcutName(name);
    }
    bool shortcutEnabled() const override
    {
        if constexpr (HasShortcut)
            return m_item.shortcutEnabled();
        return false;
    }
    void setShortcutEnabled(bool enabled) override
    {
        if constexpr (HasShortcut)
            m_item.setShortcutEnabled(enabled);
    }

    std::optional<QUuid> odysseyId() const override
    {
        if constexpr (HasOdyssey)
            return m_item.odysseyId();
        return std::nullopt;
    }
    void setOdyssey(const std::optional<QUuid>& id, std::optional<qint64> order) override
    {
        if constexpr (HasOdyssey) {
            m_item.setOdysseyId(id);
            m_item.setOdysseyOrder(order);
        }
    }

    bool isShared() const override
    {
        if constexpr (HasSharing)
            return m_item.isShared();
        return false;
    }
    std::optional<QUuid> ownerId() const override
    {
        if constexpr (requires { M::OwnerId; })
            return FromStoredVariant<std::optional<QUuid>>::convert(m_item.value(M::OwnerId));
        else if constexpr (requires { M::HabitOwnerId; })
            return FromStoredVariant<std::optional<QUuid>>::convert(m_item.value(M::HabitOwnerId));
        else if constexpr (requires { M::OdysseyOwnerId; })
            return FromStoredVariant<std::optional<QUuid>>::convert(m_item.value(M::OdysseyOwnerId));
        return std::nullopt;
    }
    std::optional<ItemRole> role() const override
    {
        if constexpr (HasSharing)
            return ItemRoles::of(m_item);
        return std::nullopt;
    }

    QDateTime updatedAt() const override { return m_item.updatedAt(); }
    bool pending() const override { return m_item.pending(); }
    void stamp() override
    {
        m_item.setUpdatedAt(Clock::now());
        m_item.setPending(true);
    }
    void touch() override { m_item.setUpdatedAt(Clock::now()); }
    void markPending() override { m_item.setPending(true); }

private:
    template <typename T>
    static std::optional<T> valueOf(const std::optional<T>& value)
    {
        return value;
    }
    template <typename T>
    static std::optional<T> valueOf(const T& value)
    {
        return value;
    }

    // Writes an optional value into a field stored as optional or as required
    // (`Stored`, the getter's type, tells which); a required field keeps its
    // value when cleared.
    template <typename Stored, typename T, typename Write>
    static void store(const std::optional<T>& value, Write write)
    {
        if constexpr (std::is_same_v<Stored, std::optional<T>>)
            write(value);
        else if (value)
            write(*value);
    }

    static constexpr bool HasTitle = requires { M::Title; };
    static constexpr bool HasDescription = requires { M::Desc; };
    static constexpr bool HasStatus = requires { M::Status; };
    static constexpr bool HasWorkTimes = requires
    {
        M::StartedAt;
        M::CompletedAt;
    };
    static constexpr bool HasPriority = requires { M::Priority; };
    static constexpr bool HasDifficulty = requires { M::Difficulty; };
    static constexpr bool HasStartDate = requires { M::StartDate; };
    static constexpr bool HasTargetDate = requires { M::TargetDate; };
    // An odyssey's end is its due date; it plays the target date's part.
    static constexpr bool HasDueDate = requires { M::DueDate; };
    static constexpr bool HasTimeOfDay = requires
    {
        M::TimeOfDayType;
        M::CustomStartTime;
        M::CustomEndTime;
    };
    static constexpr bool HasTargetDuration = requires
    {
        M::TargetDurationValue;
        M::TargetDurationUnit;
        M::TargetDurationPer;
        M::TargetDurationCustomUnit;
    };
    static constexpr bool HasRepeats = requires
    {
        M::RepeatsEnabled;
        M::RepeatsMode;
        M::RepeatsEndOccurrences;
    };
    static constexpr bool HasSeries = requires
    {
        M::SeriesId;
        M::OccurrenceIndex;
    };
    static constexpr bool HasSteps = requires(M & m) { m.steps(); };
    static constexpr bool HasShortcut = requires
    {
        M::ShortcutName;
        M::ShortcutEnabled;
    };
    static constexpr bool HasOdyssey = requires
    {
        M::OdysseyId;
        M::OdysseyOrder;
    };
    static constexpr bool HasSharing = requires
    {
        M::IsShared;
        M::PartnerRole;
    };

    M& m_item;
    ItemKind m_kind;
};
