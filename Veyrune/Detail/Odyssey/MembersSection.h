#pragma once

#include "Veyrune/Detail/Sections/DetailSection.h"
#include "Veyrune/Models/ItemKind.h"

#include <QUuid>

class MemberListModel;
class MemberListView;
class OdysseyDetailState;
class ThemeManager;
class QLabel;
class QToolButton;

// The odyssey's item list ("Schedule"): a fold, the menu of its four
// orders, and a card per member in the chosen order (or, open and empty,
// the line that says so), painted in one list. It follows the store, the
// cards' partners and the state's list; it writes nothing itself.
class MembersSection : public DetailSection
{
    Q_OBJECT

public:
    MembersSection(
        const SectionInfo& info, OdysseyDetailState& state, ThemeManager& theme, QWidget* parent = nullptr);

    void load() override;

Q_SIGNALS:
    void memberChosen(ItemKind kind, QUuid id);
    void notesRequested(ItemKind kind, QUuid id);
    void filesRequested(ItemKind kind, QUuid id);

protected:
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect foldArea() const;
    void refreshHeader();
    void act(int row, int control);

    OdysseyDetailState& m_state;
    ThemeManager& m_theme;
    QToolButton* m_fold;
    QToolButton* m_sort;
    MemberListModel* m_model;
    MemberListView* m_list;
    QLabel* m_empty;
};
