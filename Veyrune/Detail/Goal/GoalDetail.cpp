#include "GoalDetail.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Detail/Goal/State/GoalDetailState.h"
#include "Veyrune/Detail/Sections/AccountabilitySection.h"
#include "Veyrune/Detail/Sections/AppsSection.h"
#include "Veyrune/Detail/Sections/ChipSection.h"
#include "Veyrune/Detail/Sections/DateSection.h"
#include "Veyrune/Detail/Sections/DescriptionSection.h"
#include "Veyrune/Detail/Sections/DetailPage.h"
#include "Veyrune/Detail/Sections/HeaderSection.h"
#include "Veyrune/Detail/Sections/LevelSection.h"
#include "Veyrune/Detail/Sections/NotificationPickerSection.h"
#include "Veyrune/Detail/Sections/RepeatSection.h"
#include "Veyrune/Detail/Sections/ShortcutSection.h"
#include "Veyrune/Detail/Sections/StatusSection.h"
#include "Veyrune/Detail/Sections/StepsSection.h"
#include "Veyrune/Detail/Sections/TargetDurationSection.h"
#include "Veyrune/Detail/Sections/TimeOfDaySection.h"
#include "Veyrune/Detail/Sections/UnitAmountSheet.h"
#include "Veyrune/Detail/State/StatusChoice.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/DateStyle.h"
#include "Veyrune/Theme/Prompter.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/DueDateLabels.h"

#include <QLocale>

namespace {

std::pair<QString, QColor> dueCaption(const std::optional<QDateTime>& date)
{
    if (!date)
        return {};
    return { detailedDueDateLabel(*date),
        SectionLook::named(*date < Clock::now() ? QStringLiteral("red") : QStringLiteral("mint")) };
}

std::pair<QString, QColor> startedCaption(LocalGoal* goal)
{
    if (!goal || !goal->startDate())
        return {};
    const QString status = StatusChoice::normalized(goal->status());
    if (status == u"not started" || status == u"todo" || status == u"not_started")
        return dueCaption(goal->startDate());
    const auto longDate = [](const QDateTime& date) {
        return DateText::format(date, DateStyle::long_, TimeStyle::none, QLocale());
    };
    const QString text = goal->startedAt() ? QStringLiteral("Started on ") + longDate(*goal->startedAt())
                                           : longDate(*goal->startDate());
    return { text, SectionLook::named(QStringLiteral("mint")) };
}

} // namespace

GoalDetail::GoalDetail(AppEnvironment& env, QUuid goalId, QWidget* parent)
    : GoalDetail(env, goalId, nullptr, parent)
{ }

GoalDetail::GoalDetail(
    AppEnvironment& env, QUuid goalId, std::unique_ptr<PartnerService> partners, QWidget* parent)
    : DetailScreenHost(env, std::make_unique<GoalDetailState>(env, goalId, std::move(partners)), parent)
{
    buildSections();
    connect(&state(), &GoalDetailState::unitAmountRequested, this, &GoalDetail::askForUnitAmount);
    refreshToolbar();
}

GoalDetailState& GoalDetail::state()
{
    return static_cast<GoalDetailState&>(itemState());
}

void GoalDetail::buildSections()
{
    namespace Name = DetailSections::Name;
    GoalDetailState& state = this->state();
    PlanDates& dates = state.dates();
    ThemeManager& theme = env().theme;
    Prompter& prompter = env().prompter;
    page().build({
        { Name::header,
            [&](const SectionInfo& info) { return new HeaderSection(info, state.header(), theme); } },
        { Name::description,
            [&](const SectionInfo& info) {
                return new DescriptionSection(info, state.description(), theme);
            } },
        { Name::status,
            [&](const SectionInfo& info) { return new StatusSection(info, state, state.status(), theme); } },
        { Name::priority,
            [&](const SectionInfo& info) { return new LevelSection(info, state.priority(), theme); } },
        { Name::difficulty,
            [&](const SectionInfo& info) { return new LevelSection(info, state.difficulty(), theme); } },
        { Name::startDate,
            [&](const SectionInfo& info) {
                return new DateSection(info, state, dates.start(),
                    { [&dates] { dates.setStartToday(); }, [&dates] { dates.setStartTomorrow(); },
                        [&dates](const QDate& day) { dates.pickStart(day); },
                        [&dates] { dates.clearStart(); },
                        [this] { return startedCaption(this->state().goal()); } });
            } },
        { Name::targetDate,
            [&](const SectionInfo& info) {
                return new DateSection(info, state, dates.target(),
                    { [&dates] { dates.setTargetToday(); }, [&dates] { dates.setTargetTomorrow(); },
                        [&dates](const QDate& day) { dates.pickTarget(day); },
                        [&dates] { dates.clearTarget(); },
                        [this] {
                            LocalGoal* goal = this->state().goal();
                            return dueCaption(goal ? goal->targetDate() : std::nullopt);
                        } });
            } },
        { Name::timeOfDay,
            [&](const SectionInfo& info) {
                return new TimeOfDaySection(info, state, state.timeOfDay(), env().defaults);
            } },
        { Name::targetDuration,
            [&](const SectionInfo& info) {
                return new TargetDurationSection(info, state.targetDuration());
            } },
        { Name::repeats, [&](const SectionInfo& info) { return new RepeatSection(info, state.repeats()); } },
        { Name::notifications,
            [&](const SectionInfo& info) { return new NotificationPickerSection(info, state.reminder()); } },
        { Name::categories,
            [&](const SectionInfo& info) {
                return new ChipSection(info, state.categories(), theme, prompter);
            } },
        { Name::tags,
            [&](const SectionInfo& info) { return new ChipSection(info, state.tags(), theme, prompter); } },
        { Name::accountability, [&](const SectionInfo& info) { return makeAccountability(info); } },
        { Name::steps,
            [&](const SectionInfo& info) { return new StepsSection(info, state.steps(), theme, prompter); } },
        { Name::apps,
            [&](const SectionInfo& info) {
                auto* apps = new AppsSection(info, state.apps(), theme);
                connect(apps, &AppsSection::addRequested, this, &DetailScreenHost::pickApplication);
                return apps;
            } },
        { Name::shortcuts,
            [&](const SectionInfo& info) {
                return new ShortcutSection(info, state.shortcut(), approvals(), theme);
            } },
    });
}

void GoalDetail::askForUnitAmount(const QString& unit)
{
    auto* sheet = new UnitAmountSheet(unit, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(sheet, &UnitAmountSheet::amountSubmitted, this,
        [this](const QString& amount) { state().submitUnitAmount(amount); });
    sheet->open();
}
