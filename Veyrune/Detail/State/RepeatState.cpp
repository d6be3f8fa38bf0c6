#include "RepeatState.h"

#include "DetailState.h"

RepeatState::RepeatState(DetailState& state, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_editorWrite(EditorDelay)
{
    // A rule changed elsewhere replaces the draft, so that the next switch or
    // edit builds on it instead of writing the older rule back; an edit still
    // waiting for its pause is the user's.
    m_state.watch<RecurrenceFields>([](DetailItem& item) { return item.repeatRule(); },
        [this](const RecurrenceFields&) {
            if (!m_state.isOwnWrite() && !m_editorWrite.isPending())
                load();
        });
}

void RepeatState::load()
{
    DetailItem* item = m_state.item();
    if (!item)
        return;
    const RecurrenceFields stored = item->repeatRule();
    m_draft = m_loadsOnlyInForce && !stored.enabled.value_or(false) ? RepeatRule()
                                                                    : RepeatRule::loaded(stored, m_draft);
    Q_EMIT changed();
}

void RepeatState::setEnabled(bool enabled)
{
    if (enabled == m_draft.enabled)
        return;
    m_draft.enabled = enabled;
    apply();
    Q_EMIT changed();
}

void RepeatState::edit(const RepeatRule& edited)
{
    m_draft.takeEdit(edited);
    m_editorWrite.schedule([this] { apply(); });
    Q_EMIT changed();
}

void RepeatState::commit(const RepeatRule& edited)
{
    m_draft.takeEdit(edited);
    m_editorWrite.cancel();
    apply();
    Q_EMIT changed();
}

void RepeatState::apply()
{
    const RepeatRule draft = m_draft;
    m_state.edit([this, &draft](DetailItem& item) {
        const RecurrenceFields current = item.repeatRule();
        // The series keeps the zone it was made in, wherever it is edited.
        RecurrenceFields rule = draft.stored(m_writtenMode ? m_writtenMode : current.mode, m_periodWord);
        rule.timeZone = current.timeZone;
        item.setRepeatRule(rule);
    });
    if (applied)
        applied(draft);
}
