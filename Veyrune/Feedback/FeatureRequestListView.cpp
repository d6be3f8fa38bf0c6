#include "FeatureRequestListView.h"

#include "FeatureRequestDelegate.h"
#include "StatusPickerSheet.h"

#include "Veyrune/Feedback/State/FeatureRequestBoard.h"
#include "Veyrune/Feedback/State/FeatureRequestListModel.h"
#include "Veyrune/Theme/Prompter.h"

#include <QKeyEvent>
#include <QPointer>

using Part = FeatureRequestDelegate::Part;

FeatureRequestListView::FeatureRequestListView(
    FeatureRequestListModel& model, Prompter& prompter, QWidget* parent)
    : PaintedListView(new FeatureRequestDelegate, parent)
    , m_model(model)
    , m_prompter(prompter)
{
    setObjectName(QStringLiteral("featureRequestList"));
    setAccessibleName(QStringLiteral("Requested Features"));
    setUniformItemSizes(false);
    setIdRole(FeatureRequestListModel::IdRole);
    setModel(&model);
    connect(this, &PaintedListView::partActivated, this,
        [this](const QModelIndex& index, int part) { activate(index, part); });
}

void FeatureRequestListView::activate(const QModelIndex& index, int part)
{
    switch (Part(part)) {
    case Part::expand:
        m_model.setExpanded(index.row(), !m_model.isExpanded(index.row()));
        break;
    case Part::vote:
        m_model.board().toggleVote(index.data(FeatureRequestListModel::IdRole).toUuid());
        break;
    case Part::changeStatus:
        openStatusPicker(index);
        break;
    case Part::remove:
        confirmDelete(index);
        break;
    case Part::none:
        break;
    }
}

int FeatureRequestListView::partForKey(const QKeyEvent& event) const
{
    return pressesRow(event) ? int(Part::expand) : int(Part::none);
}

// The buttons' shortcut letters act on the open card in use.
void FeatureRequestListView::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::AltModifier && currentIndex().isValid()) {
        const Part part = event->key() == Qt::Key_S ? Part::changeStatus
            : event->key() == Qt::Key_D             ? Part::remove
                                                    : Part::none;
        if (part != Part::none && !partRect(currentIndex(), part).isNull()) {
            event->accept();
            activatePart(currentIndex(), int(part));
            return;
        }
    }
    PaintedListView::keyPressEvent(event);
}

void FeatureRequestListView::openStatusPicker(const QModelIndex& index)
{
    const FeatureRequestListModel::Row& card = m_model.row(index.row());
    const QUuid id = card.id;
    auto* sheet = new StatusPickerSheet(card.status, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(sheet, &StatusPickerSheet::statusSelected, this, [this, sheet, id](const QString& chosen) {
        m_model.board().changeStatus(id, chosen);
        sheet->close();
    });
    sheet->open();
}

void FeatureRequestListView::confirmDelete(const QModelIndex& index)
{
    [](QPointer<FeatureRequestListView> self, QPointer<FeatureRequestBoard> board, Prompter& prompter,
        QUuid id) -> QCoro::Task<void> {
        const bool confirmed = co_await prompter.confirm(self, QStringLiteral("Delete Feature Request"),
            QStringLiteral(
                "Are you sure you want to permanently delete this feature request? This action cannot be "
                "undone."),
            QStringLiteral("Delete"), Prompter::ButtonRole::Destructive);
        if (confirmed && board)
            co_await board->remove(id);
    }(this, &m_model.board(), m_prompter, index.data(FeatureRequestListModel::IdRole).toUuid());
}
