#pragma once

#include "Veyrune/Detail/Sections/DetailSection.h"

class AmountStepper;
class HabitAmounts;
class QLabel;
class QLineEdit;
class ToggleSwitch;
class WordMenuButton;

// One of the habit's amount cards, each a stepper with its word menus and a
// line that spells the amount out: the target ("3 times per week", with the
// custom word's field), the gradual change plan (under its switch:
// "Increase by 1 per week") and the time to complete ("15 minutes").
class AmountSection : public DetailSection
{
    Q_OBJECT

public:
    enum class Amount { target, plan, duration };

    AmountSection(const SectionInfo& info, HabitAmounts& amounts, Amount amount, QWidget* parent = nullptr);

    void load() override;

private:
    void buildTarget();
    void buildPlan();
    void buildDuration();
    WordMenuButton* addMenu(const QStringList& words, const QString& objectName, const QString& spokenName);

    HabitAmounts& m_amounts;
    Amount m_amount;
    QWidget* m_rows;
    AmountStepper* m_stepper;
    WordMenuButton* m_unit = nullptr;
    WordMenuButton* m_per = nullptr;
    QLabel* m_direction = nullptr;
    QLineEdit* m_custom = nullptr;
    ToggleSwitch* m_enabled = nullptr;
    QLabel* m_caption;
};
