#pragma once

#include <QTime>
#include <QWidget>

class QHBoxLayout;
class QTimeEdit;
class TwentyFourHourPicker;

// A time of day picked on the clock the user chose: a 12-hour field
// ("7:30 AM") or the 24-hour hour and minute menus. Switching the clock
// builds the other control; the picked time is the same either way and is
// stored by the caller as "HH:mm".
class ClockTimePicker : public QWidget
{
    Q_OBJECT

public:
    ClockTimePicker(const QString& accessibleName, QWidget* parent = nullptr);

    QTime time() const { return m_time; }
    // Shows the time; nothing is announced.
    void setTime(QTime time);
    bool isTwentyFourHour() const { return m_twentyFour != nullptr; }
    void setTwentyFourHour(bool on);

    QTimeEdit* twelveHourField() const { return m_twelve; }
    TwentyFourHourPicker* twentyFourHourPicker() const { return m_twentyFour; }

Q_SIGNALS:
    // The user picked a time.
    void timePicked(QTime time);

private:
    void build(bool twentyFour);
    void picked(QTime time);

    QString m_name;
    QTime m_time { 9, 0 };
    QHBoxLayout* m_row;
    QTimeEdit* m_twelve = nullptr;
    TwentyFourHourPicker* m_twentyFour = nullptr;
};
