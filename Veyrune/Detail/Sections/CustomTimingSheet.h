#pragma once

#include "Veyrune/Detail/State/CustomLead.h"

#include <QDialog>

#include <array>

class NotificationPickerState;
class Stepper;
class QLabel;

// The sheet in which the user steps a reminder's custom lead time in weeks,
// days, hours and minutes. It steps the picker's copy of the counts: "Done"
// writes them, "Cancel", Escape or closing the window leaves the reminder as
// it was.
class CustomTimingSheet : public QDialog
{
    Q_OBJECT

public:
    CustomTimingSheet(NotificationPickerState& picker, QWidget* parent = nullptr);

    void reject() override;

private:
    void update();

    NotificationPickerState& m_picker;
    std::array<QLabel*, 4> m_labels {};
    std::array<Stepper*, 4> m_steppers {};
    QLabel* m_explanation;
};
