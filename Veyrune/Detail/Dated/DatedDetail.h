#pragma once

#include "Veyrune/Detail/Sections/DetailScreenOf.h"
#include "Veyrune/Platform/Foundation/UrlOpener.h"

#include <memory>

class DatedDetailState;

// The detail pane of one event or appointment: the shared screen host over
// the kind's dated state, with the kind's cards in its list's order (each
// shown while its "profile.show<Kind>…" switch is on), the start and end as
// date cards, the location and attendees cards, and the dated-item parts
// (access, contributors, Cancel sheet). A kind's screen derives from it and
// adds only its own. `dismissRequested` runs when the screen closes itself
// (after a cancellation).
class DatedDetail : public DetailScreenOf<DatedDetailState>
{
    Q_OBJECT

public:
    // browser: where the location's links open; the desktop's when none is given.
    DatedDetail(AppEnvironment& env, std::unique_ptr<DatedDetailState> state,
        std::unique_ptr<UrlOpener> browser, QWidget* parent = nullptr);
    ~DatedDetail() override;

Q_SIGNALS:
    void dismissRequested();

private:
    void buildSections();

    std::unique_ptr<UrlOpener> m_browser;
};
