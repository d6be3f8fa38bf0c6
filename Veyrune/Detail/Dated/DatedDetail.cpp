#include "DatedDetail.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Detail/Dated/AttendeesSection.h"
#include "Veyrune/Detail/Dated/DatedHeaderSection.h"
#include "Veyrune/Detail/Dated/DatedScreenParts.h"
#include "Veyrune/Detail/Dated/State/DatedDetailState.h"
#include "Veyrune/Detail/Sections/DateSection.h"
#include "Veyrune/Detail/Sections/DescriptionSection.h"
#include "Veyrune/Detail/Sections/DetailPage.h"
#include "Veyrune/Detail/Sections/LocationSection.h"
#include "Veyrune/Detail/State/DetailItem.h"
#include "Veyrune/Platform/Desktop/DesktopUrlOpener.h"

DatedDetail::DatedDetail(AppEnvironment& env, std::unique_ptr<DatedDetailState> kindState,
    std::unique_ptr<UrlOpener> browser, QWidget* parent)
    : DetailScreenOf(env, std::move(kindState), parent)
    , m_browser(browser ? std::move(browser) : std::make_unique<DesktopUrlOpener>())
{
    page().setCondition(
        DetailSections::Name::contributors, [this] { return state().access().canSeeContributors(); });
    page().standFirstCardsTogether();
    buildSections();
    DatedScreenParts::attach(*this, state());
    connect(&state().cancellation(), &DatedCancellation::cancelled, this, &DatedDetail::dismissRequested);
    refreshToolbar();
}

DatedDetail::~DatedDetail() = default;

void DatedDetail::buildSections()
{
    namespace Name = DetailSections::Name;
    QHash<QString, DetailPage::Factory> factories = sharedSections();
    factories.insert(
        Name::header, [this](const SectionInfo& info) { return new DatedHeaderSection(info, state()); });
    if (state().datedKind().clearsDescriptionUntilFocused())
        factories.insert(
            Name::description, DescriptionSection::clearUntilFocused(factories.value(Name::description)));
    // A start that has passed is no fault, so it reads only as how far back it lies; a past end is late.
    // Every pick is stored at once and the popover stays for the next, as the time field's does.
    factories.insert(Name::startDate, [this](const SectionInfo& info) {
        DatedStart& start = state().datedStart();
        DateSection::Actions actions { [&start] { start.setToday(); }, [&start] { start.setTomorrow(); },
            [&start](const QDate& day) { start.pick(day); }, [&start] { start.clear(); },
            [this] {
                DetailItem* item = state().item();
                return DateSection::dueCaption(
                    item ? item->times().startDate : std::nullopt, DateSection::Past::Plain);
            },
            [&start] { return start.locked(); }, [&start] { start.openSheet(); },
            [&start](const QDateTime& moment) { start.pickTime(moment); }, DateSection::Picks::Live };
        // An appointment's start, which locks once set, keeps Clear in the middle of its row.
        actions.clearCentred = state().datedKind().locksCommittedStart();
        auto* section = new DateSection(info, state(), state().dates().start(), std::move(actions));
        section->setChipLook(MenuChip::roomyPill());
        return section;
    });
    // Both dates' chips stand 12 above and below their words on the faint wash, the chevron secondary.
    factories.insert(Name::targetDate, [this](const SectionInfo& info) {
        DetailSection* section = makeDateSection(
            info, false,
            [this] {
                DetailItem* item = state().item();
                return DateSection::dueCaption(item ? item->times().targetDate : std::nullopt);
            },
            DateTime::WithTime, DateSection::Picks::Live);
        if (auto* date = qobject_cast<DateSection*>(section))
            date->setChipLook(MenuChip::roomyPill());
        return section;
    });
    factories.insert(QStringLiteral("Location"), [this](const SectionInfo& info) {
        return new LocationSection(info, state().location(), env().theme, *m_browser);
    });
    factories.insert(QStringLiteral("Attendees"), [this](const SectionInfo& info) {
        return new AttendeesSection(info, state(), env().prompter, env().theme);
    });
    page().build(factories);
    // The cards of an event's and an appointment's own column keep the room
    // their screen gives each; location and attendees stand 16 in all round.
    static constexpr DetailPage::Room rooms[] = {
        { QLatin1StringView("Description"), std::nullopt, 34 },
        { QLatin1StringView("StartDate"), std::nullopt, 8 },
        { QLatin1StringView("TargetDate"), std::nullopt, 8 },
        { QLatin1StringView("Location"), 16, 16 },
        { QLatin1StringView("Attendees"), 16, 16 },
        { QLatin1StringView("Contributors"), std::nullopt, 16 },
        { QLatin1StringView("Repeats"), std::nullopt, 34 },
        { QLatin1StringView("Notifications"), std::nullopt, 12 },
    };
    page().giveRooms(rooms);
}
