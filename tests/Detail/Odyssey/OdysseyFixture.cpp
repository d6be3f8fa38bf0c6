#include "OdysseyFixture.h"

#include "Detail/Support/MemoryPartners.h"
#include "Support/UiTest.h"

#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

namespace {

QDateTime day(int offset, int hour = 0)
{
    return LocalCalendar::at(UiTest::now().date().addDays(offset), QTime(hour, 0));
}

// Members are listed by id where nothing else tells them apart: ids rising
// in the order of making let a case write its ties in the order it expects.
// The rest of the id is random, as every test process shares one backend:
// the same id made by two processes would be another account's row there.
QUuid memberId()
{
    static uint made = 0;
    QUuid id = QUuid::createUuid();
    id.data1 = ++made;
    return id;
}

template <typename M>
M* joined(M* item, const LocalOdyssey& odyssey, std::optional<qint64> order)
{
    item->setOdysseyId(odyssey.localId());
    item->setOdysseyOrder(order);
    return item;
}

} // namespace

namespace OdysseyFixture {

LocalOdyssey* bare(ModelContext& context, const QString& title)
{
    return context.create<LocalOdyssey>(QUuid::createUuid(), title, std::nullopt);
}

LocalGoal* goal(
    ModelContext& context, const LocalOdyssey& odyssey, const QString& title, std::optional<qint64> order)
{
    return joined(context.create<LocalGoal>(memberId(), title, std::nullopt), odyssey, order);
}

LocalTask* task(
    ModelContext& context, const LocalOdyssey& odyssey, const QString& title, std::optional<qint64> order)
{
    return joined(context.create<LocalTask>(memberId(), title, std::nullopt), odyssey, order);
}

LocalEvent* event(
    ModelContext& context, const LocalOdyssey& odyssey, const QString& title, std::optional<qint64> order)
{
    return joined(context.create<LocalEvent>(memberId(), title, std::nullopt, std::nullopt, std::nullopt),
        odyssey, order);
}

LocalAppointment* appointment(
    ModelContext& context, const LocalOdyssey& odyssey, const QString& title, std::optional<qint64> order)
{
    return joined(
        context.create<LocalAppointment>(memberId(), title, std::nullopt, std::nullopt, std::nullopt),
        odyssey, order);
}

LocalHabit* habit(
    ModelContext& context, const LocalOdyssey& odyssey, const QString& title, std::optional<qint64> order)
{
    return joined(
        context.create<LocalHabit>(memberId(), title, std::nullopt, HabitType::positive), odyssey, order);
}

LocalOdyssey* full(ModelContext& context)
{
    LocalOdyssey* odyssey = bare(context);
    odyssey->setDesc(QStringLiteral("Find a flat near the river, learn enough Portuguese to get by and move "
                                    "before the autumn term."));
    odyssey->setStatus(QStringLiteral("in_progress"));
    odyssey->setStartedAt(day(-20, 9));
    odyssey->setPriority(7);
    odyssey->setStartDate(day(-21));
    odyssey->setDueDate(day(70));

    LocalGoal* portuguese = goal(context, *odyssey, QStringLiteral("Speak everyday Portuguese"), 1);
    portuguese->setStatus(QStringLiteral("in_progress"));
    portuguese->setPriority(8);
    portuguese->setStartDate(day(-14));
    portuguese->setTargetDate(day(60, 18));
    portuguese->setTargetDurationValue(30);
    portuguese->setTargetDurationUnit(QStringLiteral("minutes"));
    portuguese->setTargetDurationPer(QStringLiteral("day"));
    QList<LocalStep*> steps;
    qint64 order = 1;
    for (const char* title :
        { "Finish the A1 course", "Order a coffee without English", "Read a news article" }) {
        auto* step = context.create<LocalStep>(
            QUuid::createUuid(), portuguese->localId(), QString::fromLatin1(title), order);
        step->setCompleted(order == 1);
        if (order == 2)
            step->setDueDate(day(10));
        steps.append(step);
        ++order;
    }
    portuguese->setSteps(steps);
    goal(context, *odyssey, QStringLiteral("Open a Portuguese bank account"), 5)
        ->setStatus(QStringLiteral("todo"));

    LocalTask* flat = task(context, *odyssey, QStringLiteral("Shortlist three flats"), 2);
    flat->setDesc(QStringLiteral("Alfama or Graça, two bedrooms, a balcony."));
    flat->setStatus(QStringLiteral("todo"));
    flat->setPriority(9);
    flat->setTargetDate(day(12, 17));
    task(context, *odyssey, QStringLiteral("Book the movers"), 6)->setTargetDate(day(55, 9));

    LocalEvent* party = event(context, *odyssey, QStringLiteral("Farewell dinner"), 3);
    party->setStartDate(day(50, 19));
    party->setTargetDate(day(50, 23));
    party->setLocation(QStringLiteral("Café Central"));
    party->setStatus(QStringLiteral("todo"));
    event(context, *odyssey, QStringLiteral("Flat viewing weekend"), 7)->setStartDate(day(20, 10));

    LocalAppointment* visa = appointment(context, *odyssey, QStringLiteral("Residence permit interview"), 4);
    visa->setStartDate(day(30, 11));
    visa->setTargetDate(day(30, 12));
    visa->setLocation(QStringLiteral("Rua de São Bento 20"));
    visa->setLifecycleStatus(QStringLiteral("rescheduled"));
    appointment(context, *odyssey, QStringLiteral("Dentist check-up"), 8)->setStartDate(day(40, 15));

    LocalHabit* practice = habit(context, *odyssey, QStringLiteral("Duolingo lesson"), 9);
    practice->setTargetValue(1);
    practice->setTargetUnit(QStringLiteral("times"));
    practice->setTargetPer(QStringLiteral("day"));
    practice->setIncrementEnabled(true);
    practice->setIncrementValue(10);
    practice->setIncrementUnit(QStringLiteral("percent"));
    practice->setIncrementPer(QStringLiteral("month"));
    practice->setStartDate(day(-14));
    habit(context, *odyssey, QStringLiteral("Walk to the river"), 10);
    if (auto saved = context.save(); !saved)
        qFatal("the odyssey fixture does not save: %s", qPrintable(saved.error().message));
    return odyssey;
}

std::unique_ptr<PartnerService> partners()
{
    return std::make_unique<MemoryPartners>(PartnerWords::odyssey(),
        QList<PartnerLink> { MemoryPartners::link("Inês Duarte", "ines@example.test", "participant"),
            MemoryPartners::link("Tom Hughes", "tom@example.test", "coach") });
}

MemberPartners::Fetch memberPartners()
{
    return [](ItemKind, QUuid id) -> QCoro::Task<BackendResult<QList<PartnerLink>>> {
        QList<PartnerLink> links { MemoryPartners::link("Inês Duarte", "ines@example.test", "editor"),
            MemoryPartners::link("Sam Okafor", "sam@example.test", "viewer") };
        for (PartnerLink& link : links)
            link.goalId = id;
        co_return links;
    };
}

} // namespace OdysseyFixture
