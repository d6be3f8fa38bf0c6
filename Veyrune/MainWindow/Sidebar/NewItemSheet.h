#pragma once

#include "Veyrune/MainWindow/Lists/ItemKind.h"

#include <QDialog>

struct NewItemDraft;
class QPushButton;
class RotatingGlowView;
class SidebarActions;
class ThemeManager;
class UnstyledTextField;
class UnstyledTextView;

// The small sheet in which the user types a new goal's or task's title and an
// optional description. It edits the main window's draft as the user types,
// so text left after Cancel shows again next time; Create makes the item
// (Create stays dimmed while the title is blank).
class NewItemSheet : public QDialog
{
    Q_OBJECT

public:
    // `kind`: a goal or a task.
    NewItemSheet(ItemKind kind, NewItemDraft& draft, SidebarActions& actions, ThemeManager& theme,
        QWidget* parent = nullptr);

    bool canCreate() const;

Q_SIGNALS:
    void created(ItemKind kind, const QUuid& id);

private:
    void updateCreate();
    void create();

    ItemKind m_kind;
    NewItemDraft& m_draft;
    SidebarActions& m_actions;
    ThemeManager& m_theme;
    UnstyledTextField* m_title;
    UnstyledTextView* m_description;
    QPushButton* m_create;
};
