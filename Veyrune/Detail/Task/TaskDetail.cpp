#include "TaskDetail.h"

#include "Veyrune/Detail/Sections/DetailPage.h"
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
    // The time of day's chip stands in the frame of the dates' chips above it.
    const DetailPage::Factory timeOfDay = factories.value(DetailSections::Name::timeOfDay);
    factories.insert(DetailSections::Name::timeOfDay, [timeOfDay](const SectionInfo& info) {
        DetailSection* section = timeOfDay(info);
        if (auto* times = qobject_cast<TimeOfDaySection*>(section))
            times->setChipLook(MenuChip::roomyPill());
        return section;
    });
    page().standFirstCardsTogether();
    page().build(factories);
    refreshToolbar();
}
