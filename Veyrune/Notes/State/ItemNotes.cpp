#include "ItemNotes.h"

#include "NotePoster.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Platform/Persistence/ModelContext.h"

ItemNotes::ItemNotes(
    AppEnvironment& env, MediaProbe& probe, ItemKind kind, const QUuid& itemId, QObject* parent)
    : QObject(parent)
    , m_adapter(NoteThreadAdapters::make(kind, env.modelContext, env.sync))
    , m_itemId(itemId)
    , m_attachments(env.modelContext)
    , m_poster(new NotePoster(env, *m_adapter, probe, this))
{
    const QString entity = m_adapter->noteEntity();
    connect(&env.modelContext, &ModelContext::didSave, this, [this, entity](const QSet<QString>& changed) {
        if (changed.contains(entity))
            Q_EMIT notesChanged();
    });
    connect(&env.modelContext, &ModelContext::didRollback, this, &ItemNotes::notesChanged);
}

ItemNotes::~ItemNotes() = default;
