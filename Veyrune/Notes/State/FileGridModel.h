#pragma once

#include "ThreadNote.h"

#include <QAbstractListModel>

#include <optional>
#include <vector>

class FileListState;

// The files grid's cards as plain values, one row per file newest first,
// following the grid's state by change: a new file is inserted, a deleted
// one removed and a changed one (its note edited, its thumbnail arrived)
// changed in place, so the cards not touched are neither rebuilt nor
// measured again.
class FileGridModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        IdRole = Qt::UserRole + 1, // the attachment's local id
        FactsRole, // size, and a video's resolution and running time
        ExcerptRole, // the note's words, empty when it has none
        PicturePathRole, // the picture or a video's thumbnail to show, empty when none
        VideoRole,
        SymbolRole, // the file type's symbol, shown while there is no picture
    };

    struct Row
    {
        QUuid id;
        QString fileName;
        QString facts;
        QString picturePath;
        bool video = false;
        QString symbol;
        ThreadNote note;
        QString authorLine;

        friend bool operator==(const Row&, const Row&) = default;
    };

    explicit FileGridModel(FileListState& state, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const Row& row(int at) const { return m_rows[std::size_t(at)]; }
    // The row showing the file, if any.
    std::optional<int> rowOf(const QUuid& attachmentId) const;

private:
    void sync();
    void removeLeft(const QHash<QUuid, int>& freshAt);
    void insertAndUpdate(std::vector<Row>& fresh);

    FileListState& m_state;
    std::vector<Row> m_rows;
};
