#pragma once

#include "Veyrune/Detail/Sections/DetailSection.h"

class DatedDetailState;
class FocusEntryRow;
class ThemeManager;
class UrlOpener;
class QToolButton;

// The location card of an event or appointment: the place as typed, and
// under it a row that opens it: a web link shows its host and opens in the
// browser (a meeting link unchanged), a street address offers directions in
// the browser's map. There is no map or travel time here.
class LocationSection : public DetailSection
{
    Q_OBJECT

public:
    LocationSection(const SectionInfo& info, DatedDetailState& state, ThemeManager& theme, UrlOpener& browser,
        QWidget* parent = nullptr);

    void load() override;

private:
    DatedDetailState& m_state;
    UrlOpener& m_browser;
    FocusEntryRow* m_entry;
    QToolButton* m_open;
};
