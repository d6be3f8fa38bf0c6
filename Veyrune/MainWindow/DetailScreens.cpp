#include "DetailScreens.h"

#include "PlainScreens.h"

void DetailScreens::set(DetailScreen::Type type, Factory factory)
{
    m_factories.insert(keyOf(type, std::nullopt), std::move(factory));
}

void DetailScreens::set(DetailScreen::Type type, ItemKind kind, Factory factory)
{
    m_factories.insert(keyOf(type, kind), std::move(factory));
}

int DetailScreens::keyOf(DetailScreen::Type type, std::optional<ItemKind> kind)
{
    return int(type) * 16 + (kind ? int(*kind) + 1 : 0);
}

QWidget* DetailScreens::create(const DetailScreen& screen, MainWindowState& state, QWidget* parent) const
{
    for (const int key : { keyOf(screen.type, screen.kind), keyOf(screen.type, std::nullopt) }) {
        if (const auto found = m_factories.constFind(key); found != m_factories.cend() && *found)
            return (*found)(screen, state, parent);
    }
    return PlainScreens::create(screen, state, parent);
}
