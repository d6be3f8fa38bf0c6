#include "EventDetail.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Detail/Dated/DatedScreenParts.h"
#include "Veyrune/Detail/Event/State/EventDetailState.h"
#include "Veyrune/Detail/Sections/AccountabilitySection.h"
#include "Veyrune/Detail/Sections/AppsSection.h"
#include "Veyrune/Detail/Sections/ChipSection.h"
#include "Veyrune/Detail/Sections/DateSection.h"
#include "Veyrune/Detail/Sections/DescriptionSection.h"
#include "Veyrune/Detail/Sections/DetailPage.h"
#include "Veyrune/Detail/Sections/HeaderSection.h"
#include "Veyrune/Detail/Sections/RepeatSection.h"
#include "Veyrune/Detail/Sections/ShortcutSection.h"
#include "Veyrune/Detail/Sections/StepsSection.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/DateStyle.h"
#include "Veyrune/Theme/SectionLook.h"

#include <QLocale>

namespace {

// The start or end as the card's caption: the day and time in the user's words.
std::pair<QString, QColor> whenCaption(const std::optional<QDateTime>& date)
{
    if (!date)
        return {};
    return { DateText::format(*date, DateStyle::long_, TimeStyle::short_, QLocale()),
        SectionLook::named(*date < Clock::now() ? QStringLiteral("red") : QStringLiteral("mint")) };
}

} // namespace

EventDetail::EventDetail(AppEnvironment& env, QUuid eventId, QWidget* parent)
    : EventDetail(env, eventId, nullptr, parent)
{ }

EventDetail::EventDetail(
    AppEnvironment& env, QUuid eventId, std::unique_ptr<PartnerService> partners, QWidget* parent)
    : DetailScreenHost(env, std::make_unique<EventDetailState>(env, eventId, std::move(partners)), parent)
{
    buildSections();
    DatedScreenParts::attach(*this, state());
    connect(&state().cancellation(), &DatedCancellation::cancelled, this, &EventDetail::dismissRequested);
    refreshToolbar();
}

EventDetailState& EventDetail::state()
{
    return static_cast<EventDetailState&>(itemState());
}

void EventDetail::buildSections()
{
    namespace Name = DetailSections::Name;
    EventDetailState& state = this->state();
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
        { Name::startDate,
            [&](const SectionInfo& info) {
                return new DateSection(info, state, dates.start(),
                    { [&dates] { dates.setStartToday(); }, [&dates] { dates.setStartTomorrow(); },
                        [&dates](const QDate& day) { dates.pickStart(day); },
                        [&dates] { dates.clearStart(); },
                        [this] {
                            LocalEvent* event = this->state().event();
                            return whenCaption(event ? event->startDate() : std::nullopt);
                        } });
            } },
        { Name::targetDate,
            [&](const SectionInfo& info) {
                return new DateSection(info, state, dates.target(),
                    { [&dates] { dates.setTargetToday(); }, [&dates] { dates.setTargetTomorrow(); },
                        [&dates](const QDate& day) { dates.pickTarget(day); },
                        [&dates] { dates.clearTarget(); },
                        [this] {
                            LocalEvent* event = this->state().event();
                            return whenCaption(event ? event->targetDate() : std::nullopt);
                        } });
            } },
        { Name::contributors, [&](const SectionInfo& info) { return makeAccountability(info); } },
        { Name::repeats, [&](const SectionInfo& info) { return new RepeatSection(info, state.repeats()); } },
        { Name::categories,
            [&](const SectionInfo& info) {
                return new ChipSection(info, state.categories(), theme, prompter);
            } },
        { Name::tags,
            [&](const SectionInfo& info) { return new ChipSection(info, state.tags(), theme, prompter); } },
        { Name::steps,
            [&](const SectionInfo& info) { return new StepsSection(info, state.steps(), theme, prompter); } },
        { Name::apps,
            [&](const SectionInfo& info) {
                auto* apps = new AppsSection(info, *state.apps(), theme);
                connect(apps, &AppsSection::addRequested, this, &DetailScreenHost::pickApplication);
                return apps;
            } },
        { Name::shortcuts,
            [&](const SectionInfo& info) {
                return new ShortcutSection(info, state.shortcut(), approvals(), theme);
            } },
    });
}
