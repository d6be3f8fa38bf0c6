#pragma once

#include "Veyrune/Models/HabitUnavailableBlock.h"
#include "Veyrune/Theme/CardFrame.h"

class ClockTimePicker;
class LTRTextField;
class QAbstractButton;
class ToggleChip;
class QPushButton;
class ThemeManager;

// One unavailable block in place: its title, start and end, the weekdays it
// applies to and "Delete Block". Every edit is announced at once as the
// whole changed block; the card keeps no block of its own beyond what it
// was last shown, so the list it came from stays the one truth.
class UnavailableBlockCard : public CardFrame
{
    Q_OBJECT

public:
    UnavailableBlockCard(ThemeManager& theme, QWidget* parent = nullptr);

    // Shows the block; a field the user is typing in keeps its cursor.
    void showBlock(const HabitUnavailableBlock& block);
    void setTwentyFourHour(bool on);

    LTRTextField* titleField() const { return m_title; }
    ClockTimePicker* startPicker() const { return m_start; }
    ClockTimePicker* endPicker() const { return m_end; }
    // 0 = Sunday … 6 = Saturday.
    QAbstractButton* dayButton(int day) const;
    QPushButton* deleteButton() const { return m_delete; }

Q_SIGNALS:
    void edited(const HabitUnavailableBlock& block);
    void deleteRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* makeTimes();
    QWidget* makeDays();
    void edit(const std::function<void(HabitUnavailableBlock&)>& change);
    void styleDays();

    ThemeManager& m_theme;
    HabitUnavailableBlock m_block;
    LTRTextField* m_title;
    ClockTimePicker* m_start = nullptr;
    ClockTimePicker* m_end = nullptr;
    QList<ToggleChip*> m_days;
    QPushButton* m_delete;
};
