#pragma once

#include "DetailSection.h"

#include "Veyrune/Detail/State/LinkChipsState.h"

class FocusAwareButton;
class FocusEntryRow;
class Popover;
class Prompter;
class QToolButton;
class QVBoxLayout;
class ThemeManager;

// A chip card (categories or tags): the item's chips with their remove
// buttons, the entry row that links by name or makes a new one (a category
// with a colour), and a menu of all of them to link, recolour or delete.
// Links the item's owner manages show as plain chips.
class ChipSection : public DetailSection
{
    Q_OBJECT

public:
    ChipSection(const SectionInfo& info, LinkChipsState& state, ThemeManager& theme, Prompter& prompter,
        QWidget* parent = nullptr);

    void load() override;
    Popover* menu() const { return m_menu; }
    // The menu's linked categories keep their trash at the body's size
    // whatever their kind: a participant's view of a shared goal draws them
    // as most kinds do, not as the owner's goal screen.
    void keepLinkedTrashAtBodySize() { m_smallLinkedTrash = false; }
    // The trash of a linked row takes the entry off this item alone, asking
    // nothing: a participant of a shared goal tidies the goal's own list
    // there, and deletes an entry everywhere only from the list of all.
    void unlinkFromLinkedRows() { m_linkedRowsUnlink = true; }
    // The menu's blocks (each heading, its list, the divider) stand
    // `spacing` apart: 34 on the owner's screens, closer on a participant's.
    void spaceMenuLists(int spacing);
    // The menu's symbol in the theme's accent, where the owner's screens draw
    // it in the text colour.
    void accentMenuButton();

    // The colours a category of `kind` is given: red … gray, and for every kind but habits and reminders
    // white and black.
    static QStringList colorNames(ItemKind kind);

protected:
    void changeEvent(QEvent* event) override;

private:
    void drawMenuSymbol();
    bool isCategories() const { return m_state.kind() == LinkChipsState::Kind::categories; }
    QWidget* chip(const ItemLinks::Entry& entry);
    // How large a row's swatches are drawn: the new category's popover shows
    // them largest, the linked categories' rows smaller, every category's
    // rows smallest.
    enum class SwatchSize { popover, linkedRow, catalogRow };
    QWidget* swatches(const std::optional<QString>& current, std::function<void(const QColor&)> pick,
        SwatchSize size, QWidget* parent);
    void fillMenu();
    // A row of the menu: `leading`, the name, the colours (categories) and deletion.
    // A list of the menu under its heading, scrolling past 200 points; its rows go into the answer.
    QVBoxLayout& addMenuList(const QString& name);
    void fitMenuLists();
    void addMenuRow(QVBoxLayout& list, const ItemLinks::Entry& entry, const QList<QWidget*>& leading);
    void showColorPopover();
    void confirmDeletion(const ItemLinks::Entry& entry);

    LinkChipsState& m_state;
    ThemeManager& m_theme;
    Prompter& m_prompter;
    QWidget* m_chips;
    QLabel* m_empty;
    FocusEntryRow* m_entry;
    QToolButton* m_colorButton = nullptr;
    FocusAwareButton* m_add;
    QToolButton* m_menuButton;
    Popover* m_menu;
    QVBoxLayout* m_menuLists;
    Popover* m_colors = nullptr;
    QStringList m_palette;
    bool m_smallLinkedTrash;
    bool m_linkedRowsUnlink = false;
    bool m_accentMenu = false;
};
