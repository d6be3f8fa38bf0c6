#pragma once

#include <QWidget>

class MainWindowState;
class QLabel;
class RingSpinner;

// Covers the whole window while the first sync after a sign-in builds the
// user's schedule (with its countdown), and while a sign-out checks for
// unsaved changes.
class ScheduleOverlay : public QWidget
{
    Q_OBJECT

public:
    explicit ScheduleOverlay(MainWindowState& state, QWidget* parent = nullptr);

    QString headline() const;
    QString countdown() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();

    MainWindowState& m_state;
    RingSpinner* m_spinner;
    QLabel* m_headline;
    QLabel* m_countdown;
};
