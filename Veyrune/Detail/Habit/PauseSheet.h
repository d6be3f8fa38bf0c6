#pragma once

#include <QDateTime>
#include <QDialog>

#include <optional>

class CappedTextView;
class QCalendarWidget;
class ToggleSwitch;

// The sheet that pauses a habit: an optional reason and an optional resume
// date (none before today). "Pause Habit" hands both over; "Cancel" drops
// them. Each opening starts empty.
class PauseSheet : public QDialog
{
    Q_OBJECT

public:
    explicit PauseSheet(QWidget* parent = nullptr);

    QString reason() const;
    // The moment the switch was turned on, moved to a picked day.
    std::optional<QDateTime> resumeDate() const { return m_until; }

Q_SIGNALS:
    void pauseRequested(QString reason, std::optional<QDateTime> until);

private:
    void setResumeShown(bool shown);

    CappedTextView* m_reason;
    ToggleSwitch* m_resume;
    QCalendarWidget* m_calendar;
    // "Resume on" and its calendar, shown while a resume date is set.
    QWidget* m_resumeOn = nullptr;
    std::optional<QDateTime> m_until;
};
