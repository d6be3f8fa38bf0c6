#pragma once

#include "DateDraft.h"
#include "StepRef.h"

#include <QObject>
#include <QUuid>

#include <functional>
#include <optional>

class DetailState;

// An item's checklist as its steps section edits it: the order shown, ticks,
// moves, new steps with an optional due date, each step's due date and
// deletion after confirmation.
//
// Every edit of a step stamps the step (changed now, pending) and the item,
// then saves and syncs. A deletion hands the step's id to `deleteOnServer`
// (the server's copy goes at once) before the step goes here; should that
// call fail, the sync sends the deletion recorded here. Where the kind's
// steps are deleted softly (events, appointments), a deleted step stays in
// the list, marked with the user's id and display name, out of the progress
// and its completion, until it is restored.
class StepListState : public QObject
{
    Q_OBJECT

public:
    enum class Sort { dueDate, manual };

    struct Progress
    {
        int done = 0;
        int total = 0;
    };

    explicit StepListState(DetailState& state, QObject* parent = nullptr);

    std::function<void(const QUuid& stepId)> deleteOnServer;

    // Where the item's owner may keep the list to its contributors (events,
    // appointments): whether it is kept so, whether this user may change
    // that, and whether this user sees the list. None for other kinds.
    struct Restriction
    {
        bool contributorsOnly = false;
        bool canChange = false;
        bool canView = true;
        // Whether this user changes the steps: tick, date, delete, restore, move, add.
        bool canEdit = true;
        // The card's title for the kinds that restrict their checklist ("Event Checklist").
        QString title;
        // Whether the card says the checklist is kept from this user; nobody is told that of a
        // checklist that is not shared, even while signed out.
        bool locked = false;
    };
    std::function<Restriction()> restriction;
    std::function<void(bool contributorsOnly)> restrict;

    // Whether this user may change the steps; where the kind keeps no rule,
    // everyone may, unless the list is only shown here.
    bool canEdit() const { return !m_onlyShown && (!restriction || restriction().canEdit); }
    // The list is another user's, shown to one who only reads it: nothing is
    // ticked, dated, deleted, restored, moved or added here.
    void showOnly();
    bool isOnlyShown() const { return m_onlyShown; }

    Sort sort() const { return m_sort; }
    void setSort(Sort sort);
    // The item's steps in the chosen order. Due date: by the start of the due
    // day (undated last), then by `order`; manual: by `order`. A missing
    // order sorts last; ties keep the item's order.
    QList<StepRef> sortedSteps() const;
    Progress progress() const;
    // The steps done of those not deleted.
    static Progress progressOf(const QList<StepRef>& steps);

    void setCompleted(StepRef step, bool completed);
    void restore(StepRef step);
    void toggleCompleted(StepRef step) { setCompleted(step, !step.completed()); }
    // Moves the steps at `from` (positions in sortedSteps()) before `to` and
    // numbers every step 1, 2, 3 … in the new sequence.
    void move(const QList<int>& from, int to);

    // The add-step row.
    QString newTitle() const { return m_newTitle; }
    void setNewTitle(const QString& title);
    bool canAdd() const;
    std::optional<QDateTime> newStepDueDate() const { return m_newStepDueDate; }
    // A step with the trimmed title, the next order, the chosen due date and
    // the item's time of day; the row is emptied afterwards.
    void addStep();

    // The due-date editor of one step.
    std::optional<QUuid> editingStep() const { return m_editingStep; }
    DateDraft& editorDate() { return m_editorDate; }
    void openDueDateEditor(StepRef step);
    void clearDueDate();
    void cancelDueDate();
    void saveDueDate();

    // The new step's date editor.
    bool isNewStepDateOpen() const { return m_newStepDateOpen; }
    DateDraft& newStepDate() { return m_newStepDate; }
    void toggleNewStepDate();
    void clearNewStepDate();
    void applyNewStepDate();

    // Deletion after confirmation.
    std::optional<StepRef> pendingDeletion() const;
    void requestDeletion(StepRef step);
    void cancelDeletion();
    void confirmDeletion();

    static void pickToday(DateDraft& date) { date.set(DateDraft::startOfToday()); }
    static void pickTomorrow(DateDraft& date) { date.set(DateDraft::startOfTomorrow()); }

Q_SIGNALS:
    void changed();

private:
    std::optional<StepRef> stepWithId(const QUuid& id) const;
    void editStep(StepRef step, const std::function<void(StepRef&)>& change);
    std::optional<QString> displayName() const;

    DetailState& m_state;
    Sort m_sort = Sort::dueDate;
    QString m_newTitle;
    std::optional<QDateTime> m_newStepDueDate;
    std::optional<QUuid> m_editingStep;
    DateDraft m_editorDate;
    bool m_newStepDateOpen = false;
    DateDraft m_newStepDate;
    bool m_onlyShown = false;
    std::optional<QUuid> m_pendingDeletion;
};
