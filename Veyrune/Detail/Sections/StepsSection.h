#pragma once

#include "DetailSection.h"

#include "Veyrune/Detail/State/StepListState.h"

class FocusEntryRow;
class Popover;
class Prompter;
class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class StepDueDateEditor;
class ThemeManager;

// The steps card: progress, the order chooser, one row per step (tick, due
// label, due-date editor, delete after confirmation, a context menu that
// also moves it), and the row that adds a step with an optional due date.
class StepsSection : public DetailSection
{
    Q_OBJECT

public:
    StepsSection(StepListState& steps, ThemeManager& theme, Prompter& prompter, QWidget* parent = nullptr);

    void load() override;
    Popover* dueDatePopover() const { return m_duePopover; }
    Popover* newStepDatePopover() const { return m_newDatePopover; }

private:
    QWidget* stepRow(const StepRef& step, int position, int count);
    void showMenu(const StepRef& step, int position, int count, const QPoint& at);
    void askToDelete(const StepRef& step);

    StepListState& m_steps;
    ThemeManager& m_theme;
    Prompter& m_prompter;
    QProgressBar* m_progress;
    QLabel* m_progressText;
    QToolButton* m_sort;
    QVBoxLayout* m_rows;
    FocusEntryRow* m_newStep;
    QToolButton* m_dateChip;
    QPushButton* m_add;
    Popover* m_duePopover;
    StepDueDateEditor* m_dueEditor;
    Popover* m_newDatePopover;
    StepDueDateEditor* m_newDateEditor;
};
