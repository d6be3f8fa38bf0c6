#pragma once

#include "Veyrune/Detail/Sections/DetailScreenHost.h"
#include "Veyrune/Platform/Foundation/UrlOpener.h"

#include <QUuid>

#include <functional>
#include <memory>

class EventDetailState;
class PartnerService;

// The detail pane of one event: the shared screen host over
// EventDetailState with the event's sections in its list's order, each
// shown while its "profile.showEvent…" switch is on, and the dated-item
// parts events and appointments share (access, contributors, Cancel sheet).
// The main window makes one per selected event; `dismiss` runs when the
// screen closes itself (after a cancellation).
class EventDetail : public DetailScreenHost
{
    Q_OBJECT

public:
    EventDetail(AppEnvironment& env, QUuid eventId, QWidget* parent = nullptr);
    // With the contributors card's server side and the browser given (tests, the gallery).
    EventDetail(AppEnvironment& env, QUuid eventId, std::unique_ptr<PartnerService> partners,
        std::unique_ptr<UrlOpener> browser = {}, QWidget* parent = nullptr);
    ~EventDetail() override;

    EventDetailState& state();

Q_SIGNALS:
    void dismissRequested();

private:
    void buildSections();

    std::unique_ptr<UrlOpener> m_browser;
};
