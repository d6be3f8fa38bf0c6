#include "Support/Gallery.h"
#include "Support/SampleData.h"
#include "Support/UiEnvironment.h"
#include "Support/WidgetDriver.h"

#include "Veyrune/MainWindow/Sidebar/FilterPopover.h"
#include "Veyrune/MainWindow/Sidebar/NewItemSheet.h"
#include "Veyrune/MainWindow/Sidebar/Sidebar.h"
#include "Veyrune/MainWindow/Sidebar/State/SidebarState.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

#include <QVBoxLayout>

namespace {

std::unique_ptr<Sidebar> sidebarWith(UiEnvironment& ui, SidebarViewType view)
{
    SampleData::fillEveryKind(ui.context());
    auto sidebar = std::make_unique<Sidebar>(ui.env());
    sidebar->state().setCurrentView(view);
    sidebar->state().setPendingInvitationsCount(2);
    Ui::settle();
    return sidebar;
}

const GalleryRegistration everyKind { { QStringLiteral("sidebar-all"), QSize(340, 900),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> { return sidebarWith(ui, SidebarViewType::all); } } };

const GalleryRegistration goalsByDueDate { { QStringLiteral("sidebar-goals-by-due-date"), QSize(340, 760),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        auto sidebar = sidebarWith(ui, SidebarViewType::goals);
        sidebar->state().setGoalsSortMode(GoalSortMode::dueDate);
        Ui::settle();
        return sidebar;
    } } };

const GalleryRegistration events { { QStringLiteral("sidebar-appointments"), QSize(340, 520),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        return sidebarWith(ui, SidebarViewType::appointments);
    } } };

const GalleryRegistration filter { { QStringLiteral("sidebar-filter-popover"), QSize(),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        for (const char* name : { "Health", "Work", "Home" })
            ui.context().create<LocalCategory>(
                QUuid::createUuid(), QString::fromUtf8(name), QStringLiteral("teal"), std::nullopt);
        LocalTag* urgent = nullptr;
        for (const char* name : { "urgent", "someday", "family" }) {
            LocalTag* tag = ui.context().create<LocalTag>(QUuid::createUuid(), QString::fromUtf8(name),
                QStringLiteral("pink"), std::nullopt, std::nullopt);
            urgent = urgent ? urgent : tag;
        }
        (void)ui.context().save();
        // The popover as it opens, standing alone on the stage.
        auto stage = std::make_unique<QWidget>();
        auto* sidebar = new Sidebar(ui.env(), stage.get());
        sidebar->hide();
        sidebar->state().setTagFilters({ urgent->localId() });
        auto* popover = new FilterPopover(sidebar->state(), sidebar->queries(), stage.get());
        popover->setWindowFlags(Qt::Widget);
        auto* layout = new QVBoxLayout(stage.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(popover);
        return stage;
    } } };

} // namespace
