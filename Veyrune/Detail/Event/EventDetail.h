#pragma once

#include "Veyrune/Detail/Dated/DatedDetail.h"
#include "Veyrune/Detail/State/PartnerService.h"

#include <QUuid>

#include <memory>

class EventDetailState;

// The detail pane of one event: the dated-item screen over EventDetailState.
// The main window makes one per selected event.
class EventDetail : public DetailScreenOf<EventDetailState, DatedDetail>
{
    Q_OBJECT

public:
    // The contributors card's server side and the browser are the backend's
    // and the desktop's when none are given (tests give their own).
    EventDetail(AppEnvironment& env, QUuid eventId, std::unique_ptr<PartnerService> partners = {},
        std::unique_ptr<UrlOpener> browser = {}, QWidget* parent = nullptr);
    ~EventDetail() override;
};
