// Opening the appointment screen for an appointment with 200 steps, 50 notes
// and 50 attendees, among 10,000 appointments, until it is laid out and
// painted, against building, laying out and painting a plain Qt page of the
// same content read from the same store: a label per field and list views of
// the steps, notes and attendees.
#include "Support/UiEnvironment.h"
#include "Support/UiTest.h"

#include "Veyrune/Detail/Appointment/AppointmentDetail.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalAppointmentAttendee.h"
#include "Veyrune/Models/LocalAppointmentNote.h"
#include "Veyrune/Models/LocalAppointmentStep.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Sync/StoreRows.h"

#include "RatioReporter.h"

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QScrollArea>
#include <QStringListModel>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

namespace {

constexpr int AppointmentCount = 10'000;
constexpr int StepCount = 200;
constexpr int NoteCount = 50;
constexpr int AttendeeCount = 50;

UiEnvironment& environment()
{
    static UiEnvironment ui;
    return ui;
}

QUuid& target()
{
    static QUuid id;
    return id;
}

void makeStore()
{
    ModelContext& context = environment().context();
    const QUuid me = QUuid::createUuid();
    environment().signInOffline(me);
    const QDateTime now = Clock::now();
    for (int i = 0; i < AppointmentCount; ++i) {
        auto* appointment = context.create<LocalAppointment>(QUuid::createUuid(),
            QStringLiteral("Appointment %1").arg(i), QStringLiteral("What to bring, who to ask."),
            QStringLiteral("Lange Reihe %1, Hamburg").arg(i % 90 + 1), std::nullopt);
        appointment->setAppointmentOwnerId(me);
        appointment->setStartDate(now.addSecs(3600 * (i % 2000)));
        appointment->setTargetDate(now.addSecs(3600 * (i % 2000) + 1800));
        appointment->setPending(false);
        if (i == AppointmentCount / 2)
            target() = appointment->localId();
    }
    QList<LocalAppointmentStep*> steps;
    for (int i = 0; i < StepCount; ++i)
        steps.append(context.create<LocalAppointmentStep>(
            QUuid::createUuid(), target(), QStringLiteral("Step %1 of the visit").arg(i), i + 1));
    (*context.fetchUnique<LocalAppointment>(target()))->setSteps(steps);
    for (int i = 0; i < NoteCount; ++i)
        context.create<LocalAppointmentNote>(QUuid::createUuid(),
            QStringLiteral("Note %1 about the visit").arg(i), false, target(),
            NoteAuthor { me, QStringLiteral("Me"), std::nullopt, std::nullopt }, now.addSecs(-60 * i),
            now.addSecs(-60 * i), std::nullopt);
    for (int i = 0; i < AttendeeCount; ++i) {
        auto* attendee = context.create<LocalAppointmentAttendee>(QUuid::createUuid(), target(), std::nullopt,
            QStringLiteral("Guest %1").arg(i), QStringLiteral("guest%1@example.test").arg(i), std::nullopt,
            std::nullopt, std::nullopt);
        attendee->setRsvpStatus(i % 3 ? QStringLiteral("attending") : QStringLiteral("pending"));
    }
    if (!context.save())
        qFatal("the benchmark's store does not save");
}

template <typename Row, typename Text>
QListView* listOf(const char* parentKey, Text text, QWidget* parent)
{
    QStringList lines;
    for (const Row* row : StoreRows::where<Row>(environment().context(),
             Predicate::equal(QString::fromLatin1(parentKey), QVariant::fromValue(target()))))
        lines.append(text(*row));
    auto* view = new QListView(parent);
    view->setModel(new QStringListModel(lines, view));
    return view;
}

void BM_Open_PlainPage(benchmark::State& state)
{
    for (auto _ : state) {
        QScrollArea page;
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        const LocalAppointment& appointment
            = **environment().context().fetchUnique<LocalAppointment>(target());
        for (const QString& field : { appointment.title(), appointment.desc().value_or(QString()),
                 appointment.location().value_or(QString()), appointment.startDate()->toString(),
                 appointment.targetDate()->toString() })
            layout->addWidget(new QLabel(field, content));
        layout->addWidget(listOf<LocalAppointmentStep>(
            "appointmentId", [](const LocalAppointmentStep& s) { return s.title(); }, content));
        layout->addWidget(listOf<LocalAppointmentNote>(
            "appointmentId", [](const LocalAppointmentNote& n) { return n.text(); }, content));
        layout->addWidget(listOf<LocalAppointmentAttendee>(
            "appointmentId", [](const LocalAppointmentAttendee& a) { return a.name(); }, content));
        page.setWidget(content);
        page.setWidgetResizable(true);
        page.resize(860, 1400);
        page.show();
        benchmark::DoNotOptimize(page.grab());
    }
}

void BM_Open_Screen(benchmark::State& state)
{
    for (auto _ : state) {
        AppointmentDetail screen(environment().env(), target());
        screen.resize(860, 1400);
        screen.show();
        QCoreApplication::sendPostedEvents();
        benchmark::DoNotOptimize(screen.grab());
    }
}

BENCHMARK(BM_Open_PlainPage)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_Open_Screen)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const PinnedClock clock(UiTest::now());
    benchmark::Initialize(&argc, argv);
    makeStore();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("Appointment screen opened, laid out and painted (200 steps, 50 notes, 50 attendees "
                        "among 10,000 appointments) / a plain page of the same content",
        "BM_Open_Screen", "BM_Open_PlainPage", 3.0);
    return 0;
}
