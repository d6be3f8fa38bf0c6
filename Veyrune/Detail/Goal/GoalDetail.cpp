#include "GoalDetail.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Detail/Goal/State/GoalDetailState.h"
#include "Veyrune/Detail/Sections/DescriptionSection.h"
#include "Veyrune/Detail/Sections/DetailPage.h"
#include "Veyrune/Detail/Sections/TimeOfDaySection.h"
#include "Veyrune/Detail/State/DetailSections.h"
#include "Veyrune/Theme/MenuChip.h"

GoalDetail::GoalDetail(
    AppEnvironment& env, QUuid goalId, std::unique_ptr<PartnerService> partners, QWidget* parent)
    : DetailScreenOf(env, std::make_unique<GoalDetailState>(env, goalId, std::move(partners)), parent)
{
    QHash<QString, DetailPage::Factory> factories = sharedSections();
    // The time of day's chevron is a hint beside the chosen time, not part of it.
    const DetailPage::Factory timeOfDay = factories.value(DetailSections::Name::timeOfDay);
    factories.insert(DetailSections::Name::timeOfDay, [timeOfDay](const SectionInfo& info) {
        DetailSection* section = timeOfDay(info);
        if (auto* times = qobject_cast<TimeOfDaySection*>(section))
            times->setChipLook(MenuChip::secondaryChevronLook());
        return section;
    });
    factories.insert(DetailSections::Name::description,
        DescriptionSection::clearUntilFocused(factories.value(DetailSections::Name::description)));
    page().standFirstCardsTogether();
    page().build(factories);
    refreshToolbar();
}
