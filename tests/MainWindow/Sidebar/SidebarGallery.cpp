#include "Support/Gallery.h"
#include "Support/NoSpecialDays.h"
#include "Support/SampleData.h"
#include "Support/UiEnvironment.h"
#include "Support/UiTest.h"
#include "Support/WidgetDriver.h"

#include "Veyrune/Account/State/AdminModeManager.h"
#include "Veyrune/App/SpecialDays.h"
#include "Veyrune/MainWindow/ContentView.h"
#include "Veyrune/MainWindow/Sidebar/FilterPopover.h"
#include "Veyrune/MainWindow/Sidebar/Sidebar.h"
#include "Veyrune/MainWindow/Sidebar/SidebarListView.h"
#include "Veyrune/MainWindow/Sidebar/State/SidebarListModel.h"
#include "Veyrune/MainWindow/Sidebar/UnreadNotesPopover.h"
#include "Veyrune/Models/LocalCategory.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalHabit.h"
#include "Veyrune/Models/LocalHabitLog.h"
#include "Veyrune/Models/LocalReminder.h"
#include "Veyrune/Models/LocalTag.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"
#include "Veyrune/Theme/State/PanelLayers.h"
#include "Veyrune/Theme/State/ThemeManager.h"

#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

namespace {

QCoro::Task<BackendResult<int>> twoInvitations()
{
    co_return 2;
}

// The sidebar over a window state of its own, with two invitations waiting.
class SidebarStage : public QWidget
{
public:
    SidebarStage(UiEnvironment& ui, SidebarViewType view)
        : admin(ui.backend(), ui.defaults())
        , state(ui.env(), days, { twoInvitations })
    {
        sidebar = new Sidebar(state, admin, this);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(sidebar);
        state.setCurrentSidebarView(view);
        state.invitations().load();
        Ui::settle();
    }

    NoSpecialDays days;
    AdminModeManager admin;
    MainWindowState state;
    Sidebar* sidebar;
};

std::unique_ptr<SidebarStage> sidebarWith(UiEnvironment& ui, SidebarViewType view)
{
    SampleData::fillEveryKind(ui.context());
    return std::make_unique<SidebarStage>(ui, view);
}

const GalleryRegistration everyKind { { QStringLiteral("sidebar-all"), QSize(340, 900),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> { return sidebarWith(ui, SidebarViewType::all); } } };

const GalleryRegistration goalsByDueDate { { QStringLiteral("sidebar-goals-by-due-date"), QSize(340, 760),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        auto stage = sidebarWith(ui, SidebarViewType::goals);
        stage->state.lists().setOwnSortMode(ItemKind::goal, GoalSortMode::dueDate);
        Ui::settle();
        return stage;
    } } };

// The tasks list as its own view draws it, and with a task chosen, whose
// row is outlined: every row's words read on its card either way.
const GalleryRegistration tasks { { QStringLiteral("sidebar-tasks"), QSize(340, 620),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> { return sidebarWith(ui, SidebarViewType::tasks); } } };

const GalleryRegistration selectedTask { { QStringLiteral("sidebar-tasks-selected"), QSize(340, 620),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        const SampleData::Items items = SampleData::fillEveryKind(ui.context());
        auto stage = std::make_unique<SidebarStage>(ui, SidebarViewType::tasks);
        if (!items.tasks.isEmpty())
            stage->state.select(ItemKind::task, items.tasks.first()->localId());
        Ui::settle();
        return stage;
    } } };

// A goal chosen among every kind.
const GalleryRegistration selectedGoal { { QStringLiteral("sidebar-all-selected"), QSize(340, 900),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        const SampleData::Items items = SampleData::fillEveryKind(ui.context());
        auto stage = std::make_unique<SidebarStage>(ui, SidebarViewType::all);
        if (!items.goals.isEmpty())
            stage->state.select(ItemKind::goal, items.goals.first()->localId());
        Ui::settle();
        return stage;
    } } };

// Targets with what is left of them at the gallery's clock: one met today, one short this week,
// one to reduce, shared and waiting for sync.
const GalleryRegistration habits { { QStringLiteral("sidebar-habits"), QSize(340, 520),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        SampleData::fillEveryKind(ui.context());
        const QList<LocalHabit*> all = *ui.context().fetch<LocalHabit>();
        const std::tuple<const char*, qint64, const char*, qint64> targets[] { { "Meditate", 1, "day", 1 },
            { "Drink water", 8, "day", 5 }, { "Late-night snacks", 2, "week", 0 } };
        for (LocalHabit* habit : all) {
            for (const auto& [title, value, per, logged] : targets) {
                if (habit->title() != QString::fromLatin1(title))
                    continue;
                habit->setTargetValue(value);
                habit->setTargetUnit(QStringLiteral("times"));
                habit->setTargetPer(QString::fromLatin1(per));
                habit->setPriority(value > 1 ? 7 : 3);
                if (logged > 0) {
                    auto* log = ui.context().create<LocalHabitLog>(
                        QUuid::createUuid(), habit->localId(), QUuid::createUuid(), UiTest::now());
                    log->setCompleted(true);
                    log->setValue(logged);
                }
            }
            if (habit->habitType() == HabitType::negative) {
                habit->setIsShared(true);
                habit->setPartnerRole(QStringLiteral("viewer"));
                habit->setPending(true);
            }
        }
        (void)ui.context().save();
        return std::make_unique<SidebarStage>(ui, SidebarViewType::habits);
    } } };

// Reminders in each state the row tells apart: due soon with a place and a
// priority, waiting for sync, done, cancelled and long past.
const GalleryRegistration reminders { { QStringLiteral("sidebar-reminders"), QSize(340, 620),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        SampleData::fillEveryKind(ui.context());
        struct Sample
        {
            const char* title;
            const char* status;
            std::optional<qint64> priority;
            const char* location;
            int dueInDays;
            bool pending;
        };
        const Sample samples[] { { "Pick up the dry cleaning", "pending", 7, "Rua Augusta 12", 2, false },
            { "Call the landlord", "pending", 3, "", 0, true },
            { "Book flights to Porto", "completed", std::nullopt, "", -4, false },
            { "Yoga class", "cancelled", 2, "Studio Lumen", 40, false },
            { "Renew the car insurance", "pending", 10, "", -70, false } };
        for (const Sample& sample : samples) {
            const QString location = QString::fromUtf8(sample.location);
            auto* reminder = ui.context().create<LocalReminder>(QUuid::createUuid(),
                QString::fromUtf8(sample.title), UiTest::now().addDays(sample.dueInDays), std::nullopt,
                location.isEmpty() ? std::nullopt : std::optional(location));
            reminder->setStatus(QString::fromLatin1(sample.status));
            reminder->setPriority(sample.priority);
            reminder->setPending(sample.pending);
        }
        (void)ui.context().save();
        return std::make_unique<SidebarStage>(ui, SidebarViewType::reminders);
    } } };

const GalleryRegistration events { { QStringLiteral("sidebar-appointments"), QSize(340, 520),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        return sidebarWith(ui, SidebarViewType::appointments);
    } } };

const GalleryRegistration calendar { { QStringLiteral("sidebar-calendar-filters"), QSize(340, 760),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        return sidebarWith(ui, SidebarViewType::calendar);
    } } };

// The filter panel dressed in the calendar's left panel background: two
// colours fading down the column and a picture over them, as the Appearance
// tab chooses them.
const GalleryRegistration calendarBackground { { QStringLiteral("sidebar-calendar-filters-background"),
    QSize(340, 700), [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        using Write = ThemeManager::Write;
        const BackgroundImagePanel panel = BackgroundImagePanel::CalendarLeftPanel;
        ThemeManager& theme = ui.theme();
        theme.setPanelBackgroundColors(panel,
            { { QStringLiteral("teal"), 0.22 }, { QStringLiteral("indigo"), 0.18 } }, Write::PublishOnly);
        theme.setPanelBackgroundImageURL(
            panel, QStringLiteral("6F1C2A52-3B8E-4D0F-9A51-2C7E8B9D0A11/calendar_left_panel_background.jpg"));
        theme.setPanelBackgroundImageOpacity(panel, 0.2, Write::PublishOnly);
        QImage hills
            = Gallery::fadingPicture(QSize(300, 700), QColor(0x5a, 0x8f, 0xb0), QColor(0x3d, 0x7a, 0x5a));
        QPainter painter(&hills);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x2f, 0x5d, 0x45));
        painter.drawEllipse(QRectF(-120, 480, 420, 360));
        painter.end();
        ui.images().serve(PanelLayers(theme, ui.backend().storage(), panel).pictureAddress(), hills);
        for (const char* name : { "urgent", "someday" })
            ui.context().create<LocalTag>(
                QUuid::createUuid(), QString::fromUtf8(name), std::nullopt, std::nullopt, std::nullopt);
        return sidebarWith(ui, SidebarViewType::calendar);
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
        auto stage = std::make_unique<SidebarStage>(ui, SidebarViewType::goals);
        stage->sidebar->hide();
        stage->state.lists().setFilter({ std::nullopt, { urgent->localId() } });
        auto* popover = new FilterPopover(stage->state, stage.get());
        popover->setWindowFlags(Qt::Widget);
        stage->layout()->addWidget(popover);
        return stage;
    } } };

// A goal row's menu as a right click opens it: what the toolbar does to the
// goal (here its completion by the book), and its deletion.
const GalleryRegistration rowMenu { { QStringLiteral("sidebar-row-menu"), QSize(),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        const SampleData::Items items = SampleData::fillEveryKind(ui.context());
        LocalGoal* books = items.goals[2];
        books->setTargetDurationUnit(QStringLiteral("books"));
        books->setTargetDurationValue(12);
        (void)ui.context().save();
        auto stage = std::make_unique<SidebarStage>(ui, SidebarViewType::goals);
        SidebarListModel& rows = stage->sidebar->listModel();
        QMenu* menu = nullptr;
        for (int row = 0; row < rows.rowCount() && !menu; ++row) {
            if (rows.rowType(row) == SidebarListModel::RowType::item
                && rows.index(row).data().toString() == books->title())
                menu = stage->sidebar->listView().contextMenuFor(row);
        }
        stage->sidebar->hide();
        if (menu) {
            menu->setWindowFlags(Qt::Widget);
            stage->layout()->addWidget(menu);
        }
        return stage;
    } } };

// The unread notes as the toolbar's badge opens them: the sample notes
// partners wrote on the user's goals and task, newest first.
const GalleryRegistration unreadNotes { { QStringLiteral("sidebar-unread-notes"), QSize(),
    [](UiEnvironment& ui) -> std::unique_ptr<QWidget> {
        ui.signInOffline(QUuid::createUuid());
        SampleData::fillEveryKind(ui.context());
        auto stage = std::make_unique<SidebarStage>(ui, SidebarViewType::goals);
        stage->sidebar->hide();
        UnreadNotesPopover& popover = stage->sidebar->unreadNotesPopover();
        popover.setWindowFlags(Qt::Widget);
        popover.rebuild();
        stage->layout()->addWidget(&popover);
        return stage;
    } } };

} // namespace
