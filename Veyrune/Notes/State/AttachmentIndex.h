#pragma once

#include "Veyrune/Models/LocalNoteAttachment.h"
#include "Veyrune/Platform/Persistence/LiveQuery.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QUuid>

// The live attachments by the note they belong to, newest first. One store
// query serves every row of a thread and every card of a grid; it is read
// again once after each save that touches attachments, not once per row.
class AttachmentIndex : public QObject
{
    Q_OBJECT

public:
    explicit AttachmentIndex(ModelContext& context, QObject* parent = nullptr);

    QList<LocalNoteAttachment*> of(const QUuid& noteId);
    // The attachments of any of these notes, newest first.
    QList<LocalNoteAttachment*> ofNotes(const QSet<QUuid>& noteIds);
    LocalNoteAttachment* find(const QUuid& attachmentId);

Q_SIGNALS:
    void changed();

private:
    void rebuildIfStale();

    LiveQuery<LocalNoteAttachment> m_query;
    QList<LocalNoteAttachment*> m_all;
    QHash<QUuid, QList<LocalNoteAttachment*>> m_byNote;
    bool m_stale = true;
};
