#pragma once

#include <QWidget>

class HolidayPreferencesManager;
class QCheckBox;

// The calendar filter panel's "Holidays" section: national holidays,
// religious holidays and observances, each a switch of the user's holiday
// filter, saved at once. It follows changes made elsewhere.
class HolidayFilterSection : public QWidget
{
    Q_OBJECT

public:
    explicit HolidayFilterSection(HolidayPreferencesManager& preferences, QWidget* parent = nullptr);

private:
    void refresh();

    HolidayPreferencesManager& m_preferences;
    QList<QCheckBox*> m_boxes;
};
