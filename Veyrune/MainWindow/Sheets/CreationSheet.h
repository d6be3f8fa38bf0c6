#pragma once

#include "SheetLook.h"

#include "Veyrune/Models/ItemKind.h"

#include <QDialog>

class FocusAwareButton;
class FocusPill;
class MainWindowState;
class QLabel;
class SheetRows;
class ThemeManager;
class UnstyledTextField;
class UnstyledTextView;

// The sheet that enters a new item of any kind: a header with "Cancel", the
// title and description, the kind's own rows, and the create button. It
// edits the window's entry values as they are typed (they outlive a
// cancelled sheet) and leaves creating to the window's state. A failed save
// keeps it open, with what was typed and a line saying so.
class CreationSheet : public QDialog
{
    Q_OBJECT

public:
    using Look = SheetLook;
    static Look lookOf(ItemKind kind);

    CreationSheet(MainWindowState& state, ThemeManager& theme, ItemKind kind, QWidget* parent = nullptr);

    ItemKind kind() const { return m_kind; }
    void accept() override;
    void reject() override;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildFields(SheetRows* rows);
    void tint(FocusPill& pill) const;
    void refresh();
    void restyleButtons();
    void keepSize();

    MainWindowState& m_state;
    ThemeManager& m_theme;
    const ItemKind m_kind;
    const Look m_look;
    UnstyledTextField* m_title = nullptr;
    UnstyledTextField* m_descLine = nullptr;
    UnstyledTextView* m_desc = nullptr;
    QLabel* m_failure = nullptr;
    FocusAwareButton* m_create = nullptr;
    FocusAwareButton* m_cancel = nullptr;
    bool m_answered = false;
};
