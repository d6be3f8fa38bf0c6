#include "OdysseyDetail.h"

#include "MembersSection.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/App/AppNotices.h"
#include "Veyrune/Detail/Odyssey/State/OdysseyDetailState.h"
#include "Veyrune/Detail/Sections/DateSection.h"
#include "Veyrune/Detail/Sections/DescriptionSection.h"
#include "Veyrune/Detail/Sections/DetailPage.h"
#include "Veyrune/Detail/Sections/StatusSection.h"
#include "Veyrune/Detail/State/DetailItem.h"
#include "Veyrune/Models/LocalOdyssey.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/DateStyle.h"
#include "Veyrune/Platform/Foundation/UserDefaults.h"
#include "Veyrune/Theme/BadgeButton.h"
#include "Veyrune/Theme/BusyBar.h"
#include "Veyrune/Theme/CommandKeys.h"
#include "Veyrune/Theme/Prompter.h"
#include "Veyrune/Theme/SectionLook.h"
#include "Veyrune/Theme/State/ReadableColor.h"
#include "Veyrune/Theme/State/ThemeManager.h"
#include "Veyrune/Theme/Symbols.h"

#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QToolButton>
#include <QWidgetAction>

namespace {

const QString LiquidGlassKey = QStringLiteral("liquidGlassEnabled");
const QString SigningOutKey = QStringLiteral("isSigningOut");

// An odyssey's dates read as long dates, red once passed and mint otherwise;
// the start of an odyssey under way is never late, and says when work began
// where that is known.
std::pair<QString, QColor> dateCaption(DetailItem* item, bool start)
{
    const std::optional<QDateTime> date
        = item ? (start ? item->times().startDate : item->times().targetDate) : std::nullopt;
    if (!date)
        return {};
    const auto longDate = [](const QDateTime& day) {
        return DateText::format(day, DateStyle::long_, TimeStyle::none, QLocale());
    };
    const QString status = item->status().value_or(QStringLiteral("not_started")).toLower();
    const bool started = start && status != u"not started" && status != u"not_started";
    const bool late = !started && *date < Clock::now();
    const std::optional<QDateTime> startedAt = started ? item->startedAt() : std::nullopt;
    return { startedAt ? QStringLiteral("Started on ") + longDate(*startedAt) : longDate(*date),
        SectionLook::named(late ? QStringLiteral("red") : QStringLiteral("mint")) };
}

} // namespace

OdysseyDetail::OdysseyDetail(AppEnvironment& env, QUuid odysseyId, std::unique_ptr<PartnerService> partners,
    MemberPartners::Fetch memberPartners, QWidget* parent)
    : DetailScreenOf(env,
        std::make_unique<OdysseyDetailState>(env, odysseyId, std::move(partners), std::move(memberPartners)),
        parent)
{
    buildSections();
    buildToolbar();
    refreshToolbar();
}

void OdysseyDetail::buildSections()
{
    namespace Name = DetailSections::Name;
    OdysseyDetailState& state = this->state();
    QHash<QString, DetailPage::Factory> factories = sharedSections();
    factories.insert(QStringLiteral("Schedule"), [this, &state](const SectionInfo& info) {
        auto* members = new MembersSection(info, state, env().theme);
        connect(members, &MembersSection::memberChosen, this, &OdysseyDetail::memberChosen);
        connect(members, &MembersSection::notesRequested, this, &OdysseyDetail::notesRequested);
        connect(members, &MembersSection::filesRequested, this, &OdysseyDetail::filesRequested);
        return members;
    });
    factories.insert(Name::status, [this, &state](const SectionInfo& info) {
        return new StatusSection(info, state, state.status(), env().theme);
    });
    // A day, Today or Tomorrow picked for either date leaves the popover open; only Clear closes it.
    for (const bool start : { true, false }) {
        factories.insert(
            start ? Name::startDate : Name::targetDate, [this, &state, start](const SectionInfo& info) {
                DetailSection* section = makeDateSection(
                    info, start, [&state, start] { return dateCaption(state.item(), start); },
                    DateTime::DayOnly, DateSection::Picks::Stay);
                // Its picks stand well apart, 12 round them and 10 more at the sides, the
                // calendar larger than their words in the theme's accent; its chip stands 12
                // above and below its words on the faint wash, the chevron secondary and
                // springing as it turns.
                if (auto* date = qobject_cast<DateSection*>(section)) {
                    date->setPopoverRoom(QMargins(22, 12, 22, 12), 34);
                    date->setCalendarLook(1.3, env().theme);
                    date->setChipLook(MenuChip::roomyPill());
                }
                return section;
            });
    }
    // The odyssey's end is its due date: the target date's card under the odyssey's name.
    factories.insert(QStringLiteral("DueDate"), factories.value(Name::targetDate));
    const DetailPage::Factory description = factories.value(Name::description);
    factories.insert(Name::description, [description](const SectionInfo& info) {
        DetailSection* section = description(info);
        if (auto* box = qobject_cast<DescriptionSection*>(section))
            box->setBoxFill(0.06, true);
        return section;
    });
    // The odyssey's cards stand closer than the other screens', with room below the last to scroll it clear.
    page().setColumnRoom(12, 100);
    page().build(factories);
    // The description card's header stands well clear of its box, the schedule's 12 above its cards,
    // the priority's and the dates' 8 above their rows.
    static constexpr DetailPage::Room rooms[] = {
        { QLatin1StringView("Schedule"), std::nullopt, 12 },
        { QLatin1StringView("Description"), std::nullopt, 34 },
        { QLatin1StringView("Priority"), std::nullopt, 8 },
        { QLatin1StringView("StartDate"), std::nullopt, 8 },
        { QLatin1StringView("DueDate"), std::nullopt, 8 },
    };
    page().giveRooms(rooms);
}

void OdysseyDetail::buildToolbar()
{
    const QUuid id = state().itemId();
    m_notes = new BadgeButton(QStringLiteral("note.text"), this);
    m_notes->setObjectName(QStringLiteral("odysseyNotes"));
    m_notes->setBadgeFrame(16, 8);
    m_notes->setAccessibleName(QStringLiteral("Notes"));
    connect(
        m_notes, &QToolButton::clicked, this, [this, id] { Q_EMIT notesRequested(ItemKind::odyssey, id); });
    addToolbarButton(m_notes);

    auto* files = SectionLook::flatButton(QString(), QStringLiteral("odysseyFiles"), this);
    files->setIcon(Symbols::icon(QStringLiteral("folder.fill"), palette()));
    files->setToolButtonStyle(Qt::ToolButtonIconOnly);
    files->setAccessibleName(QStringLiteral("Files"));
    connect(files, &QToolButton::clicked, this, [this, id] { Q_EMIT filesRequested(ItemKind::odyssey, id); });
    addToolbarButton(files);

    m_delete = SectionLook::flatButton(QString(), QStringLiteral("odysseyDelete"), this);
    m_delete->setIcon(Symbols::tinted(
        QStringLiteral("trash"), ReadableColor::mark(SectionLook::named(QStringLiteral("red")), palette())));
    m_delete->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_delete->setAccessibleName(QStringLiteral("Delete Odyssey"));
    m_delete->setToolTip(QStringLiteral("Delete Odyssey"));
    connect(m_delete, &QToolButton::clicked, this, &OdysseyDetail::askToDelete);
    addToolbarButton(m_delete);

    m_account = SectionLook::flatButton(QStringLiteral("Account"), QStringLiteral("odysseyAccount"), this);
    m_account->setIcon(Symbols::icon(QStringLiteral("gear"), palette()));
    m_account->setPopupMode(QToolButton::InstantPopup);
    SectionLook::hideMenuIndicator(*m_account);
    auto* menu = new QMenu(m_account);
    menu->setObjectName(QStringLiteral("odysseyAccountMenu"));
    m_account->setMenu(menu);
    connect(menu, &QMenu::aboutToShow, this, &OdysseyDetail::fillAccountMenu);
    fillAccountMenu();
    addToolbarButton(m_account);

    connect(&state(), &DetailState::storeChanged, this, &OdysseyDetail::refreshToolbar);
}

void OdysseyDetail::refreshToolbar()
{
    DetailScreenHost::refreshToolbar();
    if (!m_notes)
        return;
    OdysseyDetailState& state = this->state();
    const qint64 unread = state.unreadNoteCount();
    m_notes->setCount(unread);
    m_notes->setAccessibleName(
        unread > 0 ? QStringLiteral("Notes, %1 unread").arg(unread) : QStringLiteral("Notes"));
    // A partner leaves from the contributors card; only the owner deletes.
    m_delete->setVisible(state.canDelete());
}

void OdysseyDetail::fillAccountMenu()
{
    QMenu* menu = m_account->menu();
    menu->clear();
    QAction* settings
        = menu->addAction(Symbols::icon(QStringLiteral("gear"), palette()), QStringLiteral("Settings"));
    settings->setShortcut(CommandKeys::preferences());
    connect(settings, &QAction::triggered, this, &OdysseyDetail::preferencesRequested);

    ThemeManager& theme = env().theme;
    const bool glow = theme.inFocusEnabled();
    QAction* glowAction = menu->addAction(
        Symbols::icon(glow ? QStringLiteral("sparkles") : QStringLiteral("sparkles.slash"), palette()),
        QStringLiteral("Glow Visuals"));
    glowAction->setCheckable(true);
    glowAction->setChecked(glow);
    connect(glowAction, &QAction::toggled, this,
        [&theme](bool on) { theme.setInFocusEnabled(on, ThemeManager::Write::PublishAndStore); });

    UserDefaults& defaults = env().defaults;
    const bool glass = defaults.boolean(LiquidGlassKey, true);
    QAction* glassAction = menu->addAction(
        Symbols::icon(glass ? QStringLiteral("drop.fill") : QStringLiteral("drop"), palette()),
        QStringLiteral("Liquid Glass"));
    glassAction->setCheckable(true);
    glassAction->setChecked(glass);
    connect(glassAction, &QAction::toggled, this, [&defaults](bool on) { defaults.set(LiquidGlassKey, on); });

    menu->addSeparator();
    if (defaults.boolean(SigningOutKey, false)) {
        menu->addAction(BusyBar::menuEntry(
            *menu, QStringLiteral("rectangle.portrait.and.arrow.right"), QStringLiteral("Signing Out...")));
        return;
    }
    // Qt's menus give an entry no destructive ink of its own; the root gate asks before unsent work is lost.
    QAction* signOut
        = menu->addAction(Symbols::icon(QStringLiteral("rectangle.portrait.and.arrow.right"), palette()),
            QStringLiteral("Sign Out"));
    connect(signOut, &QAction::triggered, this, [this] { Q_EMIT env().notices.signOutRequested(); });
}

void OdysseyDetail::askToDelete()
{
    if (!state().canDelete())
        return;
    [](QPointer<OdysseyDetail> self, Prompter& prompter) -> QCoro::Task<void> {
        const bool confirmed = co_await prompter.confirm(self, QStringLiteral("Delete Odyssey?"),
            QStringLiteral("This cannot be undone. All items in this odyssey will be unlinked."),
            QStringLiteral("Delete"), Prompter::ButtonRole::Destructive);
        if (!self || !confirmed)
            co_return;
        if (self->state().deleteOdyssey())
            Q_EMIT self->dismissRequested();
    }(this, env().prompter);
}
