#include "UnreadNotesListModel.h"

#include "Veyrune/Platform/Foundation/DateStyle.h"

void UnreadNotesListModel::show(const QList<UnreadNoteItem>& notes, const QDateTime& now)
{
    std::vector<Row> fresh;
    fresh.reserve(std::size_t(notes.size()));
    for (const UnreadNoteItem& note : notes)
        fresh.push_back({ note.id(), ItemKinds::title(note.kind()), note.itemTitle(),
            UnreadNotes::preview(note.text()), UnreadNotes::authorText(note.authorName(), note.authorEmail()),
            DateText::relative(note.createdAt(), now) });
    changeTo(std::move(fresh));
}

QVariant UnreadNotesListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& shown = row(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return shown.kind + QStringLiteral(" • ") + shown.itemTitle;
    case IdRole:
        return shown.id;
    case KindRole:
        return shown.kind;
    case ItemTitleRole:
        return shown.itemTitle;
    case PreviewRole:
        return shown.preview;
    case AuthorRole:
        return shown.author;
    case WhenRole:
        return shown.when;
    default:
        return {};
    }
}

QHash<int, QByteArray> UnreadNotesListModel::roleNames() const
{
    QHash<int, QByteArray> names = KeyedListModel::roleNames();
    names.insert({ { IdRole, "noteId" }, { KindRole, "kind" }, { ItemTitleRole, "itemTitle" },
        { PreviewRole, "preview" }, { AuthorRole, "author" }, { WhenRole, "when" } });
    return names;
}
