#pragma once

#include "DetailSection.h"

class FocusEntryRow;
class LinkRowButton;
class LocationDraft;
class ThemeManager;
class UrlOpener;

// The location card of every kind that happens somewhere (events,
// appointments, reminders): the place as typed, and under it a row that
// opens it: a web link shows its host and opens in the browser, a street
// address offers directions in the browser's map. There is no map or travel
// time here.
class LocationSection : public DetailSection
{
    Q_OBJECT

public:
    LocationSection(const SectionInfo& info, LocationDraft& location, ThemeManager& theme, UrlOpener& browser,
        QWidget* parent = nullptr);

    void load() override;
    // A reader still opens the link or the directions: opening writes nothing.
    void setEditable(bool editable) override;

private:
    LocationDraft& m_location;
    UrlOpener& m_browser;
    FocusEntryRow* m_entry;
    LinkRowButton* m_open;
};
