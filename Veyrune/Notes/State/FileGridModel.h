#pragma once

#include "ThreadNote.h"

#include "Veyrune/Platform/Foundation/KeyedListModel.h"

class FileListState;

// One card of a files grid, as plain values.
struct FileGridRow
{
    QUuid id; // the attachment's local id
    QString fileName;
    // The size, and a video's resolution and running time.
    QStringList facts;
    QString picturePath;
    bool video = false;
    QString symbol;
    // A plain card shows the type's symbol, never the picture, and the
    // file's day beside its size, without the note's words.
    bool plain = false;
    QString day;
    ThreadNote note;

    friend bool operator==(const FileGridRow&, const FileGridRow&) = default;
};

// The files grid's cards as plain values, one row per file newest first,
// following the grid's state by change: a new file is inserted, a deleted
// one removed and a changed one (its note edited, its thumbnail arrived)
// changed in place, so the cards not touched are neither rebuilt nor
// measured again.
class FileGridModel : public KeyedListModel<FileGridRow>
{
    Q_OBJECT

public:
    enum Role {
        IdRole = Qt::UserRole + 1, // the attachment's local id
        FactsRole, // size, and a video's resolution and running time, read as one line
        FactListRole, // the same facts one by one, as the card sets them apart
        ExcerptRole, // the note's words, empty when it has none
        PicturePathRole, // the picture or a video's thumbnail to show, empty when none
        VideoRole,
        SymbolRole, // the file type's symbol, shown while there is no picture
        PlainRole,
        DayRole, // the day the file was added, on a plain card; else empty
    };

    explicit FileGridModel(FileListState& state, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    void sync();

    FileListState& m_state;
};
