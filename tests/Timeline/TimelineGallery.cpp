#include "Support/Gallery.h"
#include "Support/UiEnvironment.h"
#include "Support/WidgetDriver.h"

#include "Veyrune/Models/LocalAppointment.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Models/LocalTaskStep.h"
#include "Veyrune/Models/LocalTimeBlock.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/LocalCalendar.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Timeline/State/TimelineDays.h"
#include "Veyrune/Timeline/TimelineItemPopover.h"
#include "Veyrune/Timeline/TimelineView.h"

#include <QVBoxLayout>

namespace {

QDateTime at(int hour, int minute = 0)
{
    return LocalCalendar::at(Clock::now().date(), QTime(hour, minute));
}

template <typename Record>
Record* dated(Record* record, QDateTime start, QDateTime end)
{
    record->setStartDate(start);
    record->setTargetDate(end);
    return record;
}

// A working Monday around the pinned 09:30: overlapping morning work, a
// split goal, an appointment, lunch, a reminder, a step, the night and a commute.
void fillDay(UiEnvironment& ui)
{
    ModelContext& context = ui.context();
    dated(context.create<LocalGoal>(QUuid::createUuid(), QStringLiteral("Write chapter"), std::nullopt),
        at(8), at(9));
    dated(context.create<LocalTask>(QUuid::createUuid(), QStringLiteral("Design review"), std::nullopt),
        at(8, 30), at(10));
    auto* deep = context.create<LocalGoal>(QUuid::createUuid(), QStringLiteral("Deep work"), std::nullopt);
    context.create<LocalTimeBlock>(QUuid::createUuid(), deep->localId(), QStringLiteral("goal"), at(10, 15),
        at(11, 15), 1, 2, at(6), false);
    context.create<LocalTimeBlock>(
        QUuid::createUuid(), deep->localId(), QStringLiteral("goal"), at(14), at(15), 2, 2, at(6), false);
    dated(context.create<LocalAppointment>(
              QUuid::createUuid(), QStringLiteral("Dentist"), std::nullopt, std::nullopt, std::nullopt),
        at(11, 30), at(12, 15));
    dated(context.create<LocalEvent>(
              QUuid::createUuid(), QStringLiteral("Team lunch"), std::nullopt, std::nullopt, std::nullopt),
        at(12, 30), at(13, 30));
    context.create<LocalReminder>(
        QUuid::createUuid(), QStringLiteral("Call the bank"), at(9, 45), std::nullopt, std::nullopt);
    auto* move = context.create<LocalTask>(QUuid::createUuid(), QStringLiteral("Move flat"), std::nullopt);
    auto* pack = context.create<LocalTaskStep>(
        QUuid::createUuid(), move->localId(), QStringLiteral("Pack boxes"), 0);
    pack->setStartDate(at(7, 0));
    (void)context.save();
    ui.defaults().set(QStringLiteral("profile.wakeTime"), QStringLiteral("06:30"));
    ui.defaults().set(QStringLiteral("profile.bedTime"), QStringLiteral("23:00"));
    ui.defaults().set(QStringLiteral("profile.unavailableBlocks"),
        QByteArray(R"([{"id":"6c1d1b8e-4d0b-4a59-9d38-1f0a4f4f7f01","label":"Commute","startTime":"17:30",)"
                   R"("endTime":"18:15","days":[]}])"));
}

// The panel's content as the panel shows it, 80 high.
class TimelineStage : public QWidget
{
public:
    explicit TimelineStage(UiEnvironment& ui, bool transparent)
        : view(new TimelineView(ui.notifications(), this))
    {
        fillDay(ui);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view);
        view->strip().setLook({ 80.0, transparent, false });
        view->setItems(TimelineDays(ui.context(), ui.defaults()).build(Clock::now()), Clock::now().date());
        resize(1100, 80);
        view->start();
    }

    TimelineView* view;
};

const GalleryRegistration strip { { QStringLiteral("timeline-strip"), QSize(1100, 80),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        return std::make_unique<TimelineStage>(ui, false);
    } } };

const GalleryRegistration transparentStrip { { QStringLiteral("timeline-strip-transparent"), QSize(1100, 80),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        return std::make_unique<TimelineStage>(ui, true);
    } } };

// The popover of the morning's goal, drawn in place of its window.
const GalleryRegistration popover { { QStringLiteral("timeline-popover"), QSize(),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        fillDay(ui);
        const QList<CalendarEventItem> items = TimelineDays(ui.context(), ui.defaults()).build(Clock::now());
        const auto goal = std::find_if(items.cbegin(), items.cend(),
            [](const CalendarEventItem& item) { return item.title() == u"Write chapter"; });
        auto shown = std::make_unique<TimelineItemPopover>(*goal, ui.notifications());
        shown->setWindowFlags(Qt::Widget);
        return shown;
    } } };

} // namespace
