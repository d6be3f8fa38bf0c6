#include "DescriptionDraft.h"

#include "DetailKindRules.h"
#include "DetailState.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Theme/State/ThemeManager.h"

DescriptionDraft::DescriptionDraft(DetailState& state, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_write(WriteDelay)
{
    m_state.watch<std::optional<QString>>([](DetailItem& item) { return item.description(); },
        [this](const std::optional<QString>& stored) {
            if (m_focused || m_write.isPending())
                return;
            m_text = stored.value_or(QString());
            Q_EMIT textChanged(m_text);
        });
}

void DescriptionDraft::load()
{
    DetailItem* item = m_state.item();
    m_text = item ? item->description().value_or(QString()) : QString();
    Q_EMIT textChanged(m_text);
}

void DescriptionDraft::edit(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_typed = true;
    // Written a second after the typing stops (and on leaving the editor) for
    // every kind, a habit's too: one write per key would save the store and
    // stamp the item for each key pressed, where the last text is all that counts.
    m_write.schedule([this] { commit(); });
}

void DescriptionDraft::setFocused(bool focused)
{
    if (focused == m_focused)
        return;
    m_focused = focused;
    m_state.env().theme.setDescriptionFocused(focused);
    Q_EMIT focusChanged(focused);
    if (!focused) {
        m_write.cancel();
        // Only what the user typed is written: leaving the editor untouched
        // writes nothing, and shows a description a pull brought meanwhile.
        if (m_typed)
            commit();
        else
            load();
    }
}

void DescriptionDraft::commit()
{
    m_typed = false;
    const QString text = m_text;
    const auto write = [&text](DetailItem& item) {
        item.setDescription(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
    };
    if (visitDetailRules(m_state.kind(), [](auto rules) { return rules.descriptionAsksSync; }))
        m_state.edit(write);
    else
        m_state.editForNextSync(write);
}
