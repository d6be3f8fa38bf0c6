#pragma once

#include "Veyrune/Models/RepeatRule.h"
#include "Veyrune/Theme/ToggleChip.h"

#include <QWidget>

#include <array>

class QDateEdit;
class QLabel;
class Stepper;
class MenuChip;

// Edits a repeat rule: the frequency chips, "Every N" periods, the days of the
// chosen frequency, and how the series ends. It keeps no rule of its own: the
// host hands it a rule and hears `edited()` after every accepted change,
// then reads `rule()` and stores what it wants. The rules of each edit live
// in RepeatRule.
class RecurrencePatternPicker : public QWidget
{
    Q_OBJECT

public:
    explicit RecurrencePatternPicker(QWidget* parent = nullptr);

    const RepeatRule& rule() const { return m_rule; }
    // Shows the host's values; says nothing back.
    void setRule(const RepeatRule& rule);

Q_SIGNALS:
    void edited();

private:
    QWidget* buildFrequencyRow();
    QWidget* buildIntervalRow();
    QWidget* buildWeeklySection();
    QWidget* buildMonthlySection();
    QWidget* buildYearlySection();
    QWidget* buildOrdinalRow(const QString& name);
    QWidget* buildEndSection();
    ToggleChip* chip(
        const QString& text, const QString& objectName, ToggleChip::Shape shape = ToggleChip::Shape::pill);
    // The chips of one choice in a row, the group named for assistive tools.
    QWidget* choiceRow(const QString& name, const QList<ToggleChip*>& chips);
    static void markChosen(const QList<ToggleChip*>& chips, int chosen);
    QLabel* caption(const QString& text);
    Stepper* stepper(const QString& name, const QString& what, bool (RepeatRule::*step)(int));

    // Before a host hands it a rule, an end after a count reads "1 occurrence":
    // the editor offers the smallest count, the screens their own default.
    static RepeatRule untouchedRule()
    {
        RepeatRule rule;
        rule.endOccurrences = 1;
        return rule;
    }

    template <typename Change>
    void edit(Change change);
    void refresh();

    RepeatRule m_rule = untouchedRule();
    QList<ToggleChip*> m_frequencyChips;
    Stepper* m_interval = nullptr;
    QLabel* m_intervalUnit = nullptr;
    QWidget* m_weekly = nullptr;
    std::array<ToggleChip*, 7> m_weekdayChips {};
    QWidget* m_monthly = nullptr;
    QList<ToggleChip*> m_monthlyByChips;
    QWidget* m_monthDays = nullptr;
    std::array<ToggleChip*, 31> m_monthDayCells {};
    QWidget* m_monthlyOrdinal = nullptr;
    QWidget* m_yearly = nullptr;
    std::array<ToggleChip*, 12> m_monthCells {};
    QList<MenuChip*> m_ordinalMenus;
    QList<MenuChip*> m_dayTypeMenus;
    QList<ToggleChip*> m_endChips;
    QWidget* m_endDateRow = nullptr;
    QDateEdit* m_endDate = nullptr;
    QWidget* m_endAfterRow = nullptr;
    Stepper* m_occurrences = nullptr;
    QLabel* m_occurrencesUnit = nullptr;
};
