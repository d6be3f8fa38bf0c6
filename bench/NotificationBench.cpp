// Re-arming every reminder from the store at start, with 10,000 notification
// rows over the six kinds that have them (half enabled and ahead, half off),
// against the least that costs: reading the same rows and their items from
// the same store. Each iteration of either side starts from the store as a
// newly opened connection sees it; the notification server answers nothing,
// so what is measured is the program's own work.
#include "Veyrune/App/AppNotices.h"
#include "Veyrune/Models/AppSchema.h"
#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalAppointmentNotification.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalEventNotification.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalGoalNotification.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitNotification.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalReminderNotification.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskNotification.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Notifications/NotificationDispatcher.h"
#include "Veyrune/Platform/Notifications/NotificationServer.h"
#include "Veyrune/Platform/Notifications/Speaker.h"
#include "Veyrune/Platform/Persistence/ModelContainer.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Reminders/NotificationManager.h"

#include "RatioReporter.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int RowCount = 10'000;

class QuietServer : public NotificationServer
{
public:
    void notify(const DesktopNotification&, Shown shown) override { shown(std::nullopt); }
    void close(uint) override { }
};

class NoToasts : public ToastPresenter
{
public:
    void show(const Toast&) override { }
};

class NoVoice : public Speaker
{
public:
    bool isAvailable() const override { return false; }
    bool speak(const QString&) override { return false; }
};

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString storePath()
{
    return folder().filePath(QStringLiteral("bench.store"));
}

std::unique_ptr<ModelContainer> openStore()
{
    auto opened = ModelContainer::open(appSchema(), storePath());
    if (!opened)
        qFatal("the benchmark's store does not open: %s", qPrintable(opened.error().message));
    return std::move(opened).value();
}

// One item of the kind and its notification row: on and ahead for even rows, off for odd ones.
template <typename Item, typename Setting, typename MakeItem>
void addRow(ModelContext& context, int row, const QDateTime& now, MakeItem makeItem)
{
    Item* item = makeItem(QStringLiteral("Item %1").arg(row));
    const bool on = row % 2 == 0;
    auto* setting = context.create<Setting>(
        QUuid::createUuid(), item->localId(), QUuid::createUuid(), on, NotificationTiming::atTime, true);
    setting->setFireAt(on ? now.addSecs(60LL * (row + 1)) : now.addSecs(-60LL * (row + 1)));
}

void makeStore()
{
    auto store = openStore();
    ModelContext& context = store->mainContext();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const std::optional<QString> none;
    for (int row = 0; row < RowCount; ++row) {
        switch (row % 6) {
        case 0:
            addRow<LocalGoal, LocalGoalNotification>(context, row, now, [&](const QString& title) {
                return context.create<LocalGoal>(QUuid::createUuid(), title, none);
            });
            break;
        case 1:
            addRow<LocalTask, LocalTaskNotification>(context, row, now, [&](const QString& title) {
                return context.create<LocalTask>(QUuid::createUuid(), title, none);
            });
            break;
        case 2:
            addRow<LocalHabit, LocalHabitNotification>(context, row, now, [&](const QString& title) {
                return context.create<LocalHabit>(QUuid::createUuid(), title, none, HabitType::positive);
            });
            break;
        case 3:
            addRow<LocalEvent, LocalEventNotification>(context, row, now, [&](const QString& title) {
                auto* event = context.create<LocalEvent>(QUuid::createUuid(), title, none, none, none);
                event->setStartDate(now.addDays(row));
                return event;
            });
            break;
        case 4:
            addRow<LocalAppointment, LocalAppointmentNotification>(
                context, row, now, [&](const QString& title) {
                    auto* appointment
                        = context.create<LocalAppointment>(QUuid::createUuid(), title, none, none, none);
                    appointment->setStartDate(now.addDays(row));
                    return appointment;
                });
            break;
        default:
            addRow<LocalReminder, LocalReminderNotification>(context, row, now, [&](const QString& title) {
                return context.create<LocalReminder>(
                    QUuid::createUuid(), title, now.addDays(row), none, none);
            });
            break;
        }
    }
    if (!context.save())
        qFatal("the benchmark's store does not save");
}

// The parent item of each setting of one kind, read as the re-arming reads them.
template <typename Item, typename Setting, typename ParentOf>
qsizetype readKind(ModelContext& context, ParentOf parentOf)
{
    qsizetype found = 0;
    const auto settings = context.fetch<Setting>();
    for (Setting* setting : settings.value()) {
        const auto item = context.fetchUnique<Item>(parentOf(*setting));
        found += item && *item && setting->isEnabled() ? 1 : 0;
    }
    return found;
}

qsizetype readRows(ModelContext& context)
{
    return readKind<LocalGoal, LocalGoalNotification>(context, [](const auto& s) { return s.goalId(); })
        + readKind<LocalTask, LocalTaskNotification>(context, [](const auto& s) { return s.taskId(); })
        + readKind<LocalHabit, LocalHabitNotification>(context, [](const auto& s) { return s.habitId(); })
        + readKind<LocalEvent, LocalEventNotification>(context, [](const auto& s) { return s.eventId(); })
        + readKind<LocalAppointment, LocalAppointmentNotification>(
            context, [](const auto& s) { return s.appointmentId(); })
        + readKind<LocalReminder, LocalReminderNotification>(
            context, [](const auto& s) { return s.reminderId(); });
}

void BM_Rearm_ReadRows(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto store = openStore();
        state.ResumeTiming();
        const qsizetype enabled = readRows(store->mainContext());
        if (enabled != RowCount / 2)
            qFatal("the baseline read %lld enabled rows", static_cast<long long>(enabled));
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
}

void BM_Rearm_FromStore(benchmark::State& state)
{
    QuietServer server;
    NotificationDispatcher dispatcher(server);
    NoToasts toasts;
    NoVoice voice;
    AppNotices center;
    UserDefaults defaults(folder().filePath(QStringLiteral("settings.json")));
    for (auto _ : state) {
        state.PauseTiming();
        auto store = openStore();
        auto manager = std::make_unique<NotificationManager>(
            dispatcher, toasts, store->mainContext(), defaults, center, voice);
        state.ResumeTiming();
        manager->rearmFromStore();
        state.PauseTiming();
        if (dispatcher.pendingRequests().size() != RowCount / 2)
            qFatal("re-arming armed %lld reminders",
                static_cast<long long>(dispatcher.pendingRequests().size()));
        manager.reset();
        store.reset();
        QCoreApplication::sendPostedEvents();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_Rearm_ReadRows)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_Rearm_FromStore)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    makeStore();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("Re-arming 10,000 reminders of six kinds from the store / reading the same rows",
        "BM_Rearm_FromStore", "BM_Rearm_ReadRows", 2.0);
    return 0;
}
