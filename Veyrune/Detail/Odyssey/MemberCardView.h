#pragma once

#include "Veyrune/Backend/PartnerLink.h"
#include "Veyrune/Detail/Odyssey/State/OdysseyMember.h"

#include <QWidget>

class QToolButton;
class QVBoxLayout;

// One member of an odyssey in its item list, for every kind alike: a header
// that opens and closes the card and opens the member, its notes and its
// files (a habit has none), and while open the member's details as the
// state's row table gives them. The card writes nothing; its buttons say
// what was asked.
class MemberCardView : public QWidget
{
    Q_OBJECT

public:
    // `editText`: the edit button's words in the theme's tint, shaded once for the whole list.
    MemberCardView(const OdysseyMember& member, bool expanded, const QList<PartnerLink>* partners,
        const QColor& editText, QWidget* parent = nullptr);

Q_SIGNALS:
    void toggleRequested();
    void editRequested();
    void notesRequested();
    void filesRequested();

private:
    void addDetails(const OdysseyMember& member, const QList<PartnerLink>* partners);
    QToolButton* iconButton(const QString& symbol, const QString& name, const QString& objectName);

    QVBoxLayout* m_layout;
};
