#include "AttachmentIndex.h"

namespace {

FetchDescriptor<LocalNoteAttachment> liveAttachments()
{
    return { Predicate::isNull(QStringLiteral("deletedAt")),
        { { QStringLiteral("createdAt"), Qt::DescendingOrder } }, std::nullopt, 0 };
}

} // namespace

AttachmentIndex::AttachmentIndex(ModelContext& context, QObject* parent)
    : QObject(parent)
    , m_query(context, liveAttachments())
{
    connect(&m_query, &LiveQueryBase::changed, this, [this] {
        m_stale = true;
        Q_EMIT changed();
    });
}

void AttachmentIndex::rebuildIfStale()
{
    if (!m_stale)
        return;
    const auto& results = m_query.results();
    if (!results)
        return;
    m_all = *results;
    m_byNote.clear();
    for (LocalNoteAttachment* attachment : m_all)
        m_byNote[attachment->noteId()].append(attachment);
    m_stale = false;
}

QList<LocalNoteAttachment*> AttachmentIndex::of(const QUuid& noteId)
{
    rebuildIfStale();
    return m_byNote.value(noteId);
}

QList<LocalNoteAttachment*> AttachmentIndex::ofNotes(const QSet<QUuid>& noteIds)
{
    rebuildIfStale();
    QList<LocalNoteAttachment*> found;
    for (LocalNoteAttachment* attachment : std::as_const(m_all)) {
        if (noteIds.contains(attachment->noteId()))
            found.append(attachment);
    }
    return found;
}

LocalNoteAttachment* AttachmentIndex::find(const QUuid& attachmentId)
{
    rebuildIfStale();
    for (LocalNoteAttachment* attachment : std::as_const(m_all)) {
        if (attachment->localId() == attachmentId)
            return attachment;
    }
    return nullptr;
}
