#pragma once

#include "DetailSection.h"
#include "StepRowDelegate.h"

#include "Veyrune/Detail/State/StepListState.h"
#include "Veyrune/Theme/StepDueDateEditor.h"

#include <functional>

class FocusAwareButton;
class FocusEntryRow;
class MenuChip;
class Popover;
class Prompter;
class QFrame;
class QLabel;
class QProgressBar;
class QToolButton;
class StepListModel;
class StepListView;
class ThemeManager;
class ToggleSwitch;

// The steps card: progress, the order chooser, the list of steps (a row per
// step with its tick, due label, due-date editor and delete after
// confirmation, and a context menu that also moves it), and the row that
// adds a step with an optional due date.
class StepsSection : public DetailSection
{
    Q_OBJECT

public:
    StepsSection(const SectionInfo& info, StepListState& steps, ThemeManager& theme, Prompter& prompter,
        QWidget* parent = nullptr);

    void load() override;
    // Someone else manages the steps: they are only read here, in the order
    // the user picks, under `caption`; nothing can be ticked, moved or added.
    void setReadOnly(const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadRestriction();
    // A due-date editor in its popover, and what its buttons do.
    struct DateEditor
    {
        QString title;
        QString objectName;
        StepDueDateEditor::Buttons buttons;
        std::function<DateDraft&()> draft;
        std::function<void()> save;
        std::function<void()> clear;
        std::function<void()> closed;
        Popover* popover = nullptr;
        StepDueDateEditor* editor = nullptr;
    };

    void openEditor(DateEditor& editor, QWidget* anchor, const QRect& area);
    void activate(int row, StepRowDelegate::Part part, const QRect& area);
    void showMenu(int row, const QPoint& at);
    void askToDelete(const StepRef& step);

    StepListState& m_steps;
    ThemeManager& m_theme;
    Prompter& m_prompter;
    QProgressBar* m_progress;
    QLabel* m_progressText;
    QToolButton* m_sort;
    StepListModel* m_model;
    QFrame* m_listDivider;
    StepListView* m_list;
    QFrame* m_addDivider;
    FocusEntryRow* m_newStep;
    MenuChip* m_dateChip;
    FocusAwareButton* m_add;
    // The contributors-only switch and the notice shown instead of a list kept from this user.
    QWidget* m_restrictRow;
    ToggleSwitch* m_restrict;
    QLabel* m_restrictLock;
    QLabel* m_restrictNote;
    QLabel* m_lockedNotice;
    QLabel* m_lockedMark;
    bool m_locked = false;
    QLabel* m_readOnlyNote = nullptr;
    DateEditor m_dueEditor;
    DateEditor m_newDateEditor;
};
