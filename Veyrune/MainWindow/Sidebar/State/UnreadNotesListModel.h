#pragma once

#include "Veyrune/MainWindow/Lists/UnreadNotes.h"
#include "Veyrune/Platform/Foundation/KeyedListModel.h"

#include <QDateTime>

// One row of the unread-notes list, as plain values.
struct UnreadNoteRow
{
    QUuid id; // the note's
    QString kind; // "Goal", "Task" …
    QString itemTitle;
    QString preview;
    QString author;
    QString when; // "3 hours ago"

    friend bool operator==(const UnreadNoteRow&, const UnreadNoteRow&) = default;
};

// The unread notes under the sidebar's unread-notes button, newest first,
// each as the words its row shows. Shown again, it changes only the rows
// whose notes changed.
class UnreadNotesListModel : public KeyedListModel<UnreadNoteRow>
{
    Q_OBJECT

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        KindRole,
        ItemTitleRole,
        PreviewRole,
        AuthorRole,
        WhenRole,
    };

    using KeyedListModel::KeyedListModel;

    // The notes as they read at `now`.
    void show(const QList<UnreadNoteItem>& notes, const QDateTime& now);

    // Display: "Goal • Plan the team offsite".
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};
