#pragma once

#include "Veyrune/MainWindow/Lists/GoalSortMode.h"

#include <QWidget>

class QLabel;
class QMenu;
class QToolButton;

// The header row of a sidebar section: its title, the filter button (blue
// while a filter is active) and the sort menu, which marks the mode in force
// with a check. It opens no popover itself: its owner answers the signals.
class SectionHeaderWithSort : public QWidget
{
    Q_OBJECT

public:
    explicit SectionHeaderWithSort(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    QString title() const;
    void setSortMode(GoalSortMode mode);
    void setFiltersActive(bool active);
    bool filtersActive() const { return m_filtersActive; }
    QMenu* sortMenu() const { return m_sortMenu; }

Q_SIGNALS:
    void sortModeChosen(GoalSortMode mode);
    // `button` is the filter button's place on the screen, for a popover to point at.
    void filterButtonClicked(const QRect& button);

protected:
    void changeEvent(QEvent* event) override;

private:
    void updateIcons();

    QLabel* m_title;
    QToolButton* m_filter;
    QToolButton* m_sort;
    QMenu* m_sortMenu;
    GoalSortMode m_mode = GoalSortMode::manual;
    bool m_filtersActive = false;
};
