#pragma once

#include <QDateTime>
#include <QWidget>

class QComboBox;

// A time of day as an hour menu "00" to "23" and a minute menu "00" to "59",
// whatever the user's 12- or 24-hour preference. The menus show the date's
// local hour and minute; choosing one keeps the day, the other value and
// sets the seconds to zero. A time the clocks skip that day becomes the next
// existing time (02:30 on the spring-forward night is 03:00). The menus also
// take typed numbers; anything that is no hour or minute is refused as typed.
class TwentyFourHourPicker : public QWidget
{
    Q_OBJECT

public:
    explicit TwentyFourHourPicker(QWidget* parent = nullptr);
    ~TwentyFourHourPicker() override;

    QDateTime dateTime() const { return m_dateTime; }
    void setDateTime(const QDateTime& dateTime);

Q_SIGNALS:
    // The user chose an hour or a minute.
    void dateTimeChanged(const QDateTime& dateTime);

private:
    QComboBox* menu(const QString& name, int count, const QString& accessibleName);
    void choose(int hour, int minute);
    void typed(QComboBox* menu, int count);
    void showTime();

    QComboBox* m_hour;
    QComboBox* m_minute;
    QDateTime m_dateTime;
};
