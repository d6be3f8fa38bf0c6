#include "EventDetail.h"

#include "Veyrune/Detail/Event/State/EventDetailState.h"
#include "Veyrune/Detail/State/PartnerService.h"

EventDetail::EventDetail(AppEnvironment& env, QUuid eventId, std::unique_ptr<PartnerService> partners,
    std::unique_ptr<UrlOpener> browser, QWidget* parent)
    : DetailScreenOf(env, std::make_unique<EventDetailState>(env, eventId, std::move(partners)),
        std::move(browser), parent)
{ }

EventDetail::~EventDetail() = default;
