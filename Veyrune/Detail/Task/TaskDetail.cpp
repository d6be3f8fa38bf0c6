#include "TaskDetail.h"

#include "Veyrune/Detail/Sections/DescriptionSection.h"
#include "Veyrune/Detail/Sections/DetailPage.h"
#include "Veyrune/Detail/Sections/TargetDurationSection.h"
#include "Veyrune/Detail/Sections/TimeOfDaySection.h"
#include "Veyrune/Detail/State/DetailSections.h"
#include "Veyrune/Detail/State/PartnerService.h"
#include "Veyrune/Detail/Task/State/TaskDetailState.h"
#include "Veyrune/Theme/MenuChip.h"

TaskDetail::TaskDetail(
    AppEnvironment& env, QUuid taskId, std::unique_ptr<PartnerService> partners, QWidget* parent)
    : DetailScreenOf(env, std::make_unique<TaskDetailState>(env, taskId, std::move(partners)), parent)
{
    QHash<QString, DetailPage::Factory> factories = sharedSections();
    // The time of day's chip stands in the frame of the dates' chips above it, and turns as they do.
    const DetailPage::Factory timeOfDay = factories.value(DetailSections::Name::timeOfDay);
    factories.insert(DetailSections::Name::timeOfDay, [timeOfDay](const SectionInfo& info) {
        DetailSection* section = timeOfDay(info);
        if (auto* times = qobject_cast<TimeOfDaySection*>(section))
            times->setChipLook(MenuChip::roomyPill());
        return section;
    });
    factories.insert(DetailSections::Name::description,
        DescriptionSection::clearUntilFocused(factories.value(DetailSections::Name::description)));
    // The task's amount is a value stepped by its plus and minus, not a field to type into.
    const DetailPage::Factory targetDuration = factories.value(DetailSections::Name::targetDuration);
    factories.insert(DetailSections::Name::targetDuration, [targetDuration](const SectionInfo& info) {
        DetailSection* section = targetDuration(info);
        if (auto* duration = qobject_cast<TargetDurationSection*>(section))
            duration->stepAmountOnly();
        return section;
    });
    page().standFirstCardsTogether();
    page().build(factories);
    refreshToolbar();
}
