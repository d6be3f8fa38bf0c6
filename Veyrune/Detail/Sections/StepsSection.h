#pragma once

#include "DetailSection.h"

#include "Veyrune/Detail/State/StepListState.h"

#include <functional>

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

private:
    // A due-date editor in its popover, and what its buttons do.
    struct DateEditor
    {
        QString title;
        QString objectName;
        std::function<DateDraft&()> draft;
        std::function<void()> save;
        std::function<void()> clear;
        std::function<void()> closed;
        Popover* popover = nullptr;
        StepDueDateEditor* editor = nullptr;
    };

    void openEditor(DateEditor& editor, QWidget* anchor);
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
    DateEditor m_dueEditor;
    DateEditor m_newDateEditor;
};
