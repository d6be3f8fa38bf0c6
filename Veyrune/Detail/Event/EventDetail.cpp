#include "EventDetail.h"

#include "Veyrune/Detail/Event/State/EventDetailState.h"
#include "Veyrune/Detail/State/PartnerService.h"

EventDetail::EventDetail(AppEnvironment& env, QUuid eventId, QWidget* parent)
    : EventDetail(env, eventId, nullptr, nullptr, parent)
{ }

EventDetail::EventDetail(AppEnvironment& env, QUuid eventId, std::unique_ptr<PartnerService> partners,
    std::unique_ptr<UrlOpener> browser, QWidget* parent)
    : DatedDetail(env, std::make_unique<EventDetailState>(env, eventId, std::move(partners)),
        std::move(browser), parent)
{ }

EventDetail::~EventDetail() = default;

EventDetailState& EventDetail::state()
{
    return static_cast<EventDetailState&>(itemState());
}
