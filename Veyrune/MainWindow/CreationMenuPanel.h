#pragma once

#include "Veyrune/MainWindow/State/CreationMenu.h"

#include <QFrame>

class CreationMenuEntry;

// The menu of kinds over the creation button: one grey patch per kind, its
// symbol and title in white, stacked in a column 140 wide. It lies over the
// detail column, whose dismiss layer closes it on a click elsewhere there;
// Escape closes it too.
class CreationMenuPanel : public QFrame
{
    Q_OBJECT

public:
    static constexpr int Width = 140;

    CreationMenuPanel(const QList<CreationMenu::Entry>& entries, QWidget* parent);

    QList<CreationMenuEntry*> entries() const { return m_entries; }

Q_SIGNALS:
    void chosen(ItemKind kind);
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QList<CreationMenuEntry*> m_entries;
};
