#pragma once

#include "Veyrune/Detail/Dated/State/DatedDetailState.h"

class LocalEvent;

// The event detail screen's state and rules, without widgets: the dated-item
// state over the event's family. Everything is loaded from the event when
// the state is made (the screen comes into view), and loading writes nothing.
class EventDetailState : public DatedDetailState
{
    Q_OBJECT

public:
    // partners: the contributors card's server side; the event's own calls
    // over the environment's client when none is given.
    EventDetailState(AppEnvironment& env, QUuid eventId, std::unique_ptr<PartnerService> partners = {},
        QObject* parent = nullptr);
    ~EventDetailState() override;

    LocalEvent* event();
    QString untitled() const override;
};
