#include "FileGridModel.h"

#include "FileFacts.h"
#include "FileListState.h"

#include "Veyrune/Models/LocalNoteAttachment.h"
#include "Veyrune/Platform/Foundation/DateStyle.h"

namespace {

FileGridRow cardOf(const FileEntry& entry, bool plain)
{
    const LocalNoteAttachment& file = *entry.attachment;
    if (plain)
        return { file.localId(), file.fileName(), { FileFacts::of(file).constFirst() }, {}, false,
            entry.symbol, true,
            DateText::format(file.createdAt(), DateStyle::long_, TimeStyle::none, QLocale()), entry.note };
    const bool video = file.isVideo();
    const std::optional<QString> picture
        = file.isImage() ? std::optional(file.filePath()) : (video ? file.thumbnailPath() : std::nullopt);
    return { file.localId(), file.fileName(), FileFacts::of(file), picture.value_or(QString()), video,
        entry.symbol, false, {}, entry.note };
}

} // namespace

FileGridModel::FileGridModel(FileListState& state, QObject* parent)
    : KeyedListModel(parent)
    , m_state(state)
{
    connect(&state, &FileListState::filesChanged, this, &FileGridModel::sync);
    sync();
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
        return shown.facts.join(QStringLiteral(" • "));
    case FactListRole:
        return shown.facts;
    case ExcerptRole:
        return shown.plain ? QString() : shown.note.text;
    case PicturePathRole:
        return shown.picturePath;
    case VideoRole:
        return shown.video;
    case SymbolRole:
        return shown.symbol;
    case PlainRole:
        return shown.plain;
    case DayRole:
        return shown.day;
    default:
        return {};
    }
}

QHash<int, QByteArray> FileGridModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert({ { IdRole, "attachmentId" }, { FactsRole, "facts" }, { FactListRole, "factList" },
        { ExcerptRole, "excerpt" }, { PicturePathRole, "picturePath" }, { VideoRole, "video" },
        { SymbolRole, "symbol" }, { PlainRole, "plain" }, { DayRole, "day" } });
    return names;
}

void FileGridModel::sync()
{
    std::vector<Row> fresh;
    for (const FileEntry& entry : m_state.files())
        fresh.push_back(cardOf(entry, m_state.plainCards()));
    changeTo(std::move(fresh));
}
