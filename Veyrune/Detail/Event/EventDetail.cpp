#include "EventDetail.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Detail/Dated/AttendeesSection.h"
#include "Veyrune/Detail/Dated/DatedScreenParts.h"
#include "Veyrune/Detail/Event/State/EventDetailState.h"
#include "Veyrune/Detail/Sections/DetailPage.h"
#include "Veyrune/Detail/Sections/LocationSection.h"
#include "Veyrune/Models/LocalEvent.h"
#include "Veyrune/Platform/Desktop/DesktopUrlOpener.h"
#include "Veyrune/Platform/Foundation/Clock.h"
#include "Veyrune/Platform/Foundation/DateStyle.h"
#include "Veyrune/Theme/SectionLook.h"

#include <QLocale>

namespace {

// The start or end as the card's caption: the day and time in the user's words.
std::pair<QString, QColor> whenCaption(const std::optional<QDateTime>& date)
{
    if (!date)
        return {};
    return { DateText::format(*date, DateStyle::long_, TimeStyle::short_, QLocale()),
        SectionLook::named(*date < Clock::now() ? QStringLiteral("red") : QStringLiteral("mint")) };
}

} // namespace

EventDetail::EventDetail(AppEnvironment& env, QUuid eventId, QWidget* parent)
    : EventDetail(env, eventId, nullptr, nullptr, parent)
{ }

EventDetail::EventDetail(AppEnvironment& env, QUuid eventId, std::unique_ptr<PartnerService> partners,
    std::unique_ptr<UrlOpener> browser, QWidget* parent)
    : DetailScreenHost(env, std::make_unique<EventDetailState>(env, eventId, std::move(partners)), parent)
    , m_browser(browser ? std::move(browser) : std::make_unique<DesktopUrlOpener>())
{
    buildSections();
    DatedScreenParts::attach(*this, state());
    connect(&state().cancellation(), &DatedCancellation::cancelled, this, &EventDetail::dismissRequested);
    refreshToolbar();
}

EventDetail::~EventDetail() = default;

EventDetailState& EventDetail::state()
{
    return static_cast<EventDetailState&>(itemState());
}

void EventDetail::buildSections()
{
    namespace Name = DetailSections::Name;
    QHash<QString, DetailPage::Factory> factories = sharedSections();
    factories.insert(Name::startDate, [this](const SectionInfo& info) {
        return makeDateSection(info, true, [this] {
            LocalEvent* event = this->state().event();
            return whenCaption(event ? event->startDate() : std::nullopt);
        });
    });
    factories.insert(Name::targetDate, [this](const SectionInfo& info) {
        return makeDateSection(info, false, [this] {
            LocalEvent* event = this->state().event();
            return whenCaption(event ? event->targetDate() : std::nullopt);
        });
    });
    factories.insert(QStringLiteral("Location"), [this](const SectionInfo& info) {
        return new LocationSection(info, this->state().location(), env().theme, *m_browser);
    });
    factories.insert(QStringLiteral("Attendees"), [this](const SectionInfo& info) {
        return new AttendeesSection(info, this->state(), env().prompter);
    });
    page().build(factories);
}
