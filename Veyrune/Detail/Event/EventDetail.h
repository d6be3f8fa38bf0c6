#pragma once

#include "Veyrune/Detail/Dated/DatedDetail.h"

#include <QUuid>

#include <memory>

class EventDetailState;
class PartnerService;

// The detail pane of one event: the dated-item screen over EventDetailState.
// The main window makes one per selected event.
class EventDetail : public DatedDetail
{
    Q_OBJECT

public:
    EventDetail(AppEnvironment& env, QUuid eventId, QWidget* parent = nullptr);
    // With the contributors card's server side and the browser given (tests, the gallery).
    EventDetail(AppEnvironment& env, QUuid eventId, std::unique_ptr<PartnerService> partners,
        std::unique_ptr<UrlOpener> browser = {}, QWidget* parent = nullptr);
    ~EventDetail() override;

    EventDetailState& state();
};
