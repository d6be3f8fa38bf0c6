#pragma once

#include <QAbstractListModel>

class NoteThreadState;

// The rows of a thread's list: one per shown note, read from the state; the
// delegate paints them. Each row's accessible text is its author and text.
class NoteListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit NoteListModel(NoteThreadState& state, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Row heights may have changed (a note's files, the video playing in a
    // row): measured again once, at the next turn of the event loop, however
    // often it is asked for before.
    void relayout();

private:
    NoteThreadState& m_state;
    bool m_relayoutDue = false;
};
