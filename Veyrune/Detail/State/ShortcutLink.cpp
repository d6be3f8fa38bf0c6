#include "ShortcutLink.h"

#include "DetailState.h"

#include "Veyrune/App/AppEnvironment.h"
#include "Veyrune/Timers/State/LaunchApprovals.h"
#include "Veyrune/Timers/State/StartHooks.h"

#include <QPointer>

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

QCoro::Task<bool> ShortcutLink::test(LaunchApprovals& approvals)
{
    const std::optional<QString> stored = name();
    if (!stored || stored->isEmpty())
        co_return false;
    QPointer<ShortcutLink> self(this);
    const QString shortcut = *stored;
    const bool allowed = co_await m_state.mayRunShortcut(approvals, shortcut);
    co_return self&& allowed&& m_state.env().shortcuts.run(shortcut);
}
