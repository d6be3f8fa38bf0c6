#pragma once

#include "AttachmentIndex.h"
#include "NoteThreadAdapter.h"

#include <QObject>
#include <QUuid>

#include <memory>

struct AppEnvironment;
class MediaProbe;
class NotePoster;

// One item's notes and their files as a thread and a files grid both hold
// them: the kind's adapter, the attachments by note, the poster of new notes,
// and one signal whenever a save or a rollback may have changed either.
class ItemNotes : public QObject
{
    Q_OBJECT

public:
    ItemNotes(AppEnvironment& env, MediaProbe& probe, ItemKind kind, const QUuid& itemId,
        QObject* parent = nullptr);
    ~ItemNotes() override;

    NoteThreadAdapter& adapter() { return *m_adapter; }
    const QUuid& itemId() const { return m_itemId; }
    AttachmentIndex& attachments() { return m_attachments; }
    NotePoster& poster() { return *m_poster; }

Q_SIGNALS:
    void notesChanged();

private:
    std::unique_ptr<NoteThreadAdapter> m_adapter;
    QUuid m_itemId;
    AttachmentIndex m_attachments;
    NotePoster* m_poster;
};
