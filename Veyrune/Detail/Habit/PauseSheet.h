#pragma once

#include <QDateTime>
#include <QDialog>

#include <optional>

class CappedTextView;
class QCalendarWidget;
class ThemeManager;
class ToggleSwitch;

// The sheet that pauses a habit: an optional reason and an optional resume
// date (none before today). "Pause Habit" hands both over; "Cancel" drops
// them; a sheet closed otherwise (Escape) leaves them for its next opening.
class PauseSheet : public QDialog
{
    Q_OBJECT

public:
    explicit PauseSheet(ThemeManager& theme, QWidget* parent = nullptr);

    // What an earlier sheet held when it was closed without an answer.
    void fill(const QString& reason, const std::optional<QDateTime>& until);
    QString reason() const;
    // The moment the switch was turned on, moved to a picked day.
    std::optional<QDateTime> resumeDate() const { return m_until; }
    // "Cancel" closed it, not Escape.
    bool wasCancelled() const { return m_cancelled; }

Q_SIGNALS:
    void pauseRequested(QString reason, std::optional<QDateTime> until);

private:
    void setResumeShown(bool shown);
    void tintWithAccent();

    ThemeManager& m_theme;
    CappedTextView* m_reason;
    ToggleSwitch* m_resume;
    QCalendarWidget* m_calendar;
    // "Resume on" and its calendar, shown while a resume date is set.
    QWidget* m_resumeOn = nullptr;
    std::optional<QDateTime> m_until;
    bool m_cancelled = false;
};
