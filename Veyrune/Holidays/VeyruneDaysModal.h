#pragma once

#include "Veyrune/App/SpecialDays.h"

#include <QDialog>

class QPushButton;
class UrlOpener;

// The announcement of one of the special days: a tinted header, the day's
// welcome text, the date and the equinox, "Learn More" (only when the
// product's site is set) and "Continue", which closes it. The main window
// records the dismissal however the sheet closes.
class VeyruneDaysModal : public QDialog
{
    Q_OBJECT

public:
    VeyruneDaysModal(SpecialDays::Day day, UrlOpener& opener, QWidget* parent = nullptr);

    // Purple for the Day of Reflection, pink for the Day of Gratitude.
    static QColor accent(SpecialDays::Day day);

    QPushButton* learnMoreButton() const { return m_learnMore; }

private:
    QWidget* makeHeader();
    QWidget* makeBody();

    SpecialDays::Day m_day;
    QPushButton* m_learnMore;
};
