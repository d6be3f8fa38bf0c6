#include "GoalDetail.h"

#include "ReminderSection.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Detail/Goal/State/GoalDetailState.h"
#include "Veyrune/Detail/Sections/AccountabilitySection.h"
#include "Veyrune/Detail/Sections/AppsSection.h"
#include "Veyrune/Detail/Sections/ChipSection.h"
#include "Veyrune/Detail/Sections/DateSection.h"
#include "Veyrune/Detail/Sections/DescriptionSection.h"
#include "Veyrune/Detail/Sections/DesktopAppPicker.h"
#include "Veyrune/Detail/Sections/DetailPage.h"
#include "Veyrune/Detail/Sections/HeaderSection.h"
#include "Veyrune/Detail/Sections/LevelSection.h"
#include "Veyrune/Detail/Sections/RepeatSection.h"
#include "Veyrune/Detail/Sections/ShortcutSection.h"
#include "Veyrune/Detail/Sections/StatusSection.h"
#include "Veyrune/Detail/Sections/StepsSection.h"
#include "Veyrune/Detail/Sections/TargetDurationSection.h"
#include "Veyrune/Detail/Sections/TimeOfDaySection.h"
#include "Veyrune/Detail/Sections/TitleEditorSheet.h"
#include "Veyrune/Detail/Sections/UnitAmountSheet.h"
#include "Veyrune/Detail/State/StatusChoice.h"
#include "Veyrune/Models/LocalGoal.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/DateStyle.h"
#include "Veyrune/Teams/State/SyncTeamService.h"
#include "Veyrune/Teams/State/TeamPickerState.h"
#include "Veyrune/Teams/TeamPickerSheet.h"
#include "Veyrune/Theme/PanelBackgroundView.h"
#include "Veyrune/Theme/Prompter.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/DueDateLabels.h"
#include "Veyrune/Timers/PrompterStartHookApproval.h"
#include "Veyrune/Timers/State/LaunchApprovals.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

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
    : QWidget(parent)
    , m_env(env)
    , m_state(std::make_unique<GoalDetailState>(env, goalId, std::move(partners)))
    , m_approval(std::make_unique<PrompterStartHookApproval>(
          env.prompter, PrompterStartHookApproval::Occasion::launch))
    , m_approvals(std::make_unique<LaunchApprovals>(*m_approval, env.defaults))
{
    setObjectName(QStringLiteral("goalDetail"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* background = new PanelBackgroundView(
        env.theme, env.backend.storage(), env.images, BackgroundImagePanel::DetailPane, this);
    background->setObjectName(QStringLiteral("detailBackground"));
    outer->addWidget(background);
    auto* column = new QVBoxLayout(background);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* toolbar = new QHBoxLayout;
    toolbar->setContentsMargins(22, 14, 18, 4);
    toolbar->setSpacing(8);
    m_title = new QLabel(background);
    m_title->setObjectName(QStringLiteral("goalTitle"));
    m_title->setTextFormat(Qt::PlainText);
    QFont large = m_title->font();
    large.setPointSizeF(large.pointSizeF() * 1.45);
    large.setBold(true);
    m_title->setFont(large);
    toolbar->addWidget(m_title, 1);
    auto* edit = SectionLook::iconButton(
        DetailIcons::Name::pencil, QStringLiteral("Edit title"), QStringLiteral("editTitle"), background);
    toolbar->addWidget(edit);
    m_openApps
        = SectionLook::capsuleButton(QStringLiteral("Open Apps"), QStringLiteral("openApps"), background);
    m_openApps->setToolTip(QStringLiteral("Open all apps for this goal"));
    toolbar->addWidget(m_openApps);
    m_odyssey = SectionLook::iconButton(
        DetailIcons::Name::compass, QStringLiteral("Odyssey"), QStringLiteral("odysseyMenu"), background);
    m_odyssey->setPopupMode(QToolButton::InstantPopup);
    SectionLook::hideMenuIndicator(*m_odyssey);
    m_odyssey->setMenu(new QMenu(m_odyssey));
    toolbar->addWidget(m_odyssey);
    column->addLayout(toolbar);

    m_banner = new QLabel(background);
    m_banner->setObjectName(QStringLiteral("goalMessage"));
    m_banner->setTextFormat(Qt::PlainText);
    m_banner->setWordWrap(true);
    m_banner->setContentsMargins(22, 2, 22, 2);
    SectionLook::setTextColor(*m_banner, SectionLook::named(QStringLiteral("red")));
    m_banner->hide();
    column->addWidget(m_banner);

    m_page = new DetailPage(m_state->sections(), background);
    column->addWidget(m_page, 1);
    buildSections();

    connect(edit, &QToolButton::clicked, this, &GoalDetail::editTitle);
    connect(m_openApps, &QPushButton::clicked, this, &GoalDetail::openApps);
    connect(m_odyssey->menu(), &QMenu::aboutToShow, this, &GoalDetail::refreshToolbar);
    connect(m_state.get(), &DetailState::itemWritten, this, &GoalDetail::refreshToolbar);
    connect(m_state.get(), &DetailState::storeChanged, this, &GoalDetail::refreshToolbar);
    connect(&m_state->sections(), &SectionVisibility::changed, this, &GoalDetail::refreshToolbar);
    connect(&m_state->targetDuration(), &TargetDurationDraft::changed, this, &GoalDetail::refreshToolbar);
    connect(m_state.get(), &GoalDetailState::unitAmountRequested, this, &GoalDetail::askForUnitAmount);
    connect(m_state.get(), &GoalDetailState::message, this, &GoalDetail::showBanner);
    connect(m_state.get(), &DetailState::saveFailed, this,
        [this](const QString& why) { showBanner(QStringLiteral("Your change could not be saved: ") + why); });
    connect(m_state.get(), &DetailState::itemGone, this, [this] {
        m_page->hide();
        showBanner(QStringLiteral("This goal no longer exists."));
    });
    refreshToolbar();
}

GoalDetail::~GoalDetail()
{
    m_page->saveAll();
}

void GoalDetail::buildSections()
{
    namespace Name = DetailSections::Name;
    GoalDetailState& state = *m_state;
    PlanDates& dates = state.dates();
    ThemeManager& theme = m_env.theme;
    Prompter& prompter = m_env.prompter;
    m_page->build({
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
                        [this] { return startedCaption(m_state->goal()); } });
            } },
        { Name::targetDate,
            [&](const SectionInfo& info) {
                return new DateSection(info, state, dates.target(),
                    { [&dates] { dates.setTargetToday(); }, [&dates] { dates.setTargetTomorrow(); },
                        [&dates](const QDate& day) { dates.pickTarget(day); },
                        [&dates] { dates.clearTarget(); },
                        [this] {
                            return dueCaption(m_state->goal() ? m_state->goal()->targetDate() : std::nullopt);
                        } });
            } },
        { Name::timeOfDay,
            [&](const SectionInfo& info) {
                return new TimeOfDaySection(info, state, state.timeOfDay(), m_env.defaults);
            } },
        { Name::targetDuration,
            [&](const SectionInfo& info) {
                return new TargetDurationSection(info, state.targetDuration());
            } },
        { Name::repeats, [&](const SectionInfo& info) { return new RepeatSection(info, state.repeats()); } },
        { Name::notifications,
            [&](const SectionInfo& info) { return new ReminderSection(info, state.reminder()); } },
        { Name::categories,
            [&](const SectionInfo& info) {
                return new ChipSection(info, state.categories(), theme, prompter);
            } },
        { Name::tags,
            [&](const SectionInfo& info) { return new ChipSection(info, state.tags(), theme, prompter); } },
        { Name::accountability,
            [&](const SectionInfo& info) {
                m_accountability = new AccountabilitySection(
                    info, state.partners(), theme, m_env.backend.storage(), m_env.images);
                connect(m_accountability, &AccountabilitySection::assignTeamRequested, this,
                    &GoalDetail::assignTeam);
                return m_accountability;
            } },
        { Name::steps,
            [&](const SectionInfo& info) { return new StepsSection(info, state.steps(), theme, prompter); } },
        { Name::apps,
            [&](const SectionInfo& info) {
                auto* apps = new AppsSection(info, state.apps(), theme);
                connect(apps, &AppsSection::addRequested, this, &GoalDetail::pickApplication);
                return apps;
            } },
        { Name::shortcuts,
            [&](const SectionInfo& info) {
                return new ShortcutSection(info, state.shortcut(), *m_approvals, theme);
            } },
    });
}

void GoalDetail::refreshToolbar()
{
    const QString title = m_state->navigationTitle();
    m_title->setText(title);
    setWindowTitle(title);
    setAccessibleName(title);
    m_openApps->setVisible(m_state->showsOpenApps());
    m_accountability->setAssignTeamShown(m_state->canAssignTeam());

    QMenu* menu = m_odyssey->menu();
    menu->clear();
    if (m_state->currentOdysseyId()) {
        if (const LocalOdyssey* odyssey = m_state->currentOdyssey())
            menu->addSection(QStringLiteral("In: ") + odyssey->title());
        menu->addAction(
            QStringLiteral("Remove from Odyssey"), this, [this] { m_state->removeFromOdyssey(); });
        return;
    }
    const QList<LocalOdyssey*> open = m_state->availableOdysseys();
    if (open.isEmpty()) {
        menu->addAction(QStringLiteral("No odysseys available"))->setEnabled(false);
        return;
    }
    for (const LocalOdyssey* odyssey : open)
        menu->addAction(
            odyssey->title(), this, [this, id = odyssey->localId()] { m_state->addToOdyssey(id); });
}

void GoalDetail::editTitle()
{
    auto* sheet = new TitleEditorSheet(QStringLiteral("Edit Goal Title"), QStringLiteral("Goal Title"),
        m_state->goal() ? m_state->goal()->title() : QString(), this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(sheet, &TitleEditorSheet::saveRequested, m_state.get(), &GoalDetailState::saveTitle);
    sheet->open();
}

void GoalDetail::askForUnitAmount(const QString& unit)
{
    auto* sheet = new UnitAmountSheet(unit, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(sheet, &UnitAmountSheet::amountSubmitted, m_state.get(),
        [this](const QString& amount) { m_state->submitUnitAmount(amount); });
    sheet->open();
}

void GoalDetail::pickApplication()
{
    auto* picker = new DesktopAppPicker(DesktopEntry::installedApplications(), this);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    connect(picker, &QDialog::accepted, this, [this, picker] {
        if (const auto entry = picker->chosen())
            m_state->apps().add(entry->name(), entry->path(), entry->id());
    });
    picker->open();
}

void GoalDetail::openApps()
{
    m_state->apps().openAll(*m_approvals);
}

void GoalDetail::assignTeam()
{
    // The people the team brought show once it is assigned; the reload
    // happens even when the sheet was closed before the server answered.
    const QPointer<PartnerPanel> partners(&m_state->partners());
    auto* picker = new TeamPickerState(
        std::make_unique<SyncTeamService>(
            m_env.sync, TeamAssignmentTarget { TeamAssignmentTarget::Kind::goal, m_state->itemId() }),
        [partners] {
            if (partners)
                partners->loadPartners();
        });
    auto* sheet = new TeamPickerSheet(*picker, m_env.theme, m_env.backend.storage(), m_env.images, this);
    picker->setParent(sheet);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
}

void GoalDetail::showBanner(const QString& text)
{
    m_banner->setText(text);
    m_banner->setVisible(!text.isEmpty());
}
