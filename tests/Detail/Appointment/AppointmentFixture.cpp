#include "AppointmentFixture.h"

#include "Detail/Support/MemoryPartners.h"
#include "Support/UiTest.h"

#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalAppointmentAppRef.h"
#include "Veyrune/Models/LocalAppointmentAttendee.h"
#include "Veyrune/Models/LocalAppointmentCategory.h"
#include "Veyrune/Models/LocalAppointmentStep.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

namespace {

QDateTime at(int dayOffset, int hour, int minute = 0)
{
    return LocalCalendar::at(UiTest::now().date().addDays(dayOffset), QTime(hour, minute));
}

} // namespace

namespace AppointmentFixture {

LocalAppointment* full(ModelContext& context, const QUuid& owner)
{
    auto* appointment
        = context.create<LocalAppointment>(QUuid::createUuid(), QStringLiteral("Dentist check-up"),
            QStringLiteral("Yearly check-up and cleaning. Bring the insurance card."),
            QStringLiteral("Praxis Dr. Weber, Lange Reihe 40, Hamburg"), std::nullopt);
    appointment->setAppointmentOwnerId(owner);
    appointment->setStartDate(at(2, 8, 15));
    appointment->setTargetDate(at(2, 9));

    auto* health = context.create<LocalCategory>(
        QUuid::createUuid(), QStringLiteral("Health"), QStringLiteral("#34C759"), std::nullopt);
    context.create<LocalAppointmentCategory>(appointment->localId(), health->localId(), owner, at(-5, 0));

    QList<LocalAppointmentStep*> steps;
    qint64 order = 1;
    for (const char* title : { "Find the insurance card", "Brush before leaving" })
        steps.append(context.create<LocalAppointmentStep>(
            QUuid::createUuid(), appointment->localId(), QString::fromLatin1(title), order++));
    steps[0]->setCompleted(true);
    appointment->setSteps(steps);

    auto* app = context.create<LocalAppointmentAppRef>(QUuid::createUuid(), appointment->localId(), owner,
        QStringLiteral("Maps"), QStringLiteral("/usr/share/applications/org.gnome.Maps.desktop"),
        QStringLiteral("org.gnome.Maps.desktop"));
    app->setWindowLayout(QStringLiteral("rightHalf"));
    appointment->setAppointmentApps({ app });

    struct Guest
    {
        const char* name;
        const char* email;
        const char* reply;
    };
    for (const Guest& guest : { Guest { "Dr. Anja Weber", "praxis@example.test", "attending" },
             Guest { "Tom Berger", nullptr, "pending" },
             Guest { "Lea Vogt", "lea@example.test", "declined" } }) {
        auto* attendee = context.create<LocalAppointmentAttendee>(QUuid::createUuid(), appointment->localId(),
            std::nullopt, QString::fromLatin1(guest.name),
            guest.email ? std::optional(QString::fromLatin1(guest.email)) : std::nullopt, std::nullopt,
            std::nullopt, std::nullopt);
        attendee->setRsvpStatus(QString::fromLatin1(guest.reply));
    }
    appointment->setPending(false);
    if (auto saved = context.save(); !saved)
        qFatal("the appointment fixture does not save: %s", qPrintable(saved.error().message));
    return appointment;
}

std::unique_ptr<PartnerService> partners()
{
    return std::make_unique<MemoryPartners>(PartnerWords::datedItem(QStringLiteral("appointment")),
        QList<PartnerLink> { MemoryPartners::link("Sofia Brandt", "sofia@example.test", "editor") });
}

} // namespace AppointmentFixture
