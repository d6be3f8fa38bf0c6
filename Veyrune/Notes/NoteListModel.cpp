#include "NoteListModel.h"

#include "Veyrune/Notes/State/NoteThreadState.h"

#include <QTimer>

NoteListModel::NoteListModel(NoteThreadState& state, QObject* parent)
    : QAbstractListModel(parent)
    , m_state(state)
{
    connect(&state, &NoteThreadState::notesChanged, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(&state.attachments(), &AttachmentIndex::changed, this, &NoteListModel::relayout);
}

int NoteListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_state.notes().size());
}

QVariant NoteListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_state.notes().size())
        return {};
    const ThreadNote& note = m_state.notes().at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return note.text;
    case Qt::AccessibleTextRole:
        return m_state.spokenLine(note);
    default:
        return {};
    }
}

void NoteListModel::relayout()
{
    // A sync that saves many files, each a change of the index, lays the list out once.
    if (m_relayoutDue)
        return;
    m_relayoutDue = true;
    QTimer::singleShot(0, this, [this] {
        m_relayoutDue = false;
        Q_EMIT layoutAboutToBeChanged();
        Q_EMIT layoutChanged();
    });
}
