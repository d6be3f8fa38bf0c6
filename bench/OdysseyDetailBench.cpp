// Opening the odyssey screen for an odyssey of 200 members (40 of each of
// the five kinds), 50 notes and 50 contributors, among 10,000 items of the
// five kinds, laid out and painted, against a plain Qt page of the same
// content: the odyssey's rows read, a label per field and list views of its
// members, notes and contributors. Both sides start from the store on disk,
// reopened for each iteration, inside the same shown detail column; the
// contributors come from memory for both.
#include "DetailOpening.h"

#include "Detail/Support/MemoryPartners.h"

#include "Veyrune/Detail/Odyssey/OdysseyDetail.h"
#include "Veyrune/Detail/Odyssey/State/OdysseyMember.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Models/LocalOdysseyNote.h"
#include "Veyrune/Models/LocalTask.h"

#include "RatioReporter.h"

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QStringListModel>
#include <QVBoxLayout>

namespace {

constexpr int MembersPerKind = 40;
constexpr int NoteCount = 50;
constexpr int PartnerCount = 50;

QUuid& openedOdyssey()
{
    static QUuid id;
    return id;
}

const QList<PartnerLink>& partners()
{
    static const QList<PartnerLink> made = [] {
        QList<PartnerLink> links;
        for (int i = 0; i < PartnerCount; ++i)
            links.append(
                MemoryPartners::link("Partner", "partner@example.test", i % 2 ? "coach" : "participant"));
        return links;
    }();
    return made;
}

// Every tenth item of each kind joins the odyssey, until it has its members.
template <typename M, typename Make>
void makeKind(const LocalOdyssey& odyssey, Make make)
{
    const int count = DetailOpening::ItemCount / 5;
    int joined = 0;
    for (int i = 0; i < count; ++i) {
        M* item = make(QStringLiteral("Item %1").arg(i));
        item->setPriority(i % 10 + 1);
        item->setStartDate(QDateTime::currentDateTimeUtc().addDays(i % 60));
        if (i % 10 == 0 && joined < MembersPerKind) {
            item->setOdysseyId(odyssey.localId());
            item->setOdysseyOrder(joined++);
        }
    }
}

QUuid makeStore()
{
    ModelContext& context = DetailOpening::environment().context();
    auto* odyssey = context.create<LocalOdyssey>(
        QUuid::createUuid(), QStringLiteral("Move to Lisbon"), QStringLiteral("Flat, language, move"));
    odyssey->setStatus(QStringLiteral("in_progress"));
    odyssey->setPriority(7);
    odyssey->setStartDate(QDateTime::currentDateTimeUtc().addDays(-20));
    odyssey->setDueDate(QDateTime::currentDateTimeUtc().addDays(70));
    const auto noDesc = std::nullopt;
    makeKind<LocalGoal>(*odyssey,
        [&](const QString& t) { return context.create<LocalGoal>(QUuid::createUuid(), t, noDesc); });
    makeKind<LocalTask>(*odyssey,
        [&](const QString& t) { return context.create<LocalTask>(QUuid::createUuid(), t, noDesc); });
    makeKind<LocalEvent>(*odyssey, [&](const QString& t) {
        return context.create<LocalEvent>(QUuid::createUuid(), t, noDesc, std::nullopt, std::nullopt);
    });
    makeKind<LocalAppointment>(*odyssey, [&](const QString& t) {
        return context.create<LocalAppointment>(QUuid::createUuid(), t, noDesc, std::nullopt, std::nullopt);
    });
    makeKind<LocalHabit>(*odyssey, [&](const QString& t) {
        return context.create<LocalHabit>(QUuid::createUuid(), t, noDesc, HabitType::positive);
    });
    for (int i = 0; i < NoteCount; ++i)
        context.create<LocalOdysseyNote>(QUuid::createUuid(), QStringLiteral("Note %1").arg(i),
            odyssey->localId(), QUuid::createUuid(), QStringLiteral("Partner"), std::nullopt, std::nullopt);
    if (!context.save())
        qFatal("the benchmark's store does not save");
    return odyssey->localId();
}

QListView* listOf(const QStringList& rows, QWidget* page)
{
    auto* list = new QListView(page);
    list->setModel(new QStringListModel(rows, list));
    return list;
}

// The plain page: the odyssey's fields as labels, its members (read by their
// odyssey), notes and contributors in three list views.
QWidget* plainPageOf(ModelContext& context, const QUuid& id, QWidget& column)
{
    LocalOdyssey* odyssey = context.fetchUnique<LocalOdyssey>(id).value();
    auto* page = new QWidget(&column);
    auto* layout = new QVBoxLayout(page);
    for (const QString& field : { odyssey->title(), odyssey->desc().value_or(QString()),
             odyssey->status().value_or(QString()), QString::number(odyssey->priority().value_or(5)),
             DetailOpening::dateText(odyssey->startDate()), DetailOpening::dateText(odyssey->dueDate()) })
        layout->addWidget(new QLabel(field, page));
    QStringList members;
    for (const OdysseyMember& member : OdysseyMembers::gather(context, id))
        members.append(member.title());
    if (members.size() != 5 * MembersPerKind)
        qFatal("the baseline does not read the odyssey's members");
    QStringList notes;
    FetchDescriptor<LocalOdysseyNote> byOdyssey;
    byOdyssey.predicate = Predicate::equal(QStringLiteral("odysseyId"), id);
    // Held by name: a loop over the fetch's value would outlive the result it lives in.
    const QList<LocalOdysseyNote*> fetched = context.fetch(byOdyssey).value();
    for (const LocalOdysseyNote* note : fetched)
        notes.append(note->text());
    QStringList people;
    for (const PartnerLink& partner : partners())
        people.append(partner.displayName.value_or(QString()) + u' ' + partner.role);
    layout->addWidget(listOf(members, page), 1);
    layout->addWidget(listOf(notes, page), 1);
    layout->addWidget(listOf(people, page), 1);
    return page;
}

void BM_OpenOdyssey_PlainPage(benchmark::State& state)
{
    DetailOpening::measureOpening(state, [](ModelContext& context, AppEnvironment&, QWidget& column) {
        return plainPageOf(context, openedOdyssey(), column);
    });
}

void BM_OpenOdyssey_Screen(benchmark::State& state)
{
    DetailOpening::measureOpening(state, [](ModelContext&, AppEnvironment& env, QWidget& column) {
        return new OdysseyDetail(
            env, openedOdyssey(), std::make_unique<MemoryPartners>(PartnerWords::odyssey(), partners()),
            [](ItemKind, QUuid) -> QCoro::Task<BackendResult<QList<PartnerLink>>> {
                co_return QList<PartnerLink> {};
            },
            &column);
    });
}

BENCHMARK(BM_OpenOdyssey_PlainPage)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_OpenOdyssey_Screen)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    openedOdyssey() = makeStore();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio(
        "Odyssey screen / a plain page of the same content, opening an odyssey of 200 members, "
        "50 notes and 50 contributors among 10,000 items",
        "BM_OpenOdyssey_Screen", "BM_OpenOdyssey_PlainPage", 3.0);
    return 0;
}
