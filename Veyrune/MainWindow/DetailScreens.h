#pragma once

#include "Veyrune/MainWindow/State/DetailScreen.h"

#include <QHash>
#include <QWidget>

#include <functional>

class MainWindowState;

// Which widget shows each of the detail column's screens. The item screens
// of each kind, the notes, the calendar and the quote register here as they
// arrive; until then a plain screen of this folder shows the item.
class DetailScreens
{
public:
    using Factory
        = std::function<QWidget*(const DetailScreen& screen, MainWindowState& state, QWidget* parent)>;

    // For one type of screen, or one type and kind of item.
    void set(DetailScreen::Type type, Factory factory);
    void set(DetailScreen::Type type, ItemKind kind, Factory factory);

    QWidget* create(const DetailScreen& screen, MainWindowState& state, QWidget* parent) const;

private:
    static int keyOf(DetailScreen::Type type, std::optional<ItemKind> kind);

    QHash<int, Factory> m_factories;
};
