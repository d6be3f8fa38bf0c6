#pragma once

#include <QWidget>

class AccordionSection;
class HolidayPreferencesManager;
class QAbstractButton;
class QCheckBox;
class QVBoxLayout;

// The Calendar tab's holiday choices: the kinds of holidays (with the eight
// faiths while religious holidays are on) and the countries, folded under
// "Select Countries (n selected)". Every change goes to the shared holiday
// preferences, which save it at once; changes made elsewhere show here.
class HolidayPreferencesSection : public QWidget
{
    Q_OBJECT

public:
    explicit HolidayPreferencesSection(HolidayPreferencesManager& preferences, QWidget* parent = nullptr);

private:
    void refresh();

    HolidayPreferencesManager& m_preferences;
    // The kinds' switches and the faiths' check boxes, in the order they stand.
    QList<QAbstractButton*> m_switches;
    QWidget* m_faiths;
    QList<QCheckBox*> m_countries;
    AccordionSection* m_countrySection;
};
