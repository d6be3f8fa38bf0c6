#pragma once

#include <QWidget>

class MainWindowState;
class QVBoxLayout;

// What the sidebar shows while the calendar is its view: the calendar's
// display options and its filters by entity type, category and tag. The
// options and the open state of each section are kept in the settings, the
// filters in the sidebar's state, so both survive leaving the calendar.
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
    void rebuildCatalog();

    MainWindowState& m_state;
    QVBoxLayout* m_categories;
    QVBoxLayout* m_tags;
    QVBoxLayout* m_sections;
};
