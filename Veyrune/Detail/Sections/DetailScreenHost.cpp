#include "DetailScreenHost.h"
#include "Veyrune/Detail/State/DetailKindRules.h"

#include "AccountabilitySection.h"
#include "AppsSection.h"
#include "ChipSection.h"
#include "DateSection.h"
#include "DescriptionSection.h"
#include "DesktopAppPicker.h"
#include "HeaderSection.h"
#include "LevelSection.h"
#include "NotificationPickerSection.h"
#include "RepeatSection.h"
#include "ShortcutSection.h"
#include "StatusSection.h"
#include "StepsSection.h"
#include "TargetDurationSection.h"
#include "TimeOfDaySection.h"
#include "TitleEditorSheet.h"
#include "UnitAmountSheet.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/App/AppNotices.h"
#include "Veyrune/Detail/State/ItemDetailState.h"
#include "Veyrune/Detail/State/NotificationPickerState.h"
#include "Veyrune/Detail/State/StatusChoice.h"
#include "Veyrune/Models/ItemFamily.h"
#include "Veyrune/Models/ItemRef.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Platform/Backend/BackendClient.h"
#include "Veyrune/Platform/Foundation/DateStyle.h"
#include "Veyrune/Teams/State/SyncTeamService.h"
#include "Veyrune/Teams/State/TeamPickerState.h"
#include "Veyrune/Teams/TeamPickerSheet.h"
#include "Veyrune/Theme/PanelBackgroundView.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ActionText.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/Symbols.h"
#include "Veyrune/Theme/TextStyle.h"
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

#include <tuple>
#include <utility>

namespace {

// The kind's name in widget names and texts: "goal", "Goal".
QString lowerTitle(ItemKind kind)
{
    return ItemKinds::title(kind).toLower();
}

// The kinds a team can be handed to: every kind with partners.
std::optional<ItemKind> teamTargetOf(ItemKind kind)
{
    const bool takesTeams = visitDetailRules(kind, [](auto rules) { return rules.takesTeams; });
    return takesTeams ? std::optional<ItemKind>(kind) : std::nullopt;
}

using Caption = std::pair<QString, QColor>;

// A date still ahead in mint, one gone by in red.
// Before the item is under way its start reads as a due date; after, when
// it started (the start date when that was not recorded).
Caption startedCaption(DetailItem* item)
{
    const std::optional<QDateTime> start = item ? item->times().startDate : std::nullopt;
    if (!start)
        return {};
    const QString status = StatusChoice::normalized(item->status());
    if (status == u"not started" || status == u"todo" || status == u"not_started")
        return DateSection::dueCaption(start);
    const auto longDate = [](const QDateTime& date) {
        return DateText::format(date, DateStyle::long_, TimeStyle::none, QLocale());
    };
    const std::optional<QDateTime> startedAt = item->startedAt();
    return { startedAt ? QStringLiteral("Started on ") + longDate(*startedAt) : longDate(*start),
        SectionLook::named(QStringLiteral("mint")) };
}

} // namespace

DetailScreenHost::DetailScreenHost(
    AppEnvironment& env, std::unique_ptr<ItemDetailState> state, QWidget* parent)
    : QWidget(parent)
    , m_env(env)
    , m_state(std::move(state))
    , m_approval(std::make_unique<PrompterStartHookApproval>(
          env.prompter, PrompterStartHookApproval::Occasion::launch))
    , m_approvals(std::make_unique<LaunchApprovals>(*m_approval, env.defaults))
{
    const QString kind = lowerTitle(m_state->kind());
    setObjectName(kind + QStringLiteral("Detail"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The cards stand on the pane's own ground (its colours and picture), with
    // no list ground of the control colour between: that would hide what the
    // user chose for the pane behind every card in the "classic" theme.
    auto* background = new PanelBackgroundView(
        env.theme, env.backend.storage(), env.images, BackgroundImagePanel::DetailPane, this);
    background->setObjectName(QStringLiteral("detailBackground"));
    outer->addWidget(background);
    auto* column = new QVBoxLayout(background);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_toolbar = new QHBoxLayout;
    m_toolbar->setContentsMargins(22, 14, 18, 4);
    m_toolbar->setSpacing(8);
    m_title = new QLabel(background);
    m_title->setObjectName(kind + QStringLiteral("Title"));
    m_title->setTextFormat(Qt::PlainText);
    TextStyle::setSize(*m_title, TextStyle::Size::Title2, QFont::Bold);
    m_toolbar->addWidget(m_title, 1);
    m_editTitle = SectionLook::iconButton(
        DetailIcons::Name::pencil, QStringLiteral("Edit title"), QStringLiteral("editTitle"), background);
    m_toolbar->addWidget(m_editTitle);
    m_openApps = SectionLook::capsuleButton(m_state->openAppsLabel(), QStringLiteral("openApps"), background);
    Symbols::setInkIcon(*m_openApps, QStringLiteral("app.badge"));
    m_openApps->setToolTip(m_state->openAppsHelp());
    m_toolbar->addWidget(m_openApps);
    m_odyssey = SectionLook::iconButton(
        DetailIcons::Name::odyssey, QStringLiteral("Odyssey"), QStringLiteral("odysseyMenu"), background);
    // The program's mark in mint.
    DetailIcons::setMarkIcon(
        *m_odyssey, DetailIcons::Name::odyssey, SectionLook::named(QStringLiteral("mint")));
    m_odyssey->setPopupMode(QToolButton::InstantPopup);
    SectionLook::hideMenuIndicator(*m_odyssey);
    m_odyssey->setMenu(new QMenu(m_odyssey));
    m_odyssey->setVisible(m_state->joinsOdysseys());
    m_toolbar->addWidget(m_odyssey);
    column->addLayout(m_toolbar);

    m_banner = new QLabel(background);
    m_banner->setObjectName(kind + QStringLiteral("Message"));
    m_banner->setTextFormat(Qt::PlainText);
    m_banner->setWordWrap(true);
    m_banner->setContentsMargins(22, 2, 22, 2);
    SectionLook::setTextColor(*m_banner, SectionLook::named(QStringLiteral("red")));
    m_banner->hide();
    column->addWidget(m_banner);

    m_page = new DetailPage(m_state->sections(), background);
    column->addWidget(m_page, 1);
    // The title and its buttons line up with the cards under them.
    const auto alignToolbar = [this] {
        const QMargins page = m_page->columnMargins();
        m_toolbar->setContentsMargins(page.left(), 14, page.right(), 4);
        m_banner->setContentsMargins(page.left(), 2, page.right(), 2);
    };
    connect(m_page, &DetailPage::columnPlaced, this, alignToolbar);
    // The click only turns the description's focus look off; the keyboard
    // focus stays where it was.
    connect(m_page, &DetailPage::backgroundClicked, &env.theme,
        [&env] { env.theme.setDescriptionFocused(false); });
    alignToolbar();

    ItemDetailState* itemState = m_state.get();
    if (NotificationPickerState* notifications = itemState->notifications()) {
        m_page->setCondition(
            DetailSections::Name::notifications, [notifications] { return notifications->isShown(); });
        connect(&env.backend.auth(), &AuthClient::sessionChanged, m_page, &DetailPage::applyConditions);
    }
    connect(m_editTitle, &QToolButton::clicked, this, &DetailScreenHost::editTitle);
    connect(m_openApps, &QPushButton::clicked, this, [this] {
        if (AppLinksState* apps = m_state->apps())
            apps->openAll(*m_approvals);
    });
    connect(m_odyssey->menu(), &QMenu::aboutToShow, this, &DetailScreenHost::refreshOdysseyMenu);
    connect(itemState, &DetailState::itemWritten, this, &DetailScreenHost::refreshToolbar);
    connect(itemState, &DetailState::storeChanged, this, &DetailScreenHost::refreshToolbar);
    connect(&itemState->sections(), &SectionVisibility::changed, this, &DetailScreenHost::refreshToolbar);
    connect(
        &itemState->targetDuration(), &TargetDurationDraft::changed, this, &DetailScreenHost::refreshToolbar);
    connect(itemState, &ItemDetailState::message, this, &DetailScreenHost::showBanner);
    connect(itemState, &ItemDetailState::unitAmountRequested, this, &DetailScreenHost::askForUnitAmount);
    connect(itemState, &DetailState::saveFailed, this, &DetailScreenHost::showBanner);
    connect(&env.notices, &AppNotices::pendingEditsRequested, this, &DetailScreenHost::writePendingEdits);
    connect(itemState, &DetailState::itemGone, this, [this, kind] {
        m_page->hide();
        showBanner(QStringLiteral("This ") + kind + QStringLiteral(" no longer exists."));
    });
}

DetailScreenHost::~DetailScreenHost()
{
    writePendingEdits();
}

void DetailScreenHost::writePendingEdits()
{
    m_page->saveAll();
}

void DetailScreenHost::addToolbarButton(QToolButton* button)
{
    m_toolbar->addWidget(button);
}

void DetailScreenHost::refreshToolbar()
{
    const QString title = m_state->navigationTitle();
    m_title->setText(title);
    setWindowTitle(title);
    setAccessibleName(title);
    m_openApps->setVisible(m_state->showsOpenApps());
    const DetailItem* item = m_state->item();
    m_editTitle->setVisible(!item || item->titleEditable());
    if (m_accountability)
        m_accountability->setAssignTeamShown(m_state->canAssignTeam() && teamTargetOf(m_state->kind()));
    refreshOdysseyMenu();
}

// A desktop menu: it opens and closes as the desktop's menus do, and what a choice changes shows at once
// once it has closed, as every other toolbar change does.
void DetailScreenHost::refreshOdysseyMenu()
{
    QMenu* menu = m_odyssey->menu();
    menu->clear();
    // The menu's notes, as against its choices, are captions.
    const QFont caption = TextStyle::font(TextStyle::Size::Caption, menu->font());
    if (m_state->currentOdysseyId()) {
        if (const LocalOdyssey* odyssey = m_state->currentOdyssey())
            // A section's words are drawn as they stand, mnemonics and all, so the title goes in as it is.
            menu->addSection(QStringLiteral("In: ") + odyssey->title())->setFont(caption);
        // Desktop menus give no action a destructive colour; the desktop's
        // own look for the choice keeps it readable in every scheme.
        menu->addAction(Symbols::icon(QStringLiteral("minus.circle"), palette()),
            QStringLiteral("Remove from Odyssey"), this, [this] { m_state->removeFromOdyssey(); });
        return;
    }
    const QList<LocalOdyssey*> open = m_state->availableOdysseys();
    if (open.isEmpty()) {
        QAction* none = menu->addAction(QStringLiteral("No odysseys available"));
        none->setEnabled(false);
        none->setFont(caption);
        return;
    }
    // An odyssey's title, perhaps another user's, shows as it reads: its "&" is no mnemonic.
    for (const LocalOdyssey* odyssey : open)
        menu->addAction(ActionText::plain(odyssey->title()), this,
            [this, id = odyssey->localId()] { m_state->addToOdyssey(id); });
}

void DetailScreenHost::editTitle()
{
    const auto [kind, namesKind, returnSavesBlank, spacing]
        = visitDetailRules(m_state->kind(), [](auto rules) {
              return std::tuple(rules.titleSheetWord.toString(), rules.titleSheetNamesKind,
                  rules.titleReturnSavesBlank, rules.titleSheetSpacing);
          });
    DetailItem* item = m_state->item();
    const QString heading = namesKind ? QStringLiteral("Edit ") + kind + QStringLiteral(" Title")
                                      : QStringLiteral("Edit Title");
    auto* sheet = new TitleEditorSheet(
        { heading, kind + QStringLiteral(" Title"), returnSavesBlank, spacing },
        item ? item->title() : QString(),
        [state = m_state.get()](const QString& title) { return state->saveTitle(title); }, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
}

AccountabilitySection* DetailScreenHost::makeAccountability(const SectionInfo& info)
{
    m_accountability = new AccountabilitySection(
        info, *m_state->partners(), m_env.theme, m_env.backend.storage(), m_env.images);
    connect(
        m_accountability, &AccountabilitySection::assignTeamRequested, this, &DetailScreenHost::assignTeam);
    return m_accountability;
}

QHash<QString, DetailPage::Factory> DetailScreenHost::sharedSections()
{
    namespace Name = DetailSections::Name;
    ItemDetailState& state = *m_state;
    ThemeManager& theme = m_env.theme;
    Prompter& prompter = m_env.prompter;
    QHash<QString, DetailPage::Factory> factories {
        { Name::header,
            [&state, &theme](
                const SectionInfo& info) { return new HeaderSection(info, state.header(), theme); } },
        { Name::description,
            [&state, &theme](const SectionInfo& info) {
                return new DescriptionSection(info, state.description(), theme);
            } },
        { Name::status,
            [&state, &theme](
                const SectionInfo& info) { return new StatusSection(info, state, state.status(), theme); } },
        { Name::priority,
            [&state, &theme](
                const SectionInfo& info) { return new LevelSection(info, state.priority(), theme); } },
        { Name::difficulty,
            [&state, &theme](
                const SectionInfo& info) { return new LevelSection(info, state.difficulty(), theme); } },
        { Name::startDate,
            [this, &state](const SectionInfo& info) {
                return makeDateSection(info, true, [&state] { return startedCaption(state.item()); });
            } },
        { Name::targetDate,
            [this, &state](const SectionInfo& info) {
                return makeDateSection(info, false, [&state] {
                    DetailItem* item = state.item();
                    return DateSection::dueCaption(item ? item->times().targetDate : std::nullopt);
                });
            } },
        { Name::timeOfDay,
            [this, &state, &theme](const SectionInfo& info) {
                return new TimeOfDaySection(info, state, state.timeOfDay(), m_env.defaults, theme);
            } },
        { Name::targetDuration,
            [&state](const SectionInfo& info) {
                return new TargetDurationSection(info, state.targetDuration());
            } },
        { Name::repeats,
            [&state](const SectionInfo& info) { return new RepeatSection(info, state.repeats()); } },
        { Name::categories,
            [&state, &theme, &prompter](const SectionInfo& info) {
                return new ChipSection(info, state.categories(), theme, prompter);
            } },
        { Name::tags,
            [&state, &theme, &prompter](
                const SectionInfo& info) { return new ChipSection(info, state.tags(), theme, prompter); } },
        { Name::steps,
            [&state, &theme, &prompter](
                const SectionInfo& info) { return new StepsSection(info, state.steps(), theme, prompter); } },
        { Name::shortcuts,
            [this, &state, &theme](const SectionInfo& info) {
                return new ShortcutSection(info, state.shortcut(), approvals(), theme);
            } },
    };
    if (state.partners()) {
        const DetailPage::Factory partners
            = [this](const SectionInfo& info) { return makeAccountability(info); };
        factories.insert(Name::accountability, partners);
        factories.insert(Name::contributors, partners);
    }
    if (state.notifications())
        factories.insert(Name::notifications, [&state, &theme](const SectionInfo& info) {
            return new NotificationPickerSection(info, *state.notifications(), theme);
        });
    if (state.apps())
        factories.insert(Name::apps, [this, &state, &theme](const SectionInfo& info) {
            auto* apps = new AppsSection(info, *state.apps(), theme);
            connect(apps, &AppsSection::addRequested, this, &DetailScreenHost::pickApplication);
            return apps;
        });
    return factories;
}

// Every kind's date chips are roomy pills: 12 on every side, on the text
// colour's 6 % wash. Their edge is the program's control edge (3:1), not the
// fainter 12 % ring a participant's chip might have, which would not stand
// out from the page.
DetailSection* DetailScreenHost::makeDateSection(
    const SectionInfo& info, bool start, DateCaption caption, DateTime shown, DateSection::Picks picks)
{
    PlanDates& dates = m_state->dates();
    if (start) {
        DateSection::Actions actions { [&dates] { dates.setStartToday(); },
            [&dates] { dates.setStartTomorrow(); }, [&dates](const QDate& day) { dates.pickStart(day); },
            [&dates] { dates.clearStart(); }, std::move(caption) };
        actions.picks = picks;
        auto* section = new DateSection(info, *m_state, dates.start(), std::move(actions));
        section->setChipLook(MenuChip::roomyPill());
        lookLikeAGoalsCalendar(*section, picks);
        return section;
    }
    DateSection::Actions actions { [&dates] { dates.setTargetToday(); },
        [&dates] { dates.setTargetTomorrow(); }, [&dates](const QDate& day) { dates.pickTarget(day); },
        [&dates] { dates.clearTarget(); }, std::move(caption) };
    actions.picks = picks;
    if (shown == DateTime::WithTime)
        actions.pickTime = [&dates](const QDateTime& moment) { dates.pickTargetTime(moment); };
    auto* section = new DateSection(info, *m_state, dates.target(), std::move(actions));
    section->setChipLook(MenuChip::roomyPill());
    lookLikeAGoalsCalendar(*section, picks);
    return section;
}

// A goal's or task's date popover holds little besides its calendar: the
// calendar is drawn large and marks the chosen day in the theme's accent.
void DetailScreenHost::lookLikeAGoalsCalendar(DateSection& section, DateSection::Picks picks) const
{
    if (picks == DateSection::Picks::AtOnce)
        section.setCalendarLook(1.3, m_env.theme);
}

void DetailScreenHost::pickApplication()
{
    auto* picker = new DesktopAppPicker(m_applicationFolders
            ? DesktopEntry::installedApplications(*m_applicationFolders)
            : DesktopEntry::installedApplications(),
        this);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    connect(picker, &QDialog::accepted, this, [this, picker] {
        AppLinksState* apps = m_state->apps();
        if (const auto entry = picker->chosen(); entry && apps)
            apps->add(entry->name(), entry->path(), entry->id());
    });
    // A free-standing window: the screen stays usable while the user looks for the application.
    picker->show();
}

void DetailScreenHost::assignTeam()
{
    const auto target = teamTargetOf(m_state->kind());
    if (!target || !m_state->partners())
        return;
    // The people the team brought show once it is assigned, and the feed
    // that tells of them; the reload happens even when the sheet was closed
    // before the server answered.
    const QPointer<PartnerPanel> partners(m_state->partners());
    auto* picker = new TeamPickerState(
        std::make_unique<SyncTeamService>(m_env.sync, ItemRef { *target, m_state->itemId() }), [partners] {
            if (partners)
                partners->load();
        });
    auto* sheet = new TeamPickerSheet(*picker, m_env.theme, m_env.backend.storage(), m_env.images, this);
    picker->setParent(sheet);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
}

void DetailScreenHost::showBanner(const QString& text)
{
    m_banner->setText(text);
    m_banner->setVisible(!text.isEmpty());
}

void DetailScreenHost::askForUnitAmount(const QString& unit)
{
    auto* sheet = new UnitAmountSheet(unit, m_env.theme, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(sheet, &UnitAmountSheet::amountSubmitted, m_state.get(), &ItemDetailState::submitUnitAmount);
    sheet->open();
}
