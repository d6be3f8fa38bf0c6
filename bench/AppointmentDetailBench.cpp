// Opening the appointment screen for an appointment with 200 steps, 50 notes
// and 50 attendees among 10,000 appointments, laid out and painted, against
// the plain Qt page of the same content that the goal and task screens are
// held against: the appointment's rows read, a label per field and one list
// view of its steps, notes and attendees. Both sides start from the store on
// disk, reopened for each iteration, inside the same shown detail column.
#include "DetailOpening.h"

#include "Veyrune/Detail/Appointment/AppointmentDetail.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalAppointmentAttendee.h"
#include "Veyrune/Models/LocalAppointmentNote.h"
#include "Veyrune/Models/LocalAppointmentStep.h"
#include "Veyrune/Sync/StoreRows.h"

#include "RatioReporter.h"

#include <QApplication>

namespace {

constexpr int AttendeeCount = 50;

QUuid& openedAppointment()
{
    static QUuid id;
    return id;
}

void makeStore()
{
    UiEnvironment& ui = DetailOpening::environment();
    ModelContext& context = ui.context();
    const QUuid me = QUuid::createUuid();
    ui.signInOffline(me);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (int i = 0; i <= DetailOpening::ItemCount; ++i) {
        auto* appointment = context.create<LocalAppointment>(QUuid::createUuid(),
            QStringLiteral("Appointment %1").arg(i), QStringLiteral("What to bring, whom to ask"),
            QStringLiteral("Lange Reihe %1, Hamburg").arg(i % 90 + 1), std::nullopt);
        appointment->setAppointmentOwnerId(me);
        appointment->setStartDate(now.addSecs(3600 * (i % 2000)));
        appointment->setOriginalStartDate(appointment->startDate());
        appointment->setTargetDate(now.addSecs(3600 * (i % 2000) + 1800));
        openedAppointment() = appointment->localId();
    }
    const QUuid id = openedAppointment();
    QList<LocalAppointmentStep*> steps;
    for (int i = 0; i < DetailOpening::StepCount; ++i)
        steps.append(context.create<LocalAppointmentStep>(
            QUuid::createUuid(), id, QStringLiteral("Step %1 of the visit").arg(i), i + 1));
    (*context.fetchUnique<LocalAppointment>(id))->setSteps(steps);
    for (int i = 0; i < DetailOpening::NoteCount; ++i)
        context.create<LocalAppointmentNote>(QUuid::createUuid(), QStringLiteral("Note %1").arg(i), false, id,
            NoteAuthor { me, QStringLiteral("Me"), std::nullopt, std::nullopt }, now.addSecs(-60 * i),
            now.addSecs(-60 * i), std::nullopt);
    for (int i = 0; i < AttendeeCount; ++i) {
        auto* attendee = context.create<LocalAppointmentAttendee>(QUuid::createUuid(), id, std::nullopt,
            QStringLiteral("Guest %1").arg(i), QStringLiteral("guest%1@example.test").arg(i), std::nullopt,
            std::nullopt, std::nullopt);
        attendee->setRsvpStatus(i % 3 ? QStringLiteral("attending") : QStringLiteral("pending"));
    }
    if (!context.save())
        qFatal("the benchmark's store does not save");
}

template <typename Row>
QList<Row*> rowsOf(ModelContext& context)
{
    return StoreRows::where<Row>(
        context, Predicate::equal(QStringLiteral("appointmentId"), QVariant::fromValue(openedAppointment())));
}

QWidget* plainPageOf(ModelContext& context, QWidget& column)
{
    const LocalAppointment* appointment = *context.fetchUnique<LocalAppointment>(openedAppointment());
    const QStringList fields { appointment->title(), appointment->desc().value_or(QString()),
        appointment->location().value_or(QString()), DetailOpening::dateText(appointment->startDate()),
        DetailOpening::dateText(appointment->targetDate()),
        appointment->lifecycleStatus().value_or(QString()) };
    QStringList rows;
    for (const LocalAppointmentStep* step : rowsOf<LocalAppointmentStep>(context))
        rows.append(step->title());
    for (const LocalAppointmentNote* note : rowsOf<LocalAppointmentNote>(context))
        rows.append(note->text());
    for (const LocalAppointmentAttendee* attendee : rowsOf<LocalAppointmentAttendee>(context))
        rows.append(attendee->name() + u' ' + attendee->rsvpStatus());
    if (rows.size() != DetailOpening::StepCount + DetailOpening::NoteCount + AttendeeCount)
        qFatal("the baseline does not read the appointment's rows");
    return DetailOpening::plainPage(column, fields, rows);
}

void BM_OpenAppointment_PlainPage(benchmark::State& state)
{
    DetailOpening::measureOpening(state,
        [](ModelContext& context, AppEnvironment&, QWidget& column) { return plainPageOf(context, column); });
}

void BM_OpenAppointment_Screen(benchmark::State& state)
{
    DetailOpening::measureOpening(state, [](ModelContext&, AppEnvironment& env, QWidget& column) {
        return new AppointmentDetail(env, openedAppointment(), &column);
    });
}

BENCHMARK(BM_OpenAppointment_PlainPage)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_OpenAppointment_Screen)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    makeStore();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio(
        "Appointment screen / a plain page of the same content, opening an appointment of 200 "
        "steps, 50 notes and 50 attendees among 10,000 appointments",
        "BM_OpenAppointment_Screen", "BM_OpenAppointment_PlainPage", 3.0);
    return 0;
}
