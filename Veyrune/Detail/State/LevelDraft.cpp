#include "LevelDraft.h"

#include "DetailState.h"

#include <cmath>

LevelDraft::LevelDraft(DetailState& state, DetailItem::Level level, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_level(level)
{
    m_state.watch<std::optional<qint64>>([level](DetailItem& item) { return item.level(level); },
        [this](const std::optional<qint64>& stored) { show(draftOf(stored)); });
}

void LevelDraft::load()
{
    DetailItem* item = m_state.item();
    show(draftOf(item ? item->level(m_level) : std::nullopt));
}

void LevelDraft::drag(double value)
{
    show(value);
}

void LevelDraft::release(double value)
{
    const qint64 whole = qint64(std::round(std::clamp(value, 1.0, 10.0)));
    show(double(whole));
    const DetailItem::Level level = m_level;
    m_state.edit([level, whole](DetailItem& item) { item.setLevel(level, whole); });
}

void LevelDraft::show(double value)
{
    if (value == m_value)
        return;
    m_value = value;
    Q_EMIT valueChanged(value);
}
