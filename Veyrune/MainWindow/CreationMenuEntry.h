#pragma once

#include "Veyrune/MainWindow/State/CreationMenu.h"

#include <QAbstractButton>

// One kind in the creation menu: its symbol and title in white on a grey
// patch with round corners, clickable all over. The pair sits in the middle
// of the patch, or at its leading edge where the entry asks for it.
class CreationMenuEntry : public QAbstractButton
{
    Q_OBJECT

public:
    CreationMenuEntry(const CreationMenu::Entry& entry, QWidget* parent);

    QSize sizeHint() const override;
    bool atLeadingEdge() const { return m_atLeadingEdge; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int symbolSide() const;
    int contentWidth() const;

    QString m_symbol;
    bool m_atLeadingEdge;
};
