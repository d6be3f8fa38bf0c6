#pragma once

#include "StepRef.h"

#include <QAbstractListModel>

#include <optional>
#include <vector>

class StepListState;

// The steps section's rows: the item's steps in the order the state chooses,
// one row per step, for a list view. A row is checkable (its check state is
// the step's completion, and setting it ticks the step through the state);
// its texts are worked out when the row is first shown, so a long checklist
// costs what its visible rows cost.
//
// A row is dragged as its step's id under StepMimeType; the list view moves
// it where it is dropped (StepListState::move).
//
// It follows the state: while the steps and their order stay the same the
// rows are only redrawn, so the current row stays where the user left it;
// otherwise the list is laid out anew.
class StepListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // How a row's due text reads: a finished step, one due before today, any other.
    enum class DueTone { plain, complete, overdue };
    Q_ENUM(DueTone)

    enum Role {
        DueTextRole = Qt::UserRole + 1, // QString: "Complete", "Overdue 2 days", "Today" …, or empty
        DueToneRole, // DueTone
        IdRole, // QUuid of the step
        DeletedRole, // bool: deleted softly, restorable
        BylineRole, // QString under the title: "Completed by Ana", or empty
        EditableRole, // bool: this user may change the step (tick, date, delete, restore)
        ShownOnlyRole, // bool: the list is another user's, only read here
    };

    static inline const QString StepMimeType = QStringLiteral("application/x-veyrune-step-id");

    explicit StepListModel(StepListState& steps, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    // The row of a dragged step of this list; none for anything else.
    std::optional<int> rowOf(const QMimeData* data) const;

    // The step of a row (a valid row of this model).
    StepRef step(int row) const { return m_rows[std::size_t(row)].step; }

private:
    struct Shown
    {
        QString title;
        bool completed = false;
        QString dueText;
        DueTone tone = DueTone::plain;
        bool deleted = false;
        QString byline;
    };
    struct Row
    {
        StepRef step;
        mutable std::optional<Shown> shown;
    };

    void refresh();
    const Shown& shown(const Row& row) const;

    StepListState& m_steps;
    std::vector<Row> m_rows;
};
