#pragma once

#include "Veyrune/Theme/PopoverFrame.h"

class MainWindowState;
class QPushButton;
class QVBoxLayout;

// The popover in which the user narrows the sidebar's lists to one category
// and any number of tags. Every click writes straight into the sidebar's
// filter, so the lists behind it follow while it stays open; the lists of
// categories and tags follow the store.
class FilterPopover : public PopoverFrame
{
    Q_OBJECT

public:
    explicit FilterPopover(MainWindowState& state, QWidget* parent = nullptr);

    // Opens centred below `anchor` (the filter button, in global
    // coordinates), above it without room below.
    void popUp(const QRect& anchor);

private:
    void rebuildRows();
    void updateMarks();
    QWidget* section(const QString& title, QVBoxLayout*& rows, const QString& name);

    MainWindowState& m_state;
    QPushButton* m_clearAll;
    QVBoxLayout* m_categoryRows = nullptr;
    QVBoxLayout* m_tagRows = nullptr;
};
