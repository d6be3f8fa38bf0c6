#include "FileGridModel.h"

#include "FileFacts.h"
#include "FileIcon.h"
#include "FileListState.h"

#include "Veyrune/Models/LocalNoteAttachment.h"

#include <algorithm>

namespace {

FileGridModel::Row cardOf(const FileEntry& entry, const QString& authorLine)
{
    const LocalNoteAttachment& file = *entry.attachment;
    const bool video = file.mimeType().startsWith(u"video/");
    const std::optional<QString> picture
        = file.isImage() ? std::optional(file.filePath()) : (video ? file.thumbnailPath() : std::nullopt);
    return { file.localId(), file.fileName(), FileFacts::of(file).join(QStringLiteral(" • ")),
        picture.value_or(QString()), video, FileIcon::symbolFor(file.fileExtension()), entry.note,
        authorLine };
}

} // namespace

FileGridModel::FileGridModel(FileListState& state, QObject* parent)
    : QAbstractListModel(parent)
    , m_state(state)
{
    connect(&state, &FileListState::filesChanged, this, &FileGridModel::sync);
    sync();
}

int FileGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant FileGridModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& shown = row(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return shown.fileName;
    case IdRole:
        return shown.id;
    case FactsRole:
        return shown.facts;
    case ExcerptRole:
        return shown.note.text;
    case PicturePathRole:
        return shown.picturePath;
    case VideoRole:
        return shown.video;
    case SymbolRole:
        return shown.symbol;
    default:
        return {};
    }
}

QHash<int, QByteArray> FileGridModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert({ { IdRole, "attachmentId" }, { FactsRole, "facts" }, { ExcerptRole, "excerpt" },
        { PicturePathRole, "picturePath" }, { VideoRole, "video" }, { SymbolRole, "symbol" } });
    return names;
}

std::optional<int> FileGridModel::rowOf(const QUuid& attachmentId) const
{
    const auto found = std::find_if(
        m_rows.cbegin(), m_rows.cend(), [&attachmentId](const Row& row) { return row.id == attachmentId; });
    if (found == m_rows.cend())
        return std::nullopt;
    return int(found - m_rows.cbegin());
}

void FileGridModel::sync()
{
    std::vector<Row> fresh;
    QHash<QUuid, int> freshAt;
    for (const FileEntry& entry : m_state.files()) {
        freshAt.insert(entry.attachment->localId(), int(fresh.size()));
        fresh.push_back(cardOf(entry, m_state.authorLine(entry.note)));
    }
    removeLeft(freshAt);
    // Files keep their order newest first; should the kept ones ever stand
    // otherwise, the grid starts afresh (the view finds its current card again).
    const bool inOrder = std::is_sorted(m_rows.cbegin(), m_rows.cend(),
        [&freshAt](const Row& a, const Row& b) { return freshAt[a.id] < freshAt[b.id]; });
    if (!inOrder) {
        beginResetModel();
        m_rows = std::move(fresh);
        endResetModel();
        return;
    }
    insertAndUpdate(fresh);
}

// Runs of cards whose files are gone go from the last run to the first.
void FileGridModel::removeLeft(const QHash<QUuid, int>& freshAt)
{
    for (int last = int(m_rows.size()) - 1; last >= 0; --last) {
        if (freshAt.contains(m_rows[std::size_t(last)].id))
            continue;
        int first = last;
        while (first > 0 && !freshAt.contains(m_rows[std::size_t(first - 1)].id))
            --first;
        beginRemoveRows({}, first, last);
        m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
        endRemoveRows();
        last = first;
    }
}

// The kept cards are in order: a new file stands wherever the next kept one
// is not, and a kept card takes what its file shows now.
void FileGridModel::insertAndUpdate(std::vector<Row>& fresh)
{
    std::size_t at = 0;
    for (std::size_t next = 0; next < fresh.size(); ++at) {
        if (at < m_rows.size() && m_rows[at].id == fresh[next].id) {
            if (!(m_rows[at] == fresh[next])) {
                m_rows[at] = std::move(fresh[next]);
                Q_EMIT dataChanged(index(int(at)), index(int(at)));
            }
            ++next;
            continue;
        }
        std::size_t end = next;
        while (end < fresh.size() && (at >= m_rows.size() || fresh[end].id != m_rows[at].id))
            ++end;
        beginInsertRows({}, int(at), int(at + end - next) - 1);
        m_rows.insert(m_rows.begin() + std::ptrdiff_t(at),
            std::make_move_iterator(fresh.begin() + std::ptrdiff_t(next)),
            std::make_move_iterator(fresh.begin() + std::ptrdiff_t(end)));
        endInsertRows();
        at += end - next - 1;
        next = end;
    }
}
