#include "EventFixture.h"

#include "Detail/Support/MemoryPartners.h"
#include "Support/UiTest.h"

#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventAppRef.h"
#include "Veyrune/Models/LocalEventAttendee.h"
#include "Veyrune/Models/LocalEventCategory.h"
#include "Veyrune/Models/LocalEventStep.h"
#include "Veyrune/Models/LocalEventTag.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

namespace {

QDateTime day(int offset, int hour, int minute = 0)
{
    return LocalCalendar::at(UiTest::now().date().addDays(offset), QTime(hour, minute));
}

} // namespace

namespace EventFixture {

LocalEvent* full(ModelContext& context, const QUuid& owner)
{
    auto* event = context.create<LocalEvent>(QUuid::createUuid(), QStringLiteral("Team offsite"),
        QStringLiteral("Planning day for the spring release, lunch included."),
        QStringLiteral("Harbour Hall, Kai 12, Hamburg"), std::nullopt);
    event->setEventOwnerId(owner);
    event->setStartDate(day(3, 9, 30));
    event->setTargetDate(day(3, 16));
    event->setRepeatsEnabled(true);
    event->setRepeatsCount(1);
    event->setRepeatsPer(QStringLiteral("month"));
    event->setRepeatsEndType(QStringLiteral("never"));
    event->setShortcutName(QStringLiteral("Offsite checklist"));
    event->setShortcutEnabled(true);

    auto* work = context.create<LocalCategory>(
        QUuid::createUuid(), QStringLiteral("Work"), QStringLiteral("#007AFF"), std::nullopt);
    context.create<LocalEventCategory>(event->localId(), work->localId(), owner, day(-2, 0));
    auto* tag = context.create<LocalTag>(
        QUuid::createUuid(), QStringLiteral("planning"), std::nullopt, std::nullopt, std::nullopt);
    context.create<LocalEventTag>(event->localId(), tag->localId(), owner, day(-2, 0));

    QList<LocalEventStep*> steps;
    qint64 order = 1;
    for (const char* title : { "Book the room", "Send the agenda", "Order lunch", "Print name cards" }) {
        auto* step = context.create<LocalEventStep>(
            QUuid::createUuid(), event->localId(), QString::fromLatin1(title), order++);
        step->setDueDate(day(order - 1, 17));
        steps.append(step);
    }
    steps[0]->setCompleted(true);
    steps[0]->setCompletedByName(QStringLiteral("Maya Lindqvist"));
    steps[3]->setDeletedAt(day(-1, 12));
    event->setSteps(steps);

    auto* app = context.create<LocalEventAppRef>(QUuid::createUuid(), event->localId(), owner,
        QStringLiteral("Text Editor"), QStringLiteral("/usr/share/applications/org.gnome.TextEditor.desktop"),
        QStringLiteral("org.gnome.TextEditor.desktop"));
    app->setWindowLayout(QStringLiteral("leftHalf"));
    event->setEventApps({ app });

    struct Guest
    {
        const char* name;
        const char* email;
        const char* reply;
    };
    for (const Guest& guest : { Guest { "Ana Lima", "ana@example.test", "attending" },
             Guest { "Ben Ode", "ben@example.test", "declined" }, Guest { "Cleo Ruiz", nullptr, "pending" },
             Guest { "Dev Rao", "dev@example.test", "invited" },
             Guest { "Eli Moss", "eli@example.test", "cant_attend" } }) {
        auto* attendee = context.create<LocalEventAttendee>(QUuid::createUuid(), event->localId(),
            std::nullopt, QString::fromLatin1(guest.name),
            guest.email ? std::optional(QString::fromLatin1(guest.email)) : std::nullopt, std::nullopt,
            std::nullopt, std::nullopt);
        attendee->setRsvpStatus(QString::fromLatin1(guest.reply));
    }
    event->setPending(false);
    if (auto saved = context.save(); !saved)
        qFatal("the event fixture does not save: %s", qPrintable(saved.error().message));
    return event;
}

std::unique_ptr<PartnerService> partners()
{
    return std::make_unique<MemoryPartners>(PartnerWords::datedItem(QStringLiteral("event")),
        QList<PartnerLink> { MemoryPartners::link("Maya Lindqvist", "maya@example.test", "editor"),
            MemoryPartners::link("Jonas Berg", "jonas@example.test", "viewer") });
}

} // namespace EventFixture
