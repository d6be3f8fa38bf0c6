#pragma once

#include <QAbstractButton>
#include <QDateTime>
#include <QPointer>

class QCalendarWidget;
class QTimeEdit;
class SpringTurn;
class ThemeManager;

// A date and time shown as text in a capsule with a chevron; a click opens a
// popup with "Today" and "Tomorrow", a month calendar for the day and a field
// for the hour and minute. It owns no date: the owner shows its value with
// setDate() and decides what a pick writes (an end following its start),
// each pick coming out of a signal. Neither a pick nor an edit closes the
// popup; a second click on the capsule, Escape or a click outside does.
class DateTimeMenuField : public QAbstractButton
{
    Q_OBJECT

public:
    // `name` is what assistive technology announces ("Starts").
    DateTimeMenuField(ThemeManager& theme, const QString& name, QWidget* parent = nullptr);
    ~DateTimeMenuField() override;

    void setDate(const QDateTime& date);
    QDateTime date() const { return m_date; }

    bool isOpen() const;
    void setOpen(bool open);
    // The popup's width, 300 unless the owner's sheet gives it more room.
    void setPopupWidth(int width) { m_popupWidth = width; }
    // Room between the popup's edge and its contents, on every side.
    void setPopupPadding(int padding) { m_popupPadding = padding; }
    // The open popup, for tests and the gallery; null while closed.
    QWidget* popup() const;
    // The chevron's turn in degrees: 180 while the popup is open, 0 while it is closed, once the spring
    // settles.
    qreal chevronTurn() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    // The calendar changed the day or the time field the hour and minute;
    // the rest of the shown date is kept.
    void dateEdited(const QDateTime& date);
    void todayChosen();
    void tomorrowChosen();
    void openChanged(bool open);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class Popup;

    QString text() const;
    void showInPopup();

    ThemeManager& m_theme;
    QDateTime m_date;
    QPointer<Popup> m_popup;
    SpringTurn* m_chevron;
    int m_popupWidth = 300;
    int m_popupPadding = 24;
};
