#pragma once

#include "Support/UiTest.h"

#include "Veyrune/Models/HabitType.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalAppointmentNote.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventNote.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitNote.h"
#include "Veyrune/Models/LocalNote.h"
#include "Veyrune/Models/LocalNoteAttachment.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalOdysseyNote.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskNote.h"
#include "Veyrune/Notes/State/MediaProbe.h"
#include "Veyrune/Notes/State/NoteThreadAdapter.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QSignalSpy>

// A probe that knows nothing: the upload's video steps are tested by facts.
class SilentProbe final : public MediaProbe
{
public:
    QCoro::Task<MediaFacts> facts(QString) override { co_return MediaFacts {}; }
    QCoro::Task<std::optional<QByteArray>> thumbnail(QString) override { co_return std::nullopt; }
};

// An item of each kind with notes written straight into the store, the way
// a pull brings them; the thread and the grid read them through the adapter.
class NoteThreadTest : public UiTest
{
protected:
    static inline const QUuid Me
        = QUuid::fromString(QStringLiteral("{0b0b0b0b-0000-4000-8000-000000000001}"));
    static inline const QUuid Partner
        = QUuid::fromString(QStringLiteral("{0b0b0b0b-0000-4000-8000-000000000002}"));

    QUuid makeItem(ItemKind kind, bool shared = false, std::optional<QString> role = std::nullopt)
    {
        const QUuid id = QUuid::createUuid();
        ModelContext& context = ui.context();
        switch (kind) {
        case ItemKind::goal:
            context.create<LocalGoal>(id, QStringLiteral("Run a marathon"), std::nullopt);
            break;
        case ItemKind::task:
            context.create<LocalTask>(id, QStringLiteral("File taxes"), std::nullopt);
            break;
        case ItemKind::habit:
            context.create<LocalHabit>(id, QStringLiteral("Stretch"), std::nullopt, HabitType::positive);
            break;
        case ItemKind::odyssey:
            context.create<LocalOdyssey>(id, QStringLiteral("Move to Lisbon"), std::nullopt);
            break;
        case ItemKind::event: {
            auto* event = context.create<LocalEvent>(
                id, QStringLiteral("Team day"), std::nullopt, std::nullopt, std::nullopt);
            event->setIsShared(shared);
            event->setPartnerRole(role);
            break;
        }
        default: {
            auto* appointment = context.create<LocalAppointment>(
                id, QStringLiteral("Dentist"), std::nullopt, std::nullopt, std::nullopt);
            appointment->setIsShared(shared);
            appointment->setPartnerRole(role);
            break;
        }
        }
        save();
        return id;
    }

    // A note as a pull stores it: not pending, written `minutesAgo` before now.
    QUuid addNote(ItemKind kind, const QUuid& itemId, const QString& text, std::optional<QUuid> author,
        int minutesAgo, bool contributorsOnly = false)
    {
        NoteDraft draft { QUuid::createUuid(), itemId, text,
            contributorsOnly ? NoteSection::ContributorsOnly : NoteSection::Everyone,
            { author, std::nullopt,
                author == Partner ? std::optional(QStringLiteral("pat@example.test")) : std::nullopt,
                std::nullopt } };
        auto adapter = NoteThreadAdapters::make(kind, ui.context(), ui.sync());
        adapter->insert(draft);
        save();
        const auto notes = adapter->notes(itemId);
        for (const ThreadNote& note : *notes) {
            if (note.id == draft.id)
                setCreated(kind, draft.id, now().addSecs(-60 * minutesAgo));
        }
        return draft.id;
    }

    void setCreated(ItemKind kind, const QUuid& noteId, const QDateTime& at)
    {
        const auto set = [&](auto* note) {
            note->setCreatedAt(at);
            note->setPending(false);
        };
        switch (kind) {
        case ItemKind::goal:
            set(find<LocalNote>(noteId));
            break;
        case ItemKind::task:
            set(find<LocalTaskNote>(noteId));
            break;
        case ItemKind::habit:
            set(find<LocalHabitNote>(noteId));
            break;
        case ItemKind::event:
            set(find<LocalEventNote>(noteId));
            break;
        case ItemKind::odyssey:
            set(find<LocalOdysseyNote>(noteId));
            break;
        default:
            set(find<LocalAppointmentNote>(noteId));
            break;
        }
        save();
    }

    template <typename T>
    T* find(const QUuid& id)
    {
        const auto found = ui.context().fetch(
            FetchDescriptor<T> { Predicate::equal(QStringLiteral("localId"), id), {}, std::nullopt, 0 });
        return found && !found->isEmpty() ? found->first() : nullptr;
    }

    template <typename T>
    int count()
    {
        return *ui.context().fetchCount(FetchDescriptor<T> {});
    }

    void save()
    {
        ASSERT_TRUE(ui.context().save().ok());
        Ui::settle();
    }

    SilentProbe probe;
};
