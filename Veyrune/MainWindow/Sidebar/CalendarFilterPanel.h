#pragma once

#include "Veyrune/Calendar/State/CalendarFilterPanelState.h"

#include <QHash>
#include <QUuid>
#include <QWidget>

#include <functional>

class ColorWell;
class MainWindowState;
class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class TintedChip;

// What the sidebar shows while the calendar is its view: a count of what the
// calendar hides with a way to show everything again, the calendar's display
// options, its filters by entity type, category and tag with the colours of
// kinds and categories, and what other parts add (holidays, the unscheduled
// items at the foot). The options and the open state of each section are kept
// in the settings, the filters in the main window's state, so both survive
// leaving the calendar. What it lists and what a pick there writes are its
// state's rules (`CalendarFilterPanelState`).
class CalendarFilterPanel : public QWidget
{
    Q_OBJECT

public:
    explicit CalendarFilterPanel(MainWindowState& state, QWidget* parent = nullptr);

    // A section after the panel's own (the holidays'), open while the
    // setting `expandedKey` says so.
    void addSection(const QString& title, const QString& expandedKey, QWidget* content);
    // A panel with a header of its own at the foot, after every section.
    void addFoot(QWidget* panel);
    // Room left under the last section for the sidebar's floating button.
    void setBottomClearance(int pixels);

private:
    QWidget* section(const QString& title, const QString& expandedKey, QWidget* content);
    QWidget* header();
    QWidget* displayOptions();
    QWidget* entityTypes();
    QWidget* selectionLinks(
        const QString& name, std::function<void()> selectAll, std::function<void()> deselectAll);
    void rebuildCatalog();
    void followFilters();
    void refreshKindColors();
    void refreshCount();

    MainWindowState& m_state;
    CalendarFilterPanelState m_panel;
    TintedChip* m_count = nullptr;
    QPushButton* m_clearAll = nullptr;
    QCheckBox* m_avoidConflicts = nullptr;
    QList<QCheckBox*> m_kindBoxes;
    QList<ColorWell*> m_kindWells;
    QHash<QUuid, QCheckBox*> m_categoryBoxes;
    QHash<QUuid, QCheckBox*> m_tagBoxes;
    QVBoxLayout* m_categories = nullptr;
    QVBoxLayout* m_tags = nullptr;
    QVBoxLayout* m_sections = nullptr;
};
