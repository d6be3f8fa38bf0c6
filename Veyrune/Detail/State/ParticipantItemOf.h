#pragma once

#include "DetailItemOf.h"
#include "DetailState.h"

#include "Veyrune/Models/DurationPer.h"
#include "Veyrune/Models/DurationUnit.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Models/ParticipantFamily.h"
#include "Veyrune/Models/RecurrenceList.h"
#include "Veyrune/Sync/Engine/StoreRows.h"

// A shared goal or habit as one of its participants sees it: the
// participant's own record (`ParticipantFamily<K>::Item`) beside the shared
// item. A value reads from the own record when it holds one, else from the
// shared item, else the sections' default; an enumeration counts only when
// its text names a case. Every write goes to the own record: the shared item
// is only read on this path, so a participant's screen cannot change it.
//
// What the owner manages (the description and the steps) reads from the
// shared item and answers ownerManaged(); the time of day and the started
// and completed stamps are the participant's alone. The item's id is the
// shared item's, which its links, applications and steps hang off.
template <typename PF>
class ParticipantItemOf final : public DetailItem
{
public:
    using Own = typename PF::Item;
    using Shared = typename PF::Shared::Item;

    ParticipantItemOf(Own& own, Shared& shared)
        : m_own(own, PF::kind)
        , m_shared(shared, PF::kind)
    { }

    // Looks up the shared item by id and `userId`'s own record of it; none
    // while either is missing.
    static DetailState::Lookup lookup(QUuid userId)
    {
        return [userId](ModelContext& context, const QUuid& id) -> std::unique_ptr<DetailItem> {
            auto shared = context.fetchUnique<Shared>(id);
            Own* own = ownRecord(context, id, userId);
            if (!shared || !*shared || !own)
                return nullptr;
            return std::make_unique<ParticipantItemOf>(*own, **shared);
        };
    }

    // `userId`'s own record of the shared item `sharedId`; none when there is none.
    static Own* ownRecord(ModelContext& context, const QUuid& sharedId, const QUuid& userId)
    {
        const QString sharedKey = PF::Item::entityDescription().property(PF::sharedColumn).name;
        const auto rows = StoreRows::where<Own>(context,
            Predicate::equal(sharedKey, sharedId) && Predicate::equal(QStringLiteral("userId"), userId));
        return rows.isEmpty() ? nullptr : rows.first();
    }

    Own& own() const { return m_own.item(); }
    const Shared& shared() const { return m_shared.item(); }

    ItemKind kind() const override { return PF::kind; }
    PersistentModel& model() const override { return m_own.model(); }
    bool has(DetailField field) const override
    {
        return ownerManaged(field) ? m_shared.has(field) : m_own.has(field);
    }
    bool ownerManaged(DetailField field) const override
    {
        return field == DetailField::description || field == DetailField::steps;
    }
    bool ownerKeepsConnections() const override { return PF::ownerKeepsConnections; }

    QUuid id() const override { return m_shared.id(); }
    // The own title as set (also an empty one), else the shared item's.
    QString title() const override
    {
        if constexpr (requires(const Own& record) { record.title()->isEmpty(); }) {
            if (const auto own = m_own.item().title())
                return *own;
        }
        return m_shared.title();
    }
    void setTitle(const QString& title) override { m_own.setTitle(title); }
    bool titleEditable() const override
    {
        return requires(const Own& record)
        {
            record.title()->isEmpty();
        };
    }
    // The owner's text as it is now, never a copy the participant kept.
    std::optional<QString> description() const override { return m_shared.description(); }
    void setDescription(const std::optional<QString>&) override { }

    std::optional<QString> status() const override { return either(m_own.status(), m_shared.status()); }
    void setStatus(const std::optional<QString>& status) override { m_own.setStatus(status); }
    std::optional<QDateTime> startedAt() const override { return m_own.startedAt(); }
    void setStartedAt(const std::optional<QDateTime>& at) override { m_own.setStartedAt(at); }
    std::optional<QDateTime> completedAt() const override { return m_own.completedAt(); }
    void setCompletedAt(const std::optional<QDateTime>& at) override { m_own.setCompletedAt(at); }

    std::optional<qint64> level(Level level) const override
    {
        return either(m_own.level(level), m_shared.level(level));
    }
    void setLevel(Level level, std::optional<qint64> value) override { m_own.setLevel(level, value); }

    ItemTimes times() const override
    {
        const ItemTimes own = m_own.times();
        if constexpr (PF::ownDatesOnly)
            return own;
        const ItemTimes shared = m_shared.times();
        ItemTimes times = own;
        times.startDate = either(own.startDate, shared.startDate);
        times.targetDate = either(own.targetDate, shared.targetDate);
        return times;
    }
    void setStartDate(const std::optional<QDateTime>& date) override { m_own.setStartDate(date); }
    void setTargetDate(const std::optional<QDateTime>& date) override { m_own.setTargetDate(date); }
    void setTimeOfDay(const std::optional<QString>& type, const std::optional<QDateTime>& customStart,
        const std::optional<QDateTime>& customEnd) override
    {
        m_own.setTimeOfDay(type, customStart, customEnd);
    }

    TargetDuration::Stored targetDuration() const override
    {
        const TargetDuration::Stored own = m_own.targetDuration();
        const TargetDuration::Stored shared = m_shared.targetDuration();
        return { either(own.value, shared.value), named(own.unit, shared.unit, &Duration::unitFromRawValue),
            named(own.per, shared.per, &Duration::perFromRawValue),
            either(own.customUnit, shared.customUnit) };
    }
    void setTargetDuration(const TargetDuration::Stored& target) override { m_own.setTargetDuration(target); }

    // The own rule field by field over the shared one; own weekdays, once
    // set, stand even when none of them reads as a day.
    RecurrenceFields repeatRule() const override
    {
        if (!m_own.has(DetailField::repeats))
            return {};
        const RecurrenceFields own = m_own.repeatRule();
        RecurrenceFields rule = own;
        if (m_shared.has(DetailField::repeats)) {
            const RecurrenceFields shared = m_shared.repeatRule();
            rule.enabled = either(own.enabled, shared.enabled);
            rule.count = either(own.count, shared.count);
            rule.per = named(own.per, shared.per, &Duration::perFromRawValue);
            rule.weekdays
                = own.weekdays ? RecurrenceList::text(strictWeekdays(*own.weekdays)) : shared.weekdays;
        }
        return rule;
    }
    // An empty own field reads through to the owner's rule, so the stored form
    // of a rule switched off (the flag alone) would hand the participant the
    // owner's rule at the next opening: switching off writes the flag (and
    // the mode, which the stored form carries either way) and keeps the
    // participant's own rule for when it is switched on again.
    void setRepeatRule(const RecurrenceFields& rule) override
    {
        if (rule.enabled == true) {
            m_own.setRepeatRule(rule);
            return;
        }
        RecurrenceFields own = m_own.repeatRule();
        own.enabled = rule.enabled;
        own.mode = rule.mode;
        m_own.setRepeatRule(own);
    }

    std::optional<QUuid> seriesId() const override { return m_own.seriesId(); }
    void setSeriesId(const std::optional<QUuid>& id) override { m_own.setSeriesId(id); }
    std::optional<qint64> occurrenceIndex() const override { return m_own.occurrenceIndex(); }
    void setOccurrenceIndex(std::optional<qint64> index) override { m_own.setOccurrenceIndex(index); }

    QList<StepRef> steps() const override { return m_shared.steps(); }
    std::optional<StepRef> addStep(
        ModelContext&, const QUuid&, const QString&, std::optional<qint64>) override
    {
        return std::nullopt;
    }

    std::optional<QString> shortcutName() const override { return m_own.shortcutName(); }
    void setShortcutName(const std::optional<QString>& name) override { m_own.setShortcutName(name); }
    bool shortcutEnabled() const override { return m_own.shortcutEnabled(); }
    void setShortcutEnabled(bool enabled) override { m_own.setShortcutEnabled(enabled); }

    std::optional<QUuid> odysseyId() const override { return std::nullopt; }
    void setOdyssey(const std::optional<QUuid>&, std::optional<qint64>) override { }

    bool isShared() const override { return true; }
    std::optional<QUuid> ownerId() const override { return m_shared.ownerId(); }
    std::optional<ItemRole> role() const override { return m_shared.role(); }

    QDateTime updatedAt() const override { return m_own.updatedAt(); }
    bool pending() const override { return m_own.pending(); }
    void stamp() override { m_own.stamp(); }
    void touch() override { m_own.touch(); }
    void markPending() override { m_own.markPending(); }

    // Whole decimal numbers between commas, nothing else (no blanks); empty pieces are skipped.
    static QSet<int> strictWeekdays(const QString& text)
    {
        QSet<int> days;
        for (const QStringView piece : QStringView(text).split(u',', Qt::SkipEmptyParts)) {
            bool ok = false;
            const int day = piece.toInt(&ok);
            if (ok && !piece.front().isSpace() && !piece.back().isSpace())
                days.insert(day);
        }
        return days;
    }

private:
    template <typename T>
    static std::optional<T> either(const std::optional<T>& own, const std::optional<T>& shared)
    {
        return own ? own : shared;
    }

    // The first text that names a case of the enumeration.
    template <typename Parse>
    static std::optional<QString> named(
        const std::optional<QString>& own, const std::optional<QString>& shared, Parse parse)
    {
        if (own && parse(*own))
            return own;
        if (shared && parse(*shared))
            return shared;
        return std::nullopt;
    }

    DetailItemOf<Own> m_own;
    DetailItemOf<Shared> m_shared;
};
