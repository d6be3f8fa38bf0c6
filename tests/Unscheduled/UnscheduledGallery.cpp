#include "Support/Gallery.h"
#include "Support/NoSpecialDays.h"
#include "Support/UiEnvironment.h"

#include "Veyrune/MainWindow/State/MainWindowState.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalStep.h"
#include "Veyrune/Models/LocalTask.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Unscheduled/State/UnscheduledPanelState.h"
#include "Veyrune/Unscheduled/UnscheduledItemsPanel.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The panel over a window state of its own, as the calendar's filters hold it.
class PanelStage : public QWidget
{
public:
    PanelStage(UiEnvironment& ui, bool withItems)
        : state(ui.env(), days, {})
    {
        if (withItems)
            fill(ui.context());
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        panel = new UnscheduledItemsPanel(state, this);
        layout->addWidget(panel);
        layout->addStretch();
    }

    static void fill(ModelContext& context)
    {
        auto* report = context.create<LocalTask>(
            QUuid::createUuid(), QStringLiteral("Write the quarterly report"), std::nullopt);
        report->setPriority(2);
        report->setDifficulty(7);
        report->setTargetDurationValue(90);
        report->setTargetDurationUnit(QStringLiteral("minutes"));
        context.create<LocalTask>(QUuid::createUuid(), QStringLiteral("Call the plumber"), std::nullopt)
            ->setPriority(5);
        auto* rust
            = context.create<LocalGoal>(QUuid::createUuid(), QStringLiteral("Learn Rust"), std::nullopt);
        rust->setStartDate(QDateTime::currentDateTime().addDays(30));
        auto* chapter = context.create<LocalStep>(
            QUuid::createUuid(), rust->localId(), QStringLiteral("Read chapter 4"), 0);
        chapter->setTimeOfDay(QStringLiteral("evening"));
        rust->setSteps({ chapter });
        context.create<LocalEvent>(
            QUuid::createUuid(), QStringLiteral("Team offsite"), std::nullopt, std::nullopt, std::nullopt);
        (void)context.save();
    }

    NoSpecialDays days;
    MainWindowState state;
    UnscheduledItemsPanel* panel;
};

const GalleryRegistration items { { QStringLiteral("unscheduled-panel"), QSize(340, 980),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> { return std::make_unique<PanelStage>(ui, true); } } };

const GalleryRegistration success { { QStringLiteral("unscheduled-panel-scheduled"), QSize(340, 640),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        auto stage = std::make_unique<PanelStage>(ui, true);
        stage->panel->state().refresh();
        stage->panel->state().autoScheduleAll();
        return stage;
    },
    // Shown once the run is done and its line has faded in.
    [](const QWidget& shown) {
        const auto& stage = static_cast<const PanelStage&>(shown);
        const auto* line = stage.panel->findChild<QLabel*>(QStringLiteral("autoScheduleSuccess"));
        const auto* fade = line ? qobject_cast<QGraphicsOpacityEffect*>(line->graphicsEffect()) : nullptr;
        return !stage.panel->state().isAutoScheduling() && (!fade || qFuzzyCompare(fade->opacity(), 1.0));
    } } };

// The plain look, with "liquidGlassEnabled" off.
const GalleryRegistration plain { { QStringLiteral("unscheduled-panel-plain"), QSize(340, 980),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        ui.defaults().set(QStringLiteral("liquidGlassEnabled"), false);
        return std::make_unique<PanelStage>(ui, true);
    } } };

const GalleryRegistration empty { { QStringLiteral("unscheduled-panel-empty"), QSize(340, 420),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> { return std::make_unique<PanelStage>(ui, false); } } };

} // namespace
