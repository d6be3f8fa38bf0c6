#pragma once

#include "DetailSection.h"

#include "Veyrune/Platform/Foundation/TextStyleSize.h"
#include "Veyrune/Theme/MenuChip.h"

#include <QList>

class DetailState;
class Popover;
class QLabel;
class ThemeManager;
class ChoiceRow;
class QTimeEdit;
class TimeOfDayDraft;
class UserDefaults;

// The time-of-day card: a button naming the item's time of day and a line
// with its window, and a popover listing the six bands and Custom with the
// chosen one checked, the custom window's editor, and Clear and Apply.
class QScrollArea;

class TimeOfDaySection : public DetailSection
{
    Q_OBJECT

public:
    TimeOfDaySection(const SectionInfo& info, DetailState& state, TimeOfDayDraft& draft,
        UserDefaults& defaults, ThemeManager& theme, QWidget* parent = nullptr);

    void load() override;
    Popover* popover() const { return m_popover; }
    // The bands' list is 220 high; a participant's own settings give it more room.
    void setChoicesHeight(int height);
    // The chip's words are in the subheadline size; a participant's own
    // settings show them at the size of their other chips.
    void setChipLook(const MenuChip::Look& look);
    void setChipSize(TextStyle::Size size);

private:
    void buildChoices(QWidget* list);
    void buildButtons();
    void showChoice();
    void revealCustomRange();

    TimeOfDayDraft& m_draft;
    UserDefaults& m_defaults;
    ThemeManager& m_theme;
    MenuChip* m_button;
    QLabel* m_description;
    Popover* m_popover;
    QScrollArea* m_choices = nullptr;
    QList<ChoiceRow*> m_rows;
    QWidget* m_customRange;
    QTimeEdit* m_customStart;
    QTimeEdit* m_customEnd;
};
