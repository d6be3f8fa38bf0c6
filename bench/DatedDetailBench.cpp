// Opening the event and the appointment screen for an item with 200 steps,
// 50 notes and 50 attendees among 10,000 of its kind, laid out and painted,
// against the plain Qt page of the same content that the goal and task
// screens are held against: the item's rows read, a label per field and one
// list view of its steps, notes and attendees. Both sides start from the
// store on disk, reopened for each iteration, inside the same shown detail
// column.
#include "DetailOpening.h"

#include "Veyrune/Detail/Appointment/AppointmentDetail.h"
#include "Veyrune/Detail/Event/EventDetail.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalAppointmentAttendee.h"
#include "Veyrune/Models/LocalAppointmentNote.h"
#include "Veyrune/Models/LocalAppointmentStep.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventAttendee.h"
#include "Veyrune/Models/LocalEventNote.h"
#include "Veyrune/Models/LocalEventStep.h"
#include "Veyrune/Sync/Domains/Dated/DatedItemKinds.h"
#include "Veyrune/Sync/Engine/StoreRows.h"

#include "RatioReporter.h"

#include <QApplication>

namespace {

constexpr int AttendeeCount = 50;

template <typename Kind, typename Screen>
struct Dated
{
    using Item = typename Kind::Item;
    using Step = typename Kind::Step;
    using Note = typename Kind::Note;
    using Attendee = typename Kind::Attendee;

    static QUuid& opened()
    {
        static QUuid id;
        return id;
    }

    static Note* makeNote(ModelContext& context, const QUuid& itemId, const QUuid& me, int i)
    {
        const QString text = QStringLiteral("Note %1").arg(i);
        if constexpr (std::is_same_v<Kind, EventKind>) {
            return context.create<Note>(QUuid::createUuid(), text, false, itemId, me, QStringLiteral("Me"),
                std::nullopt, std::nullopt);
        } else {
            const QDateTime when = QDateTime::currentDateTimeUtc().addSecs(-60 * i);
            return context.create<Note>(QUuid::createUuid(), text, false, itemId,
                NoteAuthor { me, QStringLiteral("Me"), std::nullopt, std::nullopt }, when, when,
                std::nullopt);
        }
    }

    static void makeStore(const QUuid& me)
    {
        ModelContext& context = DetailOpening::environment().context();
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const QString title = QString::fromLatin1(Kind::title);
        for (int i = 0; i <= DetailOpening::ItemCount; ++i) {
            auto* item = context.create<Item>(QUuid::createUuid(), QStringLiteral("%1 %2").arg(title).arg(i),
                QStringLiteral("What to bring, whom to ask"),
                QStringLiteral("Lange Reihe %1, Hamburg").arg(i % 90 + 1), std::nullopt);
            Kind::setOwner(*item, me);
            item->setStartDate(now.addSecs(3600 * (i % 2000)));
            item->setOriginalStartDate(item->startDate());
            item->setTargetDate(now.addSecs(3600 * (i % 2000) + 1800));
            opened() = item->localId();
        }
        const QUuid id = opened();
        QList<Step*> steps;
        for (int i = 0; i < DetailOpening::StepCount; ++i)
            steps.append(
                context.create<Step>(QUuid::createUuid(), id, QStringLiteral("Step %1").arg(i), i + 1));
        (*context.fetchUnique<Item>(id))->setSteps(steps);
        for (int i = 0; i < DetailOpening::NoteCount; ++i)
            makeNote(context, id, me, i);
        for (int i = 0; i < AttendeeCount; ++i) {
            auto* attendee = context.create<Attendee>(QUuid::createUuid(), id, std::nullopt,
                QStringLiteral("Guest %1").arg(i), QStringLiteral("guest%1@example.test").arg(i),
                std::nullopt, std::nullopt, std::nullopt);
            attendee->setRsvpStatus(i % 3 ? QStringLiteral("attending") : QStringLiteral("pending"));
        }
        if (!context.save())
            qFatal("the benchmark's store does not save");
    }

    template <typename Row>
    static QList<Row*> rowsOf(ModelContext& context)
    {
        return StoreRows::where<Row>(context,
            Predicate::equal(
                QString::fromLatin1(Kind::word) + QStringLiteral("Id"), QVariant::fromValue(opened())));
    }

    static QWidget* plainPageOf(ModelContext& context, QWidget& column)
    {
        const Item* item = *context.fetchUnique<Item>(opened());
        const QStringList fields { item->title(), item->desc().value_or(QString()),
            item->location().value_or(QString()), DetailOpening::dateText(item->startDate()),
            DetailOpening::dateText(item->targetDate()), item->lifecycleStatus().value_or(QString()) };
        QStringList rows;
        for (const Step* step : rowsOf<Step>(context))
            rows.append(step->title());
        for (const Note* note : rowsOf<Note>(context))
            rows.append(note->text());
        for (const Attendee* attendee : rowsOf<Attendee>(context))
            rows.append(attendee->name() + u' ' + attendee->rsvpStatus());
        if (rows.size() != DetailOpening::StepCount + DetailOpening::NoteCount + AttendeeCount)
            qFatal("the baseline does not read the item's rows");
        return DetailOpening::plainPage(column, fields, rows);
    }

    static void plainPage(benchmark::State& state)
    {
        DetailOpening::measureOpening(state, [](ModelContext& context, AppEnvironment&, QWidget& column) {
            return plainPageOf(context, column);
        });
    }

    static void screen(benchmark::State& state)
    {
        DetailOpening::measureOpening(state, [](ModelContext&, AppEnvironment& env, QWidget& column) {
            return new Screen(env, opened(), {}, {}, &column);
        });
    }
};

using Events = Dated<EventKind, EventDetail>;
using Appointments = Dated<AppointmentKind, AppointmentDetail>;

template <typename Bench>
void registerKind(const QUuid& me, const char* screen, const char* plain)
{
    Bench::makeStore(me);
    benchmark::RegisterBenchmark(plain, Bench::plainPage)->Unit(benchmark::kMillisecond)->Repetitions(5);
    benchmark::RegisterBenchmark(screen, Bench::screen)->Unit(benchmark::kMillisecond)->Repetitions(5);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const QUuid me = QUuid::createUuid();
    DetailOpening::environment().signInOffline(me);
    // One store for both: each kind's 10,000 rows are in tables of their own.
    registerKind<Events>(me, "BM_OpenEvent_Screen", "BM_OpenEvent_PlainPage");
    registerKind<Appointments>(me, "BM_OpenAppointment_Screen", "BM_OpenAppointment_PlainPage");
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("Event screen / a plain page of the same content, opening an event of 200 steps, 50 "
                        "notes and 50 attendees among 10,000 events",
        "BM_OpenEvent_Screen", "BM_OpenEvent_PlainPage", 3.0);
    reporter.printRatio("Appointment screen / a plain page of the same content, opening an appointment of "
                        "200 steps, 50 notes and 50 attendees among 10,000 appointments",
        "BM_OpenAppointment_Screen", "BM_OpenAppointment_PlainPage", 3.0);
    return 0;
}
