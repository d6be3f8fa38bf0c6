#include "ShortcutLink.h"

#include "DetailState.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Timers/State/StartHooks.h"

ShortcutLink::ShortcutLink(DetailState& state, QObject* parent)
    : QObject(parent)
    , m_state(state)
{
    connect(&m_state, &DetailState::itemWritten, this, &ShortcutLink::changed);
}

std::optional<QString> ShortcutLink::name() const
{
    DetailItem* item = m_state.item();
    return item ? item->shortcutName() : std::nullopt;
}

bool ShortcutLink::isEnabled() const
{
    DetailItem* item = m_state.item();
    return item && item->shortcutEnabled();
}

void ShortcutLink::setName(const QString& text)
{
    m_state.edit([&text](DetailItem& item) {
        item.setShortcutName(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
        if (!text.isEmpty())
            item.setShortcutEnabled(true);
    });
}

void ShortcutLink::setEnabled(bool enabled)
{
    m_state.edit([enabled](DetailItem& item) { item.setShortcutEnabled(enabled); });
}

void ShortcutLink::remove()
{
    m_state.edit([](DetailItem& item) {
        item.setShortcutName(std::nullopt);
        item.setShortcutEnabled(false);
    });
}

bool ShortcutLink::test()
{
    const std::optional<QString> stored = name();
    return stored && !stored->isEmpty() && m_state.env().shortcuts.run(*stored);
}
