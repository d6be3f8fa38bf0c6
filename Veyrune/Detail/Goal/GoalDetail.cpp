#include "GoalDetail.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Detail/Goal/State/GoalDetailState.h"
#include "Veyrune/Detail/Sections/DetailPage.h"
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
    refreshToolbar();
}

GoalDetailState& GoalDetail::state()
{
    return static_cast<GoalDetailState&>(itemState());
}

void GoalDetail::buildSections()
{
    namespace Name = DetailSections::Name;
    QHash<QString, DetailPage::Factory> factories = sharedSections();
    factories.insert(Name::startDate, [this](const SectionInfo& info) {
        return makeDateSection(info, true, [this] { return startedCaption(this->state().goal()); });
    });
    factories.insert(Name::targetDate, [this](const SectionInfo& info) {
        return makeDateSection(info, false, [this] {
            LocalGoal* goal = this->state().goal();
            return dueCaption(goal ? goal->targetDate() : std::nullopt);
        });
    });
    page().build(factories);
}
